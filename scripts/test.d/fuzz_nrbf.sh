#!/usr/bin/env bash
# Builds the record byte form fuzz target (clang and libFuzzer, scripts/fuzz_build.sh) and runs it
# briefly, seeded from the recorded .NET and Mono streams, the golden sample save and the streams
# kept in tests/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/fuzz_build.sh
if ! command -v "$fuzz_cxx" >/dev/null; then
  echo "fuzz_nrbf: $fuzz_cxx not found, skipped"
  exit 0
fi
fuzz_build nrbf_fuzz

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
i=0
for table in tests/fixtures/nrbf/dotnet-testdata.tsv tests/fixtures/nrbf/mono-generated.tsv; do
  tail -n +2 "$table" | cut -f4 | while read -r b64; do
    i=$((i + 1))
    printf '%s' "$b64" | base64 -d > "$seeds/$(basename "$table" .tsv)-$i.bin"
  done
done
base64 -d tests/fixtures/nrbf/sample_save.b64 > "$seeds/sample_save.bin"
# Streams that once crashed a reader.
for kept in tests/fuzz/corpus/*.b64; do
  base64 -d "$kept" > "$seeds/$(basename "$kept" .b64).bin"
done

"$fuzz_out/nrbf_fuzz" -runs="${FUZZ_RUNS:-200000}" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=16384 \
  -print_final_stats=1 "$seeds"
