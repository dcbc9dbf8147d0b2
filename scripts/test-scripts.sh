#!/usr/bin/env bash
# Tests the run, test, program and build scripts. "stand-ins": with stand-ins for Wine, Xvfb,
# openbox, cmake and ninja (ctest is the real one), on a copy of the scripts whose package
# install does nothing, in a build folder of its own. "real": the real editor and tests of the
# tree's build (which must be built): an editor open while a test run runs, two editors, a
# killed test run followed by another. Without an argument, both (the real cases where the tree
# is built).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
what=${1:-all}
t=$(mktemp -d)
passed=0 failed=0
exec {nap_fd}<> <(:)
nap() { read -r -t "$1" -u "$nap_fd" _ || true; }
check() {
  if eval "$2"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $1"; fi
}
# await CONDITION [SECONDS [PAUSE]]: 0 once CONDITION holds, 1 when it has not within SECONDS.
await() {
  local until=$((EPOCHSECONDS + ${2:-30}))
  until eval "$1"; do
    [ "$EPOCHSECONDS" -lt "$until" ] || return 1
    nap "${3:-0.02}"
  done
}
has() { [ -f "$1" ] && grep -q -- "$2" "$1"; }
alive() {
  local p stat
  for p in "$@"; do
    read -r stat 2>/dev/null <"/proc/$p/stat" && [[ ${stat##*) } != [ZX]* ]] && return 0
  done
  return 1
}
# gone PID...: 0 once none of them runs (within 10 s); pids FILE...: the ids noted in them.
gone() { [ $# -gt 0 ] && await "! alive $*" 10; }
pids() { cat "$@" 2>/dev/null; }
# finish PID...: reaps those jobs (ended after 60 s); finished is the last one's exit code.
finish() {
  local p
  await "! alive $*" 60 || kill -KILL "$@" 2>/dev/null
  for p in "$@"; do finished=0; wait "$p" 2>/dev/null || finished=$?; done
}
cleanup() {
  # What the stand-ins noted and still runs (a failed check's), then the folder.
  local left
  left=$(cat "$t"/*.pids "$t"/build/wine/*.procs "$t"/build/wine/*.server 2>/dev/null)
  [ -z "$left" ] || kill -KILL $left 2>/dev/null
  rm -rf "$t"
}
trap cleanup EXIT

stand_ins() {
  local b=$t/build
  export VELMORA_TEST_DIR=$t VELMORA_BUILD=$b
  unset VELMORA_WM
  mkdir -p "$t/bin" "$t/x" "$t/root" "$b"/{tests,app,bench,starter}
  cp -r "$root/scripts" "$t/root/"
  echo 'exit 0' >"$t/root/scripts/install-deps.sh"
  touch "$b"/{build.ninja,CMakeCache.txt} "$b"/tests/{hold_desktop,a_test}.exe "$b/app/velmora.exe" \
    "$b/starter/make_starter.exe" "$b/bench/a_bench.exe"
  # The tests as ctest knows them, and its hooks as tests/CMakeLists.txt writes them.
  local name
  for name in Plain.One Plain.Two FocusA.Works RealInputB.Works; do
    echo "add_test($name \"$t/root/scripts/test-wine.sh\" \"$b/tests/a_test.exe\" $name)"
  done >"$b/CTestTestfile.cmake"
  echo "set_tests_properties(FocusA.Works RealInputB.Works PROPERTIES RUN_SERIAL TRUE)" >>"$b/CTestTestfile.cmake"
  sed -n '/^set(hooks/,/POST_TEST/p' "$root/tests/CMakeLists.txt" | sed "s|\${PROJECT_SOURCE_DIR}|$t/root|; s|\${CMAKE_BINARY_DIR}|$b|g" >"$t/hooks.cmake"
  cmake -P "$t/hooks.cmake"

  # The stand-ins: each long-lived one notes its process id in a file named for it. The X server,
  # openbox and the Wine server wait as sleeps that bear their names.
  local n
  for n in Xvfb openbox wineserver64; do ln -s "$(command -v sleep)" "$t/x/$n"; done
  stand_in() { { echo "#!/bin/${2:-bash}"; echo "t=$t"; cat; } >"$t/bin/$1"; chmod +x "$t/bin/$1"; }
  stand_in Xvfb <<'EOF'
echo "$$" >>"$t/xvfb.pids"
echo "$$" >&3
exec 3>&- "$t/x/Xvfb" 1000
EOF
  stand_in openbox <<'EOF'
echo "$$" >>"$t/openbox.pids"
echo "$DISPLAY" >>"$t/openbox.displays"
exec "$t/x/openbox" 1000
EOF
  stand_in xprop <<'EOF'
if [ -e "$t/wm" ] || grep -qx "$DISPLAY" "$t/openbox.displays" 2>/dev/null; then
  echo "_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x400001"
else echo "_NET_SUPPORTING_WM_CHECK:  not found."; fi
EOF
  # Wine's server of $WINEPREFIX: -k ends it and every Wine program of the prefix.
  stand_in wineserver <<'EOF'
s=$WINEPREFIX.server
up() { [ -s "$s" ] && read -r st 2>/dev/null <"/proc/$(<"$s")/stat" && [[ ${st##*) } != [ZX]* ]]; }
case $1 in
  -p) up || { "$t/x/wineserver64" 1000 </dev/null >/dev/null 2>&1 & echo "$!" >"$s"; } ;;
  -k) up || [ -s "$WINEPREFIX.procs" ] || exit 1
      echo "wineserver -k ${WINEPREFIX##*/}" >>"$t/calls"
      kill -KILL $(cat "$WINEPREFIX.procs" "$s" 2>/dev/null) 2>/dev/null
      rm -f "$WINEPREFIX.procs" "$s" ;;
  -w) while up; do sleep 0.02; done ;;
esac
exit 0
EOF
  # Wine: in sh, which has no locale of its own to warn about.
  stand_in wine sh <<'EOF'
echo "wine ${WINEPREFIX##*/} $DISPLAY $*" >>"$t/calls"
[ ! -d "$WINEPREFIX" ] || echo "$$" >>"$WINEPREFIX.procs"
case $1 in
  reg) f=$WINEPREFIX/user.reg
       if [ "$7" = REG_DWORD ]; then v=dword:0000000$9; else v="\"$9\""; fi
       { grep -v "^\"$5\"=" "$f" 2>/dev/null; echo "\"$5\"=$v"; } >"$f.new"; mv "$f.new" "$f" ;;
  *velmora.exe) echo "$$ ${WINEPREFIX##*/} $DISPLAY" >>"$t/editors"; exec sleep 1000 ;;
  *hold_desktop.exe) touch "$(printf %s "${2#Z:}" | tr '\\' /)"; exec sleep 1000 ;;
  *a_bench.exe) exit 3 ;;
  *a_test.exe)
    echo "Running main() from the stand-in"
    echo "$2 ${WINEPREFIX##*/} $DISPLAY ${VELMORA_WM:--}" >>"$t/tests"
    while [ -e "$t/hold.$2" ]; do sleep 0.02; done
    [ ! -e "$t/fail.$2${VELMORA_WM:+.wm}" ] ;;
esac
EOF
  stand_in wineboot sh <<'EOF'
echo "wineboot $*" >>"$t/calls"
[ ! -e "$t/full" ] || exit 1
mkdir -p "$WINEPREFIX/drive_c/windows/system32"
touch "$WINEPREFIX/system.reg" "$WINEPREFIX/drive_c/windows/system32/kernel32.dll"
EOF
  # cmake's configure and ninja's build: "in NAME STEP" and "out NAME STEP"; a named build's step
  # waits for go.NAME.
  stand_in cmake <<'EOF'
echo "$$" >>"$t/build.pids"
name=${VELMORA_TEST_NAME:-} step=build dir=""
while [ $# -gt 0 ]; do
  case $1 in -B) dir=$2 step=configure; shift ;; esac
  shift
done
echo "in $name $step" >>"$t/builds"
for ((i = 0; i < 3000; i++)); do [ -z "$name" ] || [ -e "$t/go.$name" ] && break; sleep 0.02; done
[ "$step" != configure ] || touch "$dir/build.ninja"
echo "out $name $step" >>"$t/builds"
EOF
  cp "$t/bin/cmake" "$t/bin/ninja"
  PATH="$t/bin:$PATH"
  local s=$t/root/scripts

  # ctest in the build folder: every test runs on the tests' prefix, made once, on an Xvfb of its
  # own and never on the user's display; when ctest ends, all it started has ended.
  (cd "$b" && DISPLAY=:5 ctest -j4 >"$t/out" 2>&1)
  check "ctest runs every test, on the tests' prefix on an Xvfb of its own" \
    '[ "$(wc -l <"$t/tests")" = 4 ] && [ "$(cut -d" " -f2 "$t/tests" | sort -u)" = tests ] &&
     [ "$(cut -d" " -f3 "$t/tests" | sort -u)" = ":$(pids "$t/xvfb.pids")" ]'
  check "and makes the prefix once, where Wine manages its windows" \
    '[ "$(grep -c "^wineboot" "$t/calls")" = 1 ] && grep -qx "\"Managed\"=\"N\"" "$b/wine/tests/user.reg"'
  check "when it ends, the Xvfb, the Wine server and its programs have ended" \
    '! alive $(pids "$t/xvfb.pids" "$b/wine/tests.procs" "$b/wine/tests.server")'
  # Under a window manager: the tests' own prefix, copied, Wine's windows managed by openbox.
  rm -f "$t/tests" "$t/calls"
  (cd "$b" && VELMORA_WM=openbox ctest -R '^(Focus|RealInput)' >"$t/out" 2>&1)
  check "with VELMORA_WM, ctest runs its tests under openbox on a prefix of their own" \
    '[ "$(sort "$t/tests" | cut -d" " -f1,2,4 | tr "\n" " ")" = "FocusA.Works tests-wm openbox RealInputB.Works tests-wm openbox " ] &&
     grep -qx "$(cut -d" " -f3 "$t/tests" | sort -u)" "$t/openbox.displays" &&
     grep -qx "\"Managed\"=\"Y\"" "$b/wine/tests-wm/user.reg" && ! has "$t/calls" "^wineboot" &&
     ! alive $(pids "$t/openbox.pids")'

  # A ctest killed outright while a test runs: what it started ends with it. A test run whose
  # ctest and environment were killed together leaves Wine's programs; the next one ends them
  # (wineserver -k) and passes. Two runs at once: the second waits, and says so.
  rm -f "$t/tests"
  touch "$t/hold.Plain.One"
  (cd "$b" && exec ctest -R Plain.One >/dev/null 2>&1) &
  local runner=$!
  await "has '$t/tests' Plain.One"
  local started
  started=$(pids "$b/wine/tests.procs" "$b/wine/tests.server")
  { kill -KILL "$runner"; wait "$runner"; } 2>/dev/null
  check "a ctest killed outright leaves nothing of its run" \
    'gone $started $(pids "$t/xvfb.pids")'
  rm -f "$t/tests"
  (cd "$b" && exec ctest -R Plain.One >/dev/null 2>&1) &
  runner=$!
  await "has '$t/tests' Plain.One"
  local keeper=""
  read -r _ keeper _ 2>/dev/null <"$b/wine/tests.env"
  started=$(pids "$b/wine/tests.procs")
  { kill -KILL "$runner" "$keeper"; wait "$runner"; } 2>/dev/null
  rm -f "$t/calls"
  touch "$t/hold.Plain.Two"
  (cd "$b" && exec ctest -R Plain.Two >"$t/out1" 2>&1) &
  local first=$!
  await "has '$t/tests' Plain.Two"
  check "the next run ends a killed run's leftovers" '! alive $started && has "$t/calls" "wineserver -k tests"'
  rm "$t/hold.Plain.One"
  (cd "$b" && exec ctest -R Plain.One >"$t/out2" 2>&1) &
  local second=$!
  await "has '$t/out2' 'waiting until it ends'"
  check "a second run waits for the first, and says so" \
    'has "$t/out2" "another run uses the Wine prefix $b/wine/tests; waiting until it ends" && [ "$(grep -c Plain.One "$t/tests")" = 1 ]'
  rm "$t/hold.Plain.Two"
  finish "$first"
  local rc1=$finished
  finish "$second"
  check "then runs, and both pass" '[ "$rc1$finished" = 00 ] && [ "$(grep -c Plain.One "$t/tests")" = 2 ]'

  # The test command: ctest's arguments passed on; the focus and real-input tests that ran, once
  # more under openbox; a failure there fails the run.
  rm -f "$t/tests"
  bash "$s/test.sh" -R 'Focus|One' >"$t/out" 2>&1
  check "test.sh passes its arguments to ctest and runs the focus tests again under openbox" \
    '[ $? = 0 ] && [ "$(cut -d" " -f1,4 "$t/tests" | sort | tr "\n" " ")" = "FocusA.Works - FocusA.Works openbox Plain.One - " ]'
  touch "$t/fail.FocusA.Works.wm"
  bash "$s/test.sh" >"$t/out" 2>&1
  check "a test that fails under the window manager fails the run, which names it" \
    '[ $? = 1 ] && has "$t/out" "^  FocusA.Works$"'
  rm "$t/fail.FocusA.Works.wm"

  # Ctrl+C ends a script at any step with its children: the test command in its build and in a
  # test, the run command in its build and with its editor open; nothing is left to the next.
  # interrupt NAME WAIT-FOR COMMAND...: starts COMMAND in a process group of its own, as a
  # terminal does, and sends the group SIGINT once WAIT-FOR holds.
  interrupt() {
    local name=$1 ready=$2 job
    shift 2
    rm -f "$t/calls" "$t/build.pids"
    set -m
    "$@" >"$t/out" 2>&1 &
    job=$!
    set +m
    await "$ready"
    started=$(pids "$t/build.pids" "$t/xvfb.pids" "$b"/wine/*.procs "$b"/wine/*.server)
    kill -INT -- -"$job"
    finish "$job"
    check "Ctrl+C ends $name, with what it started" '[ "$finished" = 130 ] && gone $started'
    [ "$finished" = 130 ] || cat "$t/out"
  }
  interrupt "the test command in its build" "has '$t/builds' 'in T build'" \
    env VELMORA_TEST_NAME=T bash "$s/test.sh"
  touch "$t/hold.Plain.Two"
  rm -f "$t/tests"
  interrupt "the test command in a test" "has '$t/tests' '^Plain.Two'" bash "$s/test.sh" -R Plain.Two
  rm "$t/hold.Plain.Two"
  interrupt "the run command in its build" "has '$t/builds' 'in R build'" \
    env VELMORA_TEST_NAME=R DISPLAY=:5 bash "$s/run.sh"
  rm -f "$t/editors"
  interrupt "the run command with its editor open" "[ -s '$t/editors' ]" env DISPLAY=:5 bash "$s/run.sh"
  bash "$s/test.sh" -R Plain.One >"$t/out" 2>&1
  check "and the next test run passes without a word of it" '[ $? = 0 ] && ! has "$t/out" "wine-env"'

  # Editor runs: on the user's display; a second one there starts its editor beside the first;
  # one from another display says so and starts nothing; a benchmark and a test run run beside
  # them. A run killed outright takes its editor along.
  rm -f "$t/editors"
  env -u DISPLAY bash "$s/run.sh" >"$t/out" 2>&1
  check "an editor run without a display says so and starts nothing" '[ $? = 2 ] && has "$t/out" "run.sh: no display" && [ ! -e "$t/editors" ]'
  DISPLAY=:5 bash "$s/run.sh" >"$t/run1" 2>&1 &
  local run1=$!
  await "[ -s '$t/editors' ]"
  DISPLAY=:5 bash "$s/wine-run.sh" "$b/app/velmora.exe" >"$t/run2" 2>&1 &
  local run2=$!
  await "[ \$(wc -l <'$t/editors') = 2 ]"
  check "a second editor run on that display starts its editor beside the first" \
    '[ "$(cut -d" " -f2,3 "$t/editors" | sort -u)" = "editor :5" ]'
  DISPLAY=:6 bash "$s/run.sh" >"$t/out" 2>&1
  check "one from another display says so and starts nothing" \
    '[ $? = 2 ] && has "$t/out" "runs on display :5" && [ "$(wc -l <"$t/editors")" = 2 ]'
  rm -f "$t/tests"
  DISPLAY=:5 bash "$s/wine-run.sh" "$b/bench/a_bench.exe" >"$t/out" 2>&1
  check "a benchmark runs beside them on an Xvfb of its own, and ends with its code" \
    '[ $? = 3 ] && has "$t/calls" "^wine programs :[0-9]* $b/bench/a_bench.exe" && ! has "$t/calls" "^wine programs :5"'
  bash "$s/test.sh" -R Plain.One >"$t/out" 2>&1
  check "a test run runs beside them" '[ $? = 0 ] && [ -s "$t/tests" ]'
  local editors
  check "the editor runs go on meanwhile" 'alive $run1 && alive $run2 && alive $(cut -d" " -f1 "$t/editors")'
  editors=$(cut -d" " -f1 "$t/editors")
  { kill -KILL "$run1" "$run2"; wait "$run1" "$run2"; } 2>/dev/null
  check "an editor run killed outright takes its editor along" 'gone $editors'

  # No locale warning where the locale is not there yet (a fresh machine): the scripts give it
  # to Wine's programs alone.
  mkdir "$t/nolocale"
  LC_ALL= LANG=C.UTF-8 LOCPATH=$t/nolocale DISPLAY=:5 bash "$s/run.sh" >"$t/out" 2>&1 &
  await "[ \$(wc -l <'$t/editors') = 3 ]"
  kill -TERM $!
  wait $!
  LC_ALL= LANG=C.UTF-8 LOCPATH=$t/nolocale bash "$s/test.sh" -R Plain.One >>"$t/out" 2>&1
  check "without the locale, neither the run nor the test command warns of it" '! has "$t/out" setlocale'

  # A prefix left half made (a full disk) is made again by the next run.
  rm -rf "$b/wine"
  touch "$t/full"
  bash "$s/wine-run.sh" "$b/bench/a_bench.exe" >"$t/out" 2>&1
  check "a prefix that could not be made says so" '[ $? != 0 ] && has "$t/out" "could not be made whole"'
  rm "$t/full" "$t/calls"
  bash "$s/wine-run.sh" "$b/bench/a_bench.exe" >"$t/out" 2>&1
  check "and is made again by the next run" '[ $? = 3 ] && has "$t/calls" "^wineboot" && [ -f "$b/wine/programs/.velmora-prefix-whole" ]'

  # Two builds of one folder started together: one configures and builds, the other says that it
  # waits, and builds once the first has ended.
  rm -rf "$b" "$t/builds"
  local w
  for w in 1 2; do
    VELMORA_TEST_NAME=$w bash "$s/build.sh" 2>"$t/build$w.said" &
  done
  await "has '$t/builds' '^in' && { has '$t/build1.said' waiting || has '$t/build2.said' waiting; }"
  w=$(sed -n '1s/^in \([0-9]\) .*/\1/p' "$t/builds")
  check "of two builds started together one waits, and says so" \
    '[ "$(grep -c "^in" "$t/builds")" = 1 ] && has "$t/build$((3 - w)).said" "another build of $b is running; waiting until it ends"'
  touch "$t/go.1" "$t/go.2"
  wait
  check "the build that waited builds after the first has ended" \
    '[ "$(tr "\n" " " <"$t/builds")" = "in $w configure out $w configure in $w build out $w build in $((3 - w)) build out $((3 - w)) build " ]'

  # The package install looks at the package database once and installs only what is missing.
  stand_in dpkg-query <<'EOF'
echo dpkg-query >>"$t/calls"
shift 2
for p in "$@"; do [ "$p" = "$(cat "$t/missing" 2>/dev/null)" ] || printf 'ii %s ' "$p"; done
EOF
  stand_in locale <<<'echo ja_JP.utf8'
  stand_in apt-get <<<'echo "apt-get $*" >>"$t/calls"'
  rm -f "$t/calls"
  bash "$root/scripts/install-deps.sh" >/dev/null 2>&1
  check "a package install where nothing is missing looks once and installs nothing" '[ "$(cat "$t/calls")" = dpkg-query ]'
  echo openbox >"$t/missing"
  rm "$t/calls"
  bash "$root/scripts/install-deps.sh" >/dev/null 2>&1
  check "one where a package is missing installs it alone" \
    'has "$t/calls" "apt-get install .* openbox$"'
}

# The real programs of the tree's build, on an Xvfb of this test's for the user's display.
real() {
  local b=${VELMORA_BUILD:-$root/build} test=${VELMORA_REAL_TEST:-DialogScriptTest.*}
  if [ ! -f "$b/app/velmora.exe" ] || [ ! -f "$b/tests/hold_desktop.exe" ]; then
    echo "test-scripts: no real cases: the editor and the tests are not built in $b"
    [ "$what" = all ]
    return
  fi
  unset VELMORA_TEST_DIR VELMORA_WM
  mkdir -p "$t/real"
  printf '#!/bin/sh\nexit 0\n' >"$t/real/ninja"
  chmod +x "$t/real/ninja"
  setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$t/real/display" >/dev/null 2>&1 &
  local xvfb=$!
  await "[ -s '$t/real/display' ]"
  local user=:$(<"$t/real/display")
  # As a user runs them: the tree's build (nothing to build), a project of the test's own.
  on() { PATH="$t/real:$PATH" VELMORA_BUILD=$b VELMORA_PROJECT=$t/real/project DISPLAY=$1 "${@:2}"; }
  shown() { DISPLAY=$user xdotool search --onlyvisible "$@" >/dev/null 2>&1; }
  set -m
  on "$user" bash "$root/scripts/run.sh" >"$t/real/run1" 2>&1 &
  local run1=$!
  set +m
  await "shown --classname velmora.exe" 300 0.25
  check "a real editor shows on the user's display" 'shown --classname velmora.exe'

  # A test run beside it: it neither waits for the editor nor shows anything on its display.
  on "$user" bash "$root/scripts/test.sh" -R "$test" >"$t/real/test" 2>&1
  check "a test run beside an open editor passes" '[ $? = 0 ] && has "$t/real/test" "100% tests passed"'
  check "and leaves the editor going" 'alive $run1 && shown --classname velmora.exe'

  # A second editor run on that display: its editor asks its question (二重起動) there, and いいえ
  # ends it alone; one from another display says so and starts nothing.
  on "$user" bash "$root/scripts/run.sh" >"$t/real/run2" 2>&1 &
  local run2=$! box=""
  await "box=\$(DISPLAY=$user xdotool search --onlyvisible --name 二重起動 2>/dev/null) && [ -n \"\$box\" ]" 120 0.25
  check "a second real editor asks its question on that display" '[ -n "$box" ]'
  [ -z "$box" ] || DISPLAY=$user xdotool key --window "${box%%[!0-9]*}" n
  finish "$run2"
  check "いいえ ends that editor alone" '[ "$finished" = 0 ] && alive $run1'
  on :99 bash "$root/scripts/run.sh" >"$t/real/run3" 2>&1
  check "an editor run from another display says so and stops" '[ $? = 2 ] && has "$t/real/run3" "runs on display $user"'
  kill -INT -- -"$run1"
  finish "$run1"
  check "Ctrl+C ends the first editor run" '[ "$finished" = 130 ]'

  # A test run killed outright with its environment while a test runs; the next one passes.
  local env=$b/wine/tests.env
  rm -f "$env"
  on "$user" bash "$root/scripts/test.sh" -R "$test" >"$t/real/killed" 2>&1 &
  local run=$!
  await "[ -s '$env' ]" 120 0.1
  nap 1
  local keeper ctest
  read -r _ keeper ctest 2>/dev/null <"$env"
  kill -KILL $run $keeper $ctest 2>/dev/null
  wait "$run" 2>/dev/null
  on "$user" bash "$root/scripts/test.sh" -R "$test" >"$t/real/next" 2>&1
  check "after a test run killed outright, the next one passes" '[ $? = 0 ] && has "$t/real/next" "100% tests passed"'
  check "and leaves nothing running on the tests' prefix" \
    '! WINEPREFIX=$b/wine/tests wineserver -k 2>/dev/null'
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
}

[ "$what" = real ] || stand_ins
[ "$what" = stand-ins ] || real
echo "test-scripts: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
