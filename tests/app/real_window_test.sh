#!/usr/bin/env bash
# The real program on a private Xvfb display: type a whole system of two equations with
# xdotool, taking one slip back with Ctrl+Backspace and showing the table of the system with
# Ctrl+T half-way, check the window title and that the program still runs, paste a system of three
# from the clipboard with Ctrl+V, save the log with Ctrl+S and check the results in it, then
# close it with Alt+C and the notice. Then start it with a file named by bytes that are not
# UTF-8, which is read; and with a file of values that is missing, one that is binary and a
# FIFO: each gets a message box and the program goes on. A long batch: Enter on its progress
# dialog does not cancel it, its Cancel does and gets a box; with a window manager, Alt+F4
# during it closes the window with the notice. With
# SCREENSHOT=path it also saves the screen after the first system is solved.
# With --window-manager the display runs openbox, and the frames of the window and of a
# message box must be centred on the screen.
# Every wait is bounded; Xvfb, the window manager and the program are stopped by their
# process ids on any exit.
set -euo pipefail
. "$(dirname "$0")/private_session.sh"

usage="usage: real_window_test.sh [--window-manager] path/to/tebrisol"
with_wm=
if [ "${1:-}" = --window-manager ]; then
    with_wm=1
    shift
fi
app=${1:?$usage}
title="Quarnelt's Tebrisol"
box_title=tebrisol # the application title, from the executable's name
save_title="Сохранить журнал"
table_title="Система уравнений"

work=$(mktemp -d)
# The table keeps its state in the settings: each run starts from none.
export XDG_CONFIG_HOME=$work/config
xvfb_pid=
wm_pid=
app_pid=
clip_pid=

cleanup() {
    stop_processes "$app_pid" "$clip_pid" "$wm_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/app.log" ]; then
        echo "--- program output:" >&2
        cat "$work/app.log" >&2
    fi
    exit 1
}


for tool in Xvfb xdotool xclip xprop xwininfo ${with_wm:+openbox}; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done
[ -x "$app" ] || fail "no program at $app"

start_xvfb "$work" 1024x768
[ -z "$with_wm" ] || start_openbox "$work"

gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# Without a window manager the test hands the keyboard to the window itself, at start and
# whenever a message box has closed; with one, it asks the window manager to.
focus_command=windowfocus
[ -z "$with_wm" ] || focus_command=windowactivate
focus_on() { send "$focus_command" --sync "$1" || fail "could not focus window $1"; }
focus_window() { focus_on "$wid"; }

# start_app ARGS...: starts the program and waits for its window.
start_app() {
    QT_QPA_PLATFORM=xcb "$app" "$@" </dev/null >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for 20 has_window "$title" || fail "the window did not appear"
    wid=$(window_id "$title")
}

# Alt+C closes: the notice, then the program ends by itself, with status 0.
close_app() {
    focus_window
    send key alt+c
    wait_for 10 has_window "$box_title" || fail "no notice on closing"
    send key Return
    wait_for 10 gone || fail "the program did not end after the notice"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}

start_app
focus_window

