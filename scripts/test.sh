#!/usr/bin/env bash
# Builds the Debug configuration (AddressSanitizer + UBSan) and runs every test; on CI it also
# builds the Release configuration with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
. scripts/jobs.sh

# A sanitizer compile takes up to ~2.5 GB.
jobs=$(jobs_for_memory 2500)
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELOR_SANITIZE=ON -DVELOR_WERROR=$werror -DVELOR_BENCH=OFF
cmake --build build/debug -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A test process under the sanitizers takes up to ~0.5 GB.
ctest --test-dir build/debug --output-on-failure -j "$(jobs_for_memory 500)"

for extra in scripts/test.d/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $extra"
  bash "$extra"
done

if [ "$werror" = ON ]; then
  # The player's configuration (scripts/play.sh) and the benchmarks, warning-free with optimisation.
  echo "== Release build"
  cmake -S . -B build/release-ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELOR_WERROR=ON -DVELOR_TESTS=OFF -DVELOR_BENCH=ON
  cmake --build build/release-ci -j "$(jobs_for_memory 1700)"
fi
