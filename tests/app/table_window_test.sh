#!/usr/bin/env bash
# The real program on a private Xvfb display, typed at in the table of the system with xdotool:
# a click on the marked cell, then a value typed there is entered; Ctrl+T, then a value typed
# at once, is entered too, wherever the keyboard went; a correction typed on an entered cell,
# and the next value typed on at once in the table.
# The log saved with Ctrl+S (from the table) holds every line. With --window-manager the
# display runs openbox. Every wait is bounded; Xvfb, the window manager and the program are
# stopped by their process ids on any exit.
set -euo pipefail
. "$(dirname "$0")/private_session.sh"

usage="usage: table_window_test.sh [--window-manager] path/to/tebrisol"
with_wm=
if [ "${1:-}" = --window-manager ]; then
    with_wm=1
    shift
fi
app=${1:?$usage}
title="Quarnelt's Tebrisol"
table_title="Система уравнений"
save_title="Сохранить журнал"

work=$(mktemp -d)
# The table keeps its state in the settings: each run starts from none.
export XDG_CONFIG_HOME=$work/config
xvfb_pid=
wm_pid=
app_pid=

cleanup() {
    stop_processes "$app_pid" "$wm_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/app.log" ] || { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
    exit 1
}


for tool in Xvfb xdotool xwininfo ${with_wm:+openbox}; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
[ -x "$app" ] || fail "no program at $app"

start_xvfb "$work" 1280x1024
[ -z "$with_wm" ] || start_openbox "$work"

focus_command=windowfocus
[ -z "$with_wm" ] || focus_command=windowactivate
focus_on() { send "$focus_command" --sync "$1" || fail "could not focus window $1"; }

QT_QPA_PLATFORM=xcb "$app" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 has_window "$title" || fail "the window did not appear"
wid=$(window_id "$title")
focus_on "$wid"
sleep 0.3

send type --delay 20 2
send key Return
send key ctrl+t
wait_for 10 has_window "$table_title" || fail "Ctrl+T did not show the table"
tid=$(window_id "$table_title")
sleep 0.5

# A click on the marked cell, the first of the grid: under the menu bar and the header, right
# of the row header.
send mousemove --window "$tid" 60 60 click 1
sleep 0.3
send type --delay 20 7
send key Return
sleep 0.3
# Ctrl+T hides the table and the keyboard goes back to the field; Ctrl+T then a value at once.
send key ctrl+t
wait_for 10 no_window "$table_title" || fail "Ctrl+T did not hide the table"
send key ctrl+t
send type --delay 20 4
send key Return
wait_for 10 has_window "$table_title" || fail "Ctrl+T did not show the table again"
sleep 0.3
# The first cell again, now a value taken: typing there corrects it. The mark is then back on
# the next value's cell, where typing goes on.
send mousemove --window "$tid" 60 60 click 1
sleep 0.3
send type --delay 20 8
send key Return
sleep 0.3
send type --delay 20 5
send key Return
sleep 0.3

saved=$work/saved-log.txt
send key ctrl+s
wait_for 10 has_window "$save_title" || fail "no file dialog for Ctrl+S in the table"
focus_on "$(window_id "$save_title")"
send key ctrl+a
send type --delay 5 -- "$saved"
send key Return
wait_for 10 test -s "$saved" || fail "Ctrl+S saved nothing"
for line in '1-й коэффициент 1-го уравнения равен: 7' '2-й коэффициент 1-го уравнения равен: 4' \
    'Свободный член 1-го уравнения равен: 5' \
    'Исправлено: 1-й коэффициент 1-го уравнения равен: 8'; do
    grep -qxF "$line" "$saved" || fail "the saved log lacks '$line': $(cat "$saved")"
done
echo "table window test passed${with_wm:+ (with a window manager)}"
