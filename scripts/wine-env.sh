# Sourced by the build and test scripts: a Wine prefix of the project's own and,
# for tests, a private X display.
#
#   wine_env_setup PREFIX          exports WINEPREFIX and friends, makes the prefix
#   wine_start_xvfb                starts a private Xvfb and exports DISPLAY
#   wine_start_server              starts a persistent wineserver for the prefix
#   wine_env_teardown              stops what the two above started
#   wine_start_lanes N DIR         lanes for GUI tests side by side: lane 0 is the
#                                  environment's own, lanes 1 to N-1 each a prefix (from the
#                                  same template), server and display of their own; writes
#                                  DIR/lanes.json for ctest --resource-spec-file and exports
#                                  PLIM_WINE_LANES=DIR for scripts/wine-run
#   wine_stop_lanes DIR            stops them and removes their prefixes

: "${WINEDEBUG:=-all}"
export WINEDEBUG WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

_wine_xvfb_pid=""
_wine_server_started=""

_wine_reg() { wine reg add "$@" /f >/dev/null 2>&1; }

# Makes the prefix once: a fresh prefix takes ~15 s, so it is kept in a tarball beside
# it and unpacked from there afterwards.
wine_env_setup() {
  local prefix=$1
  export WINEPREFIX=$prefix
  local template="$prefix.tar"
  if [ -f "$prefix/.plim-ready" ]; then return 0; fi
  rm -rf "$prefix"
  if [ -f "$template" ]; then
    mkdir -p "$prefix" && tar -xf "$template" -C "$prefix" && return 0
    rm -rf "$prefix"
  fi
  mkdir -p "$(dirname "$prefix")"
  echo "wine-env: making Wine prefix $prefix" >&2
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  # Without a window manager every hide or destroy of a top-level window waits 2 s.
  _wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
  _wine_reg 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N
  # Keep ALSA quiet; tests that need a sound device set their own.
  _wine_reg 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d ""
  wineserver -w
  # Debian's wine does not look in its own font folder.
  local fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
  # The user folders are links into $HOME: make them real folders of the prefix.
  local user_dir
  for user_dir in "$prefix"/drive_c/users/*/; do
    local link
    for link in "$user_dir"*; do
      if [ -L "$link" ]; then rm -f "$link" && mkdir -p "$link"; fi
    done
  done
  touch "$prefix/.plim-ready"
  (cd "$prefix" && tar -cf "$template.tmp" . && mv "$template.tmp" "$template")
}

wine_start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  _wine_xvfb_pid=$!
  local n
  read -r n <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$n"
}

wine_start_server() {
  wineserver -w 2>/dev/null || true
  wineserver -p
  _wine_server_started=1
  wineboot >/dev/null 2>&1 </dev/null
}

wine_env_teardown() {
  if [ -n "$_wine_server_started" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    _wine_server_started=""
  fi
  if [ -n "$_wine_xvfb_pid" ]; then
    kill "$_wine_xvfb_pid" 2>/dev/null || true
    wait "$_wine_xvfb_pid" 2>/dev/null || true
    _wine_xvfb_pid=""
  fi
}

wine_start_lanes() {
  local n=$1 dir=$2 i pids=()
  mkdir -p "$dir"
  rm -f "$dir"/lane-*.env
  for ((i = 1; i < n; i++)); do
    (
      local prefix="$dir/prefix-$i"
      rm -rf "$prefix"
      ln -sf "$WINEPREFIX.tar" "$prefix.tar"
      _wine_xvfb_pid=""
      _wine_server_started=""
      wine_env_setup "$prefix" || exit 1
      wine_start_xvfb
      wine_start_server
      printf 'export WINEPREFIX=%q DISPLAY=%q\n_lane_xvfb_pid=%q\n' \
        "$WINEPREFIX" "$DISPLAY" "$_wine_xvfb_pid" >"$dir/lane-$i.env"
    ) &
    pids+=($!)
  done
  [ ${#pids[@]} -eq 0 ] || wait "${pids[@]}"
  # A lane that did not come up is left out: its tests run in the others.
  local ids="{\"id\": \"0\", \"slots\": 1}"
  for ((i = 1; i < n; i++)); do
    [ -f "$dir/lane-$i.env" ] && ids+=", {\"id\": \"$i\", \"slots\": 1}"
  done
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"lanes": [%s]}]}\n' "$ids" \
    >"$dir/lanes.json"
  export PLIM_WINE_LANES=$dir
}

wine_stop_lanes() {
  local dir=$1 f
  for f in "$dir"/lane-*.env; do
    [ -f "$f" ] || continue
    (
      # shellcheck source=/dev/null
      source "$f"
      wineserver -k 2>/dev/null || true
      wineserver -w 2>/dev/null || true
      kill "$_lane_xvfb_pid" 2>/dev/null || true
      rm -rf "$WINEPREFIX" "$WINEPREFIX.tar"
    )
    rm -f "$f"
  done
}
