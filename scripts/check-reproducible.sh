#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package twice, each time in a new build folder of its own, and fails
# unless both packages have the same bytes. Both builds take SOURCE_DATE_EPOCH from the last
# commit; the compiler cache is off, so each build really compiles. diffoscope, when present,
# shows where two packages differ.
# Usage: scripts/check-reproducible.sh   (leaves the packages in build-reproducible/)
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1

out=build-reproducible
rm -rf "$out"
mkdir -p "$out"
for run in first second; do
    rm -rf "build-package-$run"
    scripts/package.sh "build-package-$run" "$out/$run"
    rm -rf "build-package-$run"
done

first=$(ls "$out"/first/quiltora_*.deb)
second=$(ls "$out"/second/quiltora_*.deb)
sha256sum "$first" "$second"
if cmp "$first" "$second"; then
    echo "reproducible: both builds gave the same package"
    exit 0
fi
if command -v diffoscope >/dev/null; then
    diffoscope --text "$out/diffoscope.txt" "$first" "$second" || true
    echo "differences: $out/diffoscope.txt" >&2
fi
exit 1
