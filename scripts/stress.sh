#!/usr/bin/env bash
# Runs the unit and end-to-end tests of the dev build (with the benchmarks'
# short runs, which share their pass; not the fuzz targets) again and again,
# in a random order, with more jobs than cores and pinned to few cores
# (optionally beside a CPU hog), to bring out tests that fail by chance.
# Every test that failed at least once is listed at the end with its first
# failure's output; the exit status is non-zero when anything failed. No test
# is ever retried.
#
#   scripts/stress.sh [--rounds N] [--cores LIST] [--jobs N] [--hog]
#                     [--build-dir DIR] [--logs DIR] [-- CTEST_ARGS...]
#
#   --rounds N     passes over the suites (default 5)
#   --cores LIST   CPUs to pin to, as taskset -c takes them (default 0,1)
#   --jobs N       ctest jobs (default: twice the pinned cores)
#   --hog          a busy loop per pinned core runs beside the tests
#   --build-dir    the built dev tree (default build/dev)
#   --logs DIR     where each round's log goes (default <build-dir>/stress)
#   CTEST_ARGS     more ctest arguments, e.g. -R Playback to stress a few suites
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=5
cores=0,1
jobs=
hog=0
build_dir=build/dev
logs=
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --hog) hog=1; shift ;;
    --build-dir) build_dir=$2; shift 2 ;;
    --logs) logs=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "stress.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
case "$rounds" in ''|*[!0-9]*|0) echo "stress.sh: --rounds wants a positive number" >&2; exit 2 ;; esac
if [ ! -f "$build_dir/CTestTestfile.cmake" ]; then
  echo "stress.sh: no test tree in $build_dir (build the dev preset first)" >&2
  exit 2
fi
command -v taskset >/dev/null || { echo "stress.sh: taskset is missing (util-linux)" >&2; exit 2; }

# The pinned CPUs, one per line, from a list such as 0,1 or 0-3,6.
cpu_list() {
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
mapfile -t cpus < <(cpu_list "$cores")
[ ${#cpus[@]} -gt 0 ] || { echo "stress.sh: empty --cores" >&2; exit 2; }
[ -n "$jobs" ] || jobs=$((2 * ${#cpus[@]}))
[ -n "$logs" ] || logs=$build_dir/stress
mkdir -p "$logs"
rm -f "$logs"/round-*.log

hogs=()
stop_hogs() {
  local pid
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${hogs[@]}"; do wait "$pid" 2>/dev/null || true; done
  hogs=()
}
trap stop_hogs EXIT
if [ "$hog" = 1 ]; then
  for cpu in "${cpus[@]}"; do
    taskset -c "$cpu" bash -c 'while :; do :; done' &
    hogs+=($!)
  done
fi

echo "== stress: $rounds rounds, ctest -j $jobs on CPUs $cores$([ "$hog" = 1 ] && echo ', beside a CPU hog')"
declare -A fail_count=() first_round=()
failed_names=()
start=$SECONDS
for round in $(seq 1 "$rounds"); do
  log=$logs/round-$round.log
  round_start=$SECONDS
  set +e
  taskset -c "$cores" ctest --test-dir "$build_dir" -j "$jobs" --schedule-random \
    --label-exclude fuzz --output-on-failure --timeout 600 "${extra[@]}" > "$log" 2>&1
  status=$?
  set -e
  # ctest's closing list of failures: "  123 - Suite.Name (Failed)" and the
  # like (the list of tests that did not run, skips among them, comes before it).
  mapfile -t failed < <(sed -n '/^The following tests FAILED:/,$p' "$log" |
                        sed -n 's/^[[:space:]]*[0-9]\{1,\} - \([^ ]*\) (.*$/\1/p')
  if [ "$status" -ne 0 ] && [ ${#failed[@]} -eq 0 ]; then
    failed=("(ctest exit $status, see $log)")
  fi
  for name in "${failed[@]}"; do
    if [ -z "${fail_count[$name]:-}" ]; then
      fail_count[$name]=0
      first_round[$name]=$round
      failed_names+=("$name")
    fi
    fail_count[$name]=$((fail_count[$name] + 1))
  done
  summary=$(grep -E 'tests passed, [0-9]+ tests failed' "$log" | tail -1 || true)
  echo "round $round: ${summary:-ctest exit $status} ($((SECONDS - round_start)) s)"
done
stop_hogs

# The output of one test in a round's log (ctest prints it after the test's
# status line when the test fails).
first_failure() {
  awk -v name="$1" '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      if (printing) exit
      if ($4 == name) { printing = 1; print; next }
    }
    /tests passed, [0-9]+ tests? failed/ { if (printing) exit }
    printing' "$2"
}

echo
echo "== stress summary: $rounds rounds in $((SECONDS - start)) s, ctest -j $jobs on CPUs $cores$([ "$hog" = 1 ] && echo ', with hog')"
if [ ${#failed_names[@]} -eq 0 ]; then
  echo "no test failed"
  exit 0
fi
for name in "${failed_names[@]}"; do
  echo "FAILED $name: ${fail_count[$name]} of $rounds rounds (first in round ${first_round[$name]})"
done
for name in "${failed_names[@]}"; do
  echo
  echo "---- first failure of $name (round ${first_round[$name]}, $logs/round-${first_round[$name]}.log)"
  first_failure "$name" "$logs/round-${first_round[$name]}.log" | tail -n 200
done
exit 1
