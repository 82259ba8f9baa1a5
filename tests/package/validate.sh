#!/usr/bin/env bash
# Packs the build into a .deb and checks it as Debian and the desktops would: the files it
# installs, its control fields, the icons, then desktop-file-validate, appstreamcli and lintian
# on what it ships. Errors fail; warnings are printed.
#   tests/package/validate.sh BUILD_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0 failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}
# same WHAT EXPECTED_FILE ACTUAL_FILE: a check that shows the difference when it fails.
same() {
  if diff -u "$2" "$3"; then check "$1" true; else check "$1" false; fi
}
# runs NAME COMMAND...: a validator that must exit 0; its output is shown either way.
runs() {
  local what=$1
  shift
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  [ -n "$out" ] && printf '%s\n' "$out" | sed 's/^/  /'
  check "$what" test "$rc" -eq 0
}

arch=$(dpkg --print-architecture)
deb=$("$root/tools/package.sh" "$build") || { echo "FAILED: tools/package.sh"; exit 1; }
check "the package is named mojifuru_2.0_$arch.deb in the build folder" \
  test "$deb" = "$build/mojifuru_2.0_$arch.deb"
dpkg-deb -x "$deb" "$work/root" || { echo "FAILED: dpkg-deb -x"; exit 1; }
r=$work/root

# 1. Exactly these files, nothing from the old layout or the portable folder.
cat >"$work/expected" <<'LIST'
usr/games/mojifuru
usr/share/applications/mojifuru.desktop
usr/share/doc/mojifuru/changelog.gz
usr/share/doc/mojifuru/copyright
usr/share/games/mojifuru/data/Down.wav
usr/share/games/mojifuru/data/Ending.wav
usr/share/games/mojifuru/data/GameClear.bmp
usr/share/games/mojifuru/data/GameClear.wav
usr/share/games/mojifuru/data/GameOver.bmp
usr/share/games/mojifuru/data/Seikai.wav
usr/share/games/mojifuru/data/Shometu1.wav
usr/share/games/mojifuru/data/Shometu2.wav
usr/share/games/mojifuru/data/Shutugen.wav
usr/share/games/mojifuru/data/StageClear.bmp
usr/share/games/mojifuru/data/StageClear.wav
usr/share/games/mojifuru/data/buzz.wav
usr/share/games/mojifuru/installed-layout
usr/share/games/mojifuru/作品について.txt
usr/share/games/mojifuru/追加問題.txt
usr/share/icons/hicolor/128x128/apps/mojifuru.png
usr/share/icons/hicolor/256x256/apps/mojifuru.png
usr/share/icons/hicolor/48x48/apps/mojifuru.png
usr/share/icons/hicolor/64x64/apps/mojifuru.png
usr/share/man/man6/mojifuru.6.gz
usr/share/metainfo/example.mojifuru.mojifuru.metainfo.xml
LIST
(cd "$r" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/shipped"
LC_ALL=C sort -o "$work/expected" "$work/expected"
same "the package installs exactly the expected files, all regular" "$work/expected" "$work/shipped"
check "no link among them" test -z "$(cd "$r" && find . -type l)"
is_elf() { [ -x "$1" ] && [ "$(od -An -tx1 -N4 "$1" | tr -d ' ')" = 7f454c46 ]; }
stripped() { file -b "$1" | grep -q ', stripped'; }
check "the executable is an executable ELF file" is_elf "$r/usr/games/mojifuru"
check "and stripped" stripped "$r/usr/games/mojifuru"
check "the installed-layout marker is empty" test -f "$r/usr/share/games/mojifuru/installed-layout" -a ! -s "$r/usr/share/games/mojifuru/installed-layout"
check "the portable game folder has no marker" test ! -e "$build/game/installed-layout"
check "the shipped texts are the project's, byte for byte" \
  cmp "$r/usr/share/games/mojifuru/追加問題.txt" "$root/assets/text/追加問題.txt"

# 2. Icons: each is a PNG of the size its folder names.
png_size() {  # WIDTHxHEIGHT from the IHDR chunk, after checking the signature
  local b
  read -ra b <<<"$(od -An -tu1 -N24 "$1" 2>/dev/null | tr -s ' \n' ' ')"
  [ "${#b[@]}" -eq 24 ] || return 1
  [ "${b[*]:0:16}" = "137 80 78 71 13 10 26 10 0 0 0 13 73 72 68 82" ] || return 1
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for size in 48 64 128 256; do
  check "the ${size}x${size} icon is a ${size} x ${size} PNG" \
    test "$(png_size "$r/usr/share/icons/hicolor/${size}x${size}/apps/mojifuru.png")" = "${size}x${size}"
done

# 3. Compressed files carry no name or time stamp, so a rebuild gives the same package.
for gz in usr/share/man/man6/mojifuru.6.gz usr/share/doc/mojifuru/changelog.gz; do
  # Bytes 3..7: flags (no FNAME) and the modification time (zero).
  check "$gz is gzip without name or time" \
    test "$(od -An -tu1 -j3 -N5 "$r/$gz" 2>/dev/null | tr -s ' ')" = " 0 0 0 0 0"
done
in_section_6() { zcat "$1" | grep -q '^\.TH MOJIFURU 6 '; }
check "the manual page is in section 6" in_section_6 "$r/usr/share/man/man6/mojifuru.6.gz"

# 4. Control fields: dependencies from the binary and the ones it opens at run time.
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Homepage >"$work/fields"
cat >"$work/fields.expected" <<FIELDS
Package: mojifuru
Version: 2.0
Architecture: $arch
Section: games
Priority: optional
Maintainer: The Mojifuru developers <maintainers@mojifuru.example>
Homepage: https://mojifuru.example/
FIELDS
same "the control fields" "$work/fields.expected" "$work/fields"
depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
depends_on() { printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx -- "$1"; }
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 \
         libsdl2-mixer-2.0-0 fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
  check "depends on $p" depends_on "$p"
done

# 5. The validators, on the files as installed.
runs "desktop-file-validate" desktop-file-validate "$r/usr/share/applications/mojifuru.desktop"
runs "appstreamcli validate" appstreamcli validate --no-net "$r/usr/share/metainfo/example.mojifuru.mojifuru.metainfo.xml"
runs "appstreamcli validate-tree (metainfo, desktop entry and icons together)" appstreamcli validate-tree --no-net "$r"
lintian_root=()
[ "$(id -u)" -eq 0 ] && lintian_root=(--allow-root)
runs "lintian reports no errors" lintian "${lintian_root[@]}" --fail-on error "$deb"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
