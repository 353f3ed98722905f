# shellcheck shell=bash
# The console_probe helper in a tmux pane, for the console's scripts:
#
#   . "$(dirname "$0")/../lib/console_probe.sh" "$1"   # $1: the build folder
#   tmux_start "$(probe_command read-int pause)"
#
# On top of tmux.sh it sets `probe` (the program) and `log` (the probe's log,
# in `work`, there from the start, empty).
. "$(dirname "${BASH_SOURCE[0]}")/tmux.sh"
probe="$1/tests/console_probe"
log="$work/log"
: >"$log"

# probe_command OPERATION...: the command that runs the probe as the pane's
# own process (see tmux_wait_blocked); redirections may follow it.
probe_command() { printf 'exec'; printf ' %q' "$probe" "$log" "$@"; }

# new_server: a tmux server of its own for the next case; the last one may
# still be going. The log starts empty again.
new_server() {
  tmux_stop
  TMUX_SOCKET="cmdcode-test-$$-$RANDOM"
  : >"$log"
}

# probe_pid: the probe's process when it runs as the child of a shell that
# stays in the pane (so that the terminal outlives the probe).
probe_pid() {
  local pane deadline=$((SECONDS + TMUX_TIMEOUT))
  pane=$(tmux_format '#{pane_pid}')
  until [ -n "$(cat "/proc/$pane/task/$pane/children" 2>/dev/null)" ]; do
    [ $SECONDS -ge $deadline ] && die "no probe under the pane's shell"
    sleep 0.02
  done
  tr -d ' ' <"/proc/$pane/task/$pane/children"
}

# The pane's terminal settings, one a line, and checks of them.
settings() { stty -F "$(tmux_format '#{pane_tty}')" -a | tr ' ' '\n'; }
expect_flags() {
  local what=$1 flag
  shift
  for flag in "$@"; do
    settings | grep -qx -- "$flag" || fail "$what: $flag not set"
  done
}
expect_raw() { expect_flags "$1" -icanon -echo -isig -icrnl; }
expect_lines() { expect_flags "$1" icanon echo isig icrnl; }

# wait_log TEXT: waits until a line of the log is TEXT.
wait_log() {
  local deadline=$((SECONDS + TMUX_TIMEOUT))
  until grep -qxF -- "$1" "$log"; do
    [ $SECONDS -ge $deadline ] && die "the log has no line '$1': $(tr '\n' '|' <"$log")"
    sleep 0.02
  done
}

# start_job_probe OPERATION...: the probe as a job of a job-control shell,
# which brings it back with fg once "$work/go" exists and then logs its exit
# status. Linux drops SIGTSTP's stop for a process whose process group is
# orphaned, as the pane's own process would be.
start_job_probe() {
  new_server
  rm -f "$work/go"
  tmux_start "bash -c 'set -m; $(probe_command "$@" | sed 's/^exec //'); until [ -e $work/go ]; do sleep 0.05; done; fg; echo status \$? >>$log; exec sleep 600'"
}

# wait_stopped PID: waits until process PID has stopped.
wait_stopped() {
  local deadline=$((SECONDS + TMUX_TIMEOUT))
  until [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" = T ]; do
    [ $SECONDS -ge $deadline ] && die "process $1 did not stop"
    sleep 0.02
  done
}
