#!/usr/bin/env bash
# The inventory's pictures and their atlas block are exactly what tools/gen_item_sprites.py writes:
# the sheets pixel for pixel, and its --atlas rows as the block at the end of the atlas.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "item_sprites_generated: python3 not found, skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/gen_item_sprites.py "$out"
python3 tools/gen_item_sprites.py --atlas > "$out/rows.tsv"
tail -n "$(wc -l < "$out/rows.tsv")" assets/sprites/atlas.tsv | cmp -s - "$out/rows.tsv" ||
  { echo "item_sprites_generated: the end of assets/sprites/atlas.tsv is not tools/gen_item_sprites.py --atlas"; exit 1; }
# Decoded rows are compared, not the files: another zlib may pack the same picture differently.
python3 - "$out" <<'PY'
import struct, sys, zlib

def decoded(path):
    blob = open(path, "rb").read()
    at, parts = 8, {}
    while at < len(blob):
        length, tag = struct.unpack(">I4s", blob[at:at + 8])
        parts[tag] = parts.get(tag, b"") + blob[at + 8:at + 8 + length]
        at += length + 12
    return parts[b"IHDR"], zlib.decompress(parts[b"IDAT"])

for sheet in ("item_icons.png", "item_grades.png", "inventory_tabs.png", "equipment_icons.png", "amplification_grades.png"):
    try:
        same = decoded(sys.argv[1] + "/" + sheet) == decoded("assets/sprites/" + sheet)
    except OSError:
        same = False
    if not same:
        sys.exit("item_sprites_generated: assets/sprites/%s differs from tools/gen_item_sprites.py; run it and commit its output" % sheet)
PY
echo "item_sprites_generated: ok"
