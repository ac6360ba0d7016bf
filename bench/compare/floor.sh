#!/usr/bin/env bash
# The reminder under Wine against the floor of what any Win32 program pays to show as many
# lines in a list (bench/win/list_floor: one window, one owner-drawn list box of fixed
# item heights, the lines of a file), with 1,000 and 100,000 events (FLOOR_EVENTS, none due
# at the start, so that no announcement comes while the memory is measured): both
# are started in turn, as the GUI tests start programs (private display, persistent
# server, after a first start of each that is not counted), for FLOOR_ROUNDS rounds (8)
# whose order of the two alternates. Each start gives the time until its list holds every
# line, read from outside (LB_GETCOUNT), and the processor time it took for that (steadier
# than the wall time on a busy machine), its peak working set and the peak of its private
# bytes until a moment after that (the reminder's start-up backup written). Prints the
# min / median of each side and of their ratios, and the store's own size in the
# program's 32-bit build. FLOOR_PROGRAM measures another build of the reminder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
"$root/scripts/build" win >/dev/null
win="$root/build/win/bench/win"
rounds=${FLOOR_ROUNDS:-8}

bench_wine_start

for count in ${FLOOR_EVENTS:-1000 100000}; do
  work="$root/build/peers/floor/$count"
  rm -rf "$work"
  mkdir -p "$work/plim" "$work/floor"
  reminder_folder "$work/plim" "$count" "${FLOOR_PROGRAM:-$root/build/win/reminder/PlimPro.exe}" later
  seq 0 $((count - 1)) | sed 's/^/Reminder number /; s/$/\r/' >"$work/floor/lines.txt"
  cp "$win/list_floor.exe" "$work/floor/"
  store_mb=$(wine "$win/store_memory.exe" memory "$(winepath -w "$work/plim")" |
    awk '$1 == "store_bytes" { printf "%.1f", $2 / 1e6 }')

  plim() { wine "$win/startup_bench.exe" "$work/plim/PlimPro.exe" "$count" TMainForm Plim0.evs; }
  floor() { wine "$win/startup_bench.exe" "$work/floor/list_floor.exe" "$count" TListFloor; }
  runs="$work/runs.txt"
  plim >/dev/null
  floor >/dev/null
  for ((r = 1; r <= rounds; r++)); do
    if ((r % 2)); then order="plim floor"; else order="floor plim"; fi
    for side in $order; do "$side" | sed "s/^/$r $side /" >>"$runs"; done
  done

  echo "$count events ($(du -m "$work/plim/PlimPro.evs" | cut -f1) MB file; the store holds $store_mb MB in the 32-bit build), $rounds rounds, min / median:"
  for key in list_ready_ms cpu_ms peak_working_set_mb peak_private_mb; do
    ours=$(awk -v k="$key" '$2 == "plim" && $3 == k { print $4 }' "$runs" | stats %.1f)
    theirs=$(awk -v k="$key" '$2 == "floor" && $3 == k { print $4 }' "$runs" | stats %.1f)
    ratio=$(awk -v k="$key" '$3 == k { v[$1, $2] = $4; n[$1] = 1 }
      END { for (r in n) print v[r, "plim"] / v[r, "floor"] }' "$runs" | stats %.2f)
    printf '  %-20s reminder %s, floor %s, ratio per round %s\n' "$key" "$ours" "$theirs" "$ratio"
  done
  beyond=$(awk -v store="$store_mb" '$3 == "peak_private_mb" { v[$1, $2] = $4; n[$1] = 1 }
    END { for (r in n) print (v[r, "plim"] - v[r, "floor"]) / store }' "$runs" | stats %.2f)
  echo "  private bytes beyond the floor's, in store sizes per round: $beyond"
done
