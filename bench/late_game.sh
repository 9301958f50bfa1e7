#!/usr/bin/env bash
# Every figure of the late-game section of docs/performance.md, in one run on a Release build:
# the busy field benchmarks (with the load they measured), the late-game account's start,
# automatic save, inventory sort and cloud round trip, the backend's 10,000 stores beside SQLite's
# own transaction, the seeded hour twice (its outcome must repeat), and the codec against Mono's
# BinaryFormatter on the late-game account (bench/compare_binaryformatter.sh, needs mono-runtime
# and mono-mcs).
#   bench/late_game.sh [BUILD_DIR] [REPETITIONS]      (JOBS=n for the compile, 2 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
repetitions=${2:-3}
if [ ! -f "$build/build.ninja" ]; then
  . scripts/compiler_cache.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_BENCH=ON -DVELOR_WERROR=ON "${compiler_cache[@]}"
fi
cmake --build "$build" -j "${JOBS:-2}" --target velor velor_bench save_mirror

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/velor_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_filter='BM_(BusyField(Frame|Drops)|LateGame(Start|AutoSave)|InventorySort|CloudSaveRoundTrip|BackendStoreMany)'

# The seeded hour, twice, each on a fresh data folder (its first start makes the simulated players).
for run in 1 2; do
  folder="$work/hour$run"
  mkdir -p "$folder"
  /usr/bin/time -f "velor: hour $run: %e s of wall time, peak resident %M KB" \
      "$build/velor" --headless --skip-tutorials --mute --auto --seed 3 --frames 216000 --field Field1_1 --data-dir "$folder" \
      > "$work/hour$run.txt" 2>&1
  grep '^velor: ' "$work/hour$run.txt"
done
if diff <(grep 'auto: [0-9]* kills' "$work/hour1.txt") <(grep 'auto: [0-9]* kills' "$work/hour2.txt") >/dev/null; then
  echo "the seeded hour repeats: $(grep 'auto: [0-9]* kills' "$work/hour1.txt")"
else
  echo "the seeded hour did not repeat" >&2
  exit 1
fi

bash bench/compare_binaryformatter.sh "$build" 30
