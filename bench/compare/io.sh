#!/usr/bin/env bash
# Loading and saving the event file against the I/O limit, in one run: events as users write
# them (texts of 5 to 200 characters, some programs with parameters, some exceptions), at
# 100,000 and at 1,000,000 events (IO_EVENTS), loaded into fresh memory and saved, against
# cat reading the same bytes and writing them to a new file (the file in the page cache);
# the cost per event at each size; and the most memory that a load holds against the
# file's size plus the loaded store (a file the load maps counts as held). Also the load
# against read() of the same bytes inside one process, since part of cat's time is its
# start. The load is timed twice in each round: into memory the process holds (the reading
# itself) and, before it, into fresh memory as at a start, which adds the system's clearing
# of every new page. The machine is shared and its processors' speed changes from moment to moment: the
# two sides take turns for IO_ROUNDS rounds (8), and each figure is the min / median over
# the rounds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
work="$root/build/peers/io"
tool="$root/build/bench/bench/compare_event_files"
rounds=${IO_ROUNDS:-8}
mkdir -p "$work"
rm -f "$work/per_event"

ms_of() {  # command: its wall time, in milliseconds
  local start end
  start=$(date +%s%N)
  bash -c "$1"
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
first=""
for n in ${IO_EVENTS:-100000 1000000}; do
  "$tool" varied "$work" "$n"
  file="$work/PlimPro.evs"
  : >"$runs"
  for _ in $(seq "$rounds"); do
    echo "cat_read_ms $(ms_of "cat '$file' >/dev/null")" >>"$runs"
    echo "cat_write_ms $(ms_of "cat '$file' >'$work/written.evs'")" >>"$runs"
    "$tool" io "$work" >>"$runs"
  done
  rm -f "$work/written.evs"
  if [ -z "$first" ]; then
    first=$n
    "$root/build/bench/bench/compare_load_memory" memory "$work" >>"$runs"
  fi
  # Per key: min and median of the rounds.
  for key in $(awk '{ print $1 }' "$runs" | sort -u); do
    echo "$key $(awk -v k="$key" '$1 == k { print $2 }' "$runs" | stats %.17g | sed 's| / | |')"
  done | awk -v per_event_file="$work/per_event" '
    { lo[$1] = $2; md[$1] = $3 }
    END {
      mb = lo["bytes"] / 1e6; n = lo["events"]
      printf "%d events, %.1f MB (%.0f bytes an event)\n", n, mb, lo["bytes"] / n
      printf "load %.1f / %.1f ms (min / median), %.0f / %.0f ns an event; cat reads in %.1f / %.1f ms: load at %.1f%% / %.1f%% of it\n",
        lo["load_ms"], md["load_ms"], lo["load_ms"] * 1e6 / n, md["load_ms"] * 1e6 / n,
        lo["cat_read_ms"], md["cat_read_ms"], 100 * lo["cat_read_ms"] / lo["load_ms"], 100 * md["cat_read_ms"] / md["load_ms"]
      printf "load into fresh memory (a start: the system clears every new page) %.1f / %.1f ms, %.0f / %.0f ns an event: at %.1f%% / %.1f%% of cat\n",
        lo["fresh_load_ms"], md["fresh_load_ms"], lo["fresh_load_ms"] * 1e6 / n, md["fresh_load_ms"] * 1e6 / n,
        100 * lo["cat_read_ms"] / lo["fresh_load_ms"], 100 * md["cat_read_ms"] / md["fresh_load_ms"]
      printf "load against read() of the same bytes in this process (no process start): %.2f ms, load at %.1f%% of it\n",
        lo["read_ms"], 100 * lo["read_ms"] / lo["load_ms"]
      printf "save %.1f / %.1f ms (min / median), %.0f / %.0f ns an event; cat writes in %.1f / %.1f ms: save at %.1f%% / %.1f%% of it\n",
        lo["save_ms"], md["save_ms"], lo["save_ms"] * 1e6 / n, md["save_ms"] * 1e6 / n,
        lo["cat_write_ms"], md["cat_write_ms"], 100 * lo["cat_write_ms"] / lo["save_ms"], 100 * md["cat_write_ms"] / md["save_ms"]
      if ("load_peak_bytes" in lo) {
        limit = lo["bytes"] + lo["store_bytes"]
        printf "load holds at most %.1f MB (%.0f bytes an event); file + store %.1f MB: %.2f of it\n",
          lo["load_peak_bytes"] / 1e6, lo["load_peak_bytes"] / n, limit / 1e6, lo["load_peak_bytes"] / limit
      }
      printf "%d %f %f %f %f %f %f\n", n, lo["load_ms"] * 1e6 / n, md["load_ms"] * 1e6 / n,
        lo["save_ms"] * 1e6 / n, md["save_ms"] * 1e6 / n, lo["fresh_load_ms"] * 1e6 / n,
        md["fresh_load_ms"] * 1e6 / n >> per_event_file
    }'
done
# The cost per event at the largest size against the smallest.
if [ -f "$work/per_event" ]; then
  awk 'NR == 1 { n0 = $1; l0 = $2; l0m = $3; s0 = $4; s0m = $5; f0 = $6; f0m = $7 }
    END { if (NR > 1) {
      printf "cost per event at %d against %d events (min / median): load %.2fx / %.2fx, save %.2fx / %.2fx, load into fresh memory %.2fx / %.2fx\n",
        $1, n0, $2 / l0, $3 / l0m, $4 / s0, $5 / s0m, $6 / f0, $7 / f0m } }' "$work/per_event"
  rm -f "$work/per_event"
fi
