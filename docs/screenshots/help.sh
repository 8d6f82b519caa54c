#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the About, description and keyboard shortcuts windows in English and Russian into
# docs/screenshots under a private X server with a window manager (Xvfb and openbox), so the
# windows carry real frames and titles.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
display=${SCREENSHOT_DISPLAY:-:61}

cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target quiltora_helpshots

source docs/screenshots/xsession.sh
start_x_session "$display" 1280x800

out=docs/screenshots
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/dialogs/quiltora_helpshots" "$out"
ls -l "$out"/about-*.png "$out"/description-*.png "$out"/keys-*.png
