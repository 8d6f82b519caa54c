#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/colour.sh [BUILD_DIR]: what colour management costs a loader. Decodes one
# deterministic 12-megapixel JPEG untagged and tagged Adobe RGB, plain and colour-managed
# (profile read, pixels converted to sRGB with lcms2), and prints the ratios beside the plain
# decode of the same run. Figures are the lowest CPU time of RUNS (default 5) whole processes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target imaging_bench > /dev/null
bench=$build/bench/imaging_bench
runs=${RUNS:-5}
. bench/common.sh
profile=/usr/share/color/icc/compatibleWithAdobeRGB1998.icc # icc-profiles-free
[ -r "$profile" ] || { echo "missing: $profile (icc-profiles-free)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" generate "$work/photo.ppm"
"$bench" jpeg "$work/photo.ppm" 90 "$work/plain.jpg"
"$bench" jpeg-tagged "$work/photo.ppm" 90 "$profile" "$work/tagged.jpg"

plain=$(best "$bench" decode "$work/plain.jpg")
plain_managed=$(best "$bench" decode-managed "$work/plain.jpg")
tagged=$(best "$bench" decode "$work/tagged.jpg")
tagged_managed=$(best "$bench" decode-managed "$work/tagged.jpg")
echo "untagged: decode $plain s, colour-managed $plain_managed s, ratio $(ratio "$plain_managed" "$plain")"
echo "Adobe RGB: decode $tagged s, colour-managed $tagged_managed s, ratio $(ratio "$tagged_managed" "$tagged")"
