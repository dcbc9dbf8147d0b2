#!/usr/bin/env bash
# Installs what is missing, builds the editor and the programs it needs (the target "editor";
# the tests and benchmarks are left to scripts/test.sh), and starts the editor in its project
# folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" editor
. "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start
project=${VELMORA_PROJECT:-$build/project}
# The starter project, made by the project's own generator: a new folder gets all of it, an
# existing one only the files it lacks. Both programs end with this shell, however it ends.
mkdir -p "$project"
"${velmora_tie[@]}" wine "$build/starter/make_starter.exe" "$(winepath -w "$project")"
cd "$project"
"${velmora_tie[@]}" wine "$build/app/velmora.exe"
echo "The editor ended; its log is $project/Report_Editor.txt"
