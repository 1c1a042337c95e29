#!/usr/bin/env bash
# What Orca itself says: the real program and the real screen reader on a private Xvfb display
# under openbox, with private session and accessibility buses; Orca speaks to no device, and its
# debug log holds each SPEECH OUTPUT. With the table of the system shown, a batch of three
# systems is pasted: each system's results must be said. F6 must say the table's current cell
# (the first result), Tab the line under the grid, F1 and Down the help's first line. Skipped
# (77) with another Orca than 43, whose words and events differ.
# Usage: heard_by_orca_test.sh path/to/tebrisol [SAID]; SAID, if given, gets every line said.
set -euo pipefail
. "$(dirname "$0")/private_session.sh"

usage="usage: heard_by_orca_test.sh path/to/tebrisol [SAID]"
if [ "${1:-}" != --inside ]; then
    app=${1:?$usage}
    said=${2:-}
    fail() { echo "FAIL: $*" >&2; exit 1; }
    for tool in Xvfb openbox orca script xdotool xclip dbus-run-session /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
    done
    [ -z "$said" ] || said=$(realpath -m "$said")
    # What each Orca says differs: this is what Orca 43 (Debian 12) says.
    version=$(orca --version 2>/dev/null | awk '{ print $NF }')
    if [ "${version%%.*}" != 43 ]; then
        echo "SKIP: Orca ${version:-?} is not Orca 43, whose speech this test knows"
        exit 77
    fi
    rerun_in_session 240 1280x1024 "$app" "$said"
fi

app=$2
said=$3
work=$4
launcher_pid=
wm_pid=
orca_pid=
app_pid=
clip_pid=
cleanup() {
    [ -z "$said" ] || grep -a 'SPEECH OUTPUT' "$work/orca.log" >"$said" 2>/dev/null || true
    [ -z "$said" ] || cp "$work/orca.log" "$said.log" 2>/dev/null || true
    stop_processes "$app_pid" "$clip_pid" "$orca_pid" "$wm_pid" "$launcher_pid"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- said:" >&2
    grep -a 'SPEECH OUTPUT' "$work/orca.log" | cut -d- -f2- >&2 || true
    echo "--- program output:" >&2
    cat "$work/app.log" >&2 || true
    exit 1
}

start_openbox "$work"
start_accessibility_bus "$work"
# Orca's settings and caches stay in the work folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local \
    XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/prefs"
chmod 700 "$XDG_RUNTIME_DIR"
# Orca writes its debug log line by line only to a terminal: it runs on one of its own, whose
# every byte `script` copies to the log at once.
script -qfec "orca --user-prefs '$work/prefs' --debug-file /dev/tty" "$work/orca.log" \
    </dev/null >/dev/null 2>&1 &
orca_pid=$!

# heard TEXT: Orca has said a line holding TEXT since the mark (said_mark).
mark=0
said_mark() { mark=$(grep -ac 'SPEECH OUTPUT' "$work/orca.log" || true); }
heard() {
    grep -a 'SPEECH OUTPUT' "$work/orca.log" | tail -n +$((mark + 1)) | grep -qF -- "$1"
}
expect() { wait_for 30 heard "$1" || fail "Orca did not say «$1»"; }

title="Quarnelt's Tebrisol"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
wait_for 20 has_window "$title" || fail "the window did not appear"
# Orca's start waits for the accessibility registry, which starts as the program comes up.
# It does not start at all beside another Orca of the same user, anywhere on the machine.
orca_up() { heard "Screen reader on." || ! kill -0 "$orca_pid" 2>/dev/null; }
wait_for 30 orca_up || fail "Orca did not say «Screen reader on.»"
kill -0 "$orca_pid" 2>/dev/null ||
    fail "Orca did not start (another Orca of this user running?): $(tr -d '\r' <"$work/orca.log")"
send windowfocus --sync "$(window_id "$title")"
expect "$title frame"
count="Введите количество уравнений (не более 100):"

said_mark
send key ctrl+t
expect "Таблица системы показана."
send windowfocus --sync "$(window_id "$title")"

# Three systems in one paste: each one's results, the last with the count of values.
printf '2 1 1 3 1 -1 1\n2 1 1 2 1 -1 0\n2 2 0 4 0 2 6\n' |
    xclip -selection clipboard -quiet >"$work/clip.log" 2>&1 &
clip_pid=$!
clip_has() { [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null | head -c 5)" = "2 1 1" ]; }
wait_for 10 clip_has || fail "the clipboard did not take the batch"
said_mark
send key ctrl+v
expect "Система 1: X(1)= 2.00000. X(2)= 1.00000."
expect "Система 2: X(1)= 1.00000. X(2)= 1.00000."
expect "Принято значений: 21. Система 3: X(1)= 2.00000. X(2)= 3.00000. $count"
summary="Все результаты верны до последней цифры."
expect "notification $summary"

# F6: the table, and its current cell, the first result.
said_mark
send key F6
expect "Решение: X(1) = 2.00000"
# Tab: the line under the grid.
said_mark
send key Tab
expect "$summary label"
said_mark
send key F6
expect "$count text"

# F1, then Down: the help's first line.
said_mark
send key F1
expect "Справка dialog"
send key ctrl+Home
said_mark
send key Down
expect "Tebrisol решает систему"
echo "PASS: heard by Orca at $DISPLAY"
