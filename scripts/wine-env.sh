# Sourced by the run and test scripts: the Wine prefix in the build tree, the Japanese locale,
# a display (Xvfb when there is none) and a persistent wineserver, so that each program
# starts in a fraction of a second. Call wine_env_stop when done.
build=${VELMORA_BUILD:-$root/build}
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
velmora_xvfb_pid=""

wine_env_start() {
  if [ -z "${DISPLAY:-}" ]; then
    # A free display: another run may start its own at the same moment, so try the next one
    # when this Xvfb does not come up.
    local n
    for n in $(seq 99 160); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      velmora_xvfb_pid=$!
      for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$velmora_xvfb_pid" 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 "$velmora_xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        break
      fi
      velmora_xvfb_pid=""
    done
  fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine-env: creating the Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p 2>/dev/null || true
  # Wine's background services start with the first program and inherit its output; start
  # them here on /dev/null so that no test's output pipe is held open by them.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$velmora_xvfb_pid" ]; then kill "$velmora_xvfb_pid" 2>/dev/null || true; fi
}
