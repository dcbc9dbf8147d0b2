#!/usr/bin/env bash
# Runs a built Windows program under Wine, on its build folder's prefixes (scripts/wine-env.sh):
# the editor (velmora.exe) as an editor run on the user's display; a program for a look at it
# (*_shot.exe) on the user's display and any other (benchmarks, test programs) on an Xvfb of its
# own, both on the programs' prefix, one program run at a time. With WINEPREFIX set, it runs the
# program on that prefix as it is. Its exit code is the program's.
set -eu
prog=$1
root=$(cd "${0%/*}/.." && pwd)
if [ -n "${WINEPREFIX:-}" ]; then
  export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
  exec env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$@"
fi
VELMORA_BUILD=$(cd "$(dirname "$prog")" && pwd)
while [ "$VELMORA_BUILD" != / ] && [ ! -f "$VELMORA_BUILD/CMakeCache.txt" ]; do
  VELMORA_BUILD=$(dirname "$VELMORA_BUILD")
done
if [ "$VELMORA_BUILD" = / ]; then
  echo "wine-run: $prog lies in no build folder (none of its folders holds CMakeCache.txt); set WINEPREFIX to run it on a prefix of your own" >&2
  exit 2
fi
. "$root/scripts/wine-env.sh"
name=${prog##*[/\\]}
if [ "$name" = velmora.exe ] || [ "${name%_shot.exe}" != "$name" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "wine-run: no display (DISPLAY is not set): $name shows its windows for a look at them" >&2
    exit 2
  fi
fi
if [ "$name" = velmora.exe ]; then
  velmora_editor_env || exit
elif [ "${name%_shot.exe}" != "$name" ]; then
  managed=N
  ! velmora_window_manager_runs || managed=Y
  velmora_private_env programs "$managed" shown
else
  velmora_private_env programs N
fi
velmora_run "${velmora_locale[@]}" wine "$@" 8>&- 9>&-
