#!/bin/sh
# SPDX-License-Identifier: MIT
# fuzz/run.sh [SECONDS]: builds the fuzz targets with clang, ASan and UBSan in build-fuzz and
# fuzzes each decoder for SECONDS (default 60), seeded with ../shared/testimages;
# FUZZ_TARGETS="webp tiff" picks some. The growing corpus stays in build-fuzz/corpus; crashes
# land in build-fuzz/crashes.
set -eu
seconds=${1:-60}
cd "$(dirname "$0")/.."
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILTORA_IMAGING_ONLY=ON \
    -DQUILTORA_FUZZ=ON -DQUILTORA_TESTS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags"
cmake --build build-fuzz -j 2 --target fuzz_bmp fuzz_jpeg fuzz_gif fuzz_png \
    fuzz_webp fuzz_tiff fuzz_heif fuzz_avif
mkdir -p build-fuzz/crashes
names=${FUZZ_TARGETS:-bmp jpeg gif png webp tiff heif avif}
for name in $names; do
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    seeds=../shared/testimages/$name
    [ -d "$seeds" ] && find "$seeds" -type f -exec cp -n {} "$corpus" \;
    extra=""
    [ -d tests/data/imaging ] && extra=tests/data/imaging
    # shellcheck disable=SC2086 # $extra is empty or one folder
    build-fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=512 \
        -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=1 "$corpus" $extra
done
