#!/usr/bin/env bash
# tebrisol --batch with no display at all: what standard output and standard error get and the
# exit status, for every way a run can end, from a file and from standard input; each answer
# while standard input is still open; SIGINT and SIGTERM; and 100 MB made on the fly, in the
# memory of 1 MB.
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

# Where a run stops, as compilers say it: FILE:LINE: for a refused value or an overflow, FILE:
# for values that end inside a system; FILE is "-" for standard input. Each row runs from a file
# and from standard input: input (a printf format) | the lines printed | the line | the message.
overflow_out='\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 5.877471754111437539843682686111228389093e-39\nСвободный член 1-го уравнения равен: 1\n'
while IFS='|' read -r name input out line message; do
    printf "$input" >"$work/where.txt"
    where=${line:+:$line}
    run "$name, from a file" --batch "$work/where.txt"
    expect 1 "$out" "tebrisol: $work/where.txt$where: $message\n"
    cp "$work/where.txt" "$work/in"
    run "$name, from standard input" --batch -
    expect 1 "$out" "tebrisol: -$where: $message\n"
done <<EOF
refused value|2 1 x 3 1\n|$count_and_one|1|Ошибочный ввод числа x
refused last value|2 1 x|$count_and_one|1|Ошибочный ввод числа x
refused count|101\n2||1|Кол-во уравнений должно быть натуральным числом в пределе 1..100.
refused on line 4|2\n1\n\nx 1\n|$count_and_one|4|Ошибочный ввод числа x
refused after CR LF lines|2\r\n1\r\n;\r\nЖ\r\n|$count_and_one|4|Ошибочный ввод числа Ж
refused after a system|1 2 6\n\n101 0|\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 2\nСвободный член 1-го уравнения равен: 6\n\nX(1)=        3.00000\n|3|Кол-во уравнений должно быть натуральным числом в пределе 1..100.
overflow|1 5.877471754111437539843682686111228389093e-39\n1 1 2 6\n|$overflow_out|2|Floating point overflow.
ends inside a system|2 1|$count_and_one||Ввод закончился посреди системы, не хватает значений: 5.
EOF

# An unreadable or refused file: its message, and nothing on standard output.
: >"$work/in"
mkdir "$work/folder"
printf '1 \xff 1' >"$work/latin1.txt"
printf '1 \0\0 1' >"$work/nul.txt"
mkfifo "$work/fifo"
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
# No size limit: past the window's 2 MiB the values are taken all the same.
printf '1 2 6\n%.0s' {1..380000} >"$work/large.txt"
run "larger than the window takes" --batch "$work/large.txt"
[ "$status" -eq 0 ] && [ "$(grep -c '^X(1)=        3.00000$' "$work/out")" -eq 380000 ] ||
    fail "larger than the window takes: exit $status, $(grep -c '^X' "$work/out") results"
# A NUL late in a file past 2 MiB is found before any value is taken.
{ cat "$work/large.txt"; printf '1 2 6\0\n'; } >"$work/late-nul.txt"
run "a NUL after 2 MB" --batch "$work/late-nul.txt"
expect 1 '' "tebrisol: Файл «$work/late-nul.txt» содержит нулевой байт и не похож на текст, значения из него не приняты.\n"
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

# Standard input that is a pipe is read as it comes: a fault in it ends the run there, after
# the values before it.
status=0
printf '1 2 6\n1 \xff 1\n' | "$app" --batch >"$work/out" 2>"$work/err" || status=$?
current="not UTF-8 in a pipe"
expect 1 '\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 2\nСвободный член 1-го уравнения равен: 6\n\nX(1)=        3.00000\n\nКоличество уравнений: 1\n' \
    'tebrisol: Файл «стандартный ввод» не является текстом в кодировке UTF-8, значения из него не приняты.\n'

# Damaged UTF-16 and a NUL in a pipe end it the same way, after the values before them.
first_system='\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 5\nСвободный член 1-го уравнения равен: 10\n\nX(1)=        2.00000\n'
for damage in cut16 stray16 lone16 nul; do
    status=0
    if [ "$damage" = nul ]; then
        printf '1 5 10\n1 \0 1\n' | "$app" --batch >"$work/out" 2>"$work/err" || status=$?
        reason='содержит нулевой байт и не похож на текст, значения из него не приняты.'
    else
        cat "$work/$damage.txt" | "$app" --batch >"$work/out" 2>"$work/err" || status=$?
        reason=${not_utf16%'\n'}
    fi
    [ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "tebrisol: Файл «стандартный ввод» $reason" ] &&
        [ "$(head -c "$(printf "$first_system" | wc -c)" "$work/out")" = "$(printf "$first_system")" ] ||
        fail "$damage in a pipe: exit $status, '$(cat "$work/err")'"
