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
ls -l "$out"/*.png
