# shellcheck shell=bash
# The tool reaches the Wayland clipboard with no program of wl-clipboard to
# run (its PATH is empty): after it ends, wl-paste and a GTK 3 program with a
# window read its last code. The process that keeps the code is one for a
# whole run, outlives the tool, and is gone as soon as another client takes
# the selection, or the compositor goes away.
. "$(dirname "$0")/../lib/sway.sh"
/usr/bin/python3 -c \
  'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
  die "GTK 3 for Python is missing (Debian: python3-gi gir1.2-gtk-3.0)"
sway_start
sway_install "$1/app/cmdcode" "$(dirname "$0")/../../helpers/gtk/gtk_clipboard_read.py"
tool="$bin/cmdcode"

# The live processes running the tool in this session: the tool and the
# owner it forked, which runs the same executable. Zombies have ended.
our_processes() {
  local pid state
  for pid in $(sway_leftovers); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$tool" ] || continue
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)
    [ -n "$state" ] && [ "$state" != Z ] && echo "$pid"
  done
}
# wait_for_processes COUNT: true once exactly COUNT are left, within 10 s.
wait_for_processes() {
  local deadline=$((SECONDS + 10))
  until [ "$(our_processes | wc -l)" -eq "$1" ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}
paste() { as_sway timeout 5 wl-paste --no-newline 2>/dev/null; }

out=$(printf 'help\nquit\n' | bare 20 "$tool" 2>"$SWAY_DIR/err"; echo "status=$?")
[ "$out" = "$(printf '>1886152040\n>1953068401\nstatus=0')" ] || fail "output $(printf '%q' "$out")"
[ -s "$SWAY_DIR/err" ] && fail "standard error: $(cat "$SWAY_DIR/err")"
[ "$(paste)" = 1953068401 ] || fail "after the tool wl-paste gives '$(paste)'"
[ "$(gtk_read text)" = 1953068401 ] || fail "after the tool GTK reads '$(gtk_read text)'"

# 100 words through one run of the tool, which waits for more input while
# its processes are counted: itself and one owner (the first run's owner
# has ended, since this run took the selection from it).
mkfifo "$SWAY_DIR/words"
chmod 666 "$SWAY_DIR/words"
bare 60 "$tool" <"$SWAY_DIR/words" >"$SWAY_DIR/output" &
tool_pid=$!
exec 3>"$SWAY_DIR/words"
last=$(feed_words 3 100 "$SWAY_DIR/output") || exit 1
wait_for_processes 2 ||
  fail "the tool and $(($(our_processes | wc -l) - 1)) other processes after 100 words"
[ "$(paste)" = "$last" ] || fail "after 100 words wl-paste gives '$(paste)', not '$last'"
exec 3>&-
wait "$tool_pid" || fail "the tool ended with status $?"

# The owner outlives the tool, with its last code.
wait_for_processes 1 || fail "processes left after the tool: $(our_processes | tr '\n' ' ')"
[ "$(paste)" = "$last" ] || fail "after the tool wl-paste gives '$(paste)'"
owner=$(our_processes)
[ "$(ps -o sid= -p "$owner" | tr -d ' ')" != "$(ps -o sid= -p $$ | tr -d ' ')" ] ||
  fail "the owner is in the test's session"
[ "$(ps -o tty= -p "$owner" | tr -d ' ')" = "?" ] || fail "the owner has a terminal"

# Another client takes the selection: nothing of ours is left.
printf 'taken' | as_sway timeout 5 wl-copy || fail "wl-copy could not set the text"
wait_for_processes 0 || fail "processes left after wl-copy took the selection: $(our_processes)"
[ "$(paste)" = taken ] || fail "wl-paste gives '$(paste)'"

# Nor once the compositor has gone away.
printf 'quit\n' | bare 10 "$tool" >/dev/null || fail "the tool ended with status $?"
wait_for_processes 1 || fail "no owner process after the tool: $(our_processes)"
sway_stop
wait_for_processes 0 || fail "processes left after the compositor went away: $(our_processes)"
finish
