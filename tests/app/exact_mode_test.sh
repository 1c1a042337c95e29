#!/usr/bin/env bash
# tebrisol --batch --exact with no display: the "# " lines after each solve, the plain log left
# byte for byte once they are taken out, and --exact without --batch refused.
# Usage: exact_mode_test.sh path/to/tebrisol
set -euo pipefail

app=${1:?usage: exact_mode_test.sh path/to/tebrisol}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# check NAME FILE STATUS LINES: with --exact, the exit status and the "# " lines (a printf
# format, one per line); without, the same status and the same output less those lines.
check() {
    local name=$1 file=$2 want_status=$3 want_lines status=0 plain_status=0
    want_lines=$(printf "$4"; echo .)
    timeout 30 "$app" --batch --exact "$file" >"$work/exact" 2>"$work/exact-err" || status=$?
    timeout 30 "$app" --batch "$file" >"$work/plain" 2>"$work/plain-err" || plain_status=$?
    [ "$status" -eq "$want_status" ] || fail "$name: exit $status, not $want_status"
    [ "$plain_status" -eq "$status" ] || fail "$name: exit $plain_status without --exact"
    [ "$(grep -a '^# ' "$work/exact"; echo .)" = "$want_lines" ] ||
        fail "$name: the exact lines were '$(grep -a '^# ' "$work/exact")'"
    grep -av '^# ' "$work/exact" | cmp -s - "$work/plain" ||
        fail "$name: without the exact lines the output is not the plain log"
    cmp -s "$work/exact-err" "$work/plain-err" || fail "$name: standard error differs"
}

# Each system's lines right after its own results.
printf '2  2 1 1  1 5 3\n2  1 1 1  2 2 2\n' >"$work/two.txt"
check "two systems" "$work/two.txt" 0 \
    '# Точно: X(1)= 2/9\n# Точно: X(2)= 5/9\n# Проверка: все результаты верны до последней цифры.\n# Точно: решений бесконечно много; свободные неизвестные: X(2).\n# Точно: X(1)= 1 - X(2)\n'
"$app" --batch --exact "$work/two.txt" | sed -n '11,15p' >"$work/order"
printf 'X(2)=        0.55556\n# Точно: X(1)= 2/9\n# Точно: X(2)= 5/9\n# Проверка: все результаты верны до последней цифры.\n\n' |
    cmp -s - "$work/order" || fail "order: '$(cat "$work/order")'"

printf '2 0.1 0.7 0.3 0.3 2.1 0.9\n' >"$work/singular.txt"
check "solved but singular" "$work/singular.txt" 0 \
    '# Точно: решений бесконечно много; свободные неизвестные: X(2).\n# Точно: X(1)= 3 - 7*X(2)\n# Проверка: программа вывела значения, но решение не единственно.\n'

# From standard input too; a refused value after a solved system keeps that system's lines.
printf '1 3 1 1 x\n' | "$app" --batch --exact - >"$work/exact" 2>"$work/err" && fail "refused: exit 0" || true
[ "$(grep -a '^# ' "$work/exact")" = "$(printf '# Точно: X(1)= 1/3\n# Проверка: все результаты верны до последней цифры.')" ] ||
    fail "refused from standard input: '$(cat "$work/exact")'"

# The bound: 19 equations of values of 4,900 significant digits (within the 2 MiB a file may
# hold), which take about twice the bound; reported as too long.
awk 'BEGIN { srand(5); printf "19\n"; for (p = 0; p < 19 * 20; p++) { printf "1."; for (d = 0; d < 4900; d++) printf "%d", int(rand() * 10); printf "\n" } }' >"$work/long.txt"
check "too long" "$work/long.txt" 0 '# Точно: не вычислено, числа слишком длинные.\n'

# SIGINT while the worker computes: the run ends then, with 130, not at the worker's bound;
# that system gets no "# " lines, and no worker is left.
"$app" --batch --exact "$work/long.txt" >"$work/out" 2>"$work/err" &
batch=$!
for _ in $(seq 300); do
    grep -q '^X(19)' "$work/out" && break
    sleep 0.01
done
workers=$(pgrep -d, -P "$batch" || true)
kill -INT "$batch"
status=0
wait "$batch" || status=$?
[ "$status" -eq 130 ] || fail "SIGINT while the worker computes: exit $status"
! grep -aq '^# ' "$work/out" || fail "SIGINT while the worker computes: '$(grep -a '^# ' "$work/out")'"
# Killed and reaped by the run itself: none has gone on to another parent.
[ -z "$workers" ] || ! ps -o stat= -p "$workers" | grep -qv Z ||
    fail "SIGINT while the worker computes: a worker is left"

status=0
"$app" --exact "$work/two.txt" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q '^tebrisol: --exact needs --batch$' "$work/err" ||
    fail "--exact without --batch: exit $status, '$(head -1 "$work/err")'"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "exact mode: all checks passed"
