#!/usr/bin/env bash
# Start-up of tebrisol beside the bare Qt window, on a private Xvfb display with no window
# manager: time to the window mapped and peak resident memory, medians of RUNS runs each.
# Usage: bench/startup.sh BUILD_DIR [--summary=PATH]   (RUNS=21 by default)
set -euo pipefail

build=${1:?usage: startup.sh BUILD_DIR [--summary=PATH]}
shift
runs=${RUNS:-21}

fifo_dir=$(mktemp -d)
stop() {
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$fifo_dir"
}
trap stop EXIT

# -displayfd picks a free display number and writes it once the server is ready.
mkfifo "$fifo_dir/display"
# -noreset: the server would otherwise reset, and refuse clients for a moment, each time the
# last one leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
read -r display <"$fifo_dir/display"

DISPLAY=:$display "$build/bench/startup_bench" "$@" "$runs" "$build/app/tebrisol" \
    "$build/bench/minimal_window"
