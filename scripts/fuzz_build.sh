#!/usr/bin/env bash
# Sourced by scripts/test.d/fuzz_*.sh from the checkout's root. fuzz_build TARGET configures
# build/fuzz with clang and -DVELOR_FUZZ=ON (the sources the input reaches instrumented, the rest
# of the game at -O0) and builds that fuzz target. FUZZ_CXX names the clang (fuzz_cxx; the scripts
# skip without it), FUZZ_JOBS the number of compile jobs.
. scripts/jobs.sh
. scripts/compiler_cache.sh
fuzz_cxx=${FUZZ_CXX:-clang++-14}
fuzz_out=build/fuzz

fuzz_build() {
  local start=$SECONDS
  cmake -S . -B "$fuzz_out" -G Ninja -DCMAKE_CXX_COMPILER="$fuzz_cxx" -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS_FUZZ=-O0 \
    -DVELOR_SANITIZE=OFF -DVELOR_FUZZ=ON -DVELOR_TESTS=OFF -DVELOR_BENCH=OFF "${compiler_cache[@]}" >/dev/null
  # An instrumented compile with clang takes up to ~1.5 GB.
  cmake --build "$fuzz_out" --target "$1" -j "${FUZZ_JOBS:-$(jobs_for_memory 1500)}"
  echo "fuzz_build: $1 configured and built in $((SECONDS - start)) s"
}
