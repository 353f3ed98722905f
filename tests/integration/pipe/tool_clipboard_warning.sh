# shellcheck shell=bash
# The one line on standard error when codes cannot be pasted elsewhere: said
# once, naming the clipboard tried, what failed and what would mend it, with
# values from the environment escaped, and standard output byte for byte
# what it is when the clipboard works.
. "$(dirname "$0")/../lib/common.sh"
tool="$1/app/cmdcode"
holder="$1/tests/clipboard_holder"
runtime=$work
on_exit 'exec 8>&-'
timeout=$(command -v timeout)
input='help\n\nabc\200abc\nquit\n'
expected_out="$runtime/expected.out"
# shellcheck disable=SC2059 # the input is a printf format, escapes and all
printf "$input" | env CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$runtime" timeout 10 "$tool" >"$expected_out"

# An empty folder on PATH: no clipboard program can be found.
no_programs="$runtime/no-programs"
mkdir "$no_programs"

# check NAME PATTERN ENV...: runs the tool under ENV; standard error must be
# one line matching PATTERN (a grep -E pattern), or nothing when PATTERN is
# empty.
# shellcheck disable=SC2059 # the input is a printf format, escapes and all
check() {
  local name=$1 pattern=$2 err lines
  shift 2
  # Not a remote session nor tmux, whatever runs the tests: the terminal
  # would be a clipboard then.
  printf "$input" | env -u DISPLAY -u WAYLAND_DISPLAY -u CMDCODE_CLIPBOARD -u CMDCODE_OSC52 \
    -u TMUX -u SSH_TTY -u SSH_CONNECTION \
    XDG_RUNTIME_DIR="$runtime" "$@" "$timeout" 10 "$tool" >"$runtime/out" 2>"$runtime/err"
  if ! cmp -s "$runtime/out" "$expected_out"; then
    fail "$name: standard output differs"
  fi
  err=$(cat "$runtime/err")
  lines=$(wc -l <"$runtime/err")
  if [ -z "$pattern" ] && [ -n "$err" ]; then
    fail "$name: standard error $(printf '%q' "$err")"
  elif [ -n "$pattern" ] && { [ "$lines" != 1 ] || ! grep -Eq "$pattern" "$runtime/err"; }; then
    fail "$name: standard error $(printf '%q' "$err"), want one line like: $pattern"
  fi
}

check "file store chosen" "" CMDCODE_CLIPBOARD=file
check "no display" "^cmdcode: codes cannot be pasted from the file store.*set DISPLAY or WAYLAND_DISPLAY" \
  PATH="$no_programs"
# Wayland needs no program either: a WAYLAND_DISPLAY whose compositor has
# gone is tried all the same (it may be back), and the line says why it fails.
check "Wayland compositor gone" \
  "^cmdcode: the code could not be put on the Wayland clipboard of WAYLAND_DISPLAY=wayland-9 \(WAYLAND_DISPLAY=wayland-9 names no compositor that answers\): no compositor" \
  WAYLAND_DISPLAY=wayland-9 PATH="$no_programs"
# X11 needs no program, only a display that answers.
check "X11 display unreachable" \
  "^cmdcode: the code could not be put on the X11 clipboard of DISPLAY=:64999: no X server could be reached at DISPLAY=:64999 \(is it running, and may this user connect to it\?\)$" \
  DISPLAY=:64999 PATH="$no_programs"
# A value that would drive the terminal is shown escaped.
check "DISPLAY with control bytes" \
  '^cmdcode: the code could not be put on the X11 clipboard of DISPLAY=:64999\\x1b\]2;owned\\x07: ' \
  DISPLAY=$':64999\e]2;owned\a' PATH="$no_programs"
! grep -q $'\e' "$runtime/err" || fail "DISPLAY with control bytes: an escape byte reached standard error"
# Through ssh without a terminal (ssh -T, or words piped through ssh) there is
# nothing to send OSC 52 through: the code reaches nobody, and the line says
# why and what to do. setsid: no controlling terminal, whatever runs the tests.
check "ssh without a terminal" \
  "^cmdcode: codes cannot be pasted from the file store, which only programs of this library read: there is no terminal to send it through \(OSC 52\): run ssh with -t$" \
  SSH_CONNECTION="127.0.0.1 50000 127.0.0.1 22" PATH="$no_programs" "$(command -v setsid)" -w
# A choice that is not understood is said, once, and the session decides.
check "unknown CMDCODE_CLIPBOARD" \
  "^cmdcode: codes cannot be pasted from the file store.*set DISPLAY or WAYLAND_DISPLAY\); CMDCODE_CLIPBOARD=fiel is not one of wayland, x11 or file: the clipboard is chosen as if it were unset$" \
  CMDCODE_CLIPBOARD=fiel PATH="$no_programs"
check "Wayland forced, no WAYLAND_DISPLAY" \
  "^cmdcode: the code could not be put on the Wayland clipboard of WAYLAND_DISPLAY=\(unset\): no compositor" \
  CMDCODE_CLIPBOARD=wayland PATH="$no_programs"

# A clipboard held by another program refuses every code: still one line.
exec 8> >(env CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$runtime" "$holder" >"$runtime/held")
for _ in $(seq 50); do [ -s "$runtime/held" ] && break; sleep 0.1; done
check "clipboard held" \
  "^cmdcode: the code could not be put on the file store \(CMDCODE_CLIPBOARD=file\): another program or thread of this user holds the clipboard: try again$" \
  CMDCODE_CLIPBOARD=file
exec 8>&-

finish
