// SPDX-License-Identifier: MIT
#pragma once

// The window border width, in pixels, that the system adds around a window's sizing frame.
// The toolkit sizes client areas directly and the window manager draws the frame outside,
// so on X11 and Wayland this is 1: no allowance is needed.
int systemBorderWidth();
