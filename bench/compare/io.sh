#!/usr/bin/env bash
# Loading and saving the event file against the I/O limit, in one run: 100,000 events
# loaded and saved, against cat reading the same bytes and writing them to a new file
# (the file in the page cache); and the most memory that a
# load holds against the file's size plus the loaded store (a file the load maps counts as
# held). Also the load against read() of the same bytes inside one process, since most of
# cat's time is its start. The machine is shared and its processors' speed changes from
# moment to moment: the two sides take turns for IO_ROUNDS rounds (8), and each side's
# best time counts.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work="$root/build/peers/io"
tool="$root/build/bench/bench/compare_event_files"
mkdir -p "$work"
"$tool" make "$work" "${IO_EVENTS:-100000}"
file="$work/PlimPro.evs"

ms_of() {  # command: its wall time, in milliseconds
  local start end
  start=$(date +%s%N)
  bash -c "$1"
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

rounds=${IO_ROUNDS:-8}
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for _ in $(seq "$rounds"); do
  echo "cat_read_ms $(ms_of "cat '$file' >/dev/null")" >>"$runs"
  echo "cat_write_ms $(ms_of "cat '$file' >'$work/written.evs'")" >>"$runs"
  "$tool" io "$work" >>"$runs"
done
rm -f "$work/written.evs"
best() { awk -v k="$1" '$1 == k && (b == "" || $2 < b) { b = $2 } END { print b }' "$runs"; }
read_ms=$(best cat_read_ms)
write_ms=$(best cat_write_ms)
{ for k in events bytes load_ms save_ms read_ms; do echo "$k $(best $k)"; done
  "$root/build/bench/bench/compare_load_memory" memory "$work"; } | awk -v read_ms="$read_ms" -v write_ms="$write_ms" '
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
