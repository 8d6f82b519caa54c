#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package quiltora_<version>_<arch>.deb in the top folder of the clone and
# checks it with lintian. Debian's own compiler and linker flags (dpkg-buildflags) harden the
# programs; dpkg-shlibdeps computes the library dependencies. The package is reproducible:
# file times come from SOURCE_DATE_EPOCH, the time of the last commit unless set.
# Usage: scripts/package.sh [build folder]   (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
scripts/deps.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake does not read CPPFLAGS, which carry _FORTIFY_SOURCE. The build folder's name must not
# reach the programs: it is mapped away like the source folder.
CFLAGS="$CPPFLAGS $CFLAGS -ffile-prefix-map=$PWD/$build=."
CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$PWD/$build=."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILTORA_TESTS=OFF \
    "-DCMAKE_INSTALL_PREFIX=/usr" "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"
rm -f quiltora_*.deb
top=$PWD
(cd "$build" && cpack -G DEB -B "$top")
# cpack leaves its working folder beside the package.
rm -rf "$top/_CPack_Packages"

deb=$(ls quiltora_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
# Errors fail the script; the warnings left are listed in the README.
lintian --fail-on error --display-info "$deb"
echo "$deb"
