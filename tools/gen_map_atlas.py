#!/usr/bin/env python3
"""Draws the placeholder scenery of every world: one PNG atlas per world under assets/sprites/
(map_<world>.png) and its name tables under assets/map_atlas/<World>/ (<World>.tsv for the atlas,
TileSprites.tsv for the ground tiles). Run it again after changing a palette; --check only compares."""
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# sky top, sky bottom, far hills, middle hills, near trees, ground, grass, house wall, roof, prop
PALETTES = {
    "Rirozu": [(120, 190, 235), (215, 240, 250), (88, 132, 96), (70, 118, 64), (46, 96, 44), (110, 78, 48), (92, 160, 60), (222, 200, 160), (170, 60, 50), (200, 120, 60)],
    "Trabian": [(250, 200, 110), (255, 240, 190), (214, 170, 96), (226, 184, 104), (190, 140, 70), (200, 150, 80), (236, 204, 120), (240, 220, 180), (90, 120, 170), (170, 110, 60)],
    "Demos": [(120, 60, 50), (230, 130, 70), (92, 56, 36), (110, 66, 34), (70, 40, 24), (84, 52, 30), (150, 70, 30), (160, 130, 110), (60, 40, 40), (200, 80, 30)],
    "Florans": [(40, 140, 230), (170, 230, 255), (40, 120, 170), (30, 150, 180), (20, 110, 130), (200, 180, 120), (240, 220, 150), (250, 240, 220), (230, 110, 120), (250, 150, 90)],
    "Cruzna": [(150, 170, 200), (235, 240, 250), (190, 205, 225), (210, 222, 238), (150, 175, 200), (170, 185, 205), (245, 250, 255), (200, 210, 225), (90, 110, 150), (130, 160, 200)],
    "ChalangeTop": [(40, 30, 70), (110, 80, 150), (70, 60, 100), (90, 75, 120), (60, 50, 90), (80, 74, 96), (140, 120, 170), (150, 140, 170), (120, 60, 140), (190, 160, 220)],
}

ATLAS_W = 1024


def blank(w, h):
    return [[(0, 0, 0, 0)] * w for _ in range(h)]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def sky(p, w, h):
    img = blank(w, h)
    for y in range(h):  # row 0 is the top
        c = mix(p[0], p[1], y / (h - 1))
        img[y] = [c + (255,)] * w
    return img


def solid(w, h):
    return [[(255, 255, 255, 255)] * w for _ in range(h)]


def hills(color, w, h, waves, amp, base, shade=0.85):
    img = blank(w, h)
    for x in range(w):
        top = base + amp * (0.6 * math.sin(2 * math.pi * waves * x / w) + 0.4 * math.sin(2 * math.pi * (waves * 2 + 1) * x / w + 1.3))
        top_row = int(h - top)
        for y in range(max(0, top_row), h):
            t = (y - top_row) / max(1, h - top_row)
            img[y][x] = mix(color, tuple(int(v * shade) for v in color), t) + (255,)
    return img


def trees(color, w, h, count):
    img = hills(color, w, h, 2, h * 0.08, h * 0.3, 0.8)
    for i in range(count):
        cx = int((i + 0.5) * w / count)
        th = int(h * (0.65 + 0.25 * ((i * 37) % 5) / 4))
        half = w // count // 2
        for y in range(h - th, h):
            span = int(half * (y - (h - th)) / th)
            for x in range(cx - span, cx + span + 1):
                if 0 <= x < w:
                    img[y][x] = mix(color, (0, 0, 0), 0.15 + 0.1 * (x > cx)) + (255,)
    return img


