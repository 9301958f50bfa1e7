#!/usr/bin/env python3
"""Writes the pictures of assets/sprites/atlas.tsv's effects, projectiles, marks, orbs and stick.

One PNG per atlas row, at the row's size, named after the row. Deterministic: run it again after
changing the drawings below and commit its output (scripts/test.d/sprite_strips_generated.sh checks).
    python3 tools/gen_effect_sprites.py [assets/sprites]
"""
import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_sprite_animations import png  # noqa: E402


def edge(d):
    """Coverage of a pixel whose centre lies d pixels outside a shape (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, src):
    """src (r, g, b, a in 0..1) painted over dst."""
    a = src[3] + dst[3] * (1 - src[3])
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda i: (src[i] * src[3] + dst[i] * dst[3] * (1 - src[3])) / a
    return (mix(0), mix(1), mix(2), a)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def picture(w, h, layers):
    """layers: functions (x, y) -> (r, g, b, a) or None, painted in order; y runs down."""
    def pixel(x, y):
        c = (0.0, 0.0, 0.0, 0.0)
        for layer in layers:
            p = layer(x + 0.5, y + 0.5)
            if p is not None and p[3] > 0:
                c = over(c, p)
        return tuple(int(round(max(0.0, min(1.0, v)) * 255)) for v in c)
    return w, h, pixel


def disc(cx, cy, r, colour, alpha=1.0):
    return lambda x, y: colour + (alpha * edge(math.hypot(x - cx, y - cy) - r),)


def glow(cx, cy, r, colour, alpha=1.0, rx=None, ry=None):
    rx, ry = rx or r, ry or r
    def f(x, y):
        d = math.hypot((x - cx) / rx, (y - cy) / ry)
        return colour + (alpha * max(0.0, 1 - d) ** 2,)
    return f


def ring(cx, cy, r, width, colour, alpha=1.0, ry=None):
    ry = ry or r
    def f(x, y):
        d = math.hypot(x - cx, (y - cy) * r / ry)
        return colour + (alpha * edge(abs(d - r) - width / 2),)
    return f


def polygon(points, colour, alpha=1.0):
    def f(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy or 1)))
            best = min(best, math.hypot(x - x0 - t * dx, y - y0 - t * dy))
        return colour + (alpha * edge(-best if inside else best),)
    return f


def arc(cx, cy, r, width, start, end, colour, alpha=1.0, ry=None):
    """A crescent along a circle from angle start to end (degrees, y up), thinning at both ends."""
    ry = ry or r
    def f(x, y):
        dx, dy = x - cx, (cy - y) * r / ry
        a = math.degrees(math.atan2(dy, dx))
        if not start <= a <= end:
            return None
        t = (a - start) / (end - start)
        thick = width * math.sin(math.pi * t)
        return colour + (alpha * edge(abs(math.hypot(dx, dy) - r) - thick / 2),)
    return f


def rays(cx, cy, inner, outer, count, width, colour, alpha=1.0, turn=0.0):
    def f(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if not inner <= d <= outer:
            return None
        a = math.atan2(dy, dx) - turn
        step = 2 * math.pi / count
        off = abs((a + step / 2) % step - step / 2) * d
        fade = 1 - (d - inner) / (outer - inner)
        return colour + (alpha * fade * edge(off - width * fade / 2),)
    return f


WHITE = (1.0, 1.0, 1.0)


def arrow(w, h, shaft, head, feather, glow_colour=None):
    y = h / 2
    layers = []
    if glow_colour:
        layers.append(glow(w / 2, y, 0, glow_colour, 0.8, rx=w / 2, ry=h / 2))
    t = max(1.0, h / 8)
    layers += [polygon([(6, y - t), (w - 12, y - t), (w - 12, y + t), (6, y + t)], shaft),
               polygon([(w - 14, y - h * 0.42), (w - 1, y), (w - 14, y + h * 0.42)], head),
               polygon([(0, y - h * 0.45), (10, y - t), (10, y + t), (0, y + h * 0.45), (5, y)], feather)]
    return picture(w, h, layers)


def orb(size, colour, sparkle=False):
    c = size / 2
    layers = [glow(c, c, c, colour, 0.9), disc(c, c, size * 0.28, colour),
              disc(c - size * 0.08, c - size * 0.08, size * 0.1, WHITE, 0.85)]
    if sparkle:
        layers.append(rays(c, c, size * 0.12, c, 4, 2.0, WHITE, 0.9, turn=math.pi / 4))
    return picture(size, size, layers)


def explosion(w, h, cx, cy, r, hot, warm):
    return picture(w, h, [glow(cx, cy, r, warm, 0.9), rays(cx, cy, r * 0.2, r, 12, 6, hot, 0.9),
                          ring(cx, cy, r * 0.75, 4, warm, 0.8), glow(cx, cy, r * 0.45, (1.0, 1.0, 0.85), 1.0)])


# The orbs of each look, in the looks' main colours.
ORB_COLOURS = {"Normal": "#8fd3ff", "Fat": "#f0b070", "BrokenRobot": "#9aa6b0", "Chairman": "#e05050", "Nurse": "#ff9aa8",
               "Shadow": "#8a6bd1", "Paparazzi": "#f2c14e", "Doctor": "#7fd6a0", "Sparta": "#d64a3a", "Dino": "#6cc24a",
               "Pirate": "#d8c070", "Shark": "#6e8fae", "Blacksmith": "#ff8a3a", "SnowKnight": "#bfe3ff", "Zeus": "#ffe36a"}

ORANGE, YELLOW, RED, BLUE = (1.0, 0.55, 0.15), (1.0, 0.85, 0.3), (0.9, 0.2, 0.2), (0.45, 0.7, 1.0)

PICTURES = {
    "Projectile_Arrow": arrow(56, 8, rgb("#8a5a2b"), rgb("#c8d0d8"), rgb("#e8e0c8")),
    "Projectile_ArrowZeus": arrow(62, 10, rgb("#f2d04a"), rgb("#fff6c0"), rgb("#ffffff"), glow_colour=YELLOW),
    "Projectile_BigArrow": arrow(90, 14, rgb("#6b4a32"), rgb("#dfe6ee"), rgb("#c0392b")),
    "Projectile_Bomb": picture(24, 24, [disc(12, 13, 9, rgb("#30343c")), disc(9, 10, 3, (0.6, 0.62, 0.68)),
                                        polygon([(14, 4), (17, 1), (18, 2), (15, 5)], rgb("#8a5a2b")),
                                        glow(18, 2, 4, YELLOW)]),
    "Projectile_WizardBolt": orb(26, BLUE, sparkle=True),
    "Projectile_SmallBolt": orb(16, BLUE),
    "Projectile_Meteor": picture(48, 48, [polygon([(2, 2), (30, 20), (20, 30)], ORANGE, 0.5), glow(30, 30, 18, ORANGE),
                                          disc(31, 31, 11, rgb("#7a3b1e")), disc(29, 29, 6, YELLOW, 0.9)]),
    "ProjectileEffect_Glow": picture(36, 20, [glow(30, 10, 0, YELLOW, 1.0, rx=30, ry=10)]),
    "TargetingMark": picture(40, 40, [ring(20, 20, 15, 3, RED), ring(20, 20, 7, 2, RED),
                                      polygon([(19, 0), (21, 0), (21, 10), (19, 10)], RED),
                                      polygon([(19, 30), (21, 30), (21, 40), (19, 40)], RED),
                                      polygon([(0, 19), (10, 19), (10, 21), (0, 21)], RED),
                                      polygon([(30, 19), (40, 19), (40, 21), (30, 21)], RED)]),
    "TargetingMarkStack": picture(10, 10, [polygon([(5, 0), (10, 5), (5, 10), (0, 5)], RED)]),
    "Effect_WarriorRangedAttack": picture(100, 46, [arc(20, 46, 70, 14, 5, 80, (0.85, 0.92, 1.0), 0.9, ry=40),
                                                    arc(20, 46, 60, 6, 10, 75, WHITE, 1.0, ry=34)]),
    "Effect_ChargedSmashAttackEffect": picture(170, 70, [arc(85, 70, 80, 16, 10, 170, ORANGE, 0.8, ry=60),
                                                         arc(85, 70, 60, 8, 20, 160, YELLOW, 1.0, ry=44),
                                                         glow(85, 66, 0, WHITE, 0.8, rx=60, ry=8)]),
    "Effect_GroundExplosion": explosion(150, 60, 75, 56, 56, YELLOW, ORANGE),
    "Effect_TargetingMarkBrokenEffect": picture(64, 64, [ring(32, 32, 20, 3, RED, 0.3)] + [
        polygon([(32 + 26 * math.cos(a), 32 + 26 * math.sin(a)), (32 + 26 * math.cos(a + 0.5), 32 + 26 * math.sin(a + 0.5)),
                 (32 + 16 * math.cos(a + 0.3), 32 + 16 * math.sin(a + 0.3))], RED) for a in (0.2, 1.9, 3.4, 5.0)]),
    "Effect_WizardExplosion": explosion(130, 130, 65, 80, 60, (0.8, 0.9, 1.0), BLUE),
    "Effect_WizardExplosion_2": explosion(150, 110, 75, 70, 70, (0.9, 0.8, 1.0), (0.6, 0.45, 1.0)),
    "Effect_WizardExplosion_3": explosion(90, 110, 45, 85, 44, YELLOW, (0.4, 0.8, 1.0)),
    "Effect_Die": picture(70, 90, [glow(35, 60, 0, (0.75, 0.8, 1.0), 0.7, rx=30, ry=45),
                                   disc(35, 30, 13, (0.92, 0.95, 1.0), 0.8),
                                   polygon([(22, 32), (48, 32), (52, 84), (42, 76), (35, 86), (28, 76), (18, 84)],
                                           (0.92, 0.95, 1.0), 0.7),
                                   disc(30, 28, 2.5, (0.2, 0.2, 0.3)), disc(40, 28, 2.5, (0.2, 0.2, 0.3))]),
    "Effect_Rebirth": picture(110, 180, [glow(55, 90, 0, YELLOW, 0.8, rx=40, ry=100),
                                         glow(55, 90, 0, WHITE, 0.9, rx=14, ry=95),
                                         ring(55, 172, 40, 4, YELLOW, 0.9, ry=8)]),
    "Effect_MeteorExplosion": explosion(200, 130, 100, 60, 60, YELLOW, ORANGE),
    "Effect_KingScorpionExplosion": picture(260, 150, [glow(130, 12, 0, RED, 0.8, rx=125, ry=12), ring(130, 12, 110, 5, RED, 0.9, ry=11),
                                                       glow(130, 70, 0, ORANGE, 0.7, rx=40, ry=70),
                                                       rays(130, 40, 10, 38, 10, 5, YELLOW, 0.9)]),
    "Effect_Roar": picture(320, 320, [ring(160, 160, 150, 10, (0.7, 1.0, 0.6), 0.9), ring(160, 160, 115, 7, (0.7, 1.0, 0.6), 0.7),
                                      ring(160, 160, 80, 5, WHITE, 0.6), glow(160, 160, 60, (0.8, 1.0, 0.7), 0.5)]),
    "BossSkill_KingHermitcrabBomb": picture(60, 60, [disc(30, 28, 22, rgb("#30343c")), disc(23, 21, 7, (0.6, 0.62, 0.68)),
                                                     polygon([(38, 44), (46, 55), (49, 53), (41, 42)], rgb("#8a5a2b")),
                                                     glow(48, 55, 7, YELLOW), disc(30, 28, 22, RED, 0.25)]),
    "Effect_KingHermitcrabBombExplosion": explosion(240, 240, 120, 120, 115, YELLOW, RED),
    "Joystick_Ring": picture(240, 240, [disc(120, 120, 116, (0.1, 0.12, 0.16), 0.35), ring(120, 120, 112, 6, WHITE, 0.8)] +
                             [polygon([(120 + 100 * math.cos(a) + 9 * math.cos(a + 1.57), 120 + 100 * math.sin(a) + 9 * math.sin(a + 1.57)),
                                       (120 + 108 * math.cos(a), 120 + 108 * math.sin(a)),
                                       (120 + 100 * math.cos(a) - 9 * math.cos(a + 1.57), 120 + 100 * math.sin(a) - 9 * math.sin(a + 1.57))],
                                      WHITE, 0.8) for a in (0.0, math.pi / 2, math.pi, 3 * math.pi / 2)]),
    "Joystick_Knob": picture(110, 110, [glow(55, 58, 55, (0.0, 0.0, 0.0), 0.4), disc(55, 55, 50, (0.85, 0.88, 0.94)),
                                        disc(55, 55, 42, (0.97, 0.98, 1.0)), disc(44, 42, 12, WHITE, 0.9)]),
}
for look, c in ORB_COLOURS.items():
    PICTURES["OrdEnergy_" + look] = orb(22, rgb(c))
for look in ("Zeus", "SnowKnight"):
    PICTURES["OrdEnergyEffect_" + look] = orb(34, rgb(ORB_COLOURS[look]), sparkle=True)
# The skins' hit effects and the snow knight's snowflake.
PICTURES.update({
    "Effect_BrokenRobotExplosion": explosion(90, 90, 45, 45, 40, YELLOW, (0.6, 0.62, 0.68)),
    "Effect_PaparazziFlash": picture(160, 160, [glow(80, 80, 80, WHITE, 0.9), rays(80, 80, 10, 80, 8, 8, WHITE, 1.0),
                                                glow(80, 80, 30, (1.0, 1.0, 0.9), 1.0)]),
    "Effect_SharkWaterPillar": picture(70, 220, [glow(35, 110, 0, BLUE, 0.8, rx=35, ry=110),
                                                 polygon([(20, 220), (24, 20), (35, 0), (46, 20), (50, 220)], (0.7, 0.88, 1.0), 0.9),
                                                 ring(35, 210, 30, 4, WHITE, 0.9, ry=8)]),
    "Effect_ZeusLightningBolt": picture(80, 360, [glow(40, 180, 0, YELLOW, 0.7, rx=40, ry=180),
                                                  polygon([(46, 0), (22, 150), (40, 150), (18, 360), (60, 125), (41, 125), (62, 0)],
                                                          (1.0, 0.97, 0.7)),
                                                  polygon([(50, 10), (30, 145), (46, 145), (30, 320), (54, 132), (46, 132), (56, 10)], WHITE)]),
    "Snowflake": picture(12, 12, [glow(6, 6, 6, WHITE, 0.8), disc(6, 6, 2.5, WHITE)]),
})

# The raid boss's heal: the glow of a heal tick and the roar that ends the heal.
PICTURES.update({
    "Effect_BossHealEffect": picture(160, 160, [glow(80, 80, 78, (0.6, 1.0, 0.6), 0.6),
                                                polygon([(68, 30), (92, 30), (92, 68), (130, 68), (130, 92), (92, 92), (92, 130),
                                                         (68, 130), (68, 92), (30, 92), (30, 68), (68, 68)], (0.85, 1.0, 0.85), 0.95),
                                                ring(80, 80, 70, 4, WHITE, 0.7)]),
    "Effect_BossHealRoar": picture(360, 360, [ring(180, 180, 170, 12, (1.0, 0.35, 0.3), 0.9), ring(180, 180, 130, 8, (1.0, 0.55, 0.3), 0.8),
                                              rays(180, 180, 60, 165, 16, 7, (1.0, 0.8, 0.5), 0.8),
                                              glow(180, 180, 70, (1.0, 0.4, 0.3), 0.6)]),
})


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, pixel) in PICTURES.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
