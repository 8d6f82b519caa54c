#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the resize tool, the calculator and the options dialog in English and Russian into
# docs/screenshots under a private X server with a window manager (Xvfb and openbox), so the
# windows carry real frames and titles.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
display=${SCREENSHOT_DISPLAY:-:62}
picture=$(realpath "${SCREENSHOT_PICTURE:-../shared/testimages/jpeg/cat.jpg}")

cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target quiltora_toolshots

source docs/screenshots/xsession.sh
start_x_session "$display" 1280x800

out=docs/screenshots
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tests/windows/quiltora_toolshots" "$out" "$picture"
ls -l "$out"/calculator-*.png "$out"/options-*.png "$out"/resize-*.png
