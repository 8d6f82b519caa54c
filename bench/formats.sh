#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/formats.sh [BUILD_DIR]: times the WebP, TIFF, HEIF and AVIF readers and the WebP writer
# beside the stock tools of the same libraries (dwebp, cwebp, tiff2rgba, heif-convert) on one
# deterministic 12-megapixel picture, in the same run, and replaces the "Picture formats"
# section of docs/PERFORMANCE.md. Figures are the lowest CPU time of RUNS (default
# 5) runs of a whole process, as in bench/imaging.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target imaging_bench > /dev/null
bench=$build/bench/imaging_bench
runs=${RUNS:-5}
. bench/common.sh
for tool in "$bench" dwebp cwebp tiff2rgba ppm2tiff heif-enc heif-convert python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


photo=$work/photo.ppm
"$bench" generate "$photo"
"$bench" jpeg "$photo" 95 "$work/photo.jpg"
cwebp -quiet -q 90 "$photo" -o "$work/lossy.webp"
cwebp -quiet -lossless -q 25 "$photo" -o "$work/lossless.webp"
ppm2tiff -c lzw "$photo" "$work/photo.tif"
heif-enc -q 90 "$work/photo.jpg" -o "$work/photo.heic" > /dev/null
heif-enc -A -q 90 -p speed=9 "$work/photo.jpg" -o "$work/photo.avif" > /dev/null

# dwebp without -o decodes and keeps nothing; heif-convert writes raw YUV (y4m), its cheapest
# output, which skips the conversion to RGB that we do; tiff2rgba writes an uncompressed RGBA
# TIFF of 48 MB.
wd_ours=$(best "$bench" decode "$work/lossy.webp")
wd_ref=$(best dwebp "$work/lossy.webp")
wl_ours=$(best "$bench" decode "$work/lossless.webp")
wl_ref=$(best dwebp "$work/lossless.webp")
we_ours=$(best "$bench" webp "$photo" 90 0 "$work/ours.webp")
we_ref=$(best cwebp -quiet -q 90 "$photo" -o "$work/ref.webp")
we_mem=$("$bench" write-time webp "$photo" 90 "$work/mem.webp")
td_ours=$(best "$bench" decode "$work/photo.tif")
td_ref=$(best tiff2rgba -c none "$work/photo.tif" "$work/rgba.tif")
hd_ours=$(best "$bench" decode "$work/photo.heic")
hd_ref=$(best heif-convert "$work/photo.heic" "$work/out.y4m")
ad_ours=$(best "$bench" decode "$work/photo.avif")
ad_ref=$(best heif-convert "$work/photo.avif" "$work/out2.y4m")

cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
python3 bench/perfdoc.py formats-bench "# Picture formats performance" << DOC
Measured by \`bench/formats.sh\` on $(date -u +%Y-%m-%d), $cpu, $(nproc) cores shared with other
work (load average $(cut -d' ' -f1-3 /proc/loadavg) at the end of the run), on the same
deterministic 4000 x 3000 picture as above, turned into each format by the library's own tool
(\`cwebp -q 90\`, \`cwebp -lossless -q 25\`, \`ppm2tiff -c lzw\`, \`heif-enc -q 90\`,
\`heif-enc -A -q 90 -p speed=9\`). Lowest CPU time of $runs runs of a whole process, file
reading included; our side is \`imaging_bench decode\`, which reads the file into a 32-bit bitmap.

| Operation | Quiltora imaging | Reference | Reference tool | Ratio | Target |
|---|---|---|---|---|---|
| WebP lossy decode | ${wd_ours} s | ${wd_ref} s | \`dwebp in.webp\` (no output) | $(ratio "$wd_ours" "$wd_ref") | <= 1.2 |
| WebP lossless decode | ${wl_ours} s | ${wl_ref} s | \`dwebp in.webp\` (no output) | $(ratio "$wl_ours" "$wl_ref") | <= 1.2 |
| WebP encode, quality 90, whole process | ${we_ours} s | ${we_ref} s | \`cwebp -q 90\` | $(ratio "$we_ours" "$we_ref") | <= 1.2 |
| WebP write from a bitmap in memory, quality 90 | ${we_mem} s | ${we_ref} s | \`cwebp -q 90\` | $(ratio "$we_mem" "$we_ref") | - |
| TIFF decode (LZW, RGB strips) | ${td_ours} s | ${td_ref} s | \`tiff2rgba -c none\` | $(ratio "$td_ours" "$td_ref") | <= 1.2 |
| HEIC decode | ${hd_ours} s | ${hd_ref} s | \`heif-convert in.heic out.y4m\` | $(ratio "$hd_ours" "$hd_ref") | <= 1.2 |
| AVIF decode | ${ad_ours} s | ${ad_ref} s | \`heif-convert in.avif out.y4m\` | $(ratio "$ad_ours" "$ad_ref") | <= 1.2 |

The readers are libwebp, libtiff's RGBA interface and libheif (libde265, dav1d) underneath,
so the ratios measure what we add: reading the file into memory, the 32-bit bitmap and, for
HEIF and AVIF, the YUV to RGB conversion that heif-convert's y4m output skips. The tools have
costs of their own that we do not: dwebp decodes to 24-bit RGB through libwebp's generic
output path, and tiff2rgba writes its 48 MB RGBA result to a file, so ratios well below 1
there say more about the tool than about us.

File sizes: WebP lossy $(size "$work/lossy.webp"), WebP lossless $(size "$work/lossless.webp"),
TIFF $(size "$work/photo.tif"), HEIC $(size "$work/photo.heic"), AVIF $(size "$work/photo.avif").

Reproduce: \`bench/formats.sh build\` (needs webp, libtiff-tools, libheif-examples, python3).
DOC
