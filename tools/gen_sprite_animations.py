#!/usr/bin/env python3
"""Writes the PNG strips of assets/sprites/animations.tsv that have pictures.

Deterministic: run it again after changing the tables below and commit its output.
    python3 tools/gen_sprite_animations.py [assets/sprites]
"""
import colorsys
import math
import os
import struct
import sys
import zlib

# file: (frames, frame width, frame height, drawing function)


def burst(frame, frames, x, y, w, h):
    """A ring with eight rays that widens and fades; each frame has its own hue."""
    t = frame / max(frames - 1, 1)
    cx, cy = w / 2, h / 2
    dx, dy = x + 0.5 - cx, y + 0.5 - cy
    r = math.hypot(dx, dy)
    ring = 18 + t * 52
    hue = (0.12 + frame * 0.61803) % 1.0
    red, green, blue = colorsys.hsv_to_rgb(hue, 0.75, 1.0)
    a = 0.0
    if abs(r - ring) < 6 + 4 * (1 - t):
        a = 1.0
    angle = math.atan2(dy, dx)
    if r < ring + 20 and r > ring * 0.4 and abs(math.sin(angle * 4)) < 0.12:
        a = max(a, 0.8)
    if r < 12 * (1 - t):
        a = 1.0
    a *= 1.0 - 0.6 * t
    return (int(red * 255), int(green * 255), int(blue * 255), int(a * 255))


def teleport(rising):
    """A see-through column of light on a ground ring: it closes in on arrival and rises away on leaving."""
    def draw(frame, frames, x, y, w, h):
        t = frame / max(frames - 1, 1)
        cx, ground = w / 2, h - 20
        spread = (0.3 + 0.7 * t) if rising else (1.0 - 0.7 * t)
        half = 8 + 34 * spread
        top = ground - (40 + 100 * (t if rising else 1 - t * 0.5))
        dx = abs(x + 0.5 - cx)
        a = 0.0
        if top <= y <= ground and dx <= half:
            edge = dx / half
            a = 0.15 + 0.75 * edge ** 4
        ry = 6 + 4 * spread
        ring = ((x + 0.5 - cx) / (half + 6)) ** 2 + ((y + 0.5 - ground) / ry) ** 2
        if abs(ring - 1.0) < 0.25:
            a = max(a, 0.9)
        if (x * 7 + y * 13 + frame * 5) % 97 == 0 and top <= y <= ground and dx <= half + 10:
            a = 1.0
        a *= 1.0 - 0.55 * t
        return (int(170 + 60 * (1 - a)), int(225), 255, int(a * 255))
    return draw


STRIPS = {
    "success_burst.png": (8, 160, 160, burst),
    "teleport_in.png": (6, 100, 160, teleport(False)),
    "teleport_out.png": (6, 100, 160, teleport(True)),
}


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    for name, (frames, w, h, draw) in STRIPS.items():
        data = png(frames * w, h, lambda x, y: draw(x // w, frames, x % w, y, w, h))
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
