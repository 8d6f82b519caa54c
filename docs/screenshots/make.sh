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

source docs/screenshots/xsession.sh
start_x_session "$display" 1024x700

out=docs/screenshots
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/src/resources/quiltora_screenshots" "$out"
# Keep the pictures small: 256-colour palettes lose nothing visible on these windows.
if command -v pngquant >/dev/null; then
    pngquant --force --ext .png --skip-if-larger "$out"/*.png || true
elif command -v convert >/dev/null; then
    for f in "$out"/*.png; do convert "$f" -strip "PNG8:$f"; done
fi
ls -l "$out"/*.png
