# SPDX-License-Identifier: MIT
# Sourced by the screenshot scripts: start_x_session DISPLAY SIZE starts a private X server
# (Xvfb) with a window manager (openbox), so windows carry real frames and titles, and stops
# both when the script ends.
start_x_session() {
    Xvfb "$1" -screen 0 "$2"x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    sleep 1
    DISPLAY=$1 openbox >/dev/null 2>&1 &
    wm=$!
    trap 'kill "$wm" "$xvfb" 2>/dev/null || true' EXIT
    sleep 1
}
