#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Installs the Debian packages Trimwell needs. Without arguments: what building and running the
# programs need, nothing more. With --tests: also everything the checks of scripts/run-tests.sh
# use (the test libraries, the install check, the screenshots, the sanitizer, fuzz and Windows
# builds).
# Safe to run again: when everything is present it returns at once without touching apt.
set -euo pipefail

usage() { echo "usage: $0 [--tests]" >&2; exit 2; }

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev qt6-serialport-dev libqt6opengl6-dev libgl-dev
  libsimpleini-dev libgettextpo-dev libboost-dev libyaml-cpp-dev
  gettext                 # msgfmt builds the MO catalogues
  qt6-translations-l10n   # Qt's own texts in the window's languages
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils appstream man-db lintian  # the install check of run-tests.sh
  xdotool imagemagick x11-utils                # scripts/screenshots.sh
  qt6ct                                        # a dark colour scheme to test against
  poppler-utils                                # pdftotext: the report test reads the PDF's text
  git                                          # the model files' text diff under version control
  clang libclang-rt-dev                        # the libFuzzer targets
  g++-mingw-w64-x86-64-posix wine64            # the Windows build of core and settings, under Wine
)

[ $# -le 1 ] || usage
case "${1-}" in
  "") ;;
  --tests) packages+=("${test_packages[@]}") ;;
  *) usage ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
