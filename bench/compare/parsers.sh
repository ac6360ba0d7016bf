#!/usr/bin/env bash
# Free-text parsing against the most used natural-language date parser (chrono-node 2.x,
# from npm), on the same typical texts: the best of three passes within a process, past
# the peer's warm-up, each of 300,000 parses for the peer and of as many as take a second
# for ours (about as long as the peer's, so that a moment of the shared machine's load
# weighs as much on either side). The two sides take turns for
# PARSER_ROUNDS rounds (10) whose order alternates; prints the min / median of each rate
# and of the ratio in each round. PARSERS_TOOL runs another build of bench/compare/
# parse_compare.cpp. The peer is installed under build/peers/, never committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/bench-env.sh"
peer="$root/build/peers/chrono"

command -v npm >/dev/null || install_packages nodejs npm
if [ ! -f "$peer/node_modules/chrono-node/package.json" ]; then
  mkdir -p "$peer"
  [ -f "$peer/package.json" ] || echo '{"name": "plim-bench-peer", "private": true}' >"$peer/package.json"
  (cd "$peer" && npm install --no-audit --no-fund --loglevel=error chrono-node@2 >/dev/null)
fi

ours() { "${PARSERS_TOOL:-$root/build/bench/bench/compare_parsers}"; }
theirs() { node "$root/bench/compare/chrono_parse.js" "$peer" | awk '{ print "chrono", $2 }'; }
runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
for ((r = 1; r <= ${PARSER_ROUNDS:-10}; r++)); do
  if ((r % 2)); then order="ours theirs"; else order="theirs ours"; fi
  for side in $order; do "$side" | sed "s/^/$r /" >>"$runs"; done
done
echo "parses per second, min / median of $(awk '{ print $1 }' "$runs" | sort -u | wc -l) rounds" \
  "(chrono-node $(node -p "require('$peer/node_modules/chrono-node/package.json').version")):"
for name in chrono date date_else_time_else_period all_three; do
  echo "  $name $(awk -v n="$name" '$2 == n { print $3 }' "$runs" | stats %.0f)"
done
for name in date date_else_time_else_period all_three; do
  ratio=$(awk -v n="$name" '$2 == "chrono" { c[$1] = $3 } $2 == n { o[$1] = $3 }
    END { for (r in o) print o[r] / c[r] }' "$runs" | stats %.1f)
  echo "ratio $name / chrono-node per round: $ratio"
done
