#!/usr/bin/env bash
# Installs what is missing, builds the editor and the programs it needs (the target "editor";
# the tests and benchmarks are left to scripts/test.sh), and starts the editor in its project
# folder. Where another run of the editor holds the Wine prefix, this one starts its editor
# beside it, in the same environment; a test run is waited for.
set -euo pipefail
# The tree's root, found without a program of its own (dirname): this runs at every start.
here=${0%/*}
[ "$here" != "$0" ] || here=.
root=$(cd "$here/.." && pwd)
# Without a display the editor would run on a screen nobody sees, and the command would seem to
# hang until it is killed.
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY is not set): the editor needs a screen to be seen on. Run it in a desktop session, or with X forwarding (ssh -X)." >&2
  exit 2
fi
"$root/scripts/install-deps.sh"
. "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
# Wine's session starts while the build looks for work to do, and goes on starting while the
# starter's generator starts (a program waits for it by itself).
wine_env_begin editor
"$root/scripts/build.sh" editor
project=${VELMORA_PROJECT:-$build/project}
# The starter project, made by the project's own generator: a new folder gets all of it, an
# existing one only the files it lacks. Both programs end with this shell, however it ends.
# The prefix's drive Z: is the root folder.
mkdir -p "$project"
project=$(cd "$project" && pwd)
"${velmora_tie[@]}" wine "$build/starter/make_starter.exe" "Z:${project//\//\\}"
cd "$project"
"${velmora_tie[@]}" wine "$build/app/velmora.exe"
echo "The editor ended; its log is $project/Report_Editor.txt"
