#!/usr/bin/env bash
# Prints how many project headers each source reads (median, largest) and how many sources reach
# each header given (by default the two most included managers). Run from anywhere in the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- src/core/game_manager.h src/characters/character_manager.h
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One file a source: its project headers, one a line (g++ -MM leaves out the system headers).
git ls-files '*.cpp' | grep -v -e '^engine/backend/sdl/' -e '^tests/engine/backend/sdl/' |
  OUT=$out xargs -P 4 -n 1 sh -c 'g++ -MM -MT x -std=c++20 -I. -Isrc -Itests "$0" | tr -s " \\\\\n" "\n" | grep "\.h$" >"$OUT/$(echo "$0" | tr / %)" || true'
for f in "$out"/*; do wc -l <"$f"; done | sort -n |
  awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "sources: %d, project headers read: median %s, largest %d\n", NR, m, v[NR] }'
for header in "$@"; do
  printf '%s: reached by %d sources\n' "$header" "$(grep -lx -F "$header" "$out"/* | wc -l)"
done
