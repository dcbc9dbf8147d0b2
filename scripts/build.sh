#!/usr/bin/env bash
# Configures and builds into build/ (or $VELMORA_BUILD): the targets named (scripts/run.sh builds
# "editor", the editor and the programs it needs), everything without one. One build of a build
# folder at a time: another one waits, and says so, until it has ended (an flock of
# build/build.lock, which the kernel lets go once the build and every process it started have
# ended).
set -euo pipefail
# The tree's root, found without a program of its own (dirname): this runs at every start.
here=${0%/*}
[ "$here" != "$0" ] || here=.
root=$(cd "$here/.." && pwd)
build=${VELMORA_BUILD:-$root/build}
[ -d "$build" ] || mkdir -p "$build"
if ! { exec {lock}>>"$build/build.lock"; } 2>/dev/null; then
  echo "build.sh: cannot open $build/build.lock (can this user write to $build?)" >&2
  exit 1
fi
if ! flock -n "$lock"; then
  echo "build.sh: another build of $build is running; waiting until it ends" >&2
  flock "$lock"
fi
# ccache, where the machine has it, makes rebuilds of other work trees cheap.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The configure ends with this script, however it ends.
tie=()
if command -v setpriv >/dev/null; then tie=(setpriv --pdeathsig TERM); fi
if [ ! -f "$build/build.ninja" ]; then
  "${tie[@]}" cmake -S "$root" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
# Ninja itself, without cmake's start in front of it: a build with nothing to do is quick. It
# takes this script's place, so a run that started this ends it too (scripts/wine-env.sh).
cd "$build"
exec ninja -j"$(nproc)" "$@"
