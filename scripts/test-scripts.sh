#!/usr/bin/env bash
# Tests the run, test and build scripts and the Wine environment (wine-env.sh) with stand-ins for
# Wine, Xvfb, cmake, ninja and ctest, on a copy of the scripts whose package install does
# nothing, in a build folder of its own: the prefix's making, what the environment's stop ends,
# what ends with a run that is killed or interrupted and what the next run's takeover ends, a run
# where nothing changed, the package install, editor runs side by side, a program run alone
# beside a held prefix, and two builds of one folder started together. Where the tree's editor
# is built, two real editors run side by side too.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/test-helpers.sh"
. "$root/scripts/wine-lock.sh"
test_begin
t=$test_dir
# The tree's own build and the machine's programs, for the real editors at the end.
real_build=${VELMORA_BUILD:-$root/build}
real_path=$PATH
export VELMORA_TEST_ROOT=$t/root VELMORA_BUILD=$t/build
unset DISPLAY VELMORA_WINE_HOLDER
mkdir -p "$t/bin" "$t/root" "$VELMORA_BUILD"/{tests,app,bench}
cp -r "$root/scripts" "$t/root/"
echo 'exit 0' >"$t/root/scripts/install-deps.sh"
chmod +x "$t/root/scripts"/*.sh
touch "$VELMORA_BUILD"/{build.ninja,CMakeCache.txt} "$VELMORA_BUILD/tests/hold_desktop.exe"

# The stand-ins. Each long-lived one notes its process id in a file named for what it stands for.
stand_in() { { echo '#!/bin/bash'; echo 't=$VELMORA_TEST_DIR'; cat; } >"$t/bin/$1"; chmod +x "$t/bin/$1"; }
# The X server waits as a sleep that bears its name.
mkdir "$t/x"
ln -s "$(command -v sleep)" "$t/x/Xvfb"
stand_in Xvfb <<'EOF'
echo "$$" >"$t/xvfb"
echo 77 >&3
exec 3>&- "$t/x/Xvfb" 1000
EOF
stand_in wine <<'EOF'
echo "wine $*" >>"$t/calls"
case $1 in
  # The value as the registry file holds it, in place of the one before.
  reg) [ "$7" = REG_DWORD ] && v=dword:0000000$9 || v="\"$9\""; f=$WINEPREFIX/user.reg
       { grep -v "^\"$5\"=" "$f" 2>/dev/null; echo "\"$5\"=$v"; } >"$f.new"; mv "$f.new" "$f" ;;
  # The desktop process; Wine's services, which the first program starts daemonised.
  *hold_desktop.exe) echo "$$" >"$t/desktop"; exec sleep 1000 ;;
  cmd) bash -c 'sleep 1000 & echo "$!" >"$1/service"' _ "$t" ;;
  # A test program of ctest's.
  *a_test.exe) echo "$$" >"$t/test"; exec sleep 1000 ;;
  # A benchmark, which fails.
  *a_bench.exe) exit 3 ;;
  # The editor, and the game its test play starts (another Wine process, daemonised).
  *velmora.exe)
    echo "$$" >"$t/editor"
    echo "$$ $DISPLAY $VELMORA_WINE_HOLDER" >>"$t/editors"
    [ ! -e "$t/quick" ] || exit 0
    bash -c 'sleep 1000 & echo "$!" >"$1/game"' _ "$t"
    exec sleep 1000 ;;
esac
exit 0
EOF
stand_in wineboot <<'EOF'
echo "wineboot $*" >>"$t/calls"
# A full disk leaves the system libraries out.
[ ! -e "$t/full" ] || exit 1
mkdir -p "$WINEPREFIX/drive_c/windows/system32"
touch "$WINEPREFIX/system.reg" "$WINEPREFIX"/drive_c/windows/system32/{msvcrt,kernel32}.dll
EOF
# Wine's server: "-p" starts it, a process of its own that bears its name and stays; it ends on
# SIGTERM, which "-k" sends too (a job of a script ignores SIGINT). A program that runs while it ends could start it again, on its own display;
# the display goes after the Wine programs (noted, not a fault).
cat >"$t/x/wineserver64" <<'EOF'
#!/bin/bash
t=$VELMORA_TEST_DIR
echo "$$" >"$t/server"
ended() {
  for f in desktop service test editor game runner xvfb; do
    [ -s "$t/$f" ] && read -r s 2>/dev/null <"/proc/$(<"$t/$f")/stat" && [[ ${s##*) } != [ZX]* ]] &&
      echo "$f ran when the Wine server ended" >>"$t/$([ $f = xvfb ] && echo display-up || echo faults)"
  done
  echo "server ended" >>"$t/calls"
  rm -f "$t/server"
  exit 0
}
trap ended TERM
exec {never}<> <(:)
read -r -u "$never" _
EOF
chmod +x "$t/x/wineserver64"
stand_in wineserver <<'EOF'
echo "wineserver $*" >>"$t/calls"
running() { [ -s "$t/server" ] && [ -e "/proc/$(<"$t/server")" ]; }
case $1 in
  -p) running || "$t/x/wineserver64" </dev/null >/dev/null 2>&1 & ;;
  -k) running || exit 1
      kill -TERM "$(<"$t/server")"
      while running; do sleep 0.01; done ;;
esac
exit 0
EOF
# A display of the user's names its window manager when the file "wm" exists.
stand_in xprop <<'EOF'
[ ! -e "$t/noask" ] || exit 1
if [ -e "$t/wm" ]; then echo "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x400001"
else echo "_NET_SUPPORTING_WM_CHECK:  not found."; fi
EOF
stand_in winepath <<'EOF'
echo "winepath $*" >>"$t/calls"
echo "Z:$2"
EOF
stand_in ctest <<'EOF'
echo "ctest $*" >>"$t/calls"
[ ! -e "$t/quick" ] || exit 0
echo "$$" >"$t/runner"
"$VELMORA_TEST_ROOT/scripts/wine-run.sh" "$PWD/tests/a_test.exe" &
exec sleep 1000
EOF
# The build, cmake's configure and ninja's build: "in NAME STEP" and "out NAME STEP"; a named
# build's step waits for go.NAME. Where the file "await-session" exists, it waits (20 s at the
# most) until Wine's session has started before it notes its call.
stand_in cmake <<'EOF'
if [ -e "$t/await-session" ]; then
  for ((i = 0; i < 2000; i++)); do grep -q "^wine cmd" "$t/calls" 2>/dev/null && break; sleep 0.01; done
fi
echo "${0##*/} $*" >>"$t/calls"
name=${VELMORA_TEST_NAME:-} step=build dir=""
while [ $# -gt 0 ]; do
  case $1 in
    -B) dir=$2 step=configure; shift ;;
    -C) dir=$2; shift ;;
  esac
  shift
