#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/colour.sh [BUILD_DIR [BASELINE_BUILD_DIR]]: what colour management costs.
#  - a loader: one deterministic 12-megapixel JPEG, untagged and tagged Adobe RGB, decoded
#    plain and colour-managed (profile read, pixels converted to sRGB);
#  - quiltora-merge: nine 1680 x 1050 JPEGs side by side at quality 100, eight of them the
#    shared ProPhoto RGB test picture beside one untagged copy, colour managed (the default)
#    against --no-colour-management.
# Ratios are against the plain run of the same binary in the same run. With a baseline build
# (say of the commit before) its figures follow, measured in the same run. Figures are the
# lowest CPU time of RUNS (default 5) whole processes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
baseline=${2:-}
runs=${RUNS:-5}
. bench/common.sh
profile=/usr/share/color/icc/compatibleWithAdobeRGB1998.icc # icc-profiles-free
[ -r "$profile" ] || { echo "missing: $profile (icc-profiles-free)" >&2; exit 1; }
prophoto=${TESTIMAGES:-../shared/testimages}/jpeg/icc-test_icc_prophoto.jpg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

builds=("$build")
[ -n "$baseline" ] && builds+=("$baseline")
for b in "${builds[@]}"; do
    cmake --build "$b" --target imaging_bench quiltora-merge > /dev/null
done

bench=$build/bench/imaging_bench
"$bench" generate "$work/photo.ppm"
"$bench" jpeg "$work/photo.ppm" 90 "$work/plain.jpg"
"$bench" jpeg-tagged "$work/photo.ppm" 90 "$profile" "$work/tagged.jpg"
if [ -r "$prophoto" ]; then
    for i in 1 2 3 4 5 6 7 8; do cp "$prophoto" "$work/p$i.jpg"; done
    "$build/quiltora-merge" --no-colour-management --quality 95 -o "$work/untagged.jpg" \
        "$prophoto"
fi

for b in "${builds[@]}"; do
    echo "== $b"
    bench=$b/bench/imaging_bench
    plain=$(best "$bench" decode "$work/plain.jpg")
    plain_managed=$(best "$bench" decode-managed "$work/plain.jpg")
    tagged=$(best "$bench" decode "$work/tagged.jpg")
    tagged_managed=$(best "$bench" decode-managed "$work/tagged.jpg")
    echo "untagged: decode $plain s, colour-managed $plain_managed s, ratio $(ratio "$plain_managed" "$plain")"
    echo "Adobe RGB: decode $tagged s, colour-managed $tagged_managed s, ratio $(ratio "$tagged_managed" "$tagged")"
    if [ ! -r "$prophoto" ]; then
        echo "merge: skipped, $prophoto is missing"
        continue
    fi
    inputs=("$work"/p{1..8}.jpg "$work/untagged.jpg")
    off=$(best "$b/quiltora-merge" --no-colour-management --quality 100 -o "$work/out.jpg" "${inputs[@]}")
    on=$(best "$b/quiltora-merge" --quality 100 -o "$work/out.jpg" "${inputs[@]}")
    echo "merge, eight ProPhoto RGB: off $off s, on $on s, ratio $(ratio "$on" "$off")"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
