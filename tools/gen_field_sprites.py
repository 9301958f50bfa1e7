#!/usr/bin/env python3
"""Writes the pictures of the fields' own pieces in assets/sprites/atlas.tsv (the portal, every NPC,
the floor and platform stand-ins under the world's tiles) and the strips of the sprite-frame
animations in assets/sprites/animations.tsv that are drawn here (a monster's spawn, the arrow tower,
the butterflies).

One PNG per atlas row named after the row, one strip per animation row named in its file column.
An NPC's clothes, hair and hat come from its name, so each looks its own and the same on every run.
Deterministic: run it again after changing the drawings below and commit its output
(scripts/test.d/sprite_strips_generated.sh checks).
    python3 tools/gen_field_sprites.py [assets/sprites]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_effect_sprites import (WHITE, Dice, arc, capsule, disc, edge, glow, mix, picture, polygon, rgb,  # noqa: E402
                                ring, rounded_rect, shaded, sparkle, write_pictures)
from gen_sprite_animations import png  # noqa: E402

DARK = (0.15, 0.12, 0.1)


def portal():
    """A stone gateway with a swirling way through it."""
    stone, light, dark = rgb("#8e8c98"), rgb("#b4b2bf"), rgb("#5e5c69")

    def swirl(x, y):
        dx, dy = (x - 40) / 23, (y - 90) / 48
        r = math.hypot(dx, dy)
        if r > 1.05:
            return None
        t = math.atan2(dy, dx) + r * 5.0
        band = 0.5 + 0.5 * math.sin(t * 3)
        c = mix(rgb("#5a2fd0"), rgb("#b8f0ff"), band * (1 - r * 0.6))
        return c + (0.92 * edge((r - 1) * 23),)
    layers = [glow(40, 132, 0, rgb("#9a7bff"), 0.6, rx=40, ry=10), glow(40, 88, 0, rgb("#8f6bff"), 0.55, rx=38, ry=62), swirl,
              glow(40, 96, 0, WHITE, 0.5, rx=10, ry=26)]
    # The pillars, the arch over them and the step they stand on.
    for x0 in (2, 62):
        layers += [shaded(rounded_rect(x0, 40, x0 + 16, 134, 2, stone), light, dark, 40, 134)]
        layers += [polygon([(x0, y), (x0 + 16, y), (x0 + 16, y + 1.2), (x0, y + 1.2)], dark, 0.6) for y in (62, 86, 110)]
    layers += [arc(40, 46, 30, 16, 0, 180, stone), arc(40, 46, 37, 3, 4, 176, light, 0.8),
               shaded(rounded_rect(0, 128, 80, 140, 3, stone), light, dark, 128, 140)]
    layers += [disc(40 + 30 * math.cos(math.radians(a)), 46 - 30 * math.sin(math.radians(a)), 2.2, rgb("#c9f6ff")) for a in (30, 70, 110, 150)]
    layers.append(polygon([(34, 8), (46, 8), (44, 20), (36, 20)], light))
    return picture(80, 140, layers)


def name_number(name):
    n = 7
    for ch in name:
        n = (n * 131 + ord(ch)) % 1000003
    return n


SKINS = ["#f3d2b3", "#e8bc94", "#c98e62", "#9a6440", "#f7dcc8"]
HAIRS = ["#3a2a1e", "#6b4423", "#c8a050", "#a23c20", "#e8e0d0", "#222222", "#7a5a9a"]
CLOTHES = ["#4f7fbf", "#b84a3a", "#4f9a5a", "#c8943a", "#7a5aa8", "#3e8f95", "#a85a80", "#5d6a7a", "#8a6a48"]
TROUSERS = ["#3b3f55", "#5a4634", "#2f4f3f", "#4a4a4a", "#6a5a8a"]
HATS = ["none", "none", "cap", "straw", "hood", "pointy", "band", "none", "bun"]
# NPCs whose trade shows in their clothes.
FIXED = {"Farmer": {"hat": "straw", "cloth": "#c8943a"}, "Forseecard": {"hat": "pointy", "cloth": "#5a3f9a", "robe": True},
         "Elena": {"hair": "#c8a050", "hat": "none"}, "Bliz": {"hat": "hood", "cloth": "#8fc4e8"}}


def person(name):
    n = name_number(name)
    pick = lambda options, k: options[(n // k) % len(options)]
    look = {"skin": pick(SKINS, 1), "hair": pick(HAIRS, 5), "cloth": pick(CLOTHES, 35), "legs": pick(TROUSERS, 315),
            "hat": pick(HATS, 1575), "robe": (n // 14175) % 4 == 0, "beard": (n // 56700) % 5 == 0}
    look.update(FIXED.get(name, {}))
    skin, hair, cloth, legs = rgb(look["skin"]), rgb(look["hair"]), rgb(look["cloth"]), rgb(look["legs"])
    cloth_dark = mix(cloth, (0, 0, 0), 0.3)
    layers = [glow(30, 108, 0, (0, 0, 0), 0.35, rx=18, ry=3)]
    if look["robe"]:
        layers += [shaded(polygon([(19, 46), (41, 46), (48, 106), (12, 106)], cloth), cloth, cloth_dark, 46, 106),
                   rounded_rect(16, 103, 28, 109, 3, DARK), rounded_rect(32, 103, 44, 109, 3, DARK)]
    else:
        layers += [capsule(24, 80, 24, 104, 7.5, legs), capsule(36, 80, 36, 104, 7.5, legs),
                   rounded_rect(17, 102, 29, 109, 3, DARK), rounded_rect(31, 102, 43, 109, 3, DARK),
                   shaded(polygon([(19, 46), (41, 46), (45, 86), (15, 86)], cloth), cloth, cloth_dark, 46, 86),
                   polygon([(16, 70), (44, 70), (44.5, 74), (15.5, 74)], mix(legs, (0, 0, 0), 0.3))]
    layers += [capsule(18, 50, 13, 74, 6, cloth_dark), capsule(42, 50, 47, 74, 6, cloth_dark), disc(13, 77, 3.6, skin), disc(47, 77, 3.6, skin),
               polygon([(26, 38), (34, 38), (34, 47), (26, 47)], mix(skin, (0, 0, 0), 0.15))]
    hat = look["hat"]
    if hat in ("none", "band", "bun", "cap"):
        layers.append(disc(30, 27, 12.5, hair))
        if (n // 3) % 2:
            layers.append(rounded_rect(17, 26, 23, 46, 3, hair))
            layers.append(rounded_rect(37, 26, 43, 46, 3, hair))
    layers += [disc(30, 30, 11, skin), disc(26, 31, 1.6, DARK), disc(34, 31, 1.6, DARK), capsule(28, 36, 32, 36, 1.2, mix(skin, DARK, 0.5))]
    if hat in ("none", "band", "bun", "cap"):
        layers.append(polygon([(19, 27), (22, 19), (30, 16), (38, 19), (41, 27), (36, 23), (30, 22), (24, 23)], hair))
    if look["beard"]:
        layers.append(polygon([(21, 33), (39, 33), (36, 42), (30, 45), (24, 42)], hair))
        layers.append(disc(30, 37, 1.6, skin))
    accent = rgb(pick(CLOTHES, 7))
    if hat == "cap":
        layers += [polygon([(19, 24), (21, 16), (30, 13), (39, 16), (41, 24)], accent), polygon([(36, 22), (48, 22), (48, 25), (36, 25)], accent)]
    elif hat == "straw":
        straw = rgb("#e6c872")
        layers += [glow(30, 22, 0, straw, 1.0, rx=22, ry=5), polygon([(8, 22), (52, 22), (50, 25), (10, 25)], straw), polygon([(20, 22), (22, 12), (38, 12), (40, 22)], straw),
                   polygon([(20, 19), (40, 19), (40, 21), (20, 21)], rgb("#b8403a"))]
    elif hat == "hood":
        hood = mix(cloth, (0, 0, 0), 0.15)
        layers += [arc(30, 31, 13, 6, 0, 180, hood), polygon([(16, 31), (19, 31), (19, 44), (16, 44)], hood),
                   polygon([(41, 31), (44, 31), (44, 44), (41, 44)], hood)]
    elif hat == "pointy":
        layers += [polygon([(16, 22), (44, 22), (36, 16), (33, 2), (30, 0), (26, 14)], accent), polygon([(14, 21), (46, 21), (46, 24), (14, 24)], accent),
                   sparkle(31, 11, 3, rgb("#ffe27a"))]
    elif hat == "band":
        layers.append(polygon([(19, 22), (41, 22), (41, 25), (19, 25)], accent))
    elif hat == "bun":
        layers.append(disc(30, 14, 6, hair))
    return picture(60, 110, layers)


def crystal():
    """The Diasius crystal on its stone."""
    blue, light, deep = rgb("#8fe4ff"), rgb("#e6fbff"), rgb("#3a8fcf")
    return picture(60, 110, [glow(30, 60, 0, blue, 0.6, rx=30, ry=50),
                             shaded(rounded_rect(8, 92, 52, 110, 3, rgb("#8e8c98")), rgb("#b4b2bf"), rgb("#5e5c69"), 92, 110),
                             polygon([(30, 8), (44, 40), (38, 94), (22, 94), (16, 40)], deep), polygon([(30, 12), (40, 40), (30, 90), (24, 44)], blue),
                             polygon([(30, 12), (24, 44), (20, 40)], light),
                             polygon([(12, 60), (20, 50), (24, 94), (14, 94)], deep), polygon([(48, 58), (40, 52), (36, 94), (46, 94)], blue),
                             sparkle(26, 30, 6, WHITE)])


NPCS = ["Juno", "Obue", "Inyou", "Farmer", "Childi", "Pachitine", "Tams", "Jessero", "Clevers", "Harriste", "Droina", "Forseecard", "Ali",
        "Gali", "Oli", "Sandigo", "Airai", "Alife", "Tai", "Bonero", "Hiko", "Bini", "Kibini", "Cle", "Caela", "Ocean", "Craby", "Bodin",
        "Velocy", "Yaji", "Sloby", "Eleteese", "Bliz", "Crouden", "Fako", "Bony", "Chacoo", "Elena", "Elio"]


def earth(w, h, grass, bottom_round=False):
    """Ground for the stand-ins under the world's tiles: earth, grass on top, a rounded underside."""
    soil, deep = rgb("#8a5f3a"), rgb("#5a3d24")

    def ground(x, y):
        if bottom_round:
            d = math.hypot((x - w / 2) / (w / 2), y / h) - 1
            if d > 0.02:
                return None
        return mix(soil, deep, y / h) + (1.0,)
    layers = [ground]
    dice = Dice(w * 31 + h)
    for _ in range(w * h // 600):
        layers.append(disc(dice(4, w - 4), dice(grass + 4, h - 6 if not bottom_round else h * 0.6), dice(1.5, 3), rgb("#a47850"), 0.8))
    if grass:
        layers += [polygon([(0, 0), (w, 0), (w, grass), (0, grass)], rgb("#5da83e")),
                   polygon([(0, grass), (w, grass), (w, grass + 2), (0, grass + 2)], rgb("#3f7f2a"))]
    return picture(w, h, layers)


def floor():
    """The floor under a field's ground strips: earth darkening downwards, stretched to the field."""
    return picture(100, 100, [lambda x, y: mix(rgb("#8a5f3a"), rgb("#4e3420"), y / 100) + (1.0,),
                              polygon([(0, 0), (100, 0), (100, 6), (0, 6)], rgb("#5da83e"))])


PICTURES = {"FieldPortal": portal(), "FieldNPC": person("Villager"), "FieldNPC_DiasiusCrystal": crystal(),
            "FieldFloor": floor(), "FieldPlatform": earth(100, 50, 8), "FieldPlatformBottom": earth(100, 70, 0, bottom_round=True)}
for npc in NPCS:
    PICTURES["FieldNPC_" + npc] = person(npc)


# The sprite-frame animations: file -> (frames, frame width, frame height, the picture of frame k).
def spawn(k, frames):
    """Purple smoke whirls up from a ring on the ground and fades as the monster appears."""
    t = k / (frames - 1)
    fade = 1.0 - 0.8 * t
    layers = [glow(70, 88, 0, rgb("#b48cff"), 0.7 * fade, rx=30 + 40 * t, ry=8 + 4 * t),
              ring(70, 88, 20 + 42 * t, 4, rgb("#e0ccff"), 0.9 * fade, ry=5 + 5 * t)]
    for i in range(7):
        a = i * 2 * math.pi / 7 + t * 2.5
        rise = 10 + 60 * t * (0.6 + 0.4 * ((i * 3) % 5) / 4)
        x, y = 70 + (18 + 20 * t) * math.cos(a), 86 - rise
        layers.append(disc(x, y, 7 + 5 * t, mix(rgb("#9a6cf0"), WHITE, 0.3 * ((i % 3) / 2)), 0.65 * fade))
    layers += [sparkle(70 + 30 * math.cos(i * 2.1 + t * 4), 70 - 50 * t - i * 6, 4, WHITE, fade) for i in range(4)]
    return picture(140, 100, layers)


def arrow_tower(k, frames, attacking):
    """A wooden arrow tower with a bow under its roof; its flag flutters and, attacking, the bow draws and shoots."""
    wood, wood_dark, stone = rgb("#a0703f"), rgb("#6a4526"), rgb("#8e8c98")
    layers = [glow(45, 148, 0, (0, 0, 0), 0.35, rx=36, ry=4),
              shaded(rounded_rect(14, 126, 76, 150, 3, stone), rgb("#b4b2bf"), rgb("#5e5c69"), 126, 150)]
    layers += [capsule(x0, 128, x1, 70, 6, wood_dark) for x0, x1 in ((20, 26), (70, 64))]
    layers += [capsule(23, 120, 66, 84, 3, wood), capsule(67, 120, 24, 84, 3, wood)]
    layers += [capsule(x, 64, x, 26, 4, wood_dark) for x in (20, 70)]
    layers += [shaded(rounded_rect(12, 62, 78, 74, 2, wood), wood, wood_dark, 62, 74),
               polygon([(8, 28), (82, 28), (45, 8)], rgb("#b8403a")), polygon([(8, 28), (82, 28), (82, 31), (8, 31)], rgb("#7a2a26"))]
    # The flag on the roof's point.
    wave = math.sin(k * math.pi / 2)
    layers += [capsule(45, 10, 45, 0, 2, wood_dark),
               polygon([(46, 1), (60, 3 + 2 * wave), (58, 7 + 2 * wave), (46, 8)], rgb("#f2c14e"))]
    # The bow on the platform, drawn back by the attack's frames.
    pull = [0.0, 0.5, 1.0, 0.0, 0.0][k] if attacking else 0.0
    tip_x = 46 + 14 * math.cos(math.radians(70))
    string_x = tip_x - 14 * pull
    layers += [capsule(46, 60, 46, 48, 3, wood_dark), arc(46, 46, 14, 4, -70, 70, rgb("#6b4a32")),
               capsule(tip_x, 46 - 13, string_x, 46, 1.2, WHITE), capsule(string_x, 46, tip_x, 46 + 13, 1.2, WHITE)]
    if not attacking or k < 3:
        layers += [capsule(string_x, 46, string_x + 28, 46, 2, rgb("#8a5a2b")),
                   polygon([(string_x + 28, 42), (string_x + 36, 46), (string_x + 28, 50)], rgb("#c8d0d8"))]
    if attacking and k == 3:
        layers += [glow(72, 46, 16, rgb("#ffe9a0"), 0.9), sparkle(76, 46, 9, WHITE)]
    return picture(90, 150, layers)


BUTTERFLIES = [(rgb("#f7a531"), rgb("#4a2a10")), (rgb("#5aa8ff"), rgb("#1e2f66")), (rgb("#ff9ad0"), rgb("#ffffff"))]


def butterfly(kind):
    wing, spot = BUTTERFLIES[kind]

    def draw(k, frames):
        open_ = [1.0, 0.55, 0.15, 0.55][k]
        layers = []
        for side in (-1, 1):
            for cy, rx, ry in ((12, 8, 7), (20, 6, 5)):
                cx = 15 + side * rx * open_
                layers.append(lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: wing + (edge((math.hypot((x - cx) / max(rx * open_, 0.8), (y - cy) / ry) - 1) * ry),))
                layers.append(disc(15 + side * rx * open_ * 1.1, cy, 1.8 * max(open_, 0.4), spot, 0.9))
        layers += [capsule(15, 9, 15, 23, 2.6, rgb("#2a2018")), capsule(15, 9, 12, 4, 0.8, rgb("#2a2018")), capsule(15, 9, 18, 4, 0.8, rgb("#2a2018"))]
        return picture(30, 30, layers)
    return draw


STRIPS = {
    "monster_spawn.png": (6, 140, 100, spawn),
    "tower_idle.png": (4, 90, 150, lambda k, frames: arrow_tower(k, frames, False)),
    "tower_attack.png": (5, 90, 150, lambda k, frames: arrow_tower(k, frames, True)),
    "butterfly_0.png": (4, 30, 30, butterfly(0)),
    "butterfly_1.png": (4, 30, 30, butterfly(1)),
    "butterfly_2.png": (4, 30, 30, butterfly(2)),
}


def main():
    out = write_pictures(PICTURES)
    for name, (frames, w, h, draw) in STRIPS.items():
        pixels = [draw(k, frames)[2] for k in range(frames)]
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(frames * w, h, lambda x, y: pixels[x // w](x % w, y)))


if __name__ == "__main__":
    main()
