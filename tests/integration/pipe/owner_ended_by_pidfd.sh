# shellcheck shell=bash
# An owner process that does not answer, with its own timer's signal blocked,
# is ended by the process that started it through a pidfd, never by its
# process id, which another process may have been given since it ended. The
# unit test of such an owner only sees it gone; strace shows how.
. "$(dirname "$0")/../lib/common.sh"
unit_tests="$1/tests/cmdcode_unit_tests"
command -v strace >/dev/null || die "strace is missing: the suite installs it"

strace -f -o "$work/signals" -qq -e trace=kill,tkill,tgkill,pidfd_send_signal "$unit_tests" \
  --gtest_filter='OwnerProcessTest.AnOwnerThatHangsIsEndedByTheDeadline' >"$work/out" 2>&1 ||
  die "the owner test failed under strace: $(tail -n 20 "$work/out")"
grep -q 'pidfd_send_signal(.*SIGKILL' "$work/signals" ||
  fail "no owner was ended through a pidfd: $(cat "$work/signals")"
! grep -Eq '(kill|tkill|tgkill)\([0-9]+, (SIG|[1-9])' "$work/signals" ||
  fail "a process was signalled by its id: $(grep -E 'kill\(' "$work/signals")"
finish