done
echo "in $name $step" >>"$t/builds"
for ((i = 0; i < 1500; i++)); do [ -z "$name" ] || [ -e "$t/go.$name" ] && break; sleep 0.02; done
[ "$step" != configure ] || touch "$dir/build.ninja"
echo "out $name $step" >>"$t/builds"
EOF
cp "$t/bin/cmake" "$t/bin/ninja"
export PATH="$t/bin:$PATH"

# pids NAME...: the process ids the stand-ins noted.
pids() { local f; for f in "$@"; do [ ! -s "$t/$f" ] || echo "$(<"$t/$f")"; done; }
# none_alive PID...: 0 when none of them runs (and there is one at least).
none_alive() {
  local p
  [ $# -gt 0 ] || return 1
  for p in "$@"; do [[ $p == +([0-9]) ]] && ! velmora_running "$p" || return 1; done
}
# ends PID...: 0 once none of them runs (within ten seconds).
ends() { await "none_alive $*" 10; }
forget() { local f; for f in "$@"; do rm -f "$t/$f"; done; }
# finish PID...: reaps the jobs PID... once they have ended (within 30 seconds; those that have
# not are ended, and it returns 1); finished is the exit code of the last one.
finish() {
  local p late=0
  await "none_alive $*" || { late=1; kill -TERM "$@" 2>/dev/null; }
  for p in "$@"; do finished=0; wait "$p" 2>/dev/null || finished=$?; done
  return "$late"
}
# The environment of a shell of its own, as the scripts have it.
env_shell() { (. "$t/root/scripts/wine-env.sh"; eval "$1"); }
prefix=$VELMORA_BUILD/wineprefix
whole=$prefix/.velmora-prefix-whole

# The first start makes the prefix and counts it whole; the stop ends what the start ran.
env_shell 'wine_env_start >"$t/said" 2>&1; echo "$DISPLAY" >"$t/display"; await "[ -s \"\$t/desktop\" ]"
  pids xvfb desktop service >"$t/started"; wine_env_stop'
check "a start uses the Xvfb it started" '[ "$(<"$t/display")" = :77 ]'
check "a first start makes the prefix and counts it whole" \
  'has "$t/said" "*creating the Wine prefix*" && has "$t/calls" "wineboot -i" && [ -f "$whole" ]'
check "a stop ends the Xvfb, the desktop process and Wine's services" \
  '[ "$(wc -l <"$t/started")" = 3 ] && ends $(<"$t/started")'
check "a stop ends the Wine server after them, the Xvfb last, and gives the lock up" \
  'has "$t/calls" "server ended" && [ ! -e "$t/faults" ] && [ -e "$t/display-up" ] &&
   [ ! -e "$VELMORA_BUILD/wine-env.lock" ]'
# wineserver -k looks whether the server has ended only every few tenths of a second.
check "a stop ends its own Wine server by itself, without wineserver -k" '! has "$t/calls" "wineserver -k"'

# A run of the editor needs a display: without one it says so and starts nothing.
forget calls
bash "$t/root/scripts/run.sh" >"$t/run.out" 2>&1 &
finish $! || finished=late
check "an editor run without a display says so and starts nothing" \
  '[ "$finished" = 2 ] && has "$t/run.out" "run.sh: no display*" && [ ! -e "$t/calls" ] && [ ! -e "$VELMORA_BUILD/wine-env.lock" ]'

# An editor run killed outright (the out-of-memory killer, kill -9): the editor and the desktop
# process end with it. The test run that comes next takes the prefix over and ends what the
# editor run left (the game its test play started, Wine's services) before the Wine server.
# Neither makes the whole prefix again.
forget desktop service editor editors game calls
DISPLAY=:5 bash "$t/root/scripts/run.sh" >"$t/run.out" 2>&1 &
holder=$!
await "[ -s '$t/game' ]"
started=$(pids desktop editor)
left=$(pids service game)
{ kill -KILL "$holder"; wait "$holder"; } 2>/dev/null
check "a killed editor run's editor and desktop process end with it" 'ends $started'
forget xvfb desktop service
bash "$t/root/scripts/test.sh" >"$t/test.out" 2>&1 &
holder=$!
await "[ -s '$t/test' ]"
check "the next run ends what the killed one left running, before the Wine server" \
  'none_alive $left && [ ! -e "$t/faults" ]'
check "the next run says what it ended" 'has "$t/test.out" "*ended without its stop; ended [1-9]* of its processes*"'
check "a whole prefix is not made again" '! has "$t/calls" "wineboot*"'

# A test run killed outright while a test runs: ctest, its test program, Xvfb and the desktop
# process end with it; the next run ends Wine's services, and its own stop all it started.
started=$(pids xvfb desktop runner test)
left=$(pids service)
{ kill -KILL "$holder"; wait "$holder"; } 2>/dev/null
check "a killed test run's ctest, test program, Xvfb and desktop process end with it" 'ends $started'
touch "$t/quick"
forget xvfb desktop service
rc=0
bash "$t/root/scripts/test.sh" >"$t/test.out" 2>&1 || rc=$?
check "the next test run passes" '[ "$rc" = 0 ]'
check "the next test run ends what the killed one left running" 'none_alive $left && [ ! -e "$t/faults" ]'
check "a test run's stop ends all it started and gives the lock up" \
  'none_alive $(pids xvfb desktop service) && [ ! -e "$VELMORA_BUILD/wine-env.lock" ]'
rm "$t/quick"

# A test run interrupted (TERM, Ctrl+C) while a test runs: its exit trap's stop ends ctest and its
# test program before the Wine server, and nothing of it is left.
forget xvfb desktop service runner test
bash "$t/root/scripts/test.sh" >"$t/test.out" 2>&1 &
holder=$!
await "[ -s '$t/test' ]"
started=$(pids xvfb desktop service runner test)
kill -TERM "$holder"
wait "$holder" 2>/dev/null
check "an interrupted test run ends ctest, its test program and all it started" \
  'none_alive $started && [ ! -e "$t/faults" ] && [ ! -e "$VELMORA_BUILD/wine-env.lock" ]'

# The run command where nothing changed: Wine's session starts before the build, and no program
# runs for the prefix's settings or the project's Windows path.
forget calls
touch "$t/quick" "$t/await-session"
DISPLAY=:5 bash "$t/root/scripts/run.sh" >"$t/run.out" 2>&1 &
finish $! || finished=late
rm "$t/await-session"
session=$(grep -n -m1 "^wine cmd" "$t/calls") built=$(grep -n -m1 "^ninja" "$t/calls")
check "a run where nothing changed starts Wine's session before the build" \
  '[ "$finished" = 0 ] && [ -n "$session" ] && [ -n "$built" ] && [ "${session%%:*}" -lt "${built%%:*}" ]'
check "and runs no program for the settings or the project's path" \
  '! has "$t/calls" "wine reg*" && ! has "$t/calls" "winepath*" && ! has "$t/calls" "wineboot*"'
rm "$t/quick"

# The package install looks at the package database once, and installs only what is missing.
stand_in dpkg-query <<'EOF'
echo "dpkg-query" >>"$t/calls"
shift 2
for p in "$@"; do [ "$p" = "$(cat "$t/missing" 2>/dev/null)" ] || printf 'ii %s ' "$p"; done
EOF
stand_in locale <<'EOF'
echo ja_JP.utf8
EOF
stand_in apt-get <<'EOF'
echo "apt-get $*" >>"$t/calls"
EOF
stand_in sudo <<'EOF'
"$@"
EOF
forget calls
bash "$root/scripts/install-deps.sh" >"$t/said" 2>&1
check "a package install where nothing is missing looks once and installs nothing" 'is_lines "$t/calls" "dpkg-query "'
echo xdotool >"$t/missing"
forget calls
bash "$root/scripts/install-deps.sh" >"$t/said" 2>&1
check "one where a package is missing installs it alone" \
  'has "$t/calls" "apt-get install * xdotool" && ! has "$t/calls" "apt-get install * wine*"'
forget missing said
rm "$t/bin"/{dpkg-query,locale,apt-get,sudo}

# Editor runs side by side: a second run of the editor (from another terminal, on another
# display of the user's) starts its editor beside the first, in its environment and on its
# display, without setting the prefix up again, and so does wine-run.sh with the editor. A test
# run waits for all of them; the first run, its editor ended, waits for the others' before its
# stop ends the prefix's programs.
forget calls editor editors game desktop service
DISPLAY=:5 bash "$t/root/scripts/run.sh" >"$t/run1.out" 2>&1 &
run1=$!
await "[ -s '$t/editor' ]"
first=$(<"$t/editor")
DISPLAY=:6 bash "$t/root/scripts/run.sh" >"$t/run2.out" 2>&1 &
run2=$!
bash "$t/root/scripts/wine-run.sh" "$VELMORA_BUILD/app/velmora.exe" >"$t/run3.out" 2>&1 &
run3=$!
await "[ \$(wc -l <'$t/editors') -ge 3 ]"
check "editor runs beside an editor run start their editors in its environment, on its display" \
  '[ "$(sed "s/^[0-9]* //" "$t/editors" | sort -u)" = ":5 $run1 $(set -- $(<"/proc/$run1/stat"); echo "${22}")" ]'
check "and say so" 'has "$t/run2.out" "wine-env: process $run1 runs the editor on this Wine prefix; this one starts beside it" &&
  has "$t/run3.out" "wine-env: process $run1 runs the editor on this Wine prefix; this one starts beside it"'
check "and set nothing up again" '[ "$(grep -c "^wineserver -p" "$t/calls")" = 1 ] && [ "$(grep -c "^wine cmd" "$t/calls")" = 1 ]'
touch "$t/quick"
bash "$t/root/scripts/test.sh" >"$t/test.out" 2>&1 &
tester=$!
await "has '$t/test.out' '*waiting until it stops'"
kill -TERM "$first"
await "has '$t/run1.out' '*waiting until it ends'"
check "an editor run whose editor ended waits for the editors beside it" \
  'none_alive $first && ! has "$t/calls" "server ended" && ! has "$t/calls" "ctest*" &&
   [ "$(sed -n "s/ .*//p" "$t/editors" | while read -r p; do velmora_running "$p" && echo "$p"; done | wc -l)" = 2 ]'
kill -TERM $(sed -n '2,$s/ .*//p' "$t/editors")
finish "$run1" "$run2" "$run3" "$tester" || finished=late
grep -e "^server ended" -e "^ctest" "$t/calls" >"$t/order"
check "then its stop ends the prefix's programs, and the test run goes on after it" \
  '[ "$finished" = 0 ] && is_lines "$t/order" "server ended ctest --output-on-failure --timeout 300 -j$(nproc) --output-junit $VELMORA_BUILD/Testing/results.xml server ended "'
rm "$t/quick"

# A program run alone (wine-run.sh, a benchmark) while a test run holds the prefix waits for it,
# and says so, without a call to Wine; once the holder has stopped, it runs in an environment of
# its own, which ends with it, and its exit code is the program's.
forget calls desktop
env_shell 'wine_env_start >/dev/null 2>&1; touch "$t/held"; await "[ -e \"\$t/go.held\" ]" 60; wine_env_stop' &
holder=$!
await "[ -e '$t/held' ] && [ -s '$t/desktop' ]"
forget calls
DISPLAY=:5 bash "$t/root/scripts/wine-run.sh" "$VELMORA_BUILD/bench/a_bench.exe" >"$t/alone.out" 2>&1 &
alone=$!
await "has '$t/alone.out' '*waiting until it stops'"
check "a program run alone beside a held prefix waits for it, says so, and calls no Wine meanwhile" \
  'has "$t/alone.out" "wine-env: process [0-9]* runs programs on this Wine prefix; waiting until it stops" &&
   [ ! -e "$t/calls" ] && velmora_running "$alone"'
touch "$t/go.held"
finish "$holder" "$alone" || finished=late
grep -e "^server ended" -e "a_bench" "$t/calls" >"$t/order"
check "then it runs in an environment of its own, which ends with it, and says how the program ended" \
  '[ "$finished" = 3 ] && is_lines "$t/order" "server ended wine $VELMORA_BUILD/bench/a_bench.exe server ended " &&
   [ ! -e "$VELMORA_BUILD/wine-env.lock" ]'
forget held go.held order

# A prefix whose making left its system libraries out (a full disk) is not counted whole and is
# made again by the next start.
rm -rf "$prefix"
forget calls said
touch "$t/full"
env_shell 'wine_env_start >"$t/said" 2>&1; wine_env_stop'
check "a prefix made without its system libraries is not counted whole" \
  '[ ! -e "$whole" ] && has "$t/said" "*could not be made whole*"'
rm "$t/full"
touch "$prefix/left-over"
forget calls
env_shell 'wine_env_start >/dev/null 2>&1; wine_env_stop'
check "a prefix not counted whole is made again" \
  'has "$t/calls" "wineboot -i" && [ -f "$whole" ] && [ ! -e "$prefix/left-over" ]'

# On a display of the user's, Wine leaves its windows to the window manager only when one runs
# (xprop finds it named on the root window); on its own Xvfb it manages them itself.
managed() { grep '"Managed"' "$prefix/user.reg" | tail -1; }
touch "$t/wm"
env_shell 'export DISPLAY=:5; wine_env_start >/dev/null 2>&1; wine_env_stop'
check "a display with a window manager leaves Wine's windows to it" '[ "$(managed)" = "\"Managed\"=\"Y\"" ]'
rm "$t/wm"
env_shell 'export DISPLAY=:5; wine_env_start >/dev/null 2>&1; wine_env_stop'
check "a display without one has Wine manage them" '[ "$(managed)" = "\"Managed\"=\"N\"" ]'
touch "$t/noask"
env_shell 'export DISPLAY=:5; wine_env_start >/dev/null 2>&1; wine_env_stop'
check "a display that cannot be asked is taken to have one" '[ "$(managed)" = "\"Managed\"=\"Y\"" ]'
rm "$t/noask"
env_shell 'export DISPLAY=:5; wine_env_start >/dev/null 2>&1; wine_env_stop'
touch "$t/wm"
env_shell 'export DISPLAY=:5; wine_env_start >/dev/null 2>&1; wine_env_stop'
env_shell 'wine_env_start >/dev/null 2>&1; wine_env_stop'
check "on its own Xvfb Wine manages them, whatever a display of the user's has" \
  '[ "$(managed)" = "\"Managed\"=\"N\"" ]'
# A program run alone (wine-run.sh) in a build folder sets its prefix up likewise.
mkdir -p "$t/alone/bench"
touch "$t/alone/CMakeCache.txt"
alone_managed() { grep '"Managed"' "$t/alone/wineprefix/user.reg" 2>/dev/null | tail -1; }
rm "$t/wm"
DISPLAY=:5 bash "$t/root/scripts/wine-run.sh" "$t/alone/bench/a_bench.exe" >/dev/null 2>&1
check "a program run alone on a display without a window manager has Wine manage its windows" \
  '[ "$(alone_managed)" = "\"Managed\"=\"N\"" ]'
touch "$t/wm"
DISPLAY=:5 bash "$t/root/scripts/wine-run.sh" "$t/alone/bench/a_bench.exe" >/dev/null 2>&1
check "and leaves them to the window manager where one runs" '[ "$(alone_managed)" = "\"Managed\"=\"Y\"" ]'
rm "$t/wm"

# Two builds of one folder started together: one configures and builds, the other says that it
# waits, and builds once the first has ended.
rm -rf "$VELMORA_BUILD" "$t/builds"
for w in 1 2; do
  VELMORA_TEST_NAME=$w bash "$t/root/scripts/build.sh" 2>"$t/build$w.said" &
  eval "builder$w=\$!"
done
await "has '$t/builds' 'in *' && { has '$t/build1.said' '*waiting*' || has '$t/build2.said' '*waiting*' ||
  [ \$(grep -c '^in' '$t/builds') -ge 2 ]; }"
first=$(sed -n '1s/^in \([0-9]\) .*/\1/p' "$t/builds")
second=$((3 - ${first:-1}))
check "of two builds started together one waits, and says so" \
  '[ "$(grep -c "^in" "$t/builds")" = 1 ] &&
   has "$t/build$second.said" "build.sh: another build of $VELMORA_BUILD is running; waiting until it ends"'
touch "$t/go.1" "$t/go.2"
# shellcheck disable=SC2154
wait "$builder1" "$builder2"
check "the build that waited builds after the first has ended" \
  'is_lines "$t/builds" "in $first configure out $first configure in $first build out $first build in $second build out $second build "'

# Two real editors side by side, where the tree's editor is built and no live run holds its Wine
# prefix (the prefix is made if it is not yet): the second run's editor asks its question
# (二重起動) on the first one's display, and いいえ ends it alone. The copy of the scripts builds
# nothing.
real_prefix_free() {
  local owner="" pid start
  read -r owner 2>/dev/null <"$real_build/wine-env.lock/pid" || return 0
  read -r pid start <<<"$owner"
  ! velmora_lock_alive "$pid" "$start" && ! velmora_live_guest "$real_build/wine-env.lock"
}
if [ -f "$real_build/app/velmora.exe" ] && [ -f "$real_build/starter/make_starter.exe" ] &&
   PATH=$real_path command -v wine >/dev/null && PATH=$real_path command -v xdotool >/dev/null &&
   real_prefix_free; then
  mkdir "$t/real"
  printf '#!/bin/sh\nexit 0\n' >"$t/real/ninja"
  chmod +x "$t/real/ninja"
  PATH=$real_path "${velmora_tie[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$t/real/display" >/dev/null 2>&1 &
  xvfb=$!
  await "[ -s '$t/real/display' ]"
  # The real programs, the tree's build and a project of the test's own, on that display.
  real() {
    PATH="$t/real:$real_path" VELMORA_BUILD=$real_build VELMORA_PROJECT=$t/real/project \
      DISPLAY=:$(<"$t/real/display") "$@"
  }
  # real_run OUT &: the run command in a job of its own, its output in OUT.
  real_run() { real exec bash "$t/root/scripts/run.sh" >"$t/real/$1" 2>&1; }
  shown() { real xdotool search --onlyvisible "$@" >/dev/null 2>&1; }
  real_run run1.out &
  run1=$!
  await "shown --classname velmora.exe" 240 0.25
  real_run run2.out &
  run2=$!
  box=""
  await "box=\$(real xdotool search --onlyvisible --name 二重起動 2>/dev/null) && [ -n \"\$box\" ]" 120 0.25
  check "a second real editor run's editor asks its question on the first one's display" \
    '[ -n "$box" ] && has "$t/real/run2.out" "wine-env: process $run1 runs the editor on this Wine prefix; this one starts beside it"'
  [ -z "$box" ] || real xdotool key --window "${box%%[!0-9]*}" n
  finish "$run2" || finished=late
  check "いいえ ends that editor alone" \
    '[ "$finished" = 0 ] && shown --classname velmora.exe && has "$real_build/wine-env.lock/pid" "$run1 *"'
  kill -TERM "$run1"
  finish "$run1"
  check "the first editor run's stop ends the rest" '[ ! -e "$real_build/wine-env.lock" ]'
  kill "$xvfb"
  wait "$xvfb"
else
  echo "test-scripts: no real editors tried (they need the editor built in $real_build, Wine, xdotool, and the prefix free)"
fi

test_end test-scripts
