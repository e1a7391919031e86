#!/usr/bin/env bash
# Sets up, builds the release preset and runs what the console has so far.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/bin
if [ -x "$bin/Lotwarden" ]; then
  exec "$bin/Lotwarden" "$@"
fi
# Until the console program exists, run the benchmarks of what is built.
bash scripts/bench.sh build/release
