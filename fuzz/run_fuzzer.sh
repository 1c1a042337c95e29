#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on a scratch copy of its committed corpus, so that new
# inputs and crash files land under WORK and never in fuzz/corpus.
# Usage: run_fuzzer.sh FUZZER CORPUS WORK MAX_LEN SECONDS
set -euo pipefail

fuzzer=$1 corpus=$2 work=$3 max_len=$4 seconds=$5

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus"/* "$work/corpus/"
exec "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus"
