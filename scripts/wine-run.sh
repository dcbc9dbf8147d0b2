#!/usr/bin/env bash
# Runs a Windows program under Wine with the editor's environment: the prefix in the build
# tree, the Japanese locale (ANSI code page 932) and quiet Wine logging.
# In an environment of scripts/wine-env.sh (a test that ctest starts) the program runs in it and
# ends when the process that started it dies. With WINEPREFIX set, it runs on that prefix as it
# is. Otherwise the build folder is found from the program's path, and the program runs in an
# environment of its own on that folder's prefix (wine_env_start, scripts/wine-env.sh), which
# waits while a test run or another program holds the prefix and ends with the program; the
# editor (velmora.exe) joins an editor run's environment instead.
set -eu
prog=$1
scripts=$(dirname "$0")
if [ -n "${VELMORA_WINE_HOLDER:-}" ]; then
  . "$scripts/wine-lock.sh"
  exec "${velmora_tie[@]}" wine "$@"
fi
if [ -n "${WINEPREFIX:-}" ]; then
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  exec wine "$@"
fi
VELMORA_BUILD=$(cd "$(dirname "$prog")" && pwd)
while [ "$VELMORA_BUILD" != / ] && [ ! -f "$VELMORA_BUILD/CMakeCache.txt" ]; do
  VELMORA_BUILD=$(dirname "$VELMORA_BUILD")
done
if [ "$VELMORA_BUILD" = / ]; then
  echo "wine-run: $prog lies in no build folder (none of its folders holds CMakeCache.txt); set WINEPREFIX to run it on a prefix of your own" >&2
  exit 2
fi
. "$scripts/wine-env.sh"
trap wine_env_stop EXIT
kind=""
[ "${prog##*[/\\]}" != velmora.exe ] || kind=editor
wine_env_start $kind
rc=0
"${velmora_tie[@]}" wine "$@" || rc=$?
exit "$rc"
