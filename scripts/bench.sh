#!/usr/bin/env bash
# Runs every benchmark of a build tree. --smoke keeps each run short (CI);
# figures worth quoting come from the release tree: scripts/bench.sh build/release
set -euo pipefail
tree=${1:-build/release}
shift || true
min_time=1
if [ "${1:-}" = "--smoke" ]; then
  # Proves every benchmark runs: small sizes (lwbench::Size), a few seconds in all.
  min_time=0.01
  export LW_BENCH_SMOKE=1
fi
shopt -s nullglob
# Sanitized trees: leaks inside the system libraries are not ours to report.
# The leak tracer leaves run-time TLS blocks unscanned (FFmpeg is opened at run
# time; the tracer misreads a grown TLS vector), as for the tests.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A benchmark that falls short of what it measures (a rate not reached,
# items lost) ends non-zero: the others still run, and the pass fails at the end.
failed=()
for b in "$tree"/bench-bin/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  TZ=UTC QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time="$min_time" || failed+=("$(basename "$b")")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
