#!/usr/bin/env bash
# The real program as a native Wayland client of a weston whose output is a window on a private
# Xvfb display (weston's x11 backend): keys and clicks xdotool sends to that window reach the
# program through weston's seat, as a real keyboard's and mouse's do, and weston, not the
# program, decides which window gets the keyboard. A click on the table's marked cell, then
# «99» and Enter, enters the value; Ctrl+T, then a value typed at once, is entered too. What
# was entered is read from the notifications a screen reader gets (atspi_listener.py on a
# private accessibility bus). The marked cell is found on a screenshot by its highlight.
# Exits 77 (skipped) where weston or its x11 backend is missing. Every wait is bounded; every
# process started is stopped by its id on any exit.
# Usage: weston_keyboard_test.sh path/to/tebrisol path/to/atspi_listener.py
set -euo pipefail

usage="usage: weston_keyboard_test.sh path/to/tebrisol path/to/atspi_listener.py"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/private_session.sh"

if [ "${1:-}" != --inside ]; then
    app=${1:?$usage}
    listener=${2:?$usage}
    command -v weston >/dev/null || skip "weston is not installed"
    backend=$(find /usr/lib /usr/lib64 -path '*weston*/x11-backend.so' 2>/dev/null | head -n 1)
    [ -n "$backend" ] || skip "weston has no x11 backend here"
    for tool in Xvfb xdotool import dbus-run-session /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
    done
    [ -x "$app" ] || fail "no program at $app"
    rerun_in_session 150 1280x1024 "$app" "$listener"
fi

app=$2
listener=$3
work=$4
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=tebrisol-keys
launcher_pid=
listener_pid=
weston_pid=
app_pid=
trap 'stop_processes "$app_pid" "$weston_pid" "$listener_pid" "$launcher_pid"' EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in events app.log weston.log; do
        [ ! -s "$work/$log" ] || { echo "--- $log:" >&2; cat "$work/$log" >&2; }
    done
    exit 1
}

start_accessibility_bus "$work"
/usr/bin/python3 "$listener" </dev/null >"$work/events" 2>"$work/listener.log" &
listener_pid=$!
wait_for 20 grep -q '^ready' "$work/events" || fail "the listener did not start: $(cat "$work/listener.log")"

XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --socket="$socket" \
    --width=1280 --height=1000 --idle-time=0 --log="$work/weston.log" </dev/null \
    >"$work/weston.out" 2>&1 &
weston_pid=$!
weston_window() { timeout 5 xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1; }
weston_up() { [ -S "$runtime/$socket" ] && [ -n "$(weston_window)" ]; }
wait_for 30 weston_up || fail "weston did not start: $(cat "$work/weston.out")"
wid=$(weston_window)
# The X keyboard goes to weston's window; weston hands it on to its clients.
send windowfocus --sync "$wid" || fail "could not focus weston's window"

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    XDG_CONFIG_HOME="$work/config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" </dev/null \
    >"$work/app.log" 2>&1 &
app_pid=$!
heard() { grep -F $'show\tnotification\ttebrisol\t'"$1" "$work/events" >/dev/null; }
# type_until TEXT LINE: types TEXT and Enter, and waits for the notification that begins with
# LINE, the log's line for the value.
type_until() {
    send type --delay 30 -- "$1"
    send key Return
    wait_for 20 heard "$2" || fail "'$1' was not entered: no notification '$2'"
}
# Weston gives the new window the keyboard: its input field then has the focus.
focused() { grep -q $'^focus\ttext\ttebrisol\t' "$work/events"; }
wait_for 30 focused || fail "the window did not appear, or its input field never got the keyboard"
type_until 2 "Количество уравнений: 2."

# Ctrl+T: weston gives the table the keyboard as it shows; the value typed at once is taken.
send key ctrl+t
type_until 5 "1-й коэффициент 1-го уравнения равен: 5."

# marked_cell: where on weston's output the table's marked cell is, by its highlight colour:
# "x y", or nothing.
marked_cell() {
    import -silent -window "$wid" -depth 8 rgb:"$work/shot.rgb" 2>/dev/null || return 1
    /usr/bin/python3 - "$work/shot.rgb" <<'EOF'
import sys
from collections import defaultdict
data = open(sys.argv[1], "rb").read()
width = 1280
height = len(data) // (3 * width)
def pixel(x, y):
    return data[3 * (width * y + x):3 * (width * y + x) + 3]
def highlight(x, y):
    r, g, b = pixel(x, y)
    return b > 150 and r < 90 and 110 < g < 170
# Rows with a long run of the highlight colour; the cell is the run most rows share.
runs = defaultdict(list)
for y in range(height):
    x = 0
    while x < width:
        if highlight(x, y):
            start = x
            while x < width and highlight(x, y):
                x += 1
            if x - start >= 30:
                runs[(start, x)].append(y)
        x += 1
if runs:
    (start, end), ys = max(runs.items(), key=lambda run: len(run[1]))
    if len(ys) >= 10:
        print((start + end) // 2, ys[len(ys) // 2])
EOF
}
# The click moves the keyboard nowhere new here: weston keeps it in the table, which has it since
# Ctrl+T, even when the main window is clicked. The value typed after it is entered all the
# same.
cell=
has_cell() { cell=$(marked_cell) && [ -n "$cell" ]; }
wait_for 20 has_cell || fail "no marked cell on weston's output"
read -r x y <<<"$cell"
send mousemove --window "$wid" 5 5
send mousemove --window "$wid" "$x" "$y" click 1
type_until 99 "2-й коэффициент 1-го уравнения равен: 99."
echo "PASS: the real keyboard under weston at $DISPLAY"
