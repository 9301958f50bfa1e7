#!/usr/bin/env bash
# Builds the game's save-record fuzz target (the whole game library with clang and libFuzzer) and
# runs it briefly, seeded from the golden saves, the sample save and the kept crash streams.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/jobs.sh

CXX=${FUZZ_CXX:-clang++-14}
if ! command -v "$CXX" >/dev/null; then
  echo "fuzz_game_records: $CXX not found, skipped"
  exit 0
fi

out=build/fuzz-game
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g1" -DVELOR_SANITIZE=OFF -DVELOR_FUZZ=ON -DVELOR_TESTS=OFF -DVELOR_BENCH=OFF \
  "${launcher[@]}" >/dev/null
# An instrumented compile with clang takes up to ~1.5 GB.
cmake --build "$out" --target game_records_fuzz -j "${FUZZ_JOBS:-$(jobs_for_memory 1500)}"

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
for save in tests/fixtures/saves/*.b64 tests/fixtures/nrbf/sample_save.b64 tests/fuzz/corpus/*.b64; do
  base64 -d "$save" > "$seeds/$(basename "$save" .b64).bin"
done

"$out/game_records_fuzz" -runs="${FUZZ_RUNS:-100000}" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=131072 \
  -print_final_stats=1 "$seeds"
