#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs quiltora-merge, built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, over the shared test pictures: all valid pictures of each format merged into
# every output format both ways, every damaged picture alone, and writers whose set-up fails.
# A refusal (exit status 1) is fine; a sanitizer report or a crash fails the run.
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

valid=()
damaged=()
while IFS=$'\t' read -r path format expected _; do
    case "$format" in bmp | jpeg | gif | png) ;; *) continue ;; esac
    case "$expected" in
    valid) valid+=("$pictures/$path") ;;
    *) damaged+=("$pictures/$path") ;;
    esac
done < <(tail -n +2 "$pictures/MANIFEST.tsv")

for ext in png jpg bmp gif; do
    run -o "$work/all.$ext" "${valid[@]}"
    run --vertical --gap 3 -o "$work/all.$ext" "${valid[@]}"
done
for picture in "${damaged[@]}"; do
    run -o "$work/one.png" "$picture"
done
# Writers whose set-up fails, and a PNG past libpng's default side limit.
strip 65535 "$work/strip.bmp"
run -o "$work/wide.jpg" "$work/strip.bmp"
strip 1000001 "$work/long.bmp"
run -o "$work/long.png" "$work/long.bmp"
run -o "$work/long.gif" "$work/long.bmp"

echo "sanitize-merge: $runs runs over ${#valid[@]} valid and ${#damaged[@]} damaged pictures," \
    "$failures with findings"
[ "$failures" -eq 0 ]
