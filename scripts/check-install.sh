#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Installs a built tree into a temporary prefix and checks what a desktop gets: the three
# programs, a valid launcher entry and AppStream file, the icon in every size, readable manual
# pages, the language catalogues, the licence, and a Debian package that lintian accepts. Also
# checks that every source, build and script file carries its licence lines.
# Usage: scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check-install: $*" >&2; exit 1; }

bash scripts/check-licence-lines.sh || fail "source files without their licence lines (above)"
[ -f LICENSE ] || fail "LICENSE is missing"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s LICENSE /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 text"
fi

for program in trimwell trimwell-cli trimwell-txsim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
done
"$prefix/bin/trimwell-cli" --help >/dev/null || fail "trimwell-cli --help failed"
# trimwell-cli hands a report to its report program, installed where it looks for it.
[ -x "$prefix/libexec/trimwell/trimwell-cli-report" ] ||
  fail "libexec/trimwell/trimwell-cli-report is missing"
[ ! -e "$prefix/bin/trimwell-cli-report" ] || fail "the report program is installed in bin/"
"$prefix/bin/trimwell-cli" new heli "$prefix/model.dv7" >/dev/null ||
  fail "trimwell-cli new failed"
"$prefix/bin/trimwell-cli" report "$prefix/model.dv7" -o "$prefix/report.html" ||
  fail "the installed trimwell-cli cannot write a report"
grep -q '<html' "$prefix/report.html" || fail "the installed trimwell-cli wrote no HTML report"
rm "$prefix/model.dv7" "$prefix/report.html"

desktop="$prefix/share/applications/io.github.trimwell.Trimwell.desktop"
[ -f "$desktop" ] || fail "the desktop entry is missing"
desktop-file-validate "$desktop"
metainfo="$prefix/share/metainfo/io.github.trimwell.Trimwell.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the AppStream file does not name the licence"

[ -f "$prefix/share/icons/hicolor/scalable/apps/trimwell.svg" ] || fail "the SVG icon is missing"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/trimwell.png"
  [ -f "$icon" ] || fail "the ${size}px icon is missing"
done

for page in trimwell trimwell-cli trimwell-txsim; do
  file="$prefix/share/man/man1/$page.1.gz"
  [ -f "$file" ] || fail "the manual page of $page is missing"
  # groff says what it cannot read; a page that renders without a word from it is sound.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

# Architecture-independent data under share/, none of it beside the programs.
for file in trimwell.po trimwell.mo; do
  [ -f "$prefix/share/trimwell/languages/de/$file" ] || fail "the German $file is missing"
done
[ ! -e "$prefix/bin/languages" ] || fail "catalogues are installed in bin/languages"
[ -f "$prefix/share/doc/trimwell/copyright" ] || fail "the copyright file is missing"

if [ "${TRIMWELL_PACKAGE:-1}" != 0 ]; then
  (cd "$build" && cpack -G DEB -B "$prefix/package" >"$prefix/cpack.log" 2>&1) ||
    { cat "$prefix/cpack.log" >&2; fail "cpack -G DEB failed"; }
  deb=$(ls "$prefix"/package/*.deb)
  contents=$(dpkg-deb --contents "$deb")
  for file in ./usr/bin/trimwell ./usr/bin/trimwell-cli ./usr/libexec/trimwell/trimwell-cli-report \
      ./usr/share/applications/io.github.trimwell.Trimwell.desktop \
      ./usr/share/trimwell/languages/de/trimwell.mo ./usr/share/doc/trimwell/copyright; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
  done
  dpkg-deb --field "$deb" Depends | grep -q libqt6 || fail "the package does not depend on Qt"
  # Every warning lintian may give is either fixed or overridden, with the reason, in
  # data/trimwell.lintian-overrides, which the package carries.
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$prefix/lintian.log" 2>&1 ||
    { cat "$prefix/lintian.log" >&2; fail "lintian found faults in the package"; }
fi
echo "check-install: OK"
