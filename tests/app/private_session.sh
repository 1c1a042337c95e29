# Sourced by the tests of the real program: a private Xvfb display, openbox on it and a private
# accessibility bus, each stopped by its process id, and the xdotool calls they share. The
# sourcing script defines fail().

# wait_for SECONDS COMMAND...: until COMMAND succeeds; false once SECONDS have passed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# stop_processes PID...: ends each one still running and reaps it.
stop_processes() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

# start_xvfb WORK WIDTHxHEIGHT: a display of its own, exported as DISPLAY; its server's id in
# xvfb_pid.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$1/display" </dev/null \
        >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 15 test -s "$1/display" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
    DISPLAY=:$(tr -d '[:space:]' <"$1/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
}

# start_openbox WORK: the window manager on the display, ready once it names its check window
# on the root; its id in wm_pid.
start_openbox() {
    openbox --sm-disable </dev/null >"$1/wm.log" 2>&1 &
    wm_pid=$!
    wm_ready() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 20 wm_ready || fail "openbox did not start: $(cat "$1/wm.log")"
}

# window_id TITLE: the visible window of that title, if any; has_window and no_window ask.
window_id() { timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_id "$1")" ]; }
no_window() { ! has_window "$1"; }
# send XDOTOOL-ARGS...: one xdotool command, bounded, never reading the test's input.
send() { timeout 10 xdotool "$@" </dev/null; }

# rerun_in_session SECONDS WIDTHxHEIGHT ARGS...: the outer run of a script that needs a screen
# reader's buses. Checks for pyatspi, makes a work folder and a display of its own, runs the
# script again as `$0 --inside ARGS... WORK` under a session bus of its own (through which the
# accessibility bus is found), and exits with its status.
rerun_in_session() {
    local seconds=$1 size=$2 status=0
    shift 2
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
        || fail "python3-pyatspi is not installed (scripts/install-deps installs it)"
    work=$(mktemp -d)
    xvfb_pid=
    trap 'stop_processes "$xvfb_pid"; rm -rf "$work"' EXIT
    start_xvfb "$work" "$size"
    timeout "$seconds" dbus-run-session -- bash "$0" --inside "$@" "$work" || status=$?
    exit "$status"
}

# start_accessibility_bus WORK: the bus a screen reader listens on, found through the session
# bus (run the script under dbus-run-session); its launcher's id in launcher_pid.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$1/bus.log" 2>&1 &
    launcher_pid=$!
    bus_up() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1
    }
    wait_for 20 bus_up || fail "the accessibility bus did not start: $(cat "$1/bus.log")"
}
