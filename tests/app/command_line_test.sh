#!/usr/bin/env bash
# The program's command line with no display at all: --help and --version print to standard
# output and exit 0; an unknown option prints the usage to standard error and exits 2.
# Usage: command_line_test.sh path/to/tebrisol VERSION
set -euo pipefail

app=${1:?usage: command_line_test.sh path/to/tebrisol VERSION}
version=${2:?usage: command_line_test.sh path/to/tebrisol VERSION}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGS...: the exit status into $status, the outputs into $work/out and $work/err.
run() {
    status=0
    timeout 10 "$app" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
}

for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option exited with $status: $(cat "$work/err")"
    grep -q '^Usage: tebrisol ' "$work/out" || fail "$option printed no usage"
    [ ! -s "$work/err" ] || fail "$option wrote to standard error: $(cat "$work/err")"
done

for option in --version -v; do
    run "$option"
    [ "$status" -eq 0 ] || fail "$option exited with $status"
    [ "$(cat "$work/out")" = "tebrisol $version" ] || fail "$option printed '$(cat "$work/out")'"
done

for args in "--bogus" "-x" "a.txt b.txt" "-platform"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run $args
    [ "$status" -eq 2 ] || fail "'$args' exited with $status, not 2"
    [ ! -s "$work/out" ] || fail "'$args' wrote to standard output"
    grep -q '^Usage: tebrisol ' "$work/err" || fail "'$args' printed no usage to standard error"
done
echo "PASS: command line"
