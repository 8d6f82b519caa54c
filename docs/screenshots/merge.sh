#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the screenshots of one merge under Xvfb with a window manager: five pictures opened
# through the real dialog, one moved and one deleted, the Properties window, the viewer before
# and after Resize, the save dialog with the format parameters beside it, the question on
# closing with an unsaved list, and the main window in Russian.
# Usage: docs/screenshots/merge.sh [build folder]   (needs ../shared/testimages beside the clone)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=docs/screenshots
shared=$(cd ../shared/testimages && pwd)
display=:${QUILTORA_DISPLAY:-97}
source docs/screenshots/xsession.sh
start_x_session "$display" 1280x800
app=
home=$(mktemp -d)
trap 'kill $app $wm $xvfb 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=$display XDG_CONFIG_HOME=$home/config
cp "$build/quiltora" "$home/quiltora"   # a private settings file beside the copy
"$home/quiltora" >/dev/null 2>&1 &
app=$!
sleep 2
# The screen is cut down to the windows on it (the root stays black), never reduced in colour:
# the pictures in them are photos.
shot() {
    sleep "${2:-1}"
    import -window root "$home/shot.png"
    convert "$home/shot.png" -bordercolor black -border 1 -trim +repage -strip "$out/$1.png"
}
open_files() {
    xdotool key ctrl+o; sleep 1
    xdotool type --delay 2 "$1/"; xdotool key Return; sleep 0.5
    xdotool type --delay 2 "$2"
}

open_files "$shared/jpeg" '"cat.jpg" "harvesters.jpeg" "3.jpg"'
shot open-dialog 0.5
xdotool key Return; sleep 2
open_files "$shared/png" '"hibiscus.regular.png"'; xdotool key Return; sleep 1
open_files "$shared/bmp" '"Core_4_Bit.bmp"'; xdotool key Return; sleep 1
# The list has the focus: the fifth row is selected. Move it up once, then delete the second.
xdotool key ctrl+Up; sleep 0.3
xdotool key Home Down; sleep 0.3
xdotool key ctrl+Delete
shot main-window 1
# The Properties window of the selected picture: its title keeps the word and shortens the name.
xdotool key alt+Return
shot properties 1.5
xdotool key Escape; sleep 0.5

xdotool key ctrl+g
shot viewer 2.5
xdotool key ctrl+r; sleep 1
xdotool type --delay 20 '150'; xdotool key Return space
shot viewer-resized 2
xdotool key ctrl+s; sleep 1.5
shot save-dialog 0.5
xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5
# Closing with an unsaved list asks first.
xdotool key alt+F4
shot close-warning 1.5
xdotool key Escape; sleep 0.5
kill $app; wait $app 2>/dev/null || true

# Once more in Russian: the language comes from the settings file beside the program.
printf '[Parameters]\nLanguage=1\nMessage=0\n' > "$home/quiltora.ini"
"$home/quiltora" >/dev/null 2>&1 &
app=$!
sleep 2
open_files "$shared/jpeg" '"cat.jpg" "harvesters.jpeg" "3.jpg"'; xdotool key Return
shot main-window-ru 2
echo "screenshots in $out"
