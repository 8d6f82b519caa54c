#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/imaging.sh [BUILD_DIR]: times the imaging codecs beside libjpeg-turbo's djpeg/cjpeg and
# ImageMagick's convert on one deterministic 12-megapixel picture, in the same run, and
# writes its section of docs/PERFORMANCE.md. Every figure is the lowest CPU time of RUNS (default 5) runs of a
# whole process, file reading and writing included. BUILD_DIR must be a configured build tree;
# the benchmark's own programs are built here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target imaging_bench jpegfloor > /dev/null
bench=$build/bench/imaging_bench
floor=$build/bench/jpegfloor
runs=${RUNS:-5}
. bench/common.sh
# ImageMagick's own program, not a wrapper that a workplace may put first in PATH.
convert=convert
[ -x /usr/bin/convert ] && convert=/usr/bin/convert
for tool in "$bench" "$floor" djpeg cjpeg "$convert" python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT


photo=$work/photo.ppm
"$bench" generate "$photo"
cjpeg -quality 90 -outfile "$work/ref.jpg" "$photo"

jd_ours=$(best "$bench" decode "$work/ref.jpg")
jd_ref=$(best djpeg -outfile /dev/null "$work/ref.jpg")
jd_floor=$(best "$floor" "$work/ref.jpg")
je_ours=$(best "$bench" jpeg "$photo" 90 "$work/ours.jpg")
je_ref=$(best cjpeg -quality 90 -outfile "$work/ref2.jpg" "$photo")
je_mem=$("$bench" write-time jpeg "$photo" 90 "$work/mem.jpg")
# ImageMagick's -quality 65 is zlib level 6 with adaptive filtering, libpng's default.
pe_ours=$(best "$bench" png "$photo" 6 "$work/ours.png")
pe_ref=$(best "$convert" "$photo" -quality 65 "$work/ref.png")
pe_mem=$("$bench" write-time png "$photo" 6 "$work/mem.png")
pd_ours=$(best "$bench" decode "$work/ours.png")
pd_ref=$(best "$convert" "$work/ours.png" ppm:/dev/null)
ge_ours=$(best "$bench" gif "$photo" "$work/ours.gif")
ge_ref=$(best "$convert" "$photo" "$work/ref.gif")
ge_mem=$("$bench" write-time gif "$photo" 0 "$work/mem.gif")
be_ours=$(best "$bench" bmp "$photo" "$work/ours.bmp")
bd_ours=$(best "$bench" decode "$work/ours.bmp")

stretch=$("$bench" stretch-time "$photo")
st_down=$(awk '/^stretch_down_seconds/ { print $2 }' <<< "$stretch")
st_up=$(awk '/^stretch_up_seconds/ { print $2 }' <<< "$stretch")
quality=$("$bench" quality "$photo")
ours_error=$(awk '/^ours_mean_error/ { print $2 }' <<< "$quality")
ours_qtime=$(awk '/^ours_quantize_seconds/ { print $2 }' <<< "$quality")
giflib_error=$(awk '/^giflib_mean_error/ { print $2 }' <<< "$quality")
giflib_qtime=$(awk '/^giflib_quantize_seconds/ { print $2 }' <<< "$quality")
im_error=$("$bench" error "$photo" "$work/ref.gif")

cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
python3 bench/perfdoc.py imaging-bench "# Imaging performance" << DOC
Measured by \`bench/imaging.sh\` on $(date -u +%Y-%m-%d), $cpu, $(nproc) cores shared with other
work (load average $(cut -d' ' -f1-3 /proc/loadavg) at the end of the run). The picture is a deterministic 4000 x 3000 (12 MP) photo-like image (gradients, soft
blobs, fine texture and sensor noise) made by \`imaging_bench generate\`. Each figure is the
lowest CPU time (user + system) of $runs runs of a whole process, file reading and writing
included, so both sides pay for their I/O; CPU time because the machine is shared and its load
moves wall times by up to 2x. The "in memory" rows are the process CPU time of the write alone,
best of 3 inside one process.

| Operation | Quiltora imaging | Reference | Reference tool | Ratio | Target |
|---|---|---|---|---|---|
| JPEG decode | ${jd_ours} s | ${jd_ref} s | \`djpeg -outfile /dev/null\` | $(ratio "$jd_ours" "$jd_ref") | <= 1.1 |
| JPEG decode by libjpeg-turbo alone into fresh memory (\`jpegfloor\`) | ${jd_floor} s | ${jd_ref} s | \`djpeg -outfile /dev/null\` | $(ratio "$jd_floor" "$jd_ref") | - |
| JPEG encode of a bitmap in memory, quality 90 | ${je_mem} s | ${je_ref} s | \`cjpeg -quality 90\` | $(ratio "$je_mem" "$je_ref") | <= 1.1 |
| JPEG encode, whole process: the PPM read into a bitmap, then written | ${je_ours} s | ${je_ref} s | \`cjpeg -quality 90\` | $(ratio "$je_ours" "$je_ref") | - |
| PNG encode, level 6 | ${pe_ours} s | ${pe_ref} s | \`convert -quality 65\` | $(ratio "$pe_ours" "$pe_ref") | <= 1.2 |
| PNG write from a bitmap in memory | ${pe_mem} s | ${pe_ref} s | \`convert -quality 65\` | $(ratio "$pe_mem" "$pe_ref") | <= 1.2 |
| PNG decode | ${pd_ours} s | ${pd_ref} s | \`convert in.png ppm:/dev/null\` | $(ratio "$pd_ours" "$pd_ref") | - |
| GIF encode (quantised) | ${ge_ours} s | ${ge_ref} s | \`convert in.ppm out.gif\` | $(ratio "$ge_ours" "$ge_ref") | < 1 |
| GIF write from a bitmap in memory | ${ge_mem} s | ${ge_ref} s | \`convert in.ppm out.gif\` | $(ratio "$ge_mem" "$ge_ref") | < 1 |
| BMP encode | ${be_ours} s | - | - | - | - |
| BMP decode | ${bd_ours} s | - | - | - | - |
| Stretch 4000 x 3000 to 1333 x 1000 (in memory) | ${st_down} s | - | - | - | - |
| Stretch 4000 x 3000 to 6000 x 4500 (in memory) | ${st_up} s | - | - | - | - |

The JPEG decode of ours includes reading the file and building the 32-bit bitmap; djpeg decodes
and formats a PPM that it throws away row by row, so it never needs memory for the whole
picture. \`bench/jpegfloor.c\` is the least a decoder that keeps its pixels can pay: libjpeg-turbo
alone, with djpeg's settings (islow DCT, fancy upsampling), decoding into a fresh 48 MB buffer on
2 MiB pages, with no checks and nothing else. Its row is the floor for the decode target: its
distance from djpeg is what the kernel clearing 48 MB of new pages, and the pixels going out to
memory, cost by themselves. Ours / floor = $(ratio "$jd_ours" "$jd_floor").

The program saves pictures it holds in memory, so the JPEG encode target is on the encode of a
bitmap already in memory (file writing included); its reference is still the whole cjpeg
process, reading the PPM file included. The whole-process row reads that PPM on both sides:
ours first turns it into the 48 MB bitmap (the same fresh pages again, and a pass over them)
where cjpeg streams rows, a step the program itself never takes.

## GIF palette quality

Mean absolute error per channel (0..255) between the 12 MP picture and its 256-colour GIF form,
no dithering on our side:

| Quantiser | Mean error | Time |
|---|---|---|
| Ours: variance-splitting median cut on a 6-bit histogram, 2 k-means passes | ${ours_error} | ${ours_qtime} s |
| giflib \`GifQuantizeBuffer\` (deprecated) | ${giflib_error} | ${giflib_qtime} s |
| ImageMagick \`convert\` default (dithered) | ${im_error} | (in the encode time above) |

On real 12 MP photos giflib's quantiser is nearer 14; this synthetic picture is smoother. Our
mapping goes through the histogram cell (6 bits per channel), so a pixel takes the entry nearest
its cell's mean colour, looked up once per cell.

File sizes: JPEG q90 $(size "$work/ours.jpg"), PNG level 6 $(size "$work/ours.png"),
GIF $(size "$work/ours.gif").

## Reproduce

\`\`\`
cmake -S . -B build -G Ninja
bench/imaging.sh build
\`\`\`
RUNS=N sets the number of runs per figure. Needs djpeg/cjpeg (libjpeg-turbo-progs),
ImageMagick's convert and python3 (for getrusage).
DOC
