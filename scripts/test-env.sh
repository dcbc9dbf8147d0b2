#!/usr/bin/env bash
# ctest's start and end hooks (the CTestCustom.cmake that tests/CMakeLists.txt writes): the tests'
# Wine environment for one ctest run, the prefix build/wine/tests on an Xvfb of its own, or, with
# VELMORA_WM set, build/wine/tests-wm with openbox on its Xvfb managing Wine's windows.
# "start BUILD" starts a keeper that holds the prefix (scripts/wine-env.sh) until ctest ends, by
# "stop BUILD" or by its death however it dies, and returns once Wine is ready; the keeper notes
# its display in build/wine/KIND.env for the tests' emulator (scripts/test-wine.sh).
set -u
root=$(cd "${0%/*}/.." && pwd)
VELMORA_BUILD=$2
. "$root/scripts/wine-env.sh"
kind=tests managed=N
[ -z "${VELMORA_WM:-}" ] || kind=tests-wm managed=Y
env_file=$build/wine/$kind.env

# alive PID: 0 while process PID runs (a zombie has ended).
alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  [[ ${stat##*) } != [ZX]* ]]
}

keep() {
  local ctest=$1 tries desktop holder
  trap velmora_end EXIT
  trap 'exit 130' INT TERM HUP
  velmora_private_env "$kind" "$managed" || exit 1
  if [ -n "${VELMORA_WM:-}" ]; then
    "${velmora_tie[@]}" openbox --sm-disable >/dev/null 2>&1 9>&- &
    for ((tries = 0; tries < 200; tries++)); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      velmora_nap 0.05
    done
  fi
  # Wine's session and the desktop process start from a program on /dev/null that stays on the
  # desktop for the whole run: started by a test, they would hold its output pipe open and ctest
  # would wait for it until its timeout. It makes the file it is given once the desktop is there.
  desktop=$WINEPREFIX.desktop
  if [ ! -f "$build/tests/hold_desktop.exe" ]; then
    echo "test-env: $build/tests/hold_desktop.exe is not built (scripts/build.sh builds it)"
    exit 1
  fi
  rm -f "$desktop"
  "${velmora_tie[@]}" "${velmora_locale[@]}" wine "$build/tests/hold_desktop.exe" "Z:${desktop//\//\\}" \
    >/dev/null 2>&1 </dev/null 9>&- &
  holder=$!
  for ((tries = 0; tries < 6000; tries++)); do
    [ ! -e "$desktop" ] || break
    alive "$holder" || exit 1
    velmora_nap 0.05
  done
  echo "$DISPLAY $BASHPID $ctest" >"$env_file"
  echo ready
  exec >/dev/null 2>&1
  while alive "$ctest"; do velmora_nap 0.5; done
}

case $1 in
  start)
    fifo=$(mktemp -u /tmp/velmora-tests.XXXXXX)
    mkfifo "$fifo"
    keep "$PPID" >"$fifo" 2>&1 </dev/null &
    disown
    exec 3<"$fifo"
    rm -f "$fifo"
    while IFS= read -r line <&3; do
      [ "$line" != ready ] || exit 0
      echo "$line" >&2
    done
    echo "test-env: the tests' Wine environment did not start" >&2
    exit 1 ;;
  stop)
    read -r _ keeper ctest 2>/dev/null <"$env_file" && [ "$ctest" = "$PPID" ] || exit 0
    rm -f "$env_file"
    kill -TERM "$keeper" 2>/dev/null
    while alive "$keeper"; do velmora_nap 0.05; done ;;
esac
