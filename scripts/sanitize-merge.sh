#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs quiltora-merge, built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, over the shared test pictures of every format it reads (BMP, JPEG, GIF, PNG,
# WebP, TIFF, HEIF, AVIF): all valid pictures merged both ways, two of each format through
# every layout option and every output format, every damaged picture alone and among valid
# ones, and writers whose set-up fails. A refusal (exit status 1) is fine; a sanitizer report
# or a crash fails the run. It prints its number of runs and its time: about 350 runs, 15 s
# of CPU time in an optimised build without sanitizers.
# Usage: scripts/sanitize-merge.sh path/to/quiltora-merge [pictures folder]
set -euo pipefail
merge=$1
pictures=${2:-"$(dirname "$0")/../../shared/testimages"}
if [ ! -f "$pictures/MANIFEST.tsv" ]; then
    echo "sanitize-merge: no shared test pictures at $pictures; skipped"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failures=0
runs=0

run() {
    runs=$((runs + 1))
    local status=0
    "$merge" "$@" 2>"$work/err" || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
        echo "sanitize-merge: exit status $status from quiltora-merge $*"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

# A 24-bit BMP of width x 1 black pixels.
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
strip() {
    local width=$1 row=$(((${1} * 3 + 3) / 4 * 4))
    {
        printf 'BM'; le32 $((54 + row)); le32 0; le32 54; le32 40; le32 "$width"; le32 1
        printf '\x01\x00\x18\x00'; le32 0; le32 "$row"; le32 2835; le32 2835; le32 0; le32 0
        head -c "$row" /dev/zero
    } >"$2"
}

started=$SECONDS
valid=()
damaged=()
# The first two valid pictures of each format, for the layout runs.
declare -A taken
sample=()
while IFS=$'\t' read -r path format expected _; do
    case "$format" in bmp | jpeg | gif | png | webp | tiff | heif | avif) ;; *) continue ;; esac
    case "$expected" in
    valid)
        valid+=("$pictures/$path")
        if [ "${taken[$format]:-0}" -lt 2 ]; then
            sample+=("$pictures/$path")
            taken[$format]=$((${taken[$format]:-0} + 1))
        fi
        ;;
    *) damaged+=("$pictures/$path") ;;
    esac
done < <(tail -n +2 "$pictures/MANIFEST.tsv")

# Every valid picture once through each streaming writer both ways, and through two of
# those that hold the whole picture (a horizontal WebP this wide is refused as too large).
for ext in png jpg; do
    run -o "$work/all.$ext" "${valid[@]}"
    run --vertical --gap 3 -o "$work/all.$ext" "${valid[@]}"
done
run -o "$work/all.webp" "${valid[@]}"
run --vertical --gap 3 -o "$work/all.gif" "${valid[@]}"
# Every layout option, alone and together, each way, through the streaming writers (PNG,
# JPEG) and those that hold the whole picture (BMP, GIF, WebP).
layouts=(
    "--per-line 3"
    "--per-line 3 --align center --gap 2 --color #102030"
    "--per-line 5 --align end --margin 7"
    "--no-scale"
    "--no-scale --align center --margin 4 --gap 5"
    "--no-scale --per-line 4 --align end"
    "--smooth"
    "--smooth --size 37 --per-line 2 --align center"
    "--smooth --no-scale --margin 1"
    "--size 1"
    "--size 300 --margin 255 --gap 255"
    "--per-line 99"
    "--stitch"
    "--stitch --per-line 3 --frame 2 --gap 4 --smooth"
)
outputs=(png jpg bmp gif webp)
i=0
for layout in "${layouts[@]}"; do
    for direction in --horizontal --vertical; do
        ext=${outputs[$((i % ${#outputs[@]}))]}
        i=$((i + 1))
        # shellcheck disable=SC2086 # each layout is a list of options
        run $direction $layout -o "$work/layout.$ext" "${sample[@]}"
    done
done
run --quality 0 -o "$work/q.jpg" "${sample[@]}"
run --level 0 --per-line 2 -o "$work/l.png" "${sample[@]}"
run --level 9 --vertical -o "$work/l.png" "${sample[@]}"
run --quality 1 -o "$work/q.webp" "${sample[@]}"
run --lossless --quality 0 --per-line 3 -o "$work/l.webp" "${sample[@]}"
run --lossless --quality 100 --no-scale --size 40 -o "$work/l.webp" "${sample[@]}"
for picture in "${damaged[@]}"; do
    run -o "$work/one.png" "$picture"
done
# A damaged picture after valid ones, in rows.
for picture in "${damaged[@]}"; do
    run --per-line 2 --no-scale -o "$work/mixed.jpg" "${sample[0]}" "${sample[1]}" "$picture"
done
# Stitching reads whole every picture beside one of its size: each valid picture beside
# itself (a duplicate must be joined whole), and a damaged one after two valid ones.
for picture in "${valid[@]}"; do
    run --stitch --vertical -o "$work/stitch.png" "$picture" "$picture"
done
for picture in "${damaged[@]}"; do
    run --stitch -o "$work/stitch.jpg" "${sample[0]}" "${sample[0]}" "$picture" "$picture"
done
# Writers whose set-up fails, and a PNG past libpng's default side limit.
strip 65535 "$work/strip.bmp"
run -o "$work/wide.jpg" "$work/strip.bmp"
strip 1000001 "$work/long.bmp"
run -o "$work/long.png" "$work/long.bmp"
run -o "$work/long.gif" "$work/long.bmp"

echo "sanitize-merge: $runs runs over ${#valid[@]} valid and ${#damaged[@]} damaged pictures" \
    "of 8 formats in $((SECONDS - started)) s, $failures with findings"
[ "$failures" -eq 0 ]
