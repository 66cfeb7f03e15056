#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Renders the application icon's PNG sizes from data/icons/trimwell.svg (ImageMagick with an SVG
# reader). Run after changing the SVG; the PNGs are kept in the repository so a build needs no
# SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
  convert -background none trimwell.svg -resize "${size}x${size}" -depth 8 "trimwell-${size}.png"
done
