#!/usr/bin/env bash
# The program's command line with no display at all: --help and --version print to standard
# output and exit 0; an unknown option prints the usage to standard error and exits 2.
# --help's keys and file size limit, which the program makes from its own list and constant,
# are also those of the README, of docs/using.md and of the man page. Starting the window without a display
# that answers says so and exits 1, without an abort; a style sheet that is not a regular
# file is refused in the same way.
# Usage: command_line_test.sh path/to/tebrisol VERSION README MAN_PAGE USING
set -euo pipefail

usage="usage: command_line_test.sh path/to/tebrisol VERSION README MAN_PAGE USING"
app=${1:?$usage}
version=${2:?$usage}
readme=${3:?$usage}
man_page=${4:?$usage}
using=${5:?$usage}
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

# The key names in a text, one a line, sorted: "the middle mouse button" is "middle button".
key_names() {
    sed 's/middle mouse button/middle button/g' |
        grep -oE '(Ctrl|Alt|Shift)\+[A-Za-z0-9]+|Enter|Tab|Esc|\bF[0-9]+\b|middle button' | sort -u
}

run --help
sed -n '/^Keys:/,/^$/p' "$work/out" | key_names >"$work/help-keys"
[ -s "$work/help-keys" ] || fail "--help lists no keys"
# The key tables of the README and of docs/using.md: their rows' first cells.
sed -n '/^| Key |/,/^$/p' "$readme" | cut -d'|' -f2 | key_names >"$work/readme-keys"
sed -n '/^| Key |/,/^$/p' "$using" | cut -d'|' -f2 | key_names >"$work/using-keys"
# The man page's KEYS: the tags of its .TP paragraphs.
sed -n '/^\.SH KEYS/,/^\.SH /p' "$man_page" | grep -A1 '^\.TP' | grep -v '^\.TP' |
    sed 's/\\f[BRI]//g' | key_names >"$work/man-keys"
for doc in readme using man; do
    diff -u --label --help --label "$doc" "$work/help-keys" "$work/$doc-keys" ||
        fail "the $doc's keys are not those of --help (diff above)"
done

limit=$(grep -oE 'at most [0-9]+ MiB' "$work/out") || fail "--help states no file size limit"
for doc in "$readme" "$using" "$man_page"; do
    stated=$(grep -oE 'at most [0-9]+ MiB' "$doc" | sort -u)
    [ "$stated" = "$limit" ] || fail "$doc states '$stated', --help '$limit'"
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
    grep -q 'tebrisol --batch FILE' "$work/err" || fail "$case does not name the command-line mode"
    ! grep -q 'Reinstalling' "$work/err" || fail "$case passed on the toolkit's advice"
done

# A platform plugin that is not there, by the variable and by the option: the plugin is named,
# and so are the platforms there are, not a display.
for case in "QT_QPA_PLATFORM|" "-platform|" "-platform|$work/values.txt"; do
    file=${case#*|}
    if [ "${case%|*}" = QT_QPA_PLATFORM ]; then
        QT_QPA_PLATFORM=bogus run
    else
        run -platform bogus:arg=1 ${file:+"$file"}
    fi
    [ "$status" -eq 1 ] || fail "$case bogus exited with $status, not 1: $(cat "$work/err")"
    grep -q '^tebrisol: cannot open the window: there is no platform plugin "bogus"' "$work/err" \
        || fail "$case bogus: $(cat "$work/err")"
    grep -qE '^The platforms there are: .*offscreen' "$work/err" \
        || fail "$case bogus names no platforms: $(cat "$work/err")"
    ! grep -q 'no display' "$work/err" || fail "$case bogus speaks of no display"
    ! grep -q 'Reinstalling' "$work/err" || fail "$case bogus passed on the toolkit's advice"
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
