#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Takes the README's screenshots of a built tree under Xvfb at 1366x768: the Model page, the
# Function page's Throttle Curve with its curve editor, and the List view with a comparison.
# Usage: scripts/screenshots.sh [BUILD_DIR] [DISPLAY_NUMBER]
# Needs xvfb, xdotool and ImageMagick (import, convert).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=:${2:-97}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)

Xvfb "$display" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
# Settings of their own, so the shots never show a user's history or window place.
export HOME=$work XDG_CONFIG_HOME=$work/config
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$build/src/cli/trimwell-cli" new heli "$work/heli.dv7" >/dev/null
"$build/src/cli/trimwell-cli" new heli "$work/tuned.dv7" >/dev/null
"$build/src/cli/trimwell-cli" set "$work/heli.dv7" Name=HELI7 "Travel Adjust Elevator Up=95.5" \
  "Throttle Curve Normal P-2=Active" "Throttle Curve Normal P-2 Output=35" \
  "Throttle Curve Normal P-M Output=60" "Throttle Curve Normal P-H Output=85" \
  "Throttle Curve Normal Exp=Active" >/dev/null
"$build/src/cli/trimwell-cli" set "$work/tuned.dv7" Name=TUNED "Travel Adjust Elevator Up=110" >/dev/null

"$build/src/app/trimwell" "$work/heli.dv7" &
app=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --sync --onlyvisible --name 'Trimwell' 2>/dev/null | head -1) && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshots: the window did not appear" >&2; exit 1; }
xdotool windowmove "$window" 0 0
sleep 1

shot() { sleep 0.7; import -window "$window" "$out/$1.png"; }
# The tab bars are found by their captions' places in the designed layout.
shot model
xdotool mousemove 97 71 click 1   # Function
sleep 0.3
xdotool mousemove 483 97 click 1  # Throttle Curve
shot function-throttle-curve
xdotool mousemove 1001 223 click 1  # the Normal curve's editor
sleep 1
dialog=$(xdotool search --onlyvisible --name 'Throttle Curve Normal' 2>/dev/null | head -1)
[ -n "$dialog" ] || { echo "screenshots: the curve editor did not open" >&2; exit 1; }
sleep 0.7
import -window "$dialog" "$out/curve-editor.png"
xdotool key Escape
sleep 0.3
xdotool mousemove 173 71 click 1  # List view
sleep 0.3
xdotool mousemove 217 37 click 1  # Compare, which asks for the file to compare with
sleep 1
xdotool type --delay 20 "$work/tuned.dv7"
xdotool key Return
shot list-view
echo "screenshots: written to $out"
