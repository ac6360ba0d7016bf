#!/usr/bin/env bash
# Catching up after the computer was off: 20,000 events (CATCH_UP_EVENTS) that fell due
# while it was off, announced by the due scans and acknowledged one after another, the
# overlap check through the program's index of reserved periods against the plain walk over
# every event; without reserved periods and with every tenth event reserving half an hour.
# The two sides take turns for CATCH_UP_ROUNDS rounds (6), whose order alternates, and must
# leave the same flags. Prints the min / median of each side and of their ratio per round.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
tool="$root/build/bench/bench/compare_catch_up"
count=${CATCH_UP_EVENTS:-20000}
rounds=${CATCH_UP_ROUNDS:-6}
for kind in none reserving; do
  runs=$("$tool" "$count" "$rounds" "$kind")
  index=$(awk '$1 == "index_ms" { print $2 }' <<<"$runs" | stats %.1f)
  walk=$(awk '$1 == "walk_ms" { print $2 }' <<<"$runs" | stats %.1f)
  ratio=$(awk '$1 == "index_ms" { i[++n] = $2 } $1 == "walk_ms" { w[++m] = $2 }
    END { for (k = 1; k <= n; k++) print w[k] / i[k] }' <<<"$runs" | stats %.0f)
  [ "$kind" = none ] && what="none reserving time" || what="every tenth reserving 30 minutes"
  echo "$count due events acknowledged ($what), $rounds rounds, min / median:" \
    "index $index ms, walk $walk ms, walk / index per round $ratio"
done
