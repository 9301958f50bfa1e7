#!/usr/bin/env bash
# Builds the simulated players' file fuzz target (clang and libFuzzer, scripts/fuzz_build.sh) and
# runs it briefly, seeded from the players' files of the fixtures and the kept crash texts.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/fuzz_build.sh
if ! command -v "$fuzz_cxx" >/dev/null; then
  echo "fuzz_player_files: $fuzz_cxx not found, skipped"
  exit 0
fi
fuzz_build player_files_fuzz

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
# The file text as the game writes it: Base64 of a record, one line.
for file in tests/fixtures/ai_players/data/ai_user*.tavudata tests/fuzz/corpus/player_files/*.txt; do
  [ -e "$file" ] || continue
  cp "$file" "$seeds/$(basename "$file")"
done

"$fuzz_out/player_files_fuzz" -runs="${FUZZ_RUNS:-100000}" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=131072 \
  -print_final_stats=1 "$seeds"
