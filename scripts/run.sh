#!/usr/bin/env bash
# Installs what is missing, builds the editor and the programs it needs (the target "editor"; the
# tests and benchmarks are left to scripts/test.sh), and starts the editor in its project folder
# on the user's display, on the build folder's editor prefix (scripts/wine-env.sh). Started
# beside another run on the same display, its editor starts beside that one.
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
velmora_editor_env || exit
velmora_run "$root/scripts/build.sh" editor 8>&-
project=${VELMORA_PROJECT:-$build/project}
# The starter project, made by the project's own generator: a new folder gets all of it, an
# existing one only the files it lacks. The prefix's drive Z: is the root folder.
mkdir -p "$project"
project=$(cd "$project" && pwd)
velmora_run "${velmora_locale[@]}" wine "$build/starter/make_starter.exe" "Z:${project//\//\\}" 8>&-
cd "$project"
velmora_run "${velmora_locale[@]}" wine "$build/app/velmora.exe" 8>&-
echo "The editor ended; its log is $project/Report_Editor.txt"