done

# Characters that the pipe's writes cut in two are decoded whole: UTF-16 cut inside a unit,
# UTF-8 inside a sequence.
status=0
{ printf '\xff\xfe1\x00 \x00'; sleep 0.3; printf '2'; sleep 0.3; printf '\x00 \x006\x00'; } |
    "$app" --batch >"$work/out" 2>"$work/err" || status=$?
current="UTF-16 cut by the pipe"
expect 0 '\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 2\nСвободный член 1-го уравнения равен: 6\n\nX(1)=        3.00000\n' ''
status=0
{ printf '1 2 6\n\xd0'; sleep 0.3; printf '\x96 1'; } | "$app" --batch >"$work/out" 2>"$work/err" || status=$?
current="UTF-8 cut by the pipe"
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = 'tebrisol: -:2: Кол-во уравнений должно быть натуральным числом в пределе 1..100.' ] ||
    fail "$current: exit $status, '$(cat "$work/err")'"

# A pipe gets each answer while standard input is still open: one system written, its
# answer read, then the next.
coproc BATCH { exec "$app" --batch - 2>"$work/pipe-err"; }
answer() { # reads the answer's lines up to X(1), within 10 s
    local line
    while IFS= read -r -t 10 line <&"${BATCH[0]}"; do
        if [[ $line == 'X(1)='* ]]; then
            echo "$line"
            return
        fi
    done
    echo "no answer"
}
printf '1 2 6\n' >&"${BATCH[1]}"
first=$(answer)
printf '1 3 6\n' >&"${BATCH[1]}"
second=$(answer)
exec {BATCH[1]}>&-
status=0
wait "$BATCH_PID" || status=$?
[ "$first" = "X(1)=        3.00000" ] && [ "$second" = "X(1)=        2.00000" ] && [ "$status" -eq 0 ] ||
    fail "answers while standard input is open: '$first', '$second', exit $status"

# With --exact as well: a system's "# " lines follow its own while standard input is open.
coproc EXACT { exec "$app" --batch --exact - 2>/dev/null; }
printf '1 2 6\n' >&"${EXACT[1]}"
checked="no answer"
while IFS= read -r -t 10 line <&"${EXACT[0]}"; do
    if [[ $line == '# Проверка'* ]]; then
        checked=$line
        break
    fi
done
exec {EXACT[1]}>&-
wait "$EXACT_PID" || true
[ "$checked" = '# Проверка: все результаты верны до последней цифры.' ] ||
    fail "--exact answers while standard input is open: '$checked'"

# SIGINT and SIGTERM while it waits for input: 130 and 143, every line printed whole.
mkfifo "$work/slow"
for signal in INT TERM; do
    [ "$signal" = INT ] && want=130 || want=143
    { printf '1 2 6\n2 1 1'; exec sleep 20; } >"$work/slow" &
    writer=$!
    "$app" --batch - <"$work/slow" >"$work/out" 2>"$work/err" &
    batch=$!
    for _ in $(seq 100); do
        grep -q '^X(1)' "$work/out" && break
        sleep 0.1
    done
    # The values after the system, in the same piece, are taken a moment later.
    sleep 1
    kill -"$signal" "$batch"
    status=0
    wait "$batch" || status=$?
    kill "$writer" 2>/dev/null || true
    wait "$writer" 2>/dev/null || true
    current="SIG$signal"
    expect "$want" '\nКоличество уравнений: 1\n1-й коэффициент 1-го уравнения равен: 2\nСвободный член 1-го уравнения равен: 6\n\nX(1)=        3.00000\n\nКоличество уравнений: 2\n1-й коэффициент 1-го уравнения равен: 1\n' ''
done

# 100 MB made on the fly, not stored: its peak resident memory is at most 1.2 times that of
# 1 MB of the same. Each line a system of one equation, its values padded with blanks.
system_line=$(printf '1%1000s2%1000s6%1000s' '' '' '')
peak_kb() { # lines: the peak resident memory of a run over that many lines, in kB
    yes "$system_line" | head -n "$1" |
        /usr/bin/time -f '%M' -o "$work/peak" "$app" --batch - >/dev/null 2>"$work/err"
    cat "$work/peak"
}
small=$(peak_kb 350)
large=$(peak_kb 35000)
[ $((large * 10)) -le $((small * 12)) ] ||
    fail "100 MB took $large kB at its peak, 1 MB $small kB"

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
