#!/usr/bin/env bash
# Sets up, builds the dev preset (ASan + UBSan) and runs the whole test suite:
# unit and end-to-end tests, bounded fuzz runs, and a short benchmark pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
jobs=$(nproc)
ctest --preset dev -j "$jobs" --label-exclude fuzz
# Each fuzz target runs 5 s here and 30 s under CI=true (LW_FUZZ_SECONDS).
ctest --preset dev -j "$jobs" --label-regex fuzz
bash scripts/bench.sh build/dev --smoke
