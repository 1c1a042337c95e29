#!/usr/bin/env bash
# tebrisol --batch with no display at all: what standard output and standard error get and the
# exit status, for every way a run can end, from a file and from standard input.
# Usage: command_line_mode_test.sh path/to/tebrisol
set -euo pipefail

app=${1:?usage: command_line_mode_test.sh path/to/tebrisol}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME ARGS... (standard input from $work/in): the status into $status, the outputs into
# $work/out and $work/err.
run() {
    local name=$1
    shift
    status=0
    timeout 20 "$app" "$@" <"$work/in" >"$work/out" 2>"$work/err" || status=$?
    current=$name
}

# expect STATUS OUT ERR: the last run's status and outputs, byte for byte (OUT and ERR are
# written as printf formats).
expect() {
    local want_status=$1 want_out want_err
    want_out=$(printf "$2"; echo .)
    want_err=$(printf "$3"; echo .)
    [ "$status" -eq "$want_status" ] || fail "$current: exit $status, not $want_status"
    [ "$(cat "$work/out"; echo .)" = "$want_out" ] ||
        fail "$current: standard output was '$(cat "$work/out")'"
    [ "$(cat "$work/err"; echo .)" = "$want_err" ] ||
        fail "$current: standard error was '$(cat "$work/err")'"
}

two_systems='\nКоличество уравнений: 2\n1-й коэффициент 1-го уравнения равен: 1\n'\
'2-й коэффициент 1-го уравнения равен: 1\nСвободный член 1-го уравнения равен: 3\n'\
'1-й коэффициент 2-го уравнения равен: 1\n2-й коэффициент 2-го уравнения равен: -1\n'\
'Свободный член 2-го уравнения равен: 1\n\nX(1)=        2.00000\nX(2)=        1.00000\n'\
'\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 0\n'\
'Свободный член 1-го уравнения равен: 1\n\nРешение не определено!\n'
count_and_one='\nКоличество уравнений: 2\n1-й коэффициент 1-го уравнения равен: 1\n'

printf '2\n1;1;3\r\n1\t-1 1\n1, 0, 1\n' >"$work/two.txt"
: >"$work/in"

# Every value taken, the last system solved or undefined: 0. From the file, from "-" and with
# no FILE, from a redirected file and from a pipe.
run "two systems from a file" --batch "$work/two.txt"
expect 0 "$two_systems" ''
cp "$work/two.txt" "$work/in"
run "standard input as -" --batch -
expect 0 "$two_systems" ''
run "standard input with no FILE" --batch
expect 0 "$two_systems" ''
status=0
cat "$work/two.txt" | "$app" --batch >"$work/out" 2>"$work/err" || status=$?
current="standard input from a pipe"
expect 0 "$two_systems" ''
: >"$work/in"
run "empty standard input" --batch
expect 0 '' ''

# A refused value: its message after "tebrisol: ", having printed what came before.
printf '2 1 x 3 1\n' >"$work/in"
run "refused value" --batch
expect 1 "$count_and_one" 'tebrisol: Ошибочный ввод числа x\nОстальные значения не приняты: 2.\n'
printf '2 1 x' >"$work/in"
run "refused last value" --batch
expect 1 "$count_and_one" 'tebrisol: Ошибочный ввод числа x\n'
printf '101\n2' >"$work/in"
run "refused count" --batch
expect 1 '' 'tebrisol: Кол-во уравнений должно быть натуральным числом\nв пределе 1..100.\nОстальные значения не приняты: 1.\n'

# An overflow in a solve: the error box's text. The pivot's reciprocal, 2^127, does not fit.
printf '1 5.877471754111437539843682686111228389093e-39 1 1 2 6\n' >"$work/in"
run "overflow" --batch
expect 1 '\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\nСвободный член 1-го уравнения равен: 1\n' \
    'tebrisol: Floating point overflow.\nОстальные значения не приняты: 3.\n'

# The input ends inside a system: how many values are missing, after what was taken.
printf '2 1' >"$work/in"
run "ends inside a system" --batch
expect 1 "$count_and_one" 'tebrisol: Ввод закончился посреди системы, не хватает значений: 5.\n'

