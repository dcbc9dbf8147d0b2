# Sourced by the scripts' tests (scripts/wine-lock.sh --self-test, scripts/test-scripts.sh):
# counted checks, and waits for a condition that look often without starting a process for it,
# so that they stay quick and in order on a busy machine.

# test_begin: makes the test folder $test_dir, which every program the test starts finds in its
# environment (VELMORA_TEST_DIR).
test_begin() {
  test_dir=$(mktemp -d)
  export VELMORA_TEST_DIR=$test_dir
  test_passed=0 test_failed=0
  # A fifo that nobody writes: a read of it with a timeout is a sleep without a process.
  mkfifo "$test_dir/.nap"
  exec {test_nap}<>"$test_dir/.nap"
}

# test_end NAME: checks that no program the test started is left running (and ends those), removes
# the test folder, prints the counts; 0 when every check passed.
test_end() {
  local left="" file
  for file in $(VELMORA_TEST_DIR= grep -lxzF -e "VELMORA_TEST_DIR=$test_dir" /proc/[0-9]*/environ 2>/dev/null); do
    file=${file#/proc/}
    left+=" ${file%/environ}"
  done
  check "no program the test started is left running" '[ -z "$left" ]'
  [ -z "$left" ] || kill -KILL $left 2>/dev/null
  exec {test_nap}>&-
  rm -rf "$test_dir"
  echo "$1: $test_passed passed, $test_failed failed"
  [ "$test_failed" -eq 0 ]
}

# end_left PID...: ends those of the processes that run in this test's environment still; the
# others (ended, or an id that names another process by now) are left alone.
end_left() {
  local pid
  for pid in "$@"; do
    VELMORA_TEST_DIR= grep -qxzF -e "VELMORA_TEST_DIR=$test_dir" "/proc/$pid/environ" 2>/dev/null &&
      kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

# check NAME CONDITION
check() {
  if eval "$2"; then
    test_passed=$((test_passed + 1))
  else
    test_failed=$((test_failed + 1))
    echo "FAILED: $1"
  fi
}

# nap SECONDS
nap() { read -r -t "$1" -u "$test_nap" _ || true; }

# await CONDITION [SECONDS [PAUSE]]: 0 once CONDITION holds; 1 when it has not within SECONDS
# (30). It looks every PAUSE seconds (0.01): more seldom where a look starts a program.
await() {
  local until=$((${EPOCHSECONDS} + ${2:-30}))
  until eval "$1"; do
    [ "$EPOCHSECONDS" -lt "$until" ] || return 1
    nap "${3:-0.01}"
  done
}

# has FILE PATTERN: 0 when a line of FILE matches PATTERN (a glob).
has() {
  local line
  [ -f "$1" ] || return 1
  while IFS= read -r line || [ -n "$line" ]; do
    # shellcheck disable=SC2053
    [[ $line == $2 ]] && return 0
  done <"$1"
  return 1
}

# is_lines FILE TEXT: 0 when TEXT is the lines of FILE on one line, each followed by a blank (an
# empty TEXT: the file is empty or missing).
is_lines() {
  local line text=""
  if [ -f "$1" ]; then
    while IFS= read -r line || [ -n "$line" ]; do text+="$line "; done <"$1"
  fi
  [ "$text" = "$2" ]
}

