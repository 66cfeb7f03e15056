#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) The Trimwell authors

# Takes the README's screenshots of a built tree under Xvfb into docs/screenshots:
#   light     at 1366x768: the Model page, the Function page's Throttle Curve with its curve
#             editor, and the List view with a comparison (model.png, function-throttle-curve.png,
#             curve-editor.png, list-view.png)
#   dark      the same screen with the dark colour scheme of qt6ct: the Throttle Curve page, its
#             curve editor and the List view with a comparison (*-dark.png)
#   scale2    a 2732x1536 screen at QT_SCALE_FACTOR=2 (*-scale2.png)
#   scale1.5  the same screen at QT_SCALE_FACTOR=1.5 (*-scale1.5.png)
#   library   the transmitter library window after reading the simulator (library-window.png)
#   all       every one of them (the default)
# Usage: scripts/screenshots.sh [BUILD_DIR] [DISPLAY_NUMBER] [MODE]
# Needs xvfb, xdotool and ImageMagick (import, convert); the dark mode needs qt6ct.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=:${2:-97}
mode=${3:-all}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)

xvfb=
app=
stop_app() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  app=
}
stop_screen() {
  stop_app
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  xvfb=
}
cleanup() {
  stop_screen
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display

start_screen() {  # WIDTHxHEIGHT
  stop_screen
  Xvfb "$display" -screen 0 "$1x24" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

"$build/src/cli/trimwell-cli" new heli "$work/heli.dv7" >/dev/null
"$build/src/cli/trimwell-cli" new heli "$work/tuned.dv7" >/dev/null
"$build/src/cli/trimwell-cli" set "$work/heli.dv7" Name=HELI7 "Travel Adjust Elevator Up=95.5" \
  "Throttle Curve Normal P-2=Active" "Throttle Curve Normal P-2 Output=35" \
  "Throttle Curve Normal P-M Output=60" "Throttle Curve Normal P-H Output=85" \
  "Throttle Curve Normal Exp=Active" >/dev/null
"$build/src/cli/trimwell-cli" set "$work/tuned.dv7" Name=TUNED "Travel Adjust Elevator Up=110" >/dev/null

scale=1
window=
# Starts the window with settings of its own, so the shots never show a user's history or window
# place; the environment given (a scale factor, a platform theme) applies to this run only.
start_app() {  # [NAME=VALUE...]
  stop_app
  rm -rf "$work/home"
  mkdir -p "$work/home/config"
  if [ -n "${qt6ct_config:-}" ]; then cp -r "$qt6ct_config" "$work/home/config/qt6ct"; fi
  if [ -n "${app_settings:-}" ]; then
    mkdir -p "$work/home/config/trimwell"
    printf '%s\n' "$app_settings" >"$work/home/config/trimwell/trimwell.cfg"
  fi
  env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" "$@" \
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
}

# Clicks a place of the designed layout, given in pixels at scale 1.
click() {
  xdotool mousemove "$(awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s }')" \
    "$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')" click 1
}
# Clicks a place given by its distance from the window's right edge, for what a page aligns right
# (a rounded font size may widen the window a little at a scale factor).
click_from_right() {
  local width
  width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
  xdotool mousemove "$(awk -v w="$width" -v v="$1" -v s="$scale" 'BEGIN { printf "%d", w - v * s }')" \
    "$(awk -v v="$2" -v s="$scale" 'BEGIN { printf "%d", v * s }')" click 1
}
shot() { sleep 0.7; import -window "$window" "$out/$1.png"; }

# The tab bars are found by their captions' places in the designed layout.
function_page() {
  click 97 71  # Function
  sleep 0.3
  click 483 97  # Throttle Curve
}
curve_editor() {  # SHOT
  click_from_right 317 223  # the Normal curve's editor
  sleep 1
  local dialog
  dialog=$(xdotool search --onlyvisible --name 'Throttle Curve Normal' 2>/dev/null | head -1)
  [ -n "$dialog" ] || { echo "screenshots: the curve editor did not open" >&2; exit 1; }
  sleep 0.7
  import -window "$dialog" "$out/$1.png"
  xdotool key Escape
  sleep 0.3
}
list_with_comparison() {
  click 173 71  # List view
  sleep 0.3
  click 217 37  # Compare, which asks for the file to compare with
  sleep 1
  xdotool type --delay 20 "$work/tuned.dv7"
  xdotool key Return
}

light() {
  start_screen 1366x768
  scale=1
  start_app
  shot model
  function_page
  shot function-throttle-curve
  curve_editor curve-editor
  list_with_comparison
  shot list-view
}

dark() {
  # qt6ct's own dark scheme, chosen in a configuration of the run's own; the style and fonts are
  # those of a run without it, so the layout (and the places clicked) stay the same.
  qt6ct_config=$work/qt6ct
  mkdir -p "$qt6ct_config"
  cat >"$qt6ct_config/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
general="Sans Serif,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="Monospace,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
  start_screen 1366x768
  scale=1
  start_app QT_QPA_PLATFORMTHEME=qt6ct
  function_page
  shot function-throttle-curve-dark
  curve_editor curve-editor-dark
  list_with_comparison
  shot list-view-dark
  qt6ct_config=
}

scaled() {  # FACTOR
  start_screen 2732x1536
  scale=$1
  start_app QT_SCALE_FACTOR="$1"
  shot "model-scale$1"
  function_page
  shot "function-throttle-curve-scale$1"
  curve_editor "curve-editor-scale$1"
  list_with_comparison
  shot "list-view-scale$1"
}

# A library folder and a simulated transmitter whose slots 3 and 6 differ from it.
library() {
  local cli="$build/src/cli/trimwell-cli" names=(HELI1 SCOUT T-REX EDGE PUPPY CUB STIK GOBLN TWIST FUN)
  mkdir -p "$work/library" "$work/transmitter"
  for slot in $(seq 1 10); do
    local file
    file=$(printf '%s/slot%02d.bin' "$work/library" "$slot")
    "$cli" new "$([ $((slot % 3)) = 0 ] && echo aero || echo heli)" "$file" >/dev/null
    "$cli" set "$file" "Name=${names[$((slot - 1))]}" >/dev/null
    cp "$file" "$work/transmitter/"
  done
  "$cli" set "$work/transmitter/slot03.bin" "Trim Step Elevator=7" >/dev/null
  "$cli" set "$work/library/slot06.bin" "Name=CUB2" >/dev/null
  local port_file="$work/simulator.port"
  sleep infinity | "$build/src/txsim/trimwell-txsim" --dir "$work/transmitter" >"$port_file" 2>/dev/null &
  local simulator=$!
  for _ in $(seq 50); do [ -s "$port_file" ] && break; sleep 0.1; done
  start_screen 1366x768
  scale=1
  app_settings=$(printf '[Library]\nFolder=%s\n[Interface]\nPort=%s' "$work/library" "$(head -1 "$port_file")")
  start_app
  app_settings=
  click 170 138  # the model name, so the window has the keyboard
  xdotool key alt+f
  sleep 0.5
  xdotool key b
  local library_window=
  for _ in $(seq 50); do
    library_window=$(xdotool search --onlyvisible --name 'Transmitter library' 2>/dev/null | head -1) && break
    sleep 0.1
  done
  [ -n "$library_window" ] || { echo "screenshots: the library window did not open" >&2; exit 1; }
  xdotool mousemove 100 200 click 1
  xdotool key F5
  sleep 8
  import -window "$library_window" "$out/library-window.png"
  kill "$simulator" 2>/dev/null || true
}

case $mode in
  light) light ;;
  dark) dark ;;
  scale2) scaled 2 ;;
  scale1.5) scaled 1.5 ;;
  library) library ;;
  all) light; dark; scaled 2; scaled 1.5; library ;;
  *) echo "screenshots: unknown mode \"$mode\" (light, dark, scale2, scale1.5, library, all)" >&2; exit 2 ;;
esac
echo "screenshots: written to $out"
