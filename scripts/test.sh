#!/usr/bin/env bash
# Sets up, builds the dev preset (ASan + UBSan on the product) and runs the whole test suite:
# unit and end-to-end tests, bounded fuzz runs and a short run of each benchmark.
# At the end (also when a step fails) it prints what each step cost: CPU-seconds
# (user + sys of everything it ran) and wall time.
set -euo pipefail
cd "$(dirname "$0")/.."

# Sets cpu to the CPU-seconds so far of this script and every command it
# waited for (`times` runs in this shell, not in a subshell that would see none).
times_file=$(mktemp)
cpu_now() {
  times > "$times_file"
  cpu=$(awk '{ for (i = 1; i <= NF; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } }
             END { printf "%.0f", s }' "$times_file")
}
costs=()
phase_cpu=0 phase_wall=0
phase() {
  cpu_now
  costs+=("$(printf '%-8s %6d CPU-s %5d s wall' "$1" $((cpu - phase_cpu)) $((SECONDS - phase_wall)))")
  phase_cpu=$cpu phase_wall=$SECONDS
}
report() {
  local status=$?
  cpu_now
  rm -f "$times_file"
  echo "== cost of the test command ($(nproc) cores)"
  [ ${#costs[@]} -eq 0 ] || printf '   %s\n' "${costs[@]}"
  printf '   %-8s %6d CPU-s %5d s wall\n' total "$cpu" "$SECONDS"
  return $status
}
trap report EXIT

bash scripts/setup.sh
cmake --preset dev >/dev/null
phase setup
cmake --build --preset dev
phase build
jobs=$(nproc)
# Tests spend much of their time waiting for loopback peers, decoders and
# timers: twice as many test processes as cores keep the cores busy. The
# fuzz targets (each for its share of LW_FUZZ_BUDGET) and the benchmarks
# (once each, with small sizes) run in the same pass: each keeps a core
# busy, so it takes two of the pass's slots, and together they fill the time
# the waiting tests leave the cores idle.
ctest --preset dev -j "$((jobs * 2))"
phase tests
