#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
. "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
cd "$build"
report="$build/Testing/results.xml"
rm -f "$report"
rc=0
# ctest (as Xvfb and the desktop process) ends with this shell, however it ends.
"${velmora_tie[@]}" ctest --output-on-failure --timeout 300 -j"$(nproc)" --output-junit "$report" || rc=$?
[ "$rc" -eq 0 ] && exit 0
[ -f "$report" ] || exit "$rc"
# A test fails the run. Only a Wine process that failed to start, which a heavily loaded
# machine occasionally causes, gets one more try: its program never reached its own main.
ran=$(python3 "$root/scripts/failed-tests.py" "$report" | sed -n 's/^ran //p')
unstarted=$(python3 "$root/scripts/failed-tests.py" --regex "$report")
if [ -n "$unstarted" ]; then
  echo "test.sh: these tests did not start and are tried once more:"
  python3 "$root/scripts/failed-tests.py" "$report" | sed -n 's/^unstarted /  /p'
  again=0
  "${velmora_tie[@]}" ctest --output-on-failure --timeout 300 -j"$(nproc)" -R "$unstarted" || again=$?
  [ "$again" -eq 0 ] || echo "test.sh: a test that was tried again failed again (listed above)"
  [ -z "$ran" ] && [ "$again" -eq 0 ] && exit 0
fi
if [ -n "$ran" ]; then
  echo "test.sh: failed:"
  echo "$ran" | sed 's/^/  /'
fi
exit 1
