#!/usr/bin/env bash
# Loading and saving the event file against the I/O limit, in one run: 100,000 events
# loaded and saved, against cat reading the same bytes and writing them to a new file
# (the best of five runs each, the file in the page cache); and the most memory that a
# load holds against the file's size plus the loaded store (a file the load maps counts as
# held). Also the load against read() of the same bytes inside one process, since most of
# cat's time is its start.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work="$root/build/peers/io"
tool="$root/build/bench/bench/compare_event_files"
mkdir -p "$work"
"$tool" make "$work" "${IO_EVENTS:-100000}"
file="$work/PlimPro.evs"

best_ms() {  # command: the best wall time of five runs, in milliseconds
  local best=999999999 start end
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    bash -c "$1"
    end=$(date +%s%N)
    best=$(((end - start) < best ? (end - start) : best))
  done
  awk -v ns="$best" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

read_ms=$(best_ms "cat '$file' >/dev/null")
write_ms=$(best_ms "cat '$file' >'$work/written.evs'")
rm -f "$work/written.evs"
{ "$tool" io "$work" && "$root/build/bench/bench/compare_load_memory" memory "$work"; } | awk -v read_ms="$read_ms" -v write_ms="$write_ms" '
  { v[$1] = $2 }
  END {
    mb = v["bytes"] / 1e6
    printf "%d events, %.1f MB\n", v["events"], mb
    printf "load %.1f ms (%.0f MB/s), cat reads in %.1f ms (%.0f MB/s): load at %.1f%% of it\n",
      v["load_ms"], mb / v["load_ms"] * 1000, read_ms, mb / read_ms * 1000, 100 * read_ms / v["load_ms"]
    printf "load against read() of the same bytes in this process (no process start): %.2f ms (%.0f MB/s), load at %.1f%% of it\n",
      v["read_ms"], mb / v["read_ms"] * 1000, 100 * v["read_ms"] / v["load_ms"]
    printf "save %.1f ms (%.0f MB/s), cat writes in %.1f ms (%.0f MB/s): save at %.1f%% of it\n",
      v["save_ms"], mb / v["save_ms"] * 1000, write_ms, mb / write_ms * 1000, 100 * write_ms / v["save_ms"]
    limit = v["bytes"] + v["store_bytes"]
    printf "load holds at most %.1f MB (%.0f bytes an event); file + store %.1f MB: %.2f of it\n",
      v["load_peak_bytes"] / 1e6, v["load_peak_bytes"] / v["events"], limit / 1e6, v["load_peak_bytes"] / limit
  }'
