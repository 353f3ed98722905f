# shellcheck shell=bash
# The terminal's settings when a program that waits in a pause, and so reads
# the terminal raw, is ended by a signal, handles one itself, ignores one, is
# stopped and brought back, or exits from another thread.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"

# The probe runs as the child of a shell that stays in the pane, so that the
# terminal outlives the probe and its settings can still be read. The shell
# logs the probe's exit status: 128 + N for a probe that signal N ended.
start_probe() {
  new_server
  tmux_start "sh -c 'ulimit -c 0; $(probe_command "$@" | sed 's/^exec //'); echo status \$? >>$log; exec sleep 600'"
}

# wait_pausing: the probe waits for a key, the terminal raw; prints its pid.
wait_pausing() {
  local pid
  wait_log pause
  pid=$(probe_pid)
  tmux_wait_blocked "$pid"
  expect_raw "in the pause" >&2
  echo "$pid"
}

# Ended by a signal: the terminal reads lines again, and the exit status is
# the signal's.
for signal in INT TERM HUP QUIT; do
  number=$(kill -l "$signal")
  start_probe pause-show
  pid=$(wait_pausing) || exit 1
  kill -s "$signal" "$pid"
  wait_log "status $((128 + number))"
  expect_lines "after SIG$signal"
  ! grep -qx paused "$log" || fail "SIG$signal: the pause ended instead of the program"
done

# A signal the program handles goes to its handler, and the pause goes on,
# raw; one it ignores changes nothing. Afterwards the program's own handler
# and its SIG_IGN are in place again: the raises after the pause reach them.
start_probe handle 2 ignore 15 pause-show raise 2 raise 15
pid=$(wait_pausing) || exit 1
kill -s INT "$pid"
kill -s TERM "$pid"
tmux_wait_blocked "$pid"
expect_raw "after a handled SIGINT and an ignored SIGTERM"
tmux_keys -l x
wait_log "status 0"
[ "$(grep -c '^handled 2$' "$log")" = 2 ] || fail "the program's handler did not see both SIGINTs: $(tr '\n' '|' <"$log")"
grep -qx paused "$log" || fail "the pause did not end on its key"
expect_lines "after the handled signals"

# std::exit on another thread while the pause reads raw.
start_probe exit-when "$work/go" 7 pause-show
pid=$(wait_pausing) || exit 1
touch "$work/go"
wait_log "status 7"
expect_lines "after std::exit"

# Stopped: line mode while it is stopped; brought back with fg: raw again, and
# the pause still ends on a key. Linux drops SIGTSTP's stop for a process
# whose process group is orphaned, so a job-control shell runs the probe.
start_job_probe pause-show
pid=$(wait_pausing) || exit 1
kill -s TSTP "$pid"
wait_stopped "$pid"
expect_lines "while stopped"
touch "$work/go"
tmux_wait_blocked "$pid"
expect_raw "after fg"
tmux_keys -l x
wait_log "status 0"
grep -qx paused "$log" || fail "the pause did not end on its key after fg"
expect_lines "after the pause that was stopped"
finish