def ground(p, w, h, grass_rows):
    img = blank(w, h)
    for y in range(h):
        for x in range(w):
            if y < grass_rows:
                c = p[6]
            else:
                c = mix(p[5], (0, 0, 0), 0.12 if ((x // 16 + y // 16) % 2) else 0.0)
            img[y][x] = c + (255,)
    return img


def cloud(w, h):
    img = blank(w, h)
    blobs = [(0.3, 0.6, 0.28), (0.55, 0.45, 0.35), (0.75, 0.62, 0.25)]
    for y in range(h):
        for x in range(w):
            for bx, by, r in blobs:
                dx = (x / w - bx) * w / h
                dy = y / h - by
                if dx * dx + dy * dy < r * r:
                    img[y][x] = (255, 255, 255, 235) if y < h * 0.7 else (225, 230, 240, 235)
                    break
    return img


def house(p, w, h):
    img = blank(w, h)
    roof = int(h * 0.4)
    for y in range(h):
        for x in range(w):
            if y < roof:
                half = (w / 2) * (y / roof)
                if abs(x - w / 2) <= half:
                    img[y][x] = p[8] + (255,)
            elif w * 0.08 <= x <= w * 0.92:
                door = w * 0.42 <= x <= w * 0.58 and y > h * 0.7
                window = (w * 0.18 <= x <= w * 0.32 or w * 0.68 <= x <= w * 0.82) and h * 0.5 <= y <= h * 0.65
                img[y][x] = ((90, 60, 40) if door else (250, 240, 150) if window else p[7]) + (255,)
    return img


def prop(p, w, h, k):
    img = blank(w, h)
    kind = k % 3
    base = mix(p[9], p[4], (k % 5) / 6)
    for y in range(h):
        for x in range(w):
            u, v = x / w - 0.5, 1 - y / h
            if kind == 0:  # a bush
                inside = u * u / 0.25 + (v - 0.45) ** 2 / 0.2 < 1
            elif kind == 1:  # a crate or a stone
                inside = abs(u) < 0.45 and v < 0.9
            else:  # a tree: trunk and crown
                inside = (abs(u) < 0.08 and v < 0.5) or (u * u + (v - 0.65) ** 2 < 0.1)
                if inside and v < 0.5 and abs(u) < 0.08:
                    img[y][x] = (100, 70, 40, 255)
                    continue
            if inside:
                img[y][x] = mix(base, (0, 0, 0), 0.25 * (u > 0.15)) + (255,)
    return img


def pieces(p):
    # name, image, pivot (pixels from the bottom left)
    out = [
        ("Sky", sky(p, 100, 100), (50, 25)),
        ("BackgroundSolid", solid(100, 100), (50, 50)),
        ("Cloud1", cloud(240, 110), (120, 55)),
        ("Cloud2", cloud(300, 120), (150, 60)),
        ("Cloud3", cloud(180, 90), (90, 45)),
        ("Back_Background", hills(p[2], 512, 500, 2, 90, 330), (256, 0)),
        ("Middle_Background", hills(p[3], 512, 380, 3, 60, 220), (256, 0)),
        ("Front_Background", trees(p[4], 512, 300, 6), (256, 0)),
        ("Bottom_TopGround", ground(p, 256, 40, 14), (128, 20)),
        ("Bottom_BottomGround", ground(p, 256, 210, 0), (128, 210)),
        ("MainHouse", house(p, 360, 320), (180, 0)),
    ]
    for k in range(1, 20):
        w = 80 + (k * 29) % 90
        h = 70 + (k * 41) % 110
        out.append(("Object%d" % k, prop(p, w, h, k), (w // 2, 0)))
    return out


def tiles(p):
    names = ["Tile_CenterGround", "Tile_LeftGround", "Tile_RightGround", "Tile_BottomCenterGround",
             "Tile_BottomLeftGround", "Tile_BottomRightGround", "Tile_LeftGroundForBold", "Tile_RightGroundForBold"]
    return [(n, ground(p, 100, 50, 14 if "Bottom" not in n else 0), (50, 25)) for n in names]


def pack(items):
    """Shelf packing; returns the atlas rows and each sprite's rectangle (x, y from the top)."""
    x = y = shelf = 0
    rects = []
    for name, img, pivot in items:
        h, w = len(img), len(img[0])
        if x + w > ATLAS_W:
            x, y, shelf = 0, y + shelf + 2, 0
        rects.append((name, x, y, w, h, pivot))
        x += w + 2
        shelf = max(shelf, h)
    height = y + shelf
    atlas = blank(ATLAS_W, height)
    for (name, ax, ay, w, h, _), (_, img, _) in zip(rects, items):
        for row in range(h):
            atlas[ay + row][ax:ax + w] = img[row]
    return atlas, rects


def png(rows):
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def table(file, rects):
    lines = ["# Generated by tools/gen_map_atlas.py.", "name\tfile\tx\ty\twidth\theight\tpivotX\tpivotY"]
    lines += ["%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d" % (n, file, x, y, w, h, px, py) for n, x, y, w, h, (px, py) in rects]
    return "\n".join(lines) + "\n"


def outputs():
    for world, p in PALETTES.items():
        for suffix, items, manifest in (("", pieces(p), world + ".tsv"), ("_tiles", tiles(p), "TileSprites.tsv")):
            file = "map_%s%s.png" % (world.lower(), suffix)
            atlas, rects = pack(items)
            yield ROOT / "assets/sprites" / file, png(atlas)
            yield ROOT / "assets/map_atlas" / world / manifest, table(file, rects).encode()


def same_pixels(data):
    """A PNG's header and pixel bytes (another zlib may pack the same picture differently)."""
    if not data.startswith(b"\x89PNG"):
        return data
    pos, header, idat = 8, b"", b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IHDR":
            header = data[pos + 8:pos + 8 + size]
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + size]
        pos += 12 + size
    return header + zlib.decompress(idat)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in outputs():
        if check:
            if not path.exists() or same_pixels(path.read_bytes()) != same_pixels(data):
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("out of date (run tools/gen_map_atlas.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
