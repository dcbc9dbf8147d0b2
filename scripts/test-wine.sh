#!/usr/bin/env bash
# ctest's emulator (cmake/mingw-w64-x86_64.cmake): runs a test program under Wine in the
# environment that ctest's start hook made (scripts/test-env.sh), and nothing more.
build=${1%/*}
until [ -f "$build/CMakeCache.txt" ]; do
  [ -n "$build" ] || { echo "test-wine: $1 lies in no build folder" >&2; exit 2; }
  build=${build%/*}
done
kind=tests
[ -z "${VELMORA_WM:-}" ] || kind=tests-wm
if ! read -r display _ 2>/dev/null <"$build/wine/$kind.env"; then
  echo "test-wine: no test environment in $build/wine: run the tests with ctest in $build" >&2
  exit 2
fi
export WINEPREFIX=$build/wine/$kind DISPLAY=$display WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
exec env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$@"
