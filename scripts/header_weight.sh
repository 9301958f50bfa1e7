#!/usr/bin/env bash
# Prints how many project headers each source reads (median, largest) and how many sources reach
# the headers given as arguments (default: the two heaviest managers). Run from the checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- src/core/game_manager.h src/characters/character_manager.h
deps=$(mktemp)
trap 'rm -f "$deps"' EXIT
# One line per source: the source, then every project header it reads (g++ -MM skips system headers).
git ls-files '*.cpp' | grep -v -e '^engine/backend/sdl/' -e '^tests/engine/backend/sdl/' |
  xargs -P 4 -n 1 sh -c 'g++ -MM -MT "$0" -std=c++20 -I. -Isrc -Itests "$0" | tr -d "\\\\\n" | sed "s/:/ /"; echo' >"$deps"
awk '{ n = 0; for (i = 3; i <= NF; i++) if ($i ~ /\.h$/) n++; print n }' "$deps" | sort -n |
  awk '{ v[NR] = $1 } END { printf "sources: %d, project headers read: median %d, largest %d\n", NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
for header in "$@"; do
  printf '%s: reached by %d sources\n' "$header" "$(awk -v h="$header" '{ for (i = 3; i <= NF; i++) if ($i == h) { n++; break } } END { print n + 0 }' "$deps")"
done
