# Sourced by the build and test scripts: a Wine prefix of the project's own and,
# for tests, a private X display.
#
#   wine_env_setup PREFIX          exports WINEPREFIX and friends, makes the prefix
#   wine_start_xvfb                starts a private Xvfb and exports DISPLAY
#   wine_start_server              starts a persistent wineserver for the prefix
#   wine_env_teardown              stops what the two above started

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
