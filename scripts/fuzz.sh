#!/usr/bin/env bash
# fuzz.sh BUILD-FOLDER [SECONDS]: runs every fuzzer of a fuzzing build (the
# list below) with a fixed seed, the seconds shared out among them, each
# growing a fresh corpus from the import tests' files and the inputs that
# once failed. Fails on a crash, a leak, a hang (5 s for one input) or a
# sanitizer report; what failed is kept in BUILD-FOLDER/fuzz-findings/NAME
# and belongs, once fixed, in fuzz/regressions (a CAMT input in
# fuzz/regressions/camt, an MT940 input in fuzz/regressions/mt940).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=${2:-60}
fuzzers=(bank_file_fuzzer camt_fuzzer mt940_fuzzer)
each=$(( seconds / ${#fuzzers[@]} ))
(( each > 0 )) || each=1
for fuzzer in "${fuzzers[@]}"; do
  corpus="$dir/fuzz-corpus/$fuzzer"
  findings="$dir/fuzz-findings/$fuzzer"
  log="$dir/fuzz-$fuzzer.log"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$dir/fuzz/$fuzzer" -seed=1 -max_total_time="$each" -max_len=65536 -timeout=5 \
     -print_final_stats=1 -artifact_prefix="$findings/" \
     "$corpus" "$root/tests/import/data" "$root/fuzz/regressions" >"$log" 2>&1; then
    grep -E "^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::average_exec_per_sec)" "$log" || true
    echo "fuzzing $fuzzer: no findings in ${each} s"
  else
    tail -n 60 "$log"
    echo "fuzzing $fuzzer: a finding, kept in $findings"
    exit 1
  fi
done