# frame_centred WINDOW: the window's frame (the window with the extents the window manager
# gives it) is centred on the screen to a pixel; the frame is known once the window is framed.
frame_centred() {
    local geometry extents x y w h left right top bottom screen_w screen_h
    extents=$(timeout 5 xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 1
    [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || return 1
    left=${BASH_REMATCH[1]} right=${BASH_REMATCH[2]} top=${BASH_REMATCH[3]} bottom=${BASH_REMATCH[4]}
    geometry=$(timeout 5 xwininfo -id "$1") || return 1
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
    w=$(awk '/^ *Width:/ { print $2 }' <<<"$geometry")
    h=$(awk '/^ *Height:/ { print $2 }' <<<"$geometry")
    read -r screen_w screen_h < <(timeout 5 xwininfo -root | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }')
    # Twice the frame's centre against the screen's size, to stay in whole numbers.
    local dx=$((2 * (x - left) + left + w + right - screen_w))
    local dy=$((2 * (y - top) + top + h + bottom - screen_h))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
if [ -n "$with_wm" ]; then
    wait_for 10 frame_centred "$wid" || fail "the window's frame is not centred: $(xwininfo -id "$wid" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' ')"
fi

# Types the count 0, which only the count prompt refuses with a message box, and closes it.
refuse_count() {
    send type --delay 20 0
    send key Return
    wait_for 10 has_window "$box_title" || fail "$1"
    if [ -n "$with_wm" ]; then
        wait_for 10 frame_centred "$(window_id "$box_title")" || fail "the message box's frame is not centred"
    fi
    send key Return
    wait_for 10 no_window "$box_title" || fail "Enter did not close the message box"
    focus_window
}

# Proof that keys reach the program, before relying on them.
refuse_count "no message box for the count 0"

type_values() {
    for value in "$@"; do
        send type --delay 20 -- "$value"
        send key Return
    done
}

# x + y = 3, x - y = 1: the count, then three values for each equation. The slip 5 for the
# second coefficient is taken back and typed again; the table shows beside the window, and
# the typing goes on in the input field.
type_values 2 1 5
send key ctrl+BackSpace
send key ctrl+t
wait_for 10 has_window "$table_title" || fail "Ctrl+T did not show the table"
type_values 1 3 1 -1 1

# Give the program time to take the keys before looking at it.
sleep 0.5
no_window "$box_title" || fail "a value of the system was refused"
name=$(send getwindowname "$wid") || fail "the window went away"
[ "$name" = "$title" ] || fail "window title is '$name', expected '$title'"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"

if [ -n "${SCREENSHOT:-}" ]; then
    command -v import >/dev/null || fail "import (ImageMagick) is needed for SCREENSHOT"
    # The whole screen, cut down to the window (there is no frame without a window manager).
    eval "$(send getwindowgeometry --shell "$wid")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SCREENSHOT" \
        || fail "screenshot failed"
fi

# Back at the count prompt only if all seven values were taken and the system solved.
refuse_count "the system did not end in the count prompt"

# 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3, pasted in one go. xclip holds the
# clipboard until it is stopped.
printf '3\n2 1 -1 8\n-3 -1 2 -11\n-2 1 2 -3\n' | xclip -selection clipboard -quiet &
clip_pid=$!
sleep 0.2
send key ctrl+v
refuse_count "the pasted system did not end in the count prompt"

# Ctrl+S, the path typed into the file dialog, Enter: the log is in the file.
saved=$work/saved-log.txt
send key ctrl+s
wait_for 10 has_window "$save_title" || fail "no file dialog for Ctrl+S"
focus_on "$(window_id "$save_title")"
send key ctrl+a
send type --delay 5 -- "$saved"
send key Return
wait_for 10 test -s "$saved" || fail "Ctrl+S saved nothing"
for line in 'Отменено: 2-й коэффициент 1-го уравнения равен: 5' \
    'X(1)=        2.00000' 'X(2)=        1.00000' 'X(2)=        3.00000' \
    'X(3)=       -1.00000'; do
    grep -qxF "$line" "$saved" || fail "the saved log lacks '$line': $(cat "$saved")"
done
[ "$(grep -c '^X(' "$saved")" -eq 5 ] || fail "the saved log has other results: $(cat "$saved")"
close_app

# A file named by bytes that are not UTF-8 is read: its count and coefficient are taken, and
# the free term typed then solves the system, back at the count prompt.
odd_name=$work/$'\xff\xfe'.txt
printf '1 2\n' >"$odd_name"
start_app "$odd_name"
sleep 0.5
no_window "$box_title" || fail "the file named by bytes that are not UTF-8 was refused"
focus_window
send type --delay 20 6
send key Return
refuse_count "the file named by bytes that are not UTF-8 was not taken"
close_app

# A file of values that cannot be taken gets a message box; the program goes on. A FIFO is
# refused at once, without waiting for a writer.
printf '2\n1\0\n' >"$work/binary.txt"
mkfifo "$work/fifo"
for file in "$work/missing.txt" "$work/binary.txt" "$work/fifo"; do
    start_app "$file"
    wait_for 10 has_window "$box_title" || fail "no message box for $(basename "$file")"
    focus_on "$(window_id "$box_title")"
    send key Return
    wait_for 10 no_window "$box_title" || fail "Enter did not close the box for $file"
    close_app
done

# A batch long enough for its progress dialog: 99 systems of 100 equations and a count.
big=$work/big.txt
awk 'BEGIN { for (s = 0; s < 99; s++) { print 100
        for (e = 1; e <= 100; e++) { line = ""
            for (c = 1; c <= 100; c++) line = line (c == e ? "5 " : "1 ")
            print line "1" } }
    print 1 }' >"$big"
other_box() { local id; id=$(window_id "$box_title"); [ -n "$id" ] && [ "$id" != "$1" ]; }

# Enter on the progress dialog leaves the batch running; Esc cancels it, and a box says how
# many values were not taken.
start_app "$big"
wait_for 20 has_window "$box_title" || fail "no progress dialog for a long batch"
progress=$(window_id "$box_title")
focus_on "$progress"
send key Return
sleep 0.3
[ "$(window_id "$box_title")" = "$progress" ] || fail "Enter on the progress dialog ended the batch"
send key Escape
wait_for 10 other_box "$progress" || fail "no box after Esc on the progress dialog"
focus_on "$(window_id "$box_title")"
send key Return
wait_for 10 no_window "$box_title" || fail "Enter did not close the box after the cancel"
close_app

# With a window manager, Alt+F4 on the window during the batch stops it and closes the window
# with the notice.
if [ -n "$with_wm" ]; then
    start_app "$big"
    wait_for 20 has_window "$box_title" || fail "no progress dialog for a long batch"
    progress=$(window_id "$box_title")
    focus_window
    send key alt+F4
    wait_for 10 other_box "$progress" || fail "no notice after closing during a batch"
    focus_on "$(window_id "$box_title")"
    send key Return
    wait_for 10 gone || fail "the program did not end after closing during a batch"
    wait "$app_pid" || fail "the program closed during a batch exited with status $?"
    app_pid=
fi
echo "PASS: real window at $DISPLAY"
