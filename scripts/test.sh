#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through Wine (ctest's selection where
# arguments for ctest are given), each ctest run in a Wine environment of its own on an Xvfb of
# its own (scripts/test-env.sh); then the focus and real-input tests of that run once more under
# a window manager (VELMORA_WM=openbox). A test that fails fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
. "$root/scripts/wine-env.sh"
velmora_run "$root/scripts/build.sh"
cd "$build"
failed=""

# pass NAME CTEST-ARGS...: one ctest run, its report in Testing/NAME.xml. Only a test whose Wine
# process failed to start, which a heavily loaded machine occasionally causes, gets one more
# try: its program never reached its own main.
pass() {
  local report=$build/Testing/$1.xml rc=0 sorted unstarted
  shift
  rm -f "$report"
  velmora_run ctest --output-on-failure -j"$(nproc)" --output-junit "$report" "$@" || rc=$?
  [ "$rc" -ne 0 ] || return 0
  if [ ! -f "$report" ]; then
    failed+="ctest (exit code $rc, no report)"$'\n'
    return 0
  fi
  sorted=$(python3 "$root/scripts/failed-tests.py" "$report")
  unstarted=$(python3 "$root/scripts/failed-tests.py" --regex "$report")
  if [ -n "$unstarted" ]; then
    echo "test.sh: these tests did not start and are tried once more:"
    sed -n 's/^unstarted /  /p' <<<"$sorted"
    velmora_run ctest --output-on-failure -j"$(nproc)" -R "$unstarted" ||
      failed+=$(sed -n 's/^unstarted //p' <<<"$sorted")$'\n'
  fi
  failed+=$(sed -n 's/^ran //p' <<<"$sorted")$'\n'
}

pass tests "$@"
# The focus and real-input tests that ran, again under openbox, with Wine's windows managed by it.
wm=$(python3 "$root/scripts/failed-tests.py" --wm "$build/Testing/tests.xml")
[ -z "$wm" ] || VELMORA_WM=openbox pass tests-wm -R "$wm"
failed=$(grep . <<<"$failed" || true)
[ -n "$failed" ] || exit 0
echo "test.sh: failed:"
sed 's/^/  /' <<<"$failed"
exit 1