# An unreadable or refused file: its message, and nothing on standard output.
: >"$work/in"
mkdir "$work/folder"
printf '1 \xff 1' >"$work/latin1.txt"
printf '1 \0\0 1' >"$work/nul.txt"
mkfifo "$work/fifo"
truncate -s 17M "$work/large.txt"
run "missing file" --batch "$work/missing.txt"
expect 1 '' "tebrisol: Файл «$work/missing.txt» не найден.\n"
# An empty name, as an unset "$F" gives: a missing file, not standard input.
run "empty name" --batch ''
expect 1 '' "tebrisol: Файл «» не найден.\n"
run "folder" --batch "$work/folder"
expect 1 '' "tebrisol: «$work/folder» — это папка, а не файл.\n"
run "not UTF-8" --batch "$work/latin1.txt"
expect 1 '' "tebrisol: Файл «$work/latin1.txt» не является текстом в кодировке UTF-8, значения из него не приняты.\n"
run "NUL byte" --batch "$work/nul.txt"
expect 1 '' "tebrisol: Файл «$work/nul.txt» содержит нулевой байт и не похож на текст, значения из него не приняты.\n"
# The limit as --help states it, so that this test follows the one constant.
mib=$("$app" --help | grep -oE 'at most [0-9]+ MiB' | grep -oE '[0-9]+')
run "too large" --batch "$work/large.txt"
expect 1 '' "tebrisol: Файл «$work/large.txt» больше $mib МиБ, значения из него не приняты.\n"
run "FIFO" --batch "$work/fifo"
expect 1 '' "tebrisol: «$work/fifo» — не обычный файл, а канал, устройство или сокет; значения из него не приняты.\n"
if [ "$(id -u)" -ne 0 ]; then
    cp "$work/two.txt" "$work/locked.txt"
    chmod 000 "$work/locked.txt"
    run "unreadable file" --batch "$work/locked.txt"
    [ "$status" -eq 1 ] && [ ! -s "$work/out" ] && grep -q '^tebrisol: Не удалось прочитать файл' "$work/err" ||
        fail "unreadable file: exit $status, '$(cat "$work/err")'"
fi
cp "$work/latin1.txt" "$work/in"
run "standard input not UTF-8" --batch
expect 1 '' 'tebrisol: Файл «стандартный ввод» не является текстом в кодировке UTF-8, значения из него не приняты.\n'
# UTF-16 with a byte-order mark is text like any other.
printf '1 5 10' | iconv -f UTF-8 -t UTF-16 >"$work/in"
run "UTF-16 standard input" --batch
expect 0 '\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 5\nСвободный член 1-го уравнения равен: 10\n\nX(1)=        2.00000\n' ''
# Damaged UTF-16 is refused whole: nothing of it is solved and printed first.
not_utf16='не является текстом в кодировке UTF-16, значения из него не приняты.\n'
printf '1 5 10\n1 1 1\n' | iconv -f UTF-8 -t UTF-16 >"$work/utf16.txt"
head -c -3 "$work/utf16.txt" >"$work/cut16.txt"
cp "$work/utf16.txt" "$work/stray16.txt"
echo >>"$work/stray16.txt"
{ cat "$work/utf16.txt"; printf '\x3d\xd8\x31\x00'; } >"$work/lone16.txt"
for damage in cut16 stray16 lone16; do
    run "UTF-16 $damage" --batch "$work/$damage.txt"
    expect 1 '' "tebrisol: Файл «$work/$damage.txt» $not_utf16"
done

# Output that cannot be written: 1, nothing on standard error. A full disk, and a pipe whose
# reader has gone: the output is far larger than the pipe holds, so the write that fails comes
# after the reader has left, and the run is not killed by SIGPIPE.
: >"$work/in"
status=0
"$app" --batch "$work/two.txt" >/dev/full 2>"$work/err" || status=$?
: >"$work/out"
current="full disk"
expect 1 '' ''
printf '2 1 1 3 1 -1 1 1 0 1\n%.0s' {1..3000} >"$work/many.txt"
set +o pipefail
"$app" --batch "$work/many.txt" 2>"$work/err" | head -c0
status=${PIPESTATUS[0]}
set -o pipefail
current="closed pipe"
expect 1 '' ''

# A usage error: 2.
run "two files" --batch "$work/two.txt" "$work/two.txt"
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] || fail "two files: exit $status, not 2"
run "unknown option" --batch --bogus
[ "$status" -eq 2 ] && [ ! -s "$work/out" ] || fail "unknown option: exit $status, not 2"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: command-line mode"
