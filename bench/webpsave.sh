#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/webpsave.sh [BUILD_DIR]: times the WebP writer against libwebp's defaults (method 4,
# one thread: what the writer used before) on a deterministic picture the size of a wide
# merged sheet, in the same process, and writes its section of docs/PERFORMANCE.md.
# RUNS (default 3) writes of each, taken in turns; WIDTH and HEIGHT set the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target imaging_bench > /dev/null
bench=$build/bench/imaging_bench
runs=${RUNS:-3}
width=${WIDTH:-12063}
height=${HEIGHT:-4500}
. bench/common.sh
for tool in "$bench" python3; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

photo=$work/sheet.ppm
"$bench" generate "$photo" "$width" "$height"
out=$("$bench" webp-speed "$photo" 90 "$runs" "$work/old.webp" "$work/new.webp")
field() { awk -v k="$1" '$1 == k { print $2 }' <<< "$out"; }
old_wall=$(field old_wall)
old_cpu=$(field old_cpu)
new_wall=$(field new_wall)
new_cpu=$(field new_cpu)
old_size=$(field old_size)
new_size=$(field new_size)
old_error=$("$bench" error "$photo" "$work/old.webp")
new_error=$("$bench" error "$photo" "$work/new.webp")

cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
python3 bench/perfdoc.py webp-save "# WebP saving" << DOC
Measured by \`bench/webpsave.sh\` on $(date -u +%Y-%m-%d), $cpu, $(nproc) cores shared with other
work (load average $(cut -d' ' -f1-3 /proc/loadavg) at the end of the run). The picture is a
deterministic ${width} x ${height} photo-like sheet (\`imaging_bench generate\`), written at
quality 90 (the program's default) from a bitmap in memory, file writing included. The
reference is the writer's former setting, libwebp's defaults (method 4, one thread), run in
the same process in turns with ours; each figure is the best of $runs writes.

| Setting | Wall time | CPU time | File size | Mean error (0..255) |
|---|---|---|---|---|
| Before: method 4, one thread | ${old_wall} s | ${old_cpu} s | $(size "$work/old.webp") | ${old_error} |
| Now: method 2, two threads (\`encodeWebp\`) | ${new_wall} s | ${new_cpu} s | $(size "$work/new.webp") | ${new_error} |
| Ratio now / before | $(ratio "$new_wall" "$old_wall") | $(ratio "$new_cpu" "$old_cpu") | $(ratio "$new_size" "$old_size") | $(ratio "$new_error" "$old_error") |

Target: at most 0.5 of the time, for a file within 5 % of the size. The second thread only
shows in the wall time on an idle machine; the CPU time is what method 2 saves by itself.
Both front ends save WebP through the same parameters (\`webpOptionsOf\`), so their files are
identical.

Reproduce: \`bench/webpsave.sh build\` (RUNS, WIDTH and HEIGHT may be set).
DOC
