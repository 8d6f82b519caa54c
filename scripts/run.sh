#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the dependencies, builds Quiltora and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILTORA_TESTS=OFF
cmake --build build --target quiltora
exec build/quiltora
