#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what Quiltora needs to build, test and run, from Debian's packages.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config python3
    qt6-base-dev qt6-svg-dev qt6-multimedia-dev libgl-dev
    libjpeg62-turbo-dev libpng-dev libgif-dev zlib1g-dev
    libwebp-dev libtiff-dev libheif-dev libheif1 libde265-0 libaom3 libdav1d6 liblcms2-dev
    clang libclang-rt-14-dev
    fonts-liberation fonts-dejavu-core
    imagemagick xvfb xauth xdotool openbox libjpeg-turbo-progs
    webp libtiff-tools libheif-examples liblcms2-utils libgs-common
    librsvg2-bin help2man bash-completion desktop-file-utils appstream
    dpkg-dev file lintian devscripts diffoscope-minimal
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get -o DPkg::Lock::Timeout=300 update
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=300 install -y \
    --no-install-recommends "${missing[@]}"
