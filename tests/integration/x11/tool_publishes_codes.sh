# shellcheck shell=bash
# The tool on an X11 desktop: each code lands on the CLIPBOARD selection, where
# other programs read it after the tool has ended, and the process that keeps
# it does not hold the tool's output open.
. "$(dirname "$0")/../lib/xvfb.sh"
tool="$1/app/cmdcode"
xvfb_start

# check NAME INPUT OUTPUT CLIPBOARD: feeds INPUT (printf format) to the tool
# piped into cat, which ends only when every holder of the pipe has let go.
# shellcheck disable=SC2059,SC2016 # printf formats; $0 is the inner sh's
check() {
  local out status
  out=$(printf "$2" | timeout 10 sh -c '"$0" | cat' "$tool"; echo "status=$?")
  [ "$out" = "$(printf "${3}status=0")" ] ||
    fail "$1: $(printf '%q' "$out") (status 124: the pipe was held open)"
  [ "$(x11_clipboard)" = "$4" ] || fail "$1: xclip reads '$(x11_clipboard)'"
  [ "$(x11_clipboard_xsel)" = "$4" ] || fail "$1: xsel reads '$(x11_clipboard_xsel)'"
}

check "help then quit"     'help\nquit\n'         '>1886152040\n>1953068401\n' 1953068401
check "empty line"         '\n'                   '>0\n>'                      0
check "most negative code" 'abc\200abc\n'         '>-2147483648\n>'            -2147483648
check "input ends early"   'help\n'               '>1886152040\n>'             1886152040

# The tool needs no clipboard program: none on PATH, and a Wayland session
# without its programs uses the X server it also offers.
no_programs=$(mktemp -d "$X11_RUNTIME/bin.XXXXXX")
# check_alone NAME [VARIABLE=VALUE...]
check_alone() {
  local name=$1 out
  shift
  x11_clipboard_set "before" || fail "$name: xclip could not set the text"
  out=$(printf 'abc\n' | timeout 10 env "$@" PATH="$no_programs" "$tool"; echo "status=$?")
  [ "$out" = "$(printf '>6513249\n>status=0')" ] || fail "$name: $(printf '%q' "$out")"
  [ "$(x11_clipboard)" = 6513249 ] || fail "$name: xclip reads '$(x11_clipboard)'"
}
check_alone "no clipboard program on PATH"
check_alone "Wayland session without wl-copy" WAYLAND_DISPLAY=wayland-none
finish
