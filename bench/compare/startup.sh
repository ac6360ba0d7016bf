#!/usr/bin/env bash
# The real program under Wine with 100,000 events, started as the GUI tests start it
# (private display, persistent server): how long until its event list holds every
# event and until its start-up backup is written, and the most memory it held.
# STARTUP_EVENTS sets the number of events, STARTUP_EXE another build of the program to
# measure, STARTUP_RUNS the number of starts (5); STARTUP_WRAP runs the measuring program
# under another (for example "perf record -o x --").
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
count=${STARTUP_EVENTS:-100000}
work="$root/build/peers/startup"
"$root/scripts/build" win >/dev/null
rm -rf "$work"
mkdir -p "$work"
reminder_folder "$work" "$count" "${STARTUP_EXE:-$root/build/win/reminder/PlimPro.exe}"
bench_wine_start fresh
echo "$count events, $(du -m "$work/PlimPro.evs" | cut -f1) MB"
# The first start after the server starts also pays for Wine's own first window of the
# session (its desktop process); the GUI tests mostly start the program after others.
runs=${STARTUP_RUNS:-5}
for ((i = 1; i <= runs; i++)); do
  [ "$i" -eq 1 ] && echo "-- start 1 (the session's first)" || echo "-- start $i"
  ${STARTUP_WRAP:-} wine "$root/build/win/bench/win/startup_bench.exe" "$work/PlimPro.exe" "$count" \
    TMainForm Plim0.evs |
    tee -a "$work/runs.txt"
done
awk '/^list_ready_ms/ { n++; v[n] = $2 } END {
  if (n < 2) exit
  m = 0; for (i = 2; i <= n; i++) if (v[i] > m) m = v[i]
  printf "list ready: first start %d ms, later starts %d", v[1], v[2]
  for (i = 3; i <= n; i++) printf "/%d", v[i]
  printf " ms (slowest %d ms)\n", m
}' "$work/runs.txt"
