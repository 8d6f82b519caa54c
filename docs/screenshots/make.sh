#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the pictures of the common dialogs into docs/screenshots under a private X server
# with a window manager (Xvfb and openbox), so the windows carry real frames.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
display=${SCREENSHOT_DISPLAY:-:57}

cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target quiltora_screenshots

Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" "$xvfb" 2>/dev/null || true' EXIT
sleep 1

out=docs/screenshots
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/src/resources/quiltora_screenshots" "$out"
# Keep the pictures small: 256-colour palettes lose nothing visible on these windows.
if command -v pngquant >/dev/null; then
    pngquant --force --ext .png --skip-if-larger "$out"/*.png || true
elif command -v convert >/dev/null; then
    for f in "$out"/*.png; do convert "$f" -strip "PNG8:$f"; done
fi
ls -l "$out"/*.png
