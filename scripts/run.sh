#!/usr/bin/env bash
# Sets up, builds the release tree, starts the demo site (tools/sitesim) on
# 127.0.0.1 and the console against it. Without a display the console runs
# under xvfb-run and logs in by itself. Ctrl+C ends the console, then the site.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Lotwarden sitesim lwhome

bin=$PWD/build/release/bin
home=$PWD/build/release/home    # the console's program folder for this run
user=admin
password=Admin12345             # the demo site's administrator
mkdir -p "$home"

simlog=$PWD/build/release/sitesim.log   # the demo site's ports and what its servers saw
# A slow stream of demo alarms reaches the console's Alarm tab. The site runs
# in a session of its own: Ctrl+C reaches the console, which logs out before
# the site is stopped.
setsid "$bin/sitesim" --alarm-period 6000 >"$simlog" 2>&1 &
sim=$!
stop_site() {
  kill -TERM "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
}
trap stop_site EXIT

port=""
for _ in $(seq 1 300); do
  port=$(awk '/^port [0-9]+$/ {print $2; exit}' "$simlog")
  [ -n "$port" ] && break
  kill -0 "$sim" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run: the demo site did not start:" >&2
  cat "$simlog" >&2
  exit 1
fi

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi

if [ "$headless" = 1 ]; then
  LOTWARDEN_PASSWORD=$password "$bin/lwhome" --home "$home" --layout-from "$bin" \
    --server 127.0.0.1 --port "$port" --auto-login "$user"
else
  "$bin/lwhome" --home "$home" --layout-from "$bin" --server 127.0.0.1 --port "$port"
fi

echo
echo "Demo site (sitesim) on 127.0.0.1"
echo "  server address: 127.0.0.1"
echo "  port:           $port"
# Where the video comes from: devices, NVRs, CVRs, stream media servers and
# the storage servers' video ports (all chosen at run time).
awk '/^(encoding-devices|nvr-devices|cvr-devices|stream-media-server|storage-server-video) / {print "  " $0}' "$simlog"
echo "  user:           $user"
echo "  password:       $password"
echo "  site log:       $simlog"
if [ "$headless" = 1 ]; then
  echo "No display: the console runs under xvfb-run (1920x1080) and logs in by itself"
  echo "as \"$user\" (automatic log-in is remembered in $home)."
fi
echo "Ctrl+C ends the console, then the demo site."
echo

# Ctrl+C reaches the console; this script goes on to stop the site.
trap 'true' INT
status=0
if [ "$headless" = 1 ]; then
  # The virtual screen runs in a session of its own, so Ctrl+C reaches only
  # the console: a screen gone before the console has quit would end it in
  # the middle of its shut-down. The screen ends when the console has.
  LOTWARDEN_HOME=$home setsid xvfb-run -a -s "-screen 0 1920x1080x24" "$bin/Lotwarden" &
  screen=$!
  trap 'pkill -INT -s "$screen" -x Lotwarden || true' INT
  while :; do
    wait "$screen" && break
    status=$?
    # A status above 128 from an interrupted wait: the console is still running.
    kill -0 "$screen" 2>/dev/null || break
    status=0
  done
else
  LOTWARDEN_HOME=$home "$bin/Lotwarden" || status=$?
fi
exit "$status"
