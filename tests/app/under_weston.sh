#!/usr/bin/env bash
# Runs a window test as a native Wayland client of a headless weston of its own: a private
# runtime directory and socket, a 1280 x 1024 output, and the compositor stopped by its PID.
# Usage: under_weston.sh PROGRAM [ARG]...
set -euo pipefail

runtime=$(mktemp -d "${TMPDIR:-/tmp}/tebrisol-weston.XXXXXX")
chmod 700 "$runtime"
socket=wayland-tebrisol
weston_pid=

stop_weston() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap stop_weston EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman \
    --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
    --log="$runtime/weston.log" </dev/null &
weston_pid=$!

# The socket appears once weston accepts clients; a weston that died says why in its log.
for _ in $(seq 200); do
    [ -S "$runtime/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$runtime/weston.log" >&2
        echo "under_weston.sh: weston did not start" >&2
        exit 1
    fi
    sleep 0.05
done
[ -S "$runtime/$socket" ] || { echo "under_weston.sh: no weston socket after 10 s" >&2; exit 1; }

# No input method: weston offers one, and Qt's Wayland input context reaches for a seat, which
# this weston has none of, at the tests' synthetic key events; a desktop always has a seat.
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=none "$@" || status=$?
exit "$status"
