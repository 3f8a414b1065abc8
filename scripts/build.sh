#!/usr/bin/env bash
# build.sh FOLDER [cmake options...]: configures (once, and again whenever
# options are given, so a folder follows the options of its script) and
# builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# The compiler cache keys on paths relative to the source tree, so every
# clone of the project on this machine shares what was compiled once.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$dir"
