#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and be tested; quick when
# nothing is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libsdl2-mixer-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  # run: the IPA P fonts stand in for the MS P fonts; Qt's Japanese button texts; opening files
  fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n xdg-utils
  # test: a real X server for end-to-end runs and screenshots; clang's libFuzzer; the dictionaries
  # the dictionary bank is checked against
  xvfb xauth xdotool x11-utils imagemagick clang libclang-rt-14-dev edict kanjidic skkdic
  # package: CPack finds the libraries with dpkg-shlibdeps (and file); the validators
  dpkg-dev file gzip desktop-file-utils appstream lintian
  # benchmarks: the start-up and repaint probe talks to the X server directly
  libx11-dev libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
