# shellcheck shell=bash
# The process that keeps the tool's code on the CLIPBOARD selection: one for
# a whole run however many codes it publishes, alone in its session with
# nothing of the tool's open, alive after the tool, and gone as soon as
# another client takes the selection.
. "$(dirname "$0")/../lib/xvfb.sh"
tool="$1/app/cmdcode"
helpers="$1/tests"
xvfb_start

# The owner is forked while other threads of the process allocate memory and
# write to streams: it must start and serve all the same, run after run.
for run in 1 2 3 4 5 6 7 8; do
  timeout 20 "$helpers/clipboard_busy_threads" 5 || fail "run $run with busy threads: status $?"
  [ "$(x11_clipboard)" = "text 5" ] || fail "run $run with busy threads: xclip reads '$(x11_clipboard)'"
done

# 100 words through one run of the tool, which waits for more input while
# its processes are counted.
mkfifo "$X11_RUNTIME/words"
timeout 60 "$tool" <"$X11_RUNTIME/words" >"$X11_RUNTIME/output" &
tool_pid=$!
exec 3>"$X11_RUNTIME/words"
last=$(feed_words 3 100 "$X11_RUNTIME/output") || exit 1
count=$(our_processes "$tool" | wc -l)
[ "$count" -eq 2 ] || fail "the tool and $((count - 1)) other processes after 100 words"
[ "$(x11_clipboard)" = "$last" ] || fail "after 100 words xclip reads '$(x11_clipboard)', not '$last'"
exec 3>&-
wait "$tool_pid" || fail "the tool ended with status $?"

# The owner outlives the tool, with its last code.
owner=$(our_processes "$tool")
{ [ "$(echo "$owner" | wc -l)" -eq 1 ] && [ -n "$owner" ]; } ||
  fail "processes left after the tool: '$owner'"
[ "$(x11_clipboard)" = "$last" ] || fail "after the tool xclip reads '$(x11_clipboard)'"

# Alone in a session of its own, not the tool's, with no terminal; nothing
# open but /dev/null for its standard streams and its X connection (its
# channel to the tool closed with the tool).
owner_session=$(ps -o sid= -p "$owner" | tr -d ' ')
[ "$owner_session" != "$(ps -o sid= -p $$ | tr -d ' ')" ] || fail "the owner is in the test's session"
[ "$(ps -o tty= -p "$owner" | tr -d ' ')" = "?" ] || fail "the owner has a terminal"
for fd in 0 1 2; do
  [ "$(readlink "/proc/$owner/fd/$fd")" = /dev/null ] ||
    fail "the owner's descriptor $fd is $(readlink "/proc/$owner/fd/$fd")"
done
# shellcheck disable=SC2010 # descriptors are named by their numbers
others=$(ls "/proc/$owner/fd" | grep -vx '[012]' | while read -r fd; do
  readlink "/proc/$owner/fd/$fd"
done | grep -v '^socket:' | tr '\n' ' ')
[ -z "$others" ] || fail "the owner holds open: $others"
# shellcheck disable=SC2012 # descriptors are named by their numbers
[ "$(ls "/proc/$owner/fd" | wc -l)" -eq 4 ] || fail "the owner holds $(ls "/proc/$owner/fd" | wc -l) descriptors"
# Default handling of every signal: nothing caught, nothing ignored, nothing
# blocked. Signals 32 and 33 belong to the C library's threads, which may
# keep handlers there that no program can change.
for field in SigBlk SigIgn SigCgt; do
  mask=$(sed -n "s/^$field:[[:space:]]*//p" "/proc/$owner/status")
  [ $((16#$mask & ~0x180000000)) -eq 0 ] || fail "the owner's $field is $mask"
done

# Another client takes the selection: nothing of ours is left.
x11_clipboard_set "taken" || fail "xclip could not set the text"
wait_for_processes "$tool" 0 || fail "processes left after xclip took the selection: $(our_processes "$tool")"
[ "$(x11_clipboard)" = taken ] || fail "xclip reads '$(x11_clipboard)'"

# Nor once the display has gone away.
printf 'quit\n' | timeout 10 "$tool" >/dev/null || fail "the tool ended with status $?"
wait_for_processes "$tool" 1 || fail "no owner process after the tool: $(our_processes "$tool")"
xvfb_stop
wait_for_processes "$tool" 0 || fail "processes left after the display went away: $(our_processes "$tool")"
finish
