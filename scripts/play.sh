#!/usr/bin/env bash
# Builds the Release configuration and starts the game; arguments pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target velor
exec build/release/velor "$@"
