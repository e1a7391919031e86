#!/usr/bin/env bash
# Builds the thread-heavy tests with ThreadSanitizer (preset `tsan`) and runs
# them in the processes CTest would start. A second build, so not part of the
# README's test command; CI runs it after that command (.ci/run). Run it after
# changing threads, locks or anything that crosses a thread. With arguments, each binary runs once with them instead (for example
# --gtest_filter=BaseThreadTest.*).
#
# Nothing is suppressed. Every report is written to a log and judged
# afterwards by scripts/tsan_reports.py, which accepts only the two kinds
# that Qt's uninstrumented locks make (a queued call's own payload, the
# blocks of Qt's own machinery) and fails the run on any other;
# scripts/tsan_reports.py says exactly what each rule accepts. Before the
# tests, a probe checks the check: queued hand-offs and a counted string's
# release it must accept, races through queued calls, on strings, byte
# arrays, lists and images, and through a functor run directly, it must
# report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

targets=(
  PlinthTest zrt_test                                      # Plinth, zrt
  lw_logical_common_test lw_logical_managertemplate_test   # logical core
  lw_logical_initlogical_test
  lw_site_models_test                                      # resource rows fed by the status download
  lw_physical_test lw_delegates_device_test                # devices
  lw_servers_test lw_delegates_server_test                 # servers
  lw_controller_util_test lw_controller_public_test        # controller utilities
  spmclient_test spmwebclient_test                         # web client
  lw_log_manager_test lw_log_search_object_test             # log searches
  lw_alarm_test lw_client_relays_test                      # alarm road
  lw_linkmoor_es_test lw_linkmoor_pes_test platescope_test # server links, plate data centre
  lw_lprdatacenter_test                                    # plate pictures and their cache
  lw_mediafen_test lw_livewell_test lw_rewindle_test       # video: decoding threads, observers, draw callbacks
  lw_pass_playback_test                                    # clip download events from the library thread
  corvelplaywindow_plugin_test                             # live-view controller: notifications, reconnect mark, destruction
  # (corvelplaywindow_plugin_test also runs the PTZ command thread: PTZPanelTest, PTZLockTest)
  lw_lane_liveview_test                                    # lane live view: reconnect mark, pane destroyed while reported
)

cmake --preset tsan >/dev/null
cmake --build --preset tsan --target tsan_handoff_probe "${targets[@]}"

logs=build/tsan/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
# Reports go to a log per process (children included: they inherit it) and
# leave the exit status to the program itself; the logs decide afterwards.
# A race whose earlier access has left a thread's history is dropped
# unreported: long-lived threads (the notification and cleanup loops) keep
# eight times the default.
options="halt_on_error=0:exitcode=0:second_deadlock_stack=1:history_size=3"
export QT_QPA_PLATFORM=offscreen TZ=UTC

# The check's own check: its summary line (the first number counts the
# hand-offs accepted) and status.
probe() {
  TSAN_OPTIONS="$options:log_path=$PWD/$logs/probe-$1" build/tsan/tests-bin/tsan_handoff_probe "$1" >/dev/null ||
    { echo "tsan_handoff_probe $1 failed"; return 2; }
  python3 scripts/tsan_reports.py "$logs/probe-$1".* | tail -n 1
}
status=0
handoffs=$(probe handoff) || status=$?
if ((status)) || ! [[ $handoffs =~ reports:\ [1-9] ]]; then
  echo "The report check does not accept the probe's queued hand-offs: $handoffs" >&2
  exit 1
fi
# A string freed by its last holder after the other let go: Qt's count
# orders them, so it is accepted (as Qt-internal, and it must be seen).
status=0
count=$(probe count) || status=$?
if ((status)) || ! [[ $count =~ ,\ [1-9][0-9]*\ as\ Qt-internal ]]; then
  echo "The report check does not accept the probe's release of a counted string: $count" >&2
  exit 1
fi
status=0
races=$(probe race) || status=$?
if ((status != 1)); then
  echo "The report check does not report the probe's races through queued calls: $races" >&2
  exit 1
fi
# Races on data Qt allocates or frees for us, a functor run directly, and our
# code on threads named like Qt's pool and file-information threads: each
# must be reported, whatever Qt's calls on it.
for c in bytearray string stringlist freed member image direct pooled fileinfo; do
  status=0
  verdict=$(probe "$c") || status=$?
  if ((status != 1)); then
    echo "The report check does not report the probe's race \"$c\": $verdict" >&2
    exit 1
  fi
done
echo "Report check checked: the probe's hand-offs accepted, its races reported."

# The processes CTest runs of a binary (one per suite, or per test where the
# suite is isolated), as their --gtest_filter values: process-wide objects
# such as the local database connection are opened once per process.
ctest_filters() {
  grep -rh --include=CTestTestfile.cmake "^add_test(.*/tests-bin/$1\" \"--gtest_filter=" build/tsan |
    sed -e 's/.*"--gtest_filter=\(.*\)")$/\1/'
}

failed=()
n=0
for t in "${targets[@]}"; do
  if (($#)); then
    # Arguments given: the binary runs once with them, as by hand.
    echo "== $t $*"
    n=$((n + 1))
    TSAN_OPTIONS="$options:log_path=$PWD/$logs/$n-$t" "build/tsan/tests-bin/$t" "$@" || failed+=("$t")
    continue
  fi
  mapfile -t filters < <(ctest_filters "$t")
  ((${#filters[@]})) || filters=("*")
  for f in "${filters[@]}"; do
    echo "== $t --gtest_filter=$f"
    n=$((n + 1))
    TSAN_OPTIONS="$options:log_path=$PWD/$logs/$n-$t" "build/tsan/tests-bin/$t" "--gtest_filter=$f" ||
      failed+=("$t --gtest_filter=$f")
  done
done
shopt -s nullglob
reports=("$logs"/[0-9]*)
if ! python3 scripts/tsan_reports.py "${reports[@]}"; then
  failed+=("ThreadSanitizer reports not accepted: above, from $logs")
fi
if ((${#failed[@]})); then
  printf 'ThreadSanitizer or test failures in:\n' >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "ThreadSanitizer run clean."
