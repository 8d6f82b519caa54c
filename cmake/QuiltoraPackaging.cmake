# SPDX-License-Identifier: MIT
# The Debian package, made by `cpack -G DEB` from what `cmake --install` installs
# (scripts/package.sh). The library dependencies are read off the programs by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "quiltora")
set(CPACK_PACKAGE_VENDOR "The Quiltora developers")
set(CPACK_PACKAGE_CONTACT "The Quiltora developers <hello@quiltora.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "join several pictures into one")
# Debian shows the description in 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quiltora scales every picture of a list, proportions kept, to one common
height and sets them side by side, or to one common width and stacks them,
with a gap of 0 to 255 pixels in a colour of your choice, and saves the
result as GIF, JPEG, BMP, PNG or WebP. A resize tool for single pictures and a
pixel and centimetre calculator come with it; every text is in English and
Russian.
.
The package also holds quiltora-merge, a command-line companion with the
same rules for scripts and batch work.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quiltora.example.org/")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's windowing plugins, and the
# captions' default font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# DejaVu has no Chinese, Japanese or Korean letters: captions in them come from the system's
# font fallback, which needs such a font.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
