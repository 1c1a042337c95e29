# Sourced by the tests of the real program: a private Xvfb display and a private accessibility
# bus, each stopped by its process id. The sourcing script defines fail().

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
