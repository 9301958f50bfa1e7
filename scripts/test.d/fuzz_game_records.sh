#!/usr/bin/env bash
# Builds the game's save-record fuzz target (clang and libFuzzer, scripts/fuzz_build.sh) and runs
# it briefly, seeded from the golden saves, the sample save and the kept crash streams.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/fuzz_build.sh
if ! command -v "$fuzz_cxx" >/dev/null; then
  echo "fuzz_game_records: $fuzz_cxx not found, skipped"
  exit 0
fi
fuzz_build game_records_fuzz

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
for save in tests/fixtures/saves/*.b64 tests/fixtures/nrbf/sample_save.b64 tests/fuzz/corpus/*.b64; do
  base64 -d "$save" > "$seeds/$(basename "$save" .b64).bin"
done

"$fuzz_out/game_records_fuzz" -runs="${FUZZ_RUNS:-100000}" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=131072 \
  -print_final_stats=1 "$seeds"
