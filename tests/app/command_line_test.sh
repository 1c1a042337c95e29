#!/usr/bin/env bash
# The program's command line with no display at all: --help and --version print to standard
# output and exit 0; an unknown option prints the usage to standard error and exits 2; starting
# the window without a display that answers says so and exits 1, without an abort; a style
# sheet that is not a regular file is refused in the same way.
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
# Within 2 GB of address space, as a runaway read would not be.
run() {
    status=0
    timeout 10 prlimit --as=2147483648 "$app" "$@" </dev/null >"$work/out" 2>"$work/err" \
        || status=$?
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
# A display number with no server behind it.
silent=90
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do
    silent=$((silent + 1))
done
printf '1 2 6\n' >"$work/values.txt"
for case in "no display|" "no display|$work/values.txt" "silent display|" \
    "silent display|$work/values.txt"; do
    file=${case#*|}
    if [ "${case%|*}" = "silent display" ]; then
        export DISPLAY=":$silent"
    fi
    run ${file:+"$file"}
    unset DISPLAY
    [ "$status" -eq 1 ] || fail "$case exited with $status, not 1: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$case wrote to standard output"
    grep -q '^tebrisol: cannot open the window' "$work/err" || fail "$case: $(cat "$work/err")"
    grep -q 'xvfb-run -a tebrisol' "$work/err" || fail "$case does not name xvfb-run"
    grep -q 'tebrisol --batch FILE' "$work/err" || fail "$case does not name the batch mode"
    ! grep -q 'Reinstalling' "$work/err" || fail "$case passed on the toolkit's advice"
done

# The toolkit would read these whole when the window is made: /dev/zero until memory runs out,
# a FIFO for ever.
mkfifo "$work/fifo.qss"
for sheet in /dev/zero "$work/fifo.qss"; do
    QT_QPA_PLATFORM=offscreen run -stylesheet "$sheet"
    [ "$status" -eq 1 ] || fail "-stylesheet $sheet exited with $status, not 1"
    grep -q "^tebrisol: the style sheet $sheet was not read" "$work/err" \
        || fail "-stylesheet $sheet: $(cat "$work/err")"
done
echo "PASS: command line"
