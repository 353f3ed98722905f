# shellcheck shell=bash disable=SC2034
# Sourced by scripts/test.sh, which reads the SUITE_ settings and runs
# suite_run.
SUITE_NAME="checks of the sources (shellcheck)"
SUITE_PACKAGES="shellcheck"
SUITE_BUILDS=""
# Each check is a script that looks at the tree and fails listing what it
# found. Every check runs, whichever fails, so that one run shows all there
# is to mend; a new check joins the list (with its packages and any build
# it reads above). First of the suites: it needs no build and is soon done.
suite_run() {
  local checks=(scripts/check_shell.sh) check failed=0
  for check in "${checks[@]}"; do
    echo "--- $check"
    bash "$check" || failed=1
  done
  return "$failed"
}
