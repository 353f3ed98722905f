# shellcheck shell=bash
# Text printed above the prompt from another thread, and a secret read, in
# the Windows build at a terminal under Wine: the cases shared with the
# POSIX build (lib/above_prompt_cases.sh). A secret read that shows nothing
# is left to the POSIX build: no key it draws tells that the read has begun.
. "$(dirname "$0")/../lib/console_probe.sh" "$1"
. "$(dirname "$0")/lib/wine.sh" "$1"
wine_use_prefix
. "$(dirname "$0")/lib/line_editor_probe.sh"
. "$(dirname "$0")/../lib/above_prompt_cases.sh"

ticks_above_case
secret_read_case windows
finish
