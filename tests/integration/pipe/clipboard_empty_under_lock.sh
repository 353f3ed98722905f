# shellcheck shell=bash
# Two processes setting and emptying the file store at once: an empty is
# carried out while its process holds the clipboard's lock, never after it
# has let go, when it would erase a newer text of the other process. strace
# shows the order of the lock and the removal of the text file.
. "$(dirname "$0")/../lib/common.sh"
steps="$1/tests/clipboard_steps"
command -v strace >/dev/null || die "strace is missing: the suite installs it"
export CMDCODE_CLIPBOARD=file XDG_RUNTIME_DIR="$work"
unset CMDCODE_OSC52 TMUX SSH_TTY SSH_CONNECTION

# The other process sets and reads texts all the while.
setter_steps=()
for i in $(seq 300); do setter_steps+=("set:a$i" get); done
"$steps" "${setter_steps[@]}" >"$work/setter" &
setter=$!
# shellcheck disable=SC2016 # expanded when the step runs
on_exit 'stop_process "$setter"'

emptier_steps=()
for i in $(seq 300); do emptier_steps+=("set:b$i" clear); done
strace -o "$work/calls" -qq -e trace=flock,unlinkat "$steps" "${emptier_steps[@]}" >"$work/emptier" ||
  fail "the emptier failed: $(tail -n 3 "$work/emptier")"
wait "$setter" || fail "the setter failed: $(tail -n 3 "$work/setter")"

# Every removal of the text file lies between taking the lock and letting it
# go.
violations=$(awk '
  /^flock\(.*LOCK_EX.*= 0$/ { held = 1; next }
  /^flock\(.*LOCK_UN/ { held = 0; next }
  /^unlinkat\(.*"clipboard\.txt"/ { removals++; if (!held) print }
  END { if (removals == 0) print "no removal of the text file was seen" }
' "$work/calls")
[ -z "$violations" ] || fail "the text file was removed without the lock held: $violations"
[ "$(grep -c '^clear 1$' "$work/emptier")" -gt 0 ] || fail "the emptier never had the clipboard"

finish
