#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package quiltora_<version>_<arch>.deb and checks it with lintian. Debian's own compiler and linker flags (dpkg-buildflags) harden the
# programs; dpkg-shlibdeps computes the library dependencies. The package is reproducible:
# file times come from SOURCE_DATE_EPOCH, the time of the last commit unless set.
# Usage: scripts/package.sh [build folder [package folder]]
#        (defaults: build-package, and the top folder of the clone)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-package}")
out=$(realpath -m "${2:-.}")
scripts/deps.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake does not read CPPFLAGS, which carry _FORTIFY_SOURCE. The build folder's name must not
# reach the programs: it is mapped away like the source folder.
CFLAGS="$CPPFLAGS $CFLAGS -ffile-prefix-map=$build=."
CXXFLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$build=."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Given on the command line, not through the environment, which CMake reads only when a build
# folder is new: a folder left from an earlier run gets today's flags too.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILTORA_TESTS=OFF \
    "-DCMAKE_C_FLAGS=$CFLAGS" "-DCMAKE_CXX_FLAGS=$CXXFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" \
    "-DCMAKE_INSTALL_PREFIX=/usr" "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"
# cpack works in a folder of the build, so two builds at once do not meet.
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB -B "$build/cpack")
mkdir -p "$out"
rm -f "$out"/quiltora_*.deb
mv "$build"/cpack/quiltora_*.deb "$out/"
deb=$(ls "$out"/quiltora_*.deb)
dpkg-deb --field "$deb"
# Errors fail the script; what lintian still notes is explained in the README.
lintian --fail-on error --display-info "$deb"
echo "$deb"
