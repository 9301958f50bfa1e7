#!/usr/bin/env bash
# The record codec against Mono's BinaryFormatter on the full account golden, in one run:
# Mono's Deserialize/Serialize through the generated C# mirrors (tests/peers/binaryformatter),
# then velor_bench's stream decode and encode, then the ratios (Mono mean / our median).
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

mono "$work/GameRecords.exe" time "$work/full.bin" "$rounds" | tee "$work/mono.txt"
"$build/velor_bench" --benchmark_filter='(Decode|Encode)Stream/full' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | tee "$work/ours.csv" | grep median

ms() { awk -F, -v n="\"$1/full_median\"" '$1 == n { print $3 }' "$work/ours.csv"; }  # real_time, in ms
decode=$(ms BM_DecodeStream)
encode=$(ms BM_EncodeStream)
read -r monoRead monoReadBest < <(awk '/^Deserialize/ { print $3, $6 }' "$work/mono.txt")
read -r monoWrite monoWriteBest < <(awk '/^Serialize/ { print $3, $6 }' "$work/mono.txt")
awk -v d="$decode" -v e="$encode" -v r="$monoRead" -v rb="$monoReadBest" -v w="$monoWrite" -v wb="$monoWriteBest" 'BEGIN {
    printf "stream to tree: Mono %.3f ms (best %.3f), ours %.3f ms: %.1fx (best %.1fx)\n", r, rb, d, r / d, rb / d
    printf "tree to stream: Mono %.3f ms (best %.3f), ours %.3f ms: %.1fx (best %.1fx)\n", w, wb, e, w / e, wb / e
}'
