#!/usr/bin/env bash
# Runs every benchmark of a build tree. --smoke keeps each run short;
# figures worth quoting come from the release tree: scripts/bench.sh build/release
set -euo pipefail
tree=${1:-build/release}
shift || true
if [ "${1:-}" = "--smoke" ]; then
  # The short pass that proves every benchmark runs is the tree's CTest
  # entries bench.<name> (small sizes; the test command runs them with the
  # tests), so only a tree built with the tests has it.
  exec ctest --test-dir "$tree" -L '^bench$' -j "$(($(nproc) * 2))" --output-on-failure --no-tests=error
fi
shopt -s nullglob
# Sanitized trees: leaks inside the system libraries are not ours to report.
# The leak tracer leaves run-time TLS blocks unscanned (FFmpeg is opened at run
# time; the tracer misreads a grown TLS vector), as for the tests.
export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A benchmark that falls short of what it measures (a rate not reached,
# items lost) ends non-zero: the others still run, and the pass fails at the end.
# Figures: strictly one at a time, nothing else competing for the cores.
failed=()
for b in "$tree"/bench-bin/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  TZ=UTC QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=1 || failed+=("$(basename "$b")")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
