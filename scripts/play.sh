#!/usr/bin/env bash
# Builds the Release configuration and starts the game; arguments pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh game
. scripts/jobs.sh
. scripts/compiler_cache.sh
# A Release compile takes up to ~1.7 GB.
jobs=$(jobs_for_memory 1700)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_TESTS=OFF -DVELOR_BENCH=OFF \
  "${compiler_cache[@]}" >/dev/null
cmake --build build/release -j "$jobs" --target velor
exec build/release/velor "$@"
