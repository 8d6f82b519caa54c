#!/bin/sh
# SPDX-License-Identifier: MIT
# regress.sh FUZZER CORPUS [MORE...]: runs the fuzz target once on every file found.
# Exit 77 (ctest's skip) when the shared corpus folder is missing.
set -eu
fuzzer=$1
shift
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
if [ ! -d "$1" ]; then
    echo "skipped: seed corpus $1 not found"
    exit 77
fi
dirs=""
for d in "$@"; do
    [ -d "$d" ] && dirs="$dirs $d"
done
# Given files, not folders, libFuzzer runs each once and stops.
# shellcheck disable=SC2086 # the folder list is split on purpose
find $dirs -type f ! -name '*.md' ! -name '*.tsv' -print0 | xargs -0 "$fuzzer" -rss_limit_mb=2560 -malloc_limit_mb=512
