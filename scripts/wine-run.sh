#!/usr/bin/env bash
# Runs a Windows program under Wine with the editor's environment: the prefix in the
# build tree, the Japanese locale (ANSI code page 932) and quiet Wine logging.
# The build folder is found from the program's path unless WINEPREFIX is set; that prefix
# gets the project's fonts and look (scripts/wine-fonts.sh, scripts/wine-look.sh), and Wine
# manages the windows itself on a display where no window manager runs.
# In an environment of scripts/wine-env.sh (a test that ctest starts) the program ends when the
# process that started it dies.
set -eu
prog=$1
project_prefix=0
if [ -z "${WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$prog")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  export WINEPREFIX="$dir/wineprefix"
  project_prefix=1
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [ "$project_prefix" -eq 1 ]; then
  . "$(dirname "$0")/wine-fonts.sh"
  . "$(dirname "$0")/wine-look.sh"
  velmora_prefix_fonts
  velmora_prefix_look
  velmora_prefix_managed 0
fi
if [ -n "${VELMORA_WINE_HOLDER:-}" ]; then
  . "$(dirname "$0")/wine-lock.sh"
  exec "${velmora_tie[@]}" wine "$@"
fi
exec wine "$@"
