# Sourced by the run, test and program scripts: the Wine prefixes of a build folder, one per kind
# of run under build/wine/ (the editor's on the user's display; the tests', the tests' under a
# window manager and the programs' each on an Xvfb of its own), and what ends a script's
# children with it.
build=${VELMORA_BUILD:-$root/build}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The locale goes to Wine's programs alone: a shell that set it before install-deps.sh had made
# it would warn on every start.
velmora_locale=(env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
velmora_scripts=${BASH_SOURCE[0]%/*}
[ "$velmora_scripts" != "${BASH_SOURCE[0]}" ] || velmora_scripts=.
. "$velmora_scripts/wine-fonts.sh"
. "$velmora_scripts/wine-look.sh"

# "${velmora_tie[@]}" COMMAND...: COMMAND gets SIGTERM when the shell that started it dies,
# however it dies (the shell must start it itself).
velmora_tie=()
if command -v setpriv >/dev/null 2>&1; then velmora_tie=(setpriv --pdeathsig TERM); fi

# velmora_run COMMAND...: runs COMMAND tied to this shell and waits for it in a way a signal
# interrupts: Ctrl+C or a kill ends the script at once (exit 130), and its exit ends every child
# it started, after the programs of its private prefix.
velmora_run() {
  "${velmora_tie[@]}" "$@" &
  wait "$!"
}
velmora_end() {
  local jobs
  [ -z "${velmora_held:-}" ] || wineserver -k 9>&- 2>/dev/null || true
  jobs=$(jobs -p)
  [ -z "$jobs" ] || kill -TERM $jobs 2>/dev/null || true
  wait
}
trap velmora_end EXIT
trap 'exit 130' INT TERM HUP

# velmora_nap SECONDS: a pause without a process of its own.
velmora_nap() {
  [ -n "${velmora_nap_fd:-}" ] || exec {velmora_nap_fd}<> <(:)
  read -r -t "$1" -u "$velmora_nap_fd" _ || true
}

# velmora_make_prefix: makes $WINEPREFIX unless it is whole (made to the end, its system
# libraries in place): a copy of another whole prefix of the build folder, or Wine's own making.
velmora_make_prefix() {
  local whole=.velmora-prefix-whole made
  [ ! -f "$WINEPREFIX/$whole" ] || return 0
  echo "wine-env: making the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
  for made in "$build"/wine/*/"$whole"; do
    [ -f "$made" ] || continue
    cp -a "${made%/*}" "$WINEPREFIX.new" && mv -T "$WINEPREFIX.new" "$WINEPREFIX" && return 0
    rm -rf "$WINEPREFIX.new"
  done
  mkdir -p "$WINEPREFIX"
  "${velmora_locale[@]}" wineboot -i >/dev/null 2>&1 </dev/null || true
  wineserver -w
  if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]; then
    touch "$WINEPREFIX/$whole"
  else
    echo "wine-env: the Wine prefix $WINEPREFIX could not be made whole (is the disk full?)" >&2
    return 1
  fi
}

# velmora_set_prefix MANAGED: the prefix's settings (its server running): fonts, look, whether
# Wine manages its windows itself (N) or leaves them to a window manager (Y), and no crash
# dialog, which would wait on a screen nobody watches: a crashing program ends with a backtrace.
velmora_set_prefix() {
  velmora_reg_values 'HKCU\Software\Wine\WineDbg' "ShowCrashDialog=dword:0"
  velmora_reg_values 'HKCU\Software\Wine\X11 Driver' "Managed=$1"
  velmora_prefix_fonts
  velmora_prefix_look
}

# velmora_editor_env: the editor's prefix on the user's $DISPLAY. Editor runs share it: each holds
# build/wine/editor.lock shared while it runs. The first one (no run holds it) records the
# display; a run from another display while one runs says so and returns 2, since the prefix's
# server shows every window on the display it started on.
velmora_editor_env() {
  local setup shown=""
  mkdir -p "$build/wine"
  export WINEPREFIX=$build/wine/editor
  exec {setup}>>"$build/wine/editor.setup" 8>>"$build/wine/editor.lock"
  flock "$setup"
  read -r shown _ 2>/dev/null <"$WINEPREFIX.display" || true
  if flock -n 8; then
    # No editor run lives; what the last one left (a test play's game) may still show there.
    if [ -n "$shown" ] && [ "$shown" != "$DISPLAY" ] && ! timeout 2 wineserver -w; then
      echo "wine-env: programs of the editor's Wine prefix still run on display $shown; waiting until they end" >&2
      wineserver -w
    fi
    velmora_make_prefix || return 1
    echo "$DISPLAY" >"$WINEPREFIX.display"
    flock -s 8
    exec {setup}>&-
    local managed=N
    ! velmora_window_manager_runs || managed=Y
    # Wine's session starts behind the caller, from a program on /dev/null: its services keep
    # the output of the program that starts them.
    { velmora_set_prefix "$managed"
      "${velmora_tie[@]}" "${velmora_locale[@]}" wine cmd /c exit >/dev/null 2>&1 </dev/null; } 8>&- &
    return 0
  fi
  if [ "$shown" != "$DISPLAY" ]; then
    echo "wine-env: an editor of this build folder runs on display $shown, where its Wine prefix shows every window; start this one there, or close that editor first" >&2
    return 2
  fi
  flock -s 8
  exec {setup}>&-
}

# velmora_private_env KIND MANAGED [shown]: the prefix build/wine/KIND on an Xvfb of its own
# (DISPLAY set; with "shown", on the user's display), with its server running. One run at a time holds a private prefix, by an flock of
# build/wine/KIND.lock that the kernel lets go when the run dies however it dies; the next run
# ends what a killed one left there (wineserver -k), and the exit of this one ends all it ran.
velmora_private_env() {
  mkdir -p "$build/wine"
  export WINEPREFIX=$build/wine/$1
  exec 9>>"$WINEPREFIX.lock"
  if ! flock -n 9; then
    echo "wine-env: another run uses the Wine prefix $WINEPREFIX; waiting until it ends" >&2
    flock 9
  fi
  velmora_held=1
  wineserver -k 9>&- || true
  [ "${3:-}" = shown ] || velmora_xvfb || return 1
  velmora_make_prefix 9>&- || return 1
  wineserver -p 9>&-
  velmora_set_prefix "$2" 9>&-
}

# velmora_xvfb: an Xvfb of this shell's, which ends with it; Xvfb picks a free display and
# writes its number once it accepts connections.
velmora_xvfb() {
  local fifo n=""
  fifo=$(mktemp -u /tmp/velmora-xvfb.XXXXXX)
  mkfifo "$fifo"
  "${velmora_tie[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" \
    >/dev/null 2>&1 9>&- &
  velmora_xvfb_pid=$!
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ]; then
    echo "wine-env: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$n
}
