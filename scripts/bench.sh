#!/usr/bin/env bash
# Runs every benchmark of a build tree. --smoke keeps each run short (CI);
# figures worth quoting come from the release tree: scripts/bench.sh build/release
set -euo pipefail
tree=${1:-build/release}
shift || true
min_time=1
smoke=0
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  # Proves every benchmark runs: small sizes (lwbench::Size), a few seconds in all.
  min_time=0.01
  export LW_BENCH_SMOKE=1
fi
shopt -s nullglob
# Sanitized trees: leaks inside the system libraries are not ours to report.
# The leak tracer leaves run-time TLS blocks unscanned (FFmpeg is opened at run
# time; the tracer misreads a grown TLS vector), as for the tests.
# The smoke pass runs several at once: a smaller quarantine of freed blocks,
# as for the tests (the default makes each process touch 256 MB afresh).
asan="intercept_tls_get_addr=0"
[ "$smoke" = 0 ] || asan="$asan:quarantine_size_mb=32"
export ASAN_OPTIONS="$asan${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A benchmark that falls short of what it measures (a rate not reached,
# items lost) ends non-zero: the others still run, and the pass fails at the end.
failed=()
benches=()
for b in "$tree"/bench-bin/*; do
  [ -x "$b" ] || continue
  benches+=("$b")
done
run() {
  TZ=UTC QT_QPA_PLATFORM=offscreen "$1" --benchmark_min_time="$min_time"
}
if [ "$smoke" = 0 ]; then
  # Figures: strictly one at a time, nothing else competing for the cores.
  for b in "${benches[@]}"; do
    echo "== $(basename "$b")"
    run "$b" || failed+=("$(basename "$b")")
  done
else
  # The smoke pass only proves each benchmark runs: as many at a time as there
  # are cores. Each one's output is held and printed whole, in the usual order.
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
  slots=$(nproc)
  next=0
  # Prints the finished benchmarks that are next in order.
  flush() {
    while [ "$next" -lt ${#benches[@]} ] && [ -e "$out/$next.rc" ]; do
      echo "== $(basename "${benches[$next]}")"
      cat "$out/$next.log"
      [ "$(cat "$out/$next.rc")" = 0 ] || failed+=("$(basename "${benches[$next]}")")
      next=$((next + 1))
    done
  }
  for i in "${!benches[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do
      wait -n || true
      flush
    done
    (
      rc=0
      run "${benches[$i]}" >"$out/$i.log" 2>&1 || rc=$?
      echo "$rc" >"$out/$i.rc.tmp"
      mv "$out/$i.rc.tmp" "$out/$i.rc"
    ) &
  done
  while [ -n "$(jobs -rp)" ]; do
    wait -n || true
    flush
  done
  wait
  flush
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
