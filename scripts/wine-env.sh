# Sourced by the run and test scripts and by wine-run.sh: the Wine prefix in the build tree, the
# Japanese locale, a display (Xvfb when there is none) and a persistent wineserver, so that each
# program starts in a fraction of a second. Call wine_env_stop when done (a trap may call it
# before wine_env_start has returned: it ends only what this shell holds). One environment at a
# time uses a build tree's prefix: another one's start waits for its stop (scripts/wine-lock.sh),
# but an editor run's start joins another editor run's environment. The stop ends every program
# started in the environment; the Xvfb and the desktop process end with the shell too, however it
# ends.
build=${VELMORA_BUILD:-$root/build}
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
velmora_xvfb_pid="" velmora_boot_pid=""
# This file's folder, found without a program of its own: the run command starts quicker.
velmora_scripts=${BASH_SOURCE[0]%/*}
[ "$velmora_scripts" != "${BASH_SOURCE[0]}" ] || velmora_scripts=.
. "$velmora_scripts/wine-fonts.sh"
. "$velmora_scripts/wine-look.sh"
. "$velmora_scripts/wine-lock.sh"

# wine_env_start [editor]: starts the environment, ready for programs (wine_env_begin, then
# wine_env_ready).
wine_env_start() {
  wine_env_begin "$@" && wine_env_ready
}

# wine_env_begin [editor]: starts the environment; Wine's session starts behind it, while the
# caller goes on (wine_env_ready waits for it). With "editor", an environment that other editor
# runs may join, and that joins one where another editor run holds the prefix.
wine_env_begin() {
  [ -d "$build" ] || mkdir -p "$build"
  velmora_claim_prefix "$build/wine-env.lock" "${1:-}" || return 1
  if [ -n "$velmora_guest_of" ]; then
    export DISPLAY=$velmora_guest_display
    return 0
  fi
  if [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and writes its number once it accepts connections, so
    # runs that start at the same moment never share (and later lose) one display.
    local fifo n=""
    fifo=$(mktemp -u /tmp/velmora-xvfb.XXXXXX)
    mkfifo "$fifo"
    "${velmora_tie[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    velmora_xvfb_pid=$!
    read -r -t 30 n <"$fifo" || true
    rm -f "$fifo"
    if [ -n "$n" ] && kill -0 "$velmora_xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
    else
      echo "wine-env: Xvfb did not start" >&2
      kill "$velmora_xvfb_pid" 2>/dev/null || true
      velmora_xvfb_pid=""
    fi
  fi
  # A prefix is whole once wineboot has finished and its system libraries are in place; one
  # left half made (a full disk, an interrupted first run) is made again.
  local whole="$WINEPREFIX/.velmora-prefix-whole"
  if [ ! -f "$whole" ]; then
    echo "wine-env: creating the Wine prefix in $WINEPREFIX"
    if [ -d "$WINEPREFIX" ]; then
      wineserver -k 2>/dev/null || true
      rm -rf "$WINEPREFIX"
    fi
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 </dev/null || true
    wineserver -w
    if [ -f "$WINEPREFIX/system.reg" ] &&
       [ -f "$WINEPREFIX/drive_c/windows/system32/msvcrt.dll" ] &&
       [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
      touch "$whole"
    else
      echo "wine-env: the Wine prefix in $WINEPREFIX could not be made whole (is the disk full?)" >&2
    fi
  fi
  # The server runs for the whole environment: a setting written below goes straight into it.
  wineserver -p 2>/dev/null || true
  # Wine's session (wineboot and the background services) starts with the first program, and
  # the services inherit its output: a program on /dev/null starts it, so that no test's output
  # pipe is held open by them.
  "${velmora_tie[@]}" wine cmd /c exit >/dev/null 2>&1 </dev/null &
  velmora_boot_pid=$!
  # A crashing program gets a backtrace on stderr and ends, instead of a crash dialog that
  # would wait on the virtual screen until the test's timeout.
  velmora_reg_values 'HKCU\Software\Wine\WineDbg' "ShowCrashDialog=dword:0"
  velmora_prefix_fonts
  velmora_prefix_look
  velmora_prefix_managed "$([ -n "$velmora_xvfb_pid" ] && echo 1 || echo 0)"
  # The desktop process likewise: a program that stays on the desktop for the whole run
  # starts it here, so no test's output pipe is held by it.
  if [ -f "$build/tests/hold_desktop.exe" ]; then
    "${velmora_tie[@]}" wine "$build/tests/hold_desktop.exe" >/dev/null 2>&1 </dev/null &
  fi
  [ "${1:-}" != editor ] || velmora_open_to_editors "$build/wine-env.lock" "${DISPLAY:-}"
}

# wine_env_ready: waits until Wine's session has started (a guest's already has).
wine_env_ready() {
  [ -z "$velmora_boot_pid" ] || wait "$velmora_boot_pid" 2>/dev/null || true
  velmora_boot_pid=""
}

# Ends what this shell's environment runs: every program started in it and the prefix's Wine
# programs only while this shell holds the prefix (a shell stopped while it still waits for
# another environment leaves that one alone), and the Xvfb it started.
wine_env_stop() {
  velmora_stop_prefix "$build/wine-env.lock" || true
  if [ -n "$velmora_xvfb_pid" ]; then kill "$velmora_xvfb_pid" 2>/dev/null || true; fi
  velmora_xvfb_pid=""
}
