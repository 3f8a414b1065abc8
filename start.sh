#!/usr/bin/env bash
# Sets up, builds and starts Pellwick.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh"
# A user's build: optimised, and never failing on a warning of a newer
# compiler (only the test command treats warnings as errors).
"$root/scripts/build.sh" "$root/build-program" -DCMAKE_BUILD_TYPE=Release -DPELLWICK_WERROR=OFF
program="$root/build-program/ui/pellwick"
if [ ! -x "$program" ]; then
  echo "Pellwick is built as far as it exists: the desktop program itself is not built yet."
  exit 0
fi
workdir="${HOME}/.local/share/pellwick"
# The data folder holds a private person's finances: only its owner may read it.
if [ ! -d "$workdir" ]; then
  mkdir -p "$(dirname "$workdir")" && mkdir -m 700 "$workdir"
fi
exec "$program" --dir "$workdir" "$@"
