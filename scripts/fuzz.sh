#!/usr/bin/env bash
# fuzz.sh BUILD-FOLDER [SECONDS]: runs the bank file fuzzer of a fuzzing
# build with a fixed seed, growing a fresh corpus from the import tests'
# files and the inputs that once failed. Fails on a crash, a leak, a hang
# (5 s for one input) or a sanitizer report; what failed is kept in
# BUILD-FOLDER/fuzz-findings and belongs, once fixed, in fuzz/regressions.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
seconds=${2:-60}
corpus="$dir/fuzz-corpus"
findings="$dir/fuzz-findings"
log="$dir/fuzz.log"
rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   "$dir/fuzz/bank_file_fuzzer" -seed=1 -max_total_time="$seconds" -max_len=65536 -timeout=5 \
   -print_final_stats=1 -artifact_prefix="$findings/" \
   "$corpus" "$root/tests/import/data" "$root/fuzz/regressions" >"$log" 2>&1; then
  grep -E "^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::average_exec_per_sec)" "$log" || true
  echo "fuzzing: no findings in ${seconds} s"
else
  tail -n 60 "$log"
  echo "fuzzing: a finding, kept in $findings"
  exit 1
fi
