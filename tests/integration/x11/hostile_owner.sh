# shellcheck shell=bash
# A program holding CLIPBOARD that answers a reader not at all, slowly, with
# unrelated changes to the reader's window, or with an INCR transfer fed one
# byte at a time without end: clipboardGetText gives up within the bound its
# header states (30 s in all), and afterwards another process publishes at
# once. Until then the reader holds the user's clipboard lock.
. "$(dirname "$0")/../lib/xvfb.sh"
helpers="$1/tests"
xvfb_start

# What clipboard.hpp promises, and room for a loaded machine.
bound=30
slack=15

hostile=""
# shellcheck disable=SC2016 # expanded when the step runs
on_exit 'stop_process "$hostile"'

for mode in silent chatter slow trickle; do
  : >"$X11_RUNTIME/hostile.out"
  "$helpers/x11_hostile_client" "$mode" >"$X11_RUNTIME/hostile.out" &
  hostile=$!
  deadline=$((SECONDS + 10))
  until grep -q owned "$X11_RUNTIME/hostile.out"; do
    kill -0 "$hostile" 2>/dev/null || die "$mode: the hostile client could not take CLIPBOARD"
    [ $SECONDS -ge $deadline ] && die "$mode: the hostile client did not take CLIPBOARD"
    sleep 0.05
  done

  started=$(date +%s%N)
  timeout $((bound + slack + 30)) "$helpers/clipboard_get" >"$X11_RUNTIME/got" 2>"$X11_RUNTIME/why"
  status=$?
  took=$((($(date +%s%N) - started) / 1000000))
  [ $status -ne 124 ] || die "$mode: clipboardGetText still waiting after $((bound + slack + 30)) s"
  [ $status -eq 1 ] || fail "$mode: clipboardGetText ended with status $status, text $(od -c "$X11_RUNTIME/got" | head -3)"
  [ $took -le $(((bound + slack) * 1000)) ] ||
    fail "$mode: clipboardGetText gave up after $took ms, past its bound of $bound s"
  echo "$mode: clipboardGetText gave up after $took ms"
  # The server answers all along: the owner is the one to blame.
  [ "$(cat "$X11_RUNTIME/why")" = "the program that owns the selection on the X11 clipboard of DISPLAY=$DISPLAY did not answer in time" ] ||
    fail "$mode: clipboardFailure() said $(printf '%q' "$(cat "$X11_RUNTIME/why")")"

  # The lock is free again: a publication takes the selection from it.
  printf 'after %s' "$mode" | timeout 10 "$helpers/clipboard_set" ||
    die "$mode: clipboardSetText afterwards gave false"
  [ "$(x11_clipboard)" = "after $mode" ] || fail "$mode: afterwards xclip reads '$(x11_clipboard)'"
  deadline=$((SECONDS + 10))
  while kill -0 "$hostile" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && die "$mode: the hostile client kept CLIPBOARD"
    sleep 0.05
  done
  wait "$hostile"
  hostile=""
done

# An INCR text that never ends, fed as fast as it is asked for: the read
# stops at the 64 MiB cap, long before its time runs out, and says so; it
# never asks for more than the cap (a cap four times as high would take 256
# MiB). What the process held at its peak is shown: it depends on how far
# the flood runs ahead of the read, so it is not what is checked.
"$helpers/x11_hostile_client" flood >"$X11_RUNTIME/hostile.out" &
hostile=$!
deadline=$((SECONDS + 10))
until grep -q owned "$X11_RUNTIME/hostile.out"; do
  [ $SECONDS -ge $deadline ] && die "flood: the hostile client did not take CLIPBOARD"
  sleep 0.05
done
started=$(date +%s%N)
timeout $((bound + slack)) /usr/bin/time -f %M -o "$X11_RUNTIME/peak" \
  "$helpers/clipboard_get" >/dev/null 2>"$X11_RUNTIME/why"
status=$?
took=$((($(date +%s%N) - started) / 1000000))
[ $status -eq 1 ] || fail "flood: clipboardGetText ended with status $status after $took ms"
[ "$(cat "$X11_RUNTIME/why")" = "the text is larger than 64 MiB" ] ||
  fail "flood: after $took ms clipboardFailure() said $(printf '%q' "$(cat "$X11_RUNTIME/why")")"
! grep -q "fed past" "$X11_RUNTIME/hostile.out" || fail "flood: the read asked for more than 96 MiB"
peak=$(tail -1 "$X11_RUNTIME/peak")
echo "flood: clipboardGetText gave up after $took ms, holding $((peak / 1024)) MiB at its peak"
finish
