#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain suite as the optimised build
# users get, the same suite under a German locale, a minute and a half of
# fuzzing the bank file readers, and the whole program with its screens under Address- and
# UndefinedBehaviorSanitizer. Warnings are
# errors here (and only here: a user's build never fails on one). Exits
# non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh"

echo "== plain build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release -DPELLWICK_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

echo "== German locale"
(cd "$root/build" && LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j "$jobs")

echo "== fuzzing the bank file readers"
# clang's libFuzzer with Address- and UndefinedBehaviorSanitizer over the
# CSV reader with the recognition and over the CAMT reader: a fixed seed,
# one minute shared among them.
CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" -DPELLWICK_FUZZ=ON -DPELLWICK_SANITIZE=ON \
  -DPELLWICK_WITH_UI=OFF -DPELLWICK_WITH_BENCH=OFF -DPELLWICK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$root/scripts/fuzz.sh" "$root/build-fuzz" 90

echo "== sanitizer build"
# The screens' tests run on the offscreen platform (set per test). Leaks
# inside the system's font and display libraries are not ours; the
# suppressions name them narrowly.
"$root/scripts/build.sh" "$root/build-asan" -DPELLWICK_SANITIZE=ON -DPELLWICK_WITH_UI=ON -DPELLWICK_WITH_BENCH=OFF \
  -DPELLWICK_WERROR=ON
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" ctest --output-on-failure -j "$jobs")
