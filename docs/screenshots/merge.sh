#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the screenshots of one merge under Xvfb: the main window with three pictures, the
# viewer, and the save dialog with the format parameters beside it.
# Usage: docs/screenshots/merge.sh [build folder]   (needs ../shared/testimages beside the clone)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=docs/screenshots
pictures=$(cd ../shared/testimages/jpeg && pwd)
display=:${QUILTORA_DISPLAY:-97}
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
app= wm=
home=$(mktemp -d)
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$home"' EXIT
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$home/config
# A window manager draws the frames and titles.
openbox >/dev/null 2>&1 &
wm=$!
cp "$build/quiltora" "$home/quiltora"   # a private settings file beside the copy
"$home/quiltora" >/dev/null 2>&1 &
app=$!
sleep 2
shot() { sleep "${2:-1}"; import -window root "$out/$1.png"; }

xdotool key ctrl+o; sleep 1
xdotool type --delay 2 "$pictures/"; xdotool key Return; sleep 0.5
xdotool type --delay 2 '"cat.jpg" "harvesters.jpeg" "3.jpg"'
shot open-dialog 0.5
xdotool key Return
shot main-window 2
xdotool key ctrl+g
shot viewer 2.5
xdotool key ctrl+s
shot save-dialog 1.5
xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5
echo "screenshots in $out"
