#!/usr/bin/env bash
# The client's processor use while it idles under an X server, against the
# loopback server: a fresh Xvfb on the display given, the sample data
# generated into a temporary folder, the server on the port given and the
# client started as scripts/run starts it (account demo, the password
# BENCH_DEMO_PASSWORD or the demo's own). The client takes the environment:
# FALRENNE_NO_AVX512=1 switches its AVX-512 kernels off.
# Measured twice from /proc/PID/stat (user + system time of the client's
# process over the seconds given, as a share of one core):
#   login window   the news page left with a key, nothing typed
#   crowded town   Enter logs in; the server's crowd walks and talks round
#                  the own character on the demo town's square
#
#   bench/idle_cpu.sh BUILD DISPLAY PORT [SECONDS]
#   e.g. taskset -c 0 bench/idle_cpu.sh build/bench :106 18106 60
#
# BUILD is a release build holding falrenne, tools/gendata/falrenne_gendata
# and tools/loopback/falrenne_loopback_server. Needs Xvfb and xdotool.
set -euo pipefail
build=$(cd "$1" && pwd)
display=$2
port=$3
seconds=${4:-60}
data=$(mktemp -d /tmp/falrenne_idle_XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # The client may still be writing its settings into the data folder.
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$data"
}
trap cleanup EXIT
"$build/tools/gendata/falrenne_gendata" "$data" >/dev/null
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
"$build/tools/loopback/falrenne_loopback_server" --port "$port" --timeout 3600 >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display FALRENNE_HOME=$data SDL_AUDIODRIVER=dummy "$build/falrenne" -r vxhs -gwsip 127.0.0.1 \
  -gwsport "$port" -lsname Falrenne -gwsname Loopback -account demo -password "${BENCH_DEMO_PASSWORD:-hello1}" >/dev/null 2>&1 &
client=$!
pids=("$client" "${pids[@]}")
ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
hz=$(getconf CLK_TCK)
# Processor time of the client over the seconds, in % of one core.
measure() {
  local t0 t1
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-14s %6.2f %% of a core over %d s\n", what, (b - a) * 100 / (hz * s), s }'
}
key() {
  local w
  w=$(DISPLAY=$display xdotool search --sync --pid "$client" 2>/dev/null | head -1)
  DISPLAY=$display xdotool windowfocus --sync "$w" key "$1"
}
sleep 3
key space
sleep 3
measure "login window"
key Return
sleep 8
measure "crowded town"
