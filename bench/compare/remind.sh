#!/usr/bin/env bash
# Loading and the day's due events against Debian's command-line reminder (remind): the
# same 10,000 recurring reminders (weekly, monthly, every few days, each at a time of day)
# in each program's own file; each program is started afresh, loads its file and prints
# today's reminders, in one run. Checks that both find the
# same reminders, and prints the times and their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
work="$root/build/peers/remind"
tool="$root/build/bench/bench/compare_event_files"
count=${REMIND_EVENTS:-10000}

command -v remind >/dev/null || install_packages remind
mkdir -p "$work"
"$tool" make "$work" "$count"

ms_of() {  # command...: its wall time, in milliseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.1f", ns / 1e6 }'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

ours=$("$tool" today "$work" | sed 's/^..:.. //' | sort)
theirs=$(remind -q "$work/reminders.rem" | grep -v '^Reminders for' | grep -v '^$' | sort)
if [ "$ours" != "$theirs" ]; then
  echo "the two programs found different reminders for today" >&2
  exit 1
fi
echo "$count reminders, $(wc -l <<<"$ours") due today in both"
# The machine is shared and its processors' speed changes from moment to moment: the two
# take turns, and each one's best time counts.
ours_ms="" theirs_ms=""
for _ in $(seq "${REMIND_ROUNDS:-8}"); do
  ours_ms=$(min "$ours_ms" "$(ms_of "$tool" today "$work")")
  theirs_ms=$(min "$theirs_ms" "$(ms_of remind -q "$work/reminders.rem")")
done
echo "ours ${ours_ms} ms, remind ${theirs_ms} ms"
awk -v a="$ours_ms" -v b="$theirs_ms" 'BEGIN { printf "ratio ours / remind time: %.2f\n", a / b }'
