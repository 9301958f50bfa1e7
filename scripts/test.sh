#!/usr/bin/env bash
# Builds the Debug configuration (AddressSanitizer + UBSan) and runs every test; on CI it also
# builds the Release configuration with warnings as errors. Each phase prints its duration, and a
# summary of them ends the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/phases.sh
phase "setup" bash scripts/setup.sh test
. scripts/jobs.sh
. scripts/compiler_cache.sh
if command -v ccache >/dev/null; then
  # This run's cache hits, for the summary.
  mkdir -p build
  export CCACHE_STATSLOG=$PWD/build/ccache-stats.log
  rm -f "$CCACHE_STATSLOG"
fi

# A sanitizer compile takes up to ~2.5 GB.
jobs=$(jobs_for_memory 2500)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

phase "Debug configure" cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELOR_SANITIZE=ON \
  -DVELOR_WERROR=$werror -DVELOR_BENCH=OFF "${compiler_cache[@]}"
phase "Debug build" cmake --build build/debug -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# ctest starts the tests that took longest first. A new build folder has no durations of its own
# yet; it starts from those of a measured run (tests/ctest_costs.txt), so the window runs and the
# long suites do not start last and hold up the end. Each run then keeps its own.
costs=build/debug/Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp tests/ctest_costs.txt "$costs"
fi
# A test process under the sanitizers takes up to ~0.5 GB.
phase "ctest" ctest --test-dir build/debug --output-on-failure -j "$(jobs_for_memory 500)"

for extra in scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  phase "$extra" bash "$extra"
done

if [ "$werror" = ON ]; then
  # The player's configuration (scripts/play.sh) and the benchmarks, warning-free with optimisation.
  phase "Release configure" cmake -S . -B build/release-ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_WERROR=ON \
    -DVELOR_TESTS=OFF -DVELOR_BENCH=ON "${compiler_cache[@]}"
  phase "Release build" cmake --build build/release-ci -j "$(jobs_for_memory 1700)"
fi
