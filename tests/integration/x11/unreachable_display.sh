# shellcheck shell=bash
# The clipboard where the display cannot be had: nobody listens on it, or
# its server has stopped answering. Every call gives up within its bound, the
# tool still echoes every code and ends, even piped into cat, and a text
# reported as not published never reaches the clipboard later.
. "$(dirname "$0")/../lib/xvfb.sh"
tool="$1/app/cmdcode"
helpers="$1/tests"

# within NAME SECONDS EXPECTED_STATUS COMMAND...: COMMAND ends within SECONDS
# with EXPECTED_STATUS.
within() {
  local name=$1 limit=$2 expected=$3 status
  shift 3
  timeout "$limit" "$@" </dev/null >/dev/null
  status=$?
  [ $status -ne 124 ] || fail "$name: still running after $limit s"
  [ $status -eq "$expected" ] || fail "$name: status $status, not $expected"
}

# run_tool NAME LIMIT: help then quit through the tool piped into cat, within
# LIMIT seconds.
run_tool() {
  local out
  # shellcheck disable=SC2016 # $0 is the inner sh's
  out=$(printf 'help\nquit\n' | timeout "$2" sh -c '"$0" | cat' "$tool"; echo "status=$?")
  [ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] ||
    fail "$1: $(printf '%q' "$out") (status 124: it did not end within $2 s)"
}

# Each library call on a display that fails it: set, get (which asks whether
# there is a text first) and clear (which reports only whether the clipboard
# could be held, as it always does). One step waits at most 2 s. The get's
# clipboardFailure() is WHY.
library_calls() {
  # shellcheck disable=SC2016 # $0 is the inner sh's
  within "$1: set" 5 1 sh -c 'printf text | "$0"' "$helpers/clipboard_set"
  # shellcheck disable=SC2016 # $0 and $1 are the inner sh's
  within "$1: get" 5 1 sh -c '"$0" 2>"$1"' "$helpers/clipboard_get" "$work/why"
  [ "$(cat "$work/why")" = "$2" ] || fail "$1: clipboardFailure() said $(printf '%q' "$(cat "$work/why")")"
  within "$1: clear" 5 0 "$helpers/clipboard_clear"
}

export DISPLAY
DISPLAY=$(dead_display)
library_calls "no server" "no X server could be reached at DISPLAY=$DISPLAY (is it running, and may this user connect to it?)"
run_tool "no server" 5

# A server that answers, with nobody owning the clipboard: no text, said
# at once.
xvfb_start
started=$SECONDS
"$helpers/clipboard_get" 2>"$work/why" && fail "a text was read from an empty clipboard"
[ "$(cat "$work/why")" = "there is no text on the X11 clipboard of DISPLAY=$DISPLAY" ] ||
  fail "empty clipboard: clipboardFailure() said $(printf '%q' "$(cat "$work/why")")"
[ $((SECONDS - started)) -le 2 ] || fail "empty clipboard: the read took $((SECONDS - started)) s"

# A frozen server accepts connections and never answers: it is no missing
# server, and is not said to be one.
x11_clipboard_set "before" || fail "xclip could not set the text"
kill -STOP "$XVFB_PID"
library_calls "frozen server" "the X server at DISPLAY=$DISPLAY did not answer in time"
run_tool "frozen server" 10
# The owner that hangs on the frozen server is ended, never by its process
# id, which another process may have been given since: its own timer ends
# it, and a pidfd where it has not ended by the set's deadline. strace shows
# that the set signals no process by its id.
# shellcheck disable=SC2016 # $0 is the inner sh's
within "frozen server: set under strace" 10 1 strace -o "$work/signals" -qq \
  -e trace=kill,tkill,tgkill,pidfd_send_signal sh -c 'printf text | exec "$0"' "$helpers/clipboard_set"
! grep -Eq '^(kill|tkill|tgkill)\([0-9]' "$work/signals" ||
  fail "a process was signalled by its id: $(cat "$work/signals")"
wait_for_processes "$helpers/clipboard_set" 0 ||
  fail "the hung owner is still there: $(our_processes "$helpers/clipboard_set")"
# The publications that timed out do not take effect once it answers again.
kill -CONT "$XVFB_PID"
sleep 1
[ "$(x11_clipboard)" = before ] || fail "after the server answers again xclip reads '$(x11_clipboard)'"
wait_for_processes "$tool" 0 || fail "processes of the tool left: $(our_processes "$tool")"
wait_for_processes "$helpers/clipboard_set" 0 ||
  fail "processes of clipboard_set left: $(our_processes "$helpers/clipboard_set")"
finish
