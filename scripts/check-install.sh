#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a desktop gets: the three
# programs, a valid launcher entry and AppStream file, the icon in every size, readable manual
# pages, and a Debian package. Usage: scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }

for program in trimwell trimwell-cli trimwell-txsim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
"$prefix/bin/trimwell-cli" --help >/dev/null || fail "trimwell-cli --help failed"

desktop="$prefix/share/applications/io.github.trimwell.Trimwell.desktop"
[ -f "$desktop" ] || fail "the desktop entry is missing"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.trimwell.Trimwell.metainfo.xml"

[ -f "$prefix/share/icons/hicolor/scalable/apps/trimwell.svg" ] || fail "the SVG icon is missing"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/trimwell.png"
  [ -f "$icon" ] || fail "the ${size}px icon is missing"
done

for page in trimwell trimwell-cli; do
  file="$prefix/share/man/man1/$page.1"
  [ -f "$file" ] || fail "the manual page of $page is missing"
  # groff says what it cannot read; a page that renders without a word from it is sound.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

if [ "${TRIMWELL_PACKAGE:-1}" != 0 ]; then
  (cd "$build" && cpack -G DEB -B "$prefix/package" >"$prefix/cpack.log" 2>&1) ||
    { cat "$prefix/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(ls "$prefix"/package/*.deb)
  contents=$(dpkg-deb --contents "$deb")
  for file in ./usr/bin/trimwell ./usr/bin/trimwell-cli \
      ./usr/share/applications/io.github.trimwell.Trimwell.desktop; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
  done
  dpkg-deb --field "$deb" Depends | grep -q libqt6 || fail "the package does not depend on Qt"
fi
echo "check-install: OK"
