# shellcheck shell=bash
# What every integration script shares, sourced first (the other libraries
# here source it themselves):
#
#   . "$(dirname "$0")/../lib/common.sh"
#   on_exit 'rm -f "$extra"'      # a clean-up step, run when the script ends
#   [ "$got" = "$want" ] || fail "got $got"   # counted; the script goes on
#   [ -x "$tool" ] || die "no tool"           # counted; the script ends now
#   finish                        # "ok", or the exit status 1 after failures
#
# `work` is a scratch folder of the script's own, removed at exit.
#
# Failures are counted in a file rather than a variable, so that a `fail` in
# a subshell (a pipeline, a command substitution) counts as well. The script
# fails when anything failed even should it end without `finish`.
set -u

# Sourced once, however many libraries ask for it: a second run would lose
# the clean-up steps already listed.
if [ -z "${common_sourced:-}" ]; then
  common_sourced=yes
  common_failures=$(mktemp)
  # shellcheck disable=SC2034 # for the scripts that source this
  work=$(mktemp -d)
  # Run last to first at exit, so that what was started last stops first.
  # shellcheck disable=SC2016 # expanded when the step runs
  cleanup_steps=('rm -rf "$work" "$common_failures"')
  # Commands that add to a failure's message what helps to understand it
  # (tmux.sh shows the screen).
  failure_details=()

  # on_exit COMMAND: a clean-up step, a shell command run when the script
  # exits, however it exits.
  on_exit() { cleanup_steps+=("$1"); }

  common_exit() {
    local status=$? i
    [ "$status" -eq 0 ] && [ "$(failure_count)" -gt 0 ] && status=1
    for ((i = ${#cleanup_steps[@]} - 1; i >= 0; i--)); do
      eval "${cleanup_steps[i]}"
    done
    exit "$status"
  }
  trap common_exit EXIT
  # Killed (a test's time ran out, Ctrl-C), the script still cleans up.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM

  failure_count() { wc -l <"$common_failures" 2>/dev/null || echo 0; }

  # fail MESSAGE: reports a failed check and counts it; the script goes on.
  fail() {
    local detail
    echo "FAIL: $*" >&2
    echo x >>"$common_failures"
    for detail in "${failure_details[@]}"; do $detail >&2 2>/dev/null; done
    return 0
  }

  # die MESSAGE: a failure after which nothing more can be checked (a peer
  # that did not start, a wait that ran out); the script ends at once.
  die() {
    fail "$@"
    exit 1
  }

  # finish: ends the script, with "ok" and the status 0 when nothing failed.
  finish() {
    local count
    count=$(failure_count)
    if [ "$count" -eq 0 ]; then
      echo "ok"
      exit 0
    fi
    echo "$count failed" >&2
    exit 1
  }

  # skip_test MESSAGE: what the test needs is not installed or not built
  # (Wine, a cross build, doxygen). A plain `ctest` run asked for none of it,
  # so the test ends reported as skipped (the status CTest takes for that,
  # SKIP_RETURN_CODE in tests/CMakeLists.txt), MESSAGE saying what to
  # install or build; under make test, whose suites provide what they need
  # (CMDCODE_TESTS_COMPLETE=1), it is a failure.
  skip_test() {
    if [ "${CMDCODE_TESTS_COMPLETE:-0}" = 1 ]; then
      die "$1"
    fi
    echo "SKIPPED: $1"
    exit 77
  }

  # build_folder BUILD NAME: an empty folder for a build of the tree that
  # the script makes itself (a consumer's, one without X11), at
  # BUILD/test-builds/NAME, BUILD being the build folder the script was
  # given. The same place in every run and every clone, unlike `work`, so
  # that ccache (scripts/lib/build.sh) finds what the last run compiled.
  build_folder() {
    local folder="$1/test-builds/$2"
    rm -rf "$folder" && mkdir -p "$folder" && echo "$folder"
  }

  # feed_words FD COUNT OUTPUT: writes "word1" to "wordCOUNT", one a line, to
  # the descriptor FD, the input of a running tool that writes to the file
  # OUTPUT, and waits until the tool has answered them all (a prompt for
  # each and the next), 30 s at most. Then prints the code it gave the
  # last word.
  feed_words() {
    local fd=$1 count=$2 output=$3 i deadline=$((SECONDS + 30))
    for ((i = 1; i <= count; i++)); do echo "word$i" >&"$fd"; done
    until [ "$(grep -o '>' "$output" | wc -l)" -gt "$count" ]; do
      [ $SECONDS -ge $deadline ] && die "the tool did not answer $count words: $(cat "$output")"
      sleep 0.05
    done
    tr '>' '\n' <"$output" | sed '/^$/d' | sed -n "${count}p"
  }

  # stop_process PID: ends a peer this script started, by its id, and reaps
  # it. A test may have frozen it, so it is woken first.
  stop_process() {
    [ -n "$1" ] || return 0
    kill -CONT "$1" 2>/dev/null
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
  }
fi
