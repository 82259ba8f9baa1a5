#!/usr/bin/env bash
# Builds the Debian package and prints its path (build/mojifuru_<version>_<arch>.deb).
#   tools/package.sh             installs what is missing, builds the game, packs it
#   tools/package.sh BUILD_DIR   brings a configured build up to date and packs it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  "$root/tools/install-deps.sh" >&2
  "$root/tools/build.sh" >&2
  build=$root/build
else
  build=$(cd "$1" && pwd)
  # Also rewrites CPackConfig.cmake when the packaging settings changed.
  cmake --build "$build" >&2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$build" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")
if [ ! -f "$deb" ]; then
  cat "$log" >&2
  echo "cpack named no package" >&2
  exit 1
fi
echo "$deb"
