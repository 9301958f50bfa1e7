#!/usr/bin/env bash
# The checked-in item text sheet is exactly what tools/gen_item_texts.py writes.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "item_texts_generated: python3 not found, skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/gen_item_texts.py "$out"
cmp -s "$out/items.tsv" assets/texts/items.tsv ||
  { echo "item_texts_generated: assets/texts/items.tsv differs from tools/gen_item_texts.py; run it and commit its output"; exit 1; }
echo "item_texts_generated: ok"
