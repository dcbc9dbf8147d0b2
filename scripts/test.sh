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
# A Wine process can fail to start under heavy load; such a test gets one more try.
ctest --output-on-failure --timeout 300 --repeat until-pass:2 -j"$(nproc)"
