#!/usr/bin/env bash
# Free-text parsing against the most used natural-language date parser (chrono-node 2.x,
# from npm), on the same typical texts, 300,000 parses each side, in one run. Prints both
# rates and their ratios. The peer is installed under build/peers/, never committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
peer="$root/build/peers/chrono"

install() { apt-get install -y --no-install-recommends "$@" >/dev/null 2>&1 ||
  { apt-get update >/dev/null && apt-get install -y --no-install-recommends "$@" >/dev/null; }; }
command -v npm >/dev/null || install nodejs npm
if [ ! -f "$peer/node_modules/chrono-node/package.json" ]; then
  mkdir -p "$peer"
  [ -f "$peer/package.json" ] || echo '{"name": "plim-bench-peer", "private": true}' >"$peer/package.json"
  (cd "$peer" && npm install --no-audit --no-fund --loglevel=error chrono-node@2 >/dev/null)
fi

ours=$("$root/build/bench/bench/compare_parsers")
theirs=$(node "$root/bench/compare/chrono_parse.js" "$peer")
echo "$ours"
echo "$theirs (chrono-node $(node -p "require('$peer/node_modules/chrono-node/package.json').version"))"
peer_rate=$(awk '{print $2}' <<<"$theirs")
awk -v peer="$peer_rate" '{printf "ratio %s / chrono-node: %.1f\n", $1, $2 / peer}' <<<"$ours"
