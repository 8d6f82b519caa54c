# SPDX-License-Identifier: MIT
# What the desktop knows the program by. The id is the reverse of the home page's domain
# (quiltora.example.org) plus the program's name; the desktop entry, the AppStream data, the
# icons and the running program all use it, so a menu entry, a window and a software centre
# page are recognised as one application.
set(QUILTORA_APP_ID "org.example.quiltora.Quiltora")

# Icon sizes of the hicolor theme drawn from the program's emblem, besides the scalable one.
set(QUILTORA_ICON_SIZES 16 22 24 32 48 64 128 256)

# Where the repository's screenshots are published for software centres.
set(QUILTORA_SCREENSHOT_URL "https://quiltora.example.org/docs/screenshots"
    CACHE STRING "Web folder holding docs/screenshots, for the AppStream data")
