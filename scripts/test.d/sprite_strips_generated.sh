#!/usr/bin/env bash
# The checked-in animation strips, effect pictures, icons and field pieces are exactly what
# tools/gen_sprite_animations.py, gen_effect_sprites.py, gen_icon_sprites.py and gen_field_sprites.py write.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "sprite_strips_generated: python3 not found, skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/gen_sprite_animations.py "$out"
python3 tools/gen_effect_sprites.py "$out"
python3 tools/gen_icon_sprites.py "$out"
python3 tools/gen_field_sprites.py "$out"
# Pixels are compared, not bytes: another zlib may pack the same picture differently.
python3 - "$out" <<'PY'
import os, struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    pos, header, idat = 8, b"", b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    return header, zlib.decompress(idat)

for name in sorted(os.listdir(sys.argv[1])):
    checked = os.path.join("assets", "sprites", name)
    if not os.path.exists(checked) or pixels(os.path.join(sys.argv[1], name)) != pixels(checked):
        sys.exit("sprite_strips_generated: %s differs from its generator in tools/; run it and commit its output" % checked)
PY
echo "sprite_strips_generated: ok"
