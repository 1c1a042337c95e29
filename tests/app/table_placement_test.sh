#!/usr/bin/env bash
# Where the table of the system opens, on the real program under openbox on a private Xvfb
# screen of the size given, at the desktop's default font or at POINTS (through qt6ct): a
# system of 3 equations typed with the table shown must show whole after its solve, and a
# pasted one of 12 at least its first result; both times the table must be on the screen and
# clear of the main window's input row, its buttons and its log's last line. The geometry is
# read from the accessibility bus (table_placement_check.py) and the frames from xwininfo.
# With TEBRISOL_TEST_SHOTS=DIR, screenshots of both are left there.
# Usage: table_placement_test.sh WIDTHxHEIGHT POINTS path/to/tebrisol path/to/table_placement_check.py
set -euo pipefail

usage="usage: table_placement_test.sh WIDTHxHEIGHT POINTS path/to/tebrisol path/to/check.py"
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/private_session.sh"

if [ "${1:-}" != --inside ]; then
    size=${1:?$usage}
    points=${2:?$usage}
    app=${3:?$usage}
    check=${4:?$usage}
    for tool in Xvfb xdotool xwininfo xprop xclip openbox dbus-run-session \
        /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
    done
    if [ "$points" != 0 ] && ! find /usr/lib -path '*platformthemes/libqt6ct.so' 2>/dev/null \
        | grep -q .; then
        fail "qt6ct is not installed (scripts/install-deps installs it)"
    fi
    [ -x "$app" ] || fail "no program at $app"
    rerun_in_session 200 "$size" "$size" "$points" "$app" "$check"
fi

size=$2
points=$3
app=$4
check=$5
work=$6
width=${size%x*}
height=${size#*x}
launcher_pid=
wm_pid=
app_pid=
clip_pid=
trap 'stop_processes "$app_pid" "$clip_pid" "$wm_pid" "$launcher_pid"' EXIT
fail() {
    echo "FAIL ($size, ${points} pt): $*" >&2
    [ ! -s "$work/app.log" ] || { echo "--- program output:" >&2; cat "$work/app.log" >&2; }
    exit 1
}
# A window's frame as the window manager drew it: x,y,w,h.
frame_of() {
    local info extents left right top bottom x y w h
    info=$(xwininfo -id "$1")
    x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    w=$(awk '/Width:/ {print $NF}' <<<"$info")
    h=$(awk '/Height:/ {print $NF}' <<<"$info")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    echo "$((x - left)),$((y - top)),$((w + left + right)),$((h + top + bottom))"
}
shoot() {
    [ -z "${TEBRISOL_TEST_SHOTS:-}" ] || import -silent -window root \
        "$TEBRISOL_TEST_SHOTS/table-$size-${points}pt-$1.png" 2>/dev/null || true
}

start_accessibility_bus "$work"

start_openbox "$work"

# The table keeps its state in the settings: each run starts from none. The desktop's font,
# where one is given, as a desktop's settings would give it.
export XDG_CONFIG_HOME=$work/config
theme=
if [ "$points" != 0 ]; then
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Fonts]\ngeneral="DejaVu Sans,%s,-1,5,50,0,0,0,0,0"\n' "$points" \
        >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    theme=qt6ct
fi
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=$theme QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" \
    </dev/null >"$work/app.log" 2>&1 &
app_pid=$!
title="Quarnelt's Tebrisol"
table_title="Система уравнений"
wait_for 30 has_window "$title" || fail "the window did not appear"
wid=$(window_id "$title")
send windowactivate --sync "$wid" || fail "could not activate the window"

# check N WHAT: until the solve of N equations shows and the table's place holds, or the
# deadline; then says why not.
check_table() {
    local n=$1 what=$2 tid status=2 deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        tid=$(window_id "$table_title")
        status=0
        [ -n "$tid" ] && /usr/bin/python3 "$check" "$width" "$height" "$(frame_of "$wid")" \
            "$(frame_of "$tid")" "$n" "$what" >"$work/check" 2>&1 || status=$?
        [ -n "$tid" ] || status=2
        [ "$status" != 0 ] || return 0
        sleep 0.3
    done
    [ "$status" = 2 ] && fail "no solve of $n equations in the table: $(cat "$work/check")"
    fail "$(cat "$work/check")"
}

send type --delay 20 3
send key Return
send key ctrl+t
wait_for 10 has_window "$table_title" || fail "Ctrl+T did not show the table"
send windowactivate --sync "$wid" || fail "could not activate the window"
for value in 2 1 1 5 1 3 1 6 1 1 4 7; do
    send type --delay 20 -- "$value"
    send key Return
done
check_table 3 whole
shoot typed

# Twelve equations pasted: 10 on the diagonal, 1 elsewhere.
system=12
for row in $(seq 12); do
    for column in $(seq 13); do
        if [ "$column" = "$row" ]; then system+=" 10"; else system+=" 1"; fi
    done
done
printf '%s\n' "$system" | xclip -selection clipboard -quiet &
clip_pid=$!
wait_clip() { timeout 5 xclip -selection clipboard -o 2>/dev/null | grep -q '^12 10'; }
wait_for 10 wait_clip || fail "the clipboard holds nothing"
send windowactivate --sync "$wid" || fail "could not activate the window"
send key ctrl+v
check_table 12 solution
shoot pasted
echo "PASS: the table's place at $size, ${points} pt"
