#!/usr/bin/env bash
# What a screen reader is told of a typed session: the real program on a private Xvfb display,
# with a private session bus and a private accessibility bus, and atspi_listener.py on that bus.
# It shows the table of the system, types a system of two equations, taking one slip back,
# starts a second and abandons it, and pastes a batch of two systems. The notifications must be,
# in order, Ctrl+T's, the value's, the take-back's, the solve's and the table's summary line's,
# the abandon's (without the prompt, which the field says as the question closes), the batch's
# first system's, the batch end's and the summary line's texts, one per step and none for the count's refusal; and no focus event may come from the
# table, whose window is never active.
# Usage: spoken_steps_test.sh path/to/tebrisol path/to/atspi_listener.py
set -euo pipefail
. "$(dirname "$0")/private_session.sh"

usage="usage: spoken_steps_test.sh path/to/tebrisol path/to/atspi_listener.py"
if [ "${1:-}" != --inside ]; then
    app=${1:?$usage}
    listener=${2:?$usage}
    fail() { echo "FAIL: $*" >&2; exit 1; }
    for tool in Xvfb xdotool xclip dbus-run-session /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
    done
    rerun_in_session 120 1280x1024 "$app" "$listener"
fi

app=$2
listener=$3
work=$4
launcher_pid=
listener_pid=
app_pid=
clip_pid=
cleanup() {
    for pid in "$app_pid" "$clip_pid" "$listener_pid" "$launcher_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- events:" >&2
    cat "$work/events" >&2 || true
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

start_accessibility_bus "$work"

/usr/bin/python3 "$listener" </dev/null >"$work/events" 2>"$work/listener.log" &
listener_pid=$!
wait_for 20 grep -q '^ready' "$work/events" || fail "the listener did not start: $(cat "$work/listener.log")"

title="Quarnelt's Tebrisol"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 has_window "$title" || fail "the window did not appear"
wid=$(window_id "$title")
focus_window() { send windowfocus --sync "$wid"; }
notices() { grep -c $'^show\tnotification\ttebrisol\t' "$work/events" || true; }
at_least() { [ "$(notices)" -ge "$1" ]; }
# wait_notices N: until N notifications have come.
wait_notices() { wait_for 10 at_least "$1"; }
type_value() {
    local before
    before=$(notices)
    send type --delay 20 -- "$1"
    send key Return
    wait_notices $((before + 1)) || fail "no notification after '$1'"
}

focus_window
# The table shows beside the window without taking the keyboard.
send key ctrl+t
wait_for 10 has_window "Система уравнений" || fail "Ctrl+T did not show the table"
wait_notices 1 || fail "no notification for Ctrl+T"
focus_window
# A refused count: its box is read, and no notification comes.
send type --delay 20 0
send key Return
wait_for 10 has_window tebrisol || fail "no box for the count 0"
send key Return
wait_for 10 sh -c "! xdotool search --onlyvisible --name '^tebrisol\$' >/dev/null 2>&1" \
    || fail "the box did not close"
focus_window
type_value 2
type_value 1
type_value 5
send key ctrl+BackSpace
wait_notices 5 || fail "no notification for the take-back"
for value in 1 3 1 -1 1; do type_value "$value"; done
# The line under the table's grid, once the exact answer has come.
wait_notices 11 || fail "no notification for the exact answer"
type_value 2
type_value 1
send key ctrl+shift+BackSpace
wait_for 10 has_window tebrisol || fail "no question before abandoning"
send key alt+y
wait_notices 14 || fail "no notification for the abandon"
focus_window
printf '2 1 1 3 1 -1 1\n2 1 1 2 1 -1 0\n' | xclip -selection clipboard -quiet &
clip_pid=$!
sleep 0.3
send key ctrl+v
wait_notices 17 || fail "no notification for the batch"
sleep 0.5

count="Введите количество уравнений (не более 100):"
expected=$(cat <<EOT
Таблица системы показана. $count
Количество уравнений: 2. Введите 1-й коэффициент 1-го уравнения:
1-й коэффициент 1-го уравнения равен: 1. Введите 2-й коэффициент 1-го уравнения:
2-й коэффициент 1-го уравнения равен: 5. Введите свободный член 1-го уравнения:
Отменено: 2-й коэффициент 1-го уравнения равен: 5. Введите 2-й коэффициент 1-го уравнения:
2-й коэффициент 1-го уравнения равен: 1. Введите свободный член 1-го уравнения:
Свободный член 1-го уравнения равен: 3. Введите 1-й коэффициент 2-го уравнения:
1-й коэффициент 2-го уравнения равен: 1. Введите 2-й коэффициент 2-го уравнения:
2-й коэффициент 2-го уравнения равен: -1. Введите свободный член 2-го уравнения:
Свободный член 2-го уравнения равен: 1. X(1)= 2.00000. X(2)= 1.00000. $count
Все результаты верны до последней цифры.
Количество уравнений: 2. Введите 1-й коэффициент 1-го уравнения:
1-й коэффициент 1-го уравнения равен: 1. Введите 2-й коэффициент 1-го уравнения:
Ввод системы отменён.
Система 1: X(1)= 2.00000. X(2)= 1.00000.
Принято значений: 14. Система 2: X(1)= 1.00000. X(2)= 1.00000. $count
Все результаты верны до последней цифры.
EOT
)
heard=$(grep $'^show\tnotification\ttebrisol\t' "$work/events" | cut -f4- || true)
diff -u <(echo "$expected") <(echo "$heard") >"$work/diff" || fail "the notifications differ: $(cat "$work/diff")"
# Only the input field and the question's buttons take the focus; nothing in the table does.
if grep -E $'^focus\t[^\t]*(table|header|cell)[^\t]*\t' "$work/events" >"$work/table-focus"; then
    fail "a focus event came from the inactive table: $(cat "$work/table-focus")"
fi
echo "PASS: spoken steps at $DISPLAY"
