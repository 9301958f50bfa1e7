#!/usr/bin/env bash
# The record codec against Mono's BinaryFormatter on the full account golden and on the large
# account (tests/support/large_account.h, written by save_mirror large), in one run: Mono's
# Deserialize/Serialize through the generated C# mirrors (tests/peers/binaryformatter), then
# velor_bench's stream decode and encode, then the ratios (Mono mean / our median). On the large
# account ours includes Base64 both ways and alternates between two streams; its "tables dropped"
# decode reads with nothing kept from any earlier stream (bench/save_bench.cpp). The late-game
# account (tests/support/late_game_account.h, made by velor_bench in a kept folder) goes through
# Mono and back and must come out byte-identical; its ratios are stream to stream both ways.
#   bench/compare_binaryformatter.sh [BUILD_DIR] [ROUNDS]     (BUILD_DIR with -DVELOR_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-30}
for tool in mono mcs; do command -v "$tool" >/dev/null || { echo "compare: $tool missing (apt-get install mono-runtime mono-mcs)" >&2; exit 2; }; done
cmake --build "$build" --target save_mirror velor_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/save_mirror" mirrors "$work/Mirrors.cs"
mcs -nologo -optimize+ -out:"$work/GameRecords.exe" tests/peers/binaryformatter/Peer.cs "$work/Mirrors.cs"
base64 -d tests/fixtures/saves/full_account.b64 > "$work/full.bin"
"$build/save_mirror" large "$work/large.bin"
VELOR_LATE_GAME_FOLDER="$work/late" "$build/velor_bench" --benchmark_filter='BM_InventorySort' >/dev/null 2>&1
base64 -d "$work/late/data/data.tavudata" > "$work/late.bin"
mono "$work/GameRecords.exe" roundtrip "$work/late.bin" "$work/late.mono.bin"
if cmp -s "$work/late.bin" "$work/late.mono.bin"; then
  echo "late-game account through Mono: byte-identical ($(stat -c %s "$work/late.bin") bytes)"
else
  echo "late-game account through Mono differs: $(cmp "$work/late.bin" "$work/late.mono.bin" 2>&1 | head -1)" >&2
  exit 1
fi

mono "$work/GameRecords.exe" time "$work/full.bin" "$rounds" | tee "$work/mono.txt"
mono "$work/GameRecords.exe" time "$work/large.bin" "$rounds" | tee "$work/mono-large.txt"
mono "$work/GameRecords.exe" time "$work/late.bin" "$rounds" | tee "$work/mono-late.txt"
"$build/velor_bench" --benchmark_filter='(Decode|Encode)Stream/(full|large|large_cold|late)$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | tee "$work/ours.csv" | grep median

ms() { awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$work/ours.csv"; }  # real_time, in ms
ratios() {  # label, Mono's output, our decode, our encode
    local monoRead monoReadBest monoWrite monoWriteBest
    read -r monoRead monoReadBest < <(awk '/^Deserialize/ { print $3, $6 }' "$2")
    read -r monoWrite monoWriteBest < <(awk '/^Serialize/ { print $3, $6 }' "$2")
    awk -v l="$1" -v d="$3" -v e="$4" -v r="$monoRead" -v rb="$monoReadBest" -v w="$monoWrite" -v wb="$monoWriteBest" 'BEGIN {
        printf "%sstream to tree: Mono %.3f ms (best %.3f), ours %.3f ms: %.1fx (best %.1fx)\n", l, r, rb, d, r / d, rb / d
        printf "%stree to stream: Mono %.3f ms (best %.3f), ours %.3f ms: %.1fx (best %.1fx)\n", l, w, wb, e, w / e, wb / e
    }'
}
ratios "" "$work/mono.txt" "$(ms BM_DecodeStream/full)" "$(ms BM_EncodeStream/full)"
ratios "large, with Base64: " "$work/mono-large.txt" "$(ms BM_DecodeStream/large)" "$(ms BM_EncodeStream/large)"
awk -v d="$(ms BM_DecodeStream/large_cold)" -v r="$(awk '/^Deserialize/ { print $3 }' "$work/mono-large.txt")" \
    'BEGIN { printf "large, with Base64, reader tables dropped: stream to tree: ours %.3f ms: %.1fx\n", d, r / d }'
ratios "late-game: " "$work/mono-late.txt" "$(ms BM_DecodeStream/late)" "$(ms BM_EncodeStream/late)"
