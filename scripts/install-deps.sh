#!/usr/bin/env bash
# Installs what building, running and testing the editor needs on a Debian machine.
# Idempotent: installs only what is missing.
set -euo pipefail
SUDO=""
[ "$EUID" -eq 0 ] || SUDO="sudo"

# fonts-wine: Marlett, whose glyphs Wine draws on caption buttons (a recommendation of Wine's,
# which the install below leaves out).
# vorbis-tools (oggenc) and g++ (a tool that renders the starter tune on the build machine)
# make the Ogg files (the decoder of Vox.dll is in the tree, third_party/); libasound2 gives Wine
# the null output device the sound device tests play on; util-linux has flock and setpriv
# (scripts/wine-env.sh); x11-utils has the xprop that asks a display whether a window manager
# runs on it; openbox is the window manager of the focus tests' second pass (scripts/test.sh);
# xauth lets the editor show on the display of an ssh -X session.
pkgs=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
      wine wine64 fonts-wine xvfb xdotool imagemagick locales fonts-ipafont libboost-dev googletest python3
      vorbis-tools g++ libasound2 util-linux x11-utils openbox xauth)
# One look at the package database for all of them: a run where nothing is missing stays quick.
missing=()
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package} ' "${pkgs[@]}" 2>/dev/null || true)"
for p in "${pkgs[@]}"; do
  [[ $installed == *" ii $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The editor needs the ANSI code page 932: Wine derives it from the ja_JP.UTF-8 locale.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "install-deps: generating ja_JP.UTF-8"
  if ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
