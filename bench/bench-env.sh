# Sourced by the comparisons of bench/compare (root: the repository):
#
#   stats FORMAT                     "min / median" of the numbers on stdin, each in FORMAT
#   install_packages NAME...         installs Debian packages a peer needs
#   bench_wine_start [fresh]         the benchmarks' own Wine prefix (made from the tests'
#                                    one when it exists; fresh: unpacked again first), a
#                                    private display and a persistent server, stopped at
#                                    exit
#   reminder_folder DIR COUNT PROGRAM [later]
#                                    a folder of the reminder: COUNT events of the
#                                    comparisons' own (later: none due at the start), the
#                                    program copied in and settings for a quiet start

stats() { sort -g | awk -v f="$1" '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf f " / " f, v[1], m }'; }

install_packages() { apt-get install -y --no-install-recommends "$@" >/dev/null 2>&1 ||
  { apt-get update >/dev/null && apt-get install -y --no-install-recommends "$@" >/dev/null; }; }

bench_wine_start() {
  export HOME="$root/build/wine/home"
  mkdir -p "$HOME"
  source "$root/scripts/wine-env.sh"
  local prefix="$root/build/wine/bench-prefix"
  [ "${1:-}" != fresh ] || rm -rf "$prefix"
  [ -f "$prefix.tar" ] || [ ! -f "$root/build/wine/test-prefix.tar" ] ||
    cp "$root/build/wine/test-prefix.tar" "$prefix.tar"
  wine_env_setup "$prefix"
  trap wine_env_teardown EXIT
  wine_start_xvfb
  wine_start_server
}

reminder_folder() {
  local dir=$1 count=$2 program=$3
  "$root/build/bench/bench/compare_event_files" make "$dir" "$count" ${4:+"$4"}
  rm -f "$dir/reminders.rem"
  cp "$program" "$dir/PlimPro.exe"
  printf '[Options - Misc]\r\nBackups=3\r\nCurr Backup=0\r\nSound Effects=0\r\n' >"$dir/PlimPro.ini"
}
