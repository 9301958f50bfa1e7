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
    lo_x, hi_x = min(p[0] for p in points) - 1, max(p[0] for p in points) + 1
    lo_y, hi_y = min(p[1] for p in points) - 1, max(p[1] for p in points) + 1
    def f(x, y):
        if not (lo_x <= x <= hi_x and lo_y <= y <= hi_y):
            return None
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


def capsule(x0, y0, x1, y1, width, colour, alpha=1.0):
    """A stroke from (x0, y0) to (x1, y1) with round ends."""
    margin = width / 2 + 1
    lo_x, hi_x, lo_y, hi_y = min(x0, x1) - margin, max(x0, x1) + margin, min(y0, y1) - margin, max(y0, y1) + margin
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy or 1
    def f(x, y):
        if not (lo_x <= x <= hi_x and lo_y <= y <= hi_y):
            return None
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length))
        return colour + (alpha * edge(math.hypot(x - x0 - t * dx, y - y0 - t * dy) - width / 2),)
    return f


def rounded_rect(x0, y0, x1, y1, r, colour, alpha=1.0):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    def f(x, y):
        qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
        d = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
        return colour + (alpha * edge(d),)
    return f


def rotate(points, cx, cy, degrees):
    """The points turned about (cx, cy), clockwise on the picture (y runs down)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def star_points(cx, cy, outer, inner, count, turn=-90.0):
    points = []
    for i in range(count * 2):
        a = math.radians(turn + i * 180.0 / count)
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shaded(layer, top, bottom, y0, y1):
    """The layer's coverage in a colour running from top at y0 to bottom at y1."""
    def f(x, y):
        p = layer(x, y)
        if p is None:
            return None
        return mix(top, bottom, max(0.0, min(1.0, (y - y0) / (y1 - y0)))) + (p[3],)
    return f


def shadow(layer, dx=1.5, dy=1.5, alpha=0.4):
    """A dark copy of the layer, moved by (dx, dy): the drop shadow of a glyph."""
    def f(x, y):
        p = layer(x - dx, y - dy)
        return None if p is None else (0.0, 0.0, 0.0, p[3] * alpha)
    return f


def zigzag(points, width, colour, alpha=1.0):
    """Strokes through the points in turn (cracks, lightning)."""
    return [capsule(x0, y0, x1, y1, width, colour, alpha) for (x0, y0), (x1, y1) in zip(points, points[1:])]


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
# The stick's arrow highlights (white, tinted by the stick): a glowing chevron pointing its way.
for direction, turn in (("Right", 0.0), ("Down", 90.0), ("Left", 180.0), ("Up", 270.0)):
    PICTURES["Joystick_Arrow" + direction] = picture(44, 44, [
        glow(22, 22, 21, WHITE, 0.45),
        polygon(rotate([(13, 8), (33, 22), (13, 36), (18, 22)], 22, 22, turn), WHITE, 0.95)])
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



def slash(x0, y0, x1, y1, bulge, width, colour, alpha=1.0):
    """A blade's crescent from (x0, y0) to (x1, y1), bowed bulge pixels to the left of its way and
    widest (width) in its middle."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1
    cx, cy = mx + dy / n * bulge, my - dx / n * bulge
    outer, inner = [], []
    for i in range(17):
        t = i / 16
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1
        tx = 2 * (1 - t) * (cx - x0) + 2 * t * (x1 - cx)
        ty = 2 * (1 - t) * (cy - y0) + 2 * t * (y1 - cy)
        m = math.hypot(tx, ty) or 1
        half = width / 2 * math.sin(math.pi * t)
        outer.append((bx + ty / m * half, by - tx / m * half))
        inner.append((bx - ty / m * half, by + tx / m * half))
    return polygon(outer + inner[::-1], colour, alpha)


class Dice:
    """A small linear congruential generator: the same numbers on every Python."""
    def __init__(self, seed):
        self.state = seed

    def __call__(self, lo, hi):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return lo + (hi - lo) * self.state / 2147483648


def sparkle(cx, cy, r, colour, alpha=1.0):
    """A four-pointed glint."""
    return polygon(star_points(cx, cy, r, r * 0.3, 4), colour, alpha)


def rock(cx, cy, r, dice, colour, alpha=1.0):
    points = [(cx + r * dice(0.7, 1.0) * math.cos(a), cy + r * dice(0.7, 1.0) * math.sin(a))
              for a in [i * 2 * math.pi / 6 + dice(-0.3, 0.3) for i in range(6)]]
    return polygon(points, colour, alpha)


def snowflake(cx, cy, r, colour, alpha=1.0, width=2.0):
    layers = []
    for i in range(6):
        a = math.radians(i * 60 + 90)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        layers.append(capsule(cx, cy, ex, ey, width, colour, alpha))
        for side in (-1, 1):
            bx, by = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
            b = a + side * math.radians(45)
            layers.append(capsule(bx, by, bx + r * 0.3 * math.cos(b), by + r * 0.3 * math.sin(b), width * 0.8, colour, alpha))
    return layers


def earthquake():
    dice = Dice(11)
    top = [(0, 90), (0, 78)]
    x = 0
    while x < 600:
        x = min(600, x + dice(18, 40))
        top.append((x, dice(64, 80)))
    top.append((600, 90))
    layers = [glow(300, 84, 0, (1.0, 0.95, 0.85), 0.75, rx=300, ry=46), polygon(top, (0.62, 0.56, 0.5), 0.95)]
    for _ in range(5):
        x0 = dice(40, 560)
        points = [(x0, 88)]
        for _ in range(4):
            points.append((points[-1][0] + dice(-14, 14), points[-1][1] - dice(3, 6)))
        layers += zigzag(points, 2.5, (0.25, 0.2, 0.16))
    for _ in range(14):
        x, y, r = dice(30, 570), dice(12, 62), dice(4, 11)
        layers += [shadow(rock(x, y, r, Dice(int(x * 7)), (0.9, 0.85, 0.8)), 1.5, 1.5, 0.5), rock(x, y, r, Dice(int(x * 7)), (0.9, 0.85, 0.8))]
    return picture(600, 90, layers)


def light_pillar():
    layers = [glow(110, 320, 0, (1.0, 0.97, 0.8), 0.7, rx=100, ry=340),
              polygon([(70, 0), (150, 0), (185, 600), (35, 600)], (1.0, 0.96, 0.75), 0.45),
              polygon([(92, 0), (128, 0), (140, 600), (80, 600)], WHITE, 0.75),
              capsule(110, 0, 110, 596, 14, WHITE, 1.0),
              ring(110, 586, 96, 5, (1.0, 0.95, 0.7), 0.9, ry=12),
              rays(110, 586, 20, 108, 10, 5, WHITE, 0.8)]
    dice = Dice(5)
    for _ in range(9):
        layers.append(sparkle(dice(40, 180), dice(60, 560), dice(6, 12), WHITE, 0.9))
    return picture(220, 600, layers)


def chain_explosion():
    layers = []
    for cx, cy, r in ((40, 78, 30), (90, 70, 34), (65, 55, 42)):
        layers += [glow(cx, cy, r, (1.0, 0.8, 0.5), 0.85), rays(cx, cy, r * 0.25, r, 9, 5, (1.0, 0.95, 0.8), 0.9),
                   ring(cx, cy, r * 0.7, 3, (1.0, 0.85, 0.6), 0.8)]
    layers += [glow(65, 60, 22, WHITE, 1.0), glow(65, 112, 0, (0.9, 0.85, 0.8), 0.6, rx=60, ry=10)]
    return picture(130, 130, layers)


def mercy_stroke():
    return picture(170, 170, [glow(85, 90, 80, (1.0, 0.85, 0.85), 0.5),
                              slash(20, 30, 150, 150, 16, 20, (1.0, 0.9, 0.9)), slash(150, 30, 20, 150, -16, 20, (1.0, 0.9, 0.9)),
                              slash(26, 36, 144, 144, 15, 8, WHITE), slash(144, 36, 26, 144, -15, 8, WHITE),
                              sparkle(85, 90, 18, WHITE)])


def warning(size, ring_r, colour_ticks):
    c = size / 2
    layers = [glow(c, c, c, WHITE, 0.45)]
    if colour_ticks:
        layers += [disc(c, c, ring_r, WHITE, 0.35), ring(c, c, ring_r, 7, WHITE, 1.0),
                   rays(c, c, ring_r + 5, c, 12, 4, WHITE, 0.9)]
    else:
        tri = [(c, c - ring_r), (c + ring_r * 0.95, c + ring_r * 0.7), (c - ring_r * 0.95, c + ring_r * 0.7)]
        layers += [polygon(tri, (0.55, 0.55, 0.55)), polygon([(x + (c - x) * 0.16, y + (c + 4 - y) * 0.16) for x, y in tri], WHITE)]
    mark = (0.15, 0.12, 0.1)
    layers += [capsule(c, c - ring_r * 0.45, c, c + ring_r * 0.12, ring_r * 0.2, mark), disc(c, c + ring_r * 0.4, ring_r * 0.11, mark)]
    return picture(size, size, layers)


def pet_level_up():
    layers = [glow(60, 60, 56, (1.0, 0.95, 0.8), 0.55), ring(60, 108, 44, 4, WHITE, 0.9, ry=9),
              shadow(polygon([(60, 14), (92, 50), (72, 50), (72, 96), (48, 96), (48, 50), (28, 50)], WHITE), 2, 2, 0.35),
              polygon([(60, 14), (92, 50), (72, 50), (72, 96), (48, 96), (48, 50), (28, 50)], WHITE),
              polygon([(60, 24), (80, 46), (66, 46), (66, 90), (54, 90), (54, 46), (40, 46)], (1.0, 0.92, 0.7))]
    for x, y, r in ((22, 30, 9), (100, 24, 8), (96, 78, 6), (18, 80, 7), (60, 6, 5)):
        layers.append(sparkle(x, y, r, WHITE))
    return picture(120, 120, layers)


def blizzard():
    layers = [glow(70, 100, 0, (0.9, 0.97, 1.0), 0.6, rx=70, ry=90)]
    dice = Dice(23)
    for _ in range(14):
        x, y = dice(12, 128), dice(10, 140)
        layers.append(polygon(rotate([(x, y - 9), (x + 3, y), (x, y + 9), (x - 3, y)], x, y, 30), (0.85, 0.95, 1.0), 0.85))
    for x, y, r in ((30, 30, 12), (100, 50, 14), (55, 95, 11), (112, 118, 9), (24, 120, 10)):
        layers += snowflake(x, y, r, WHITE)
    for x, h in ((30, 26), (52, 40), (74, 32), (96, 44), (116, 24)):
        layers.append(polygon([(x - 10, 170), (x - 3, 170 - h), (x + 2, 170 - h - 4), (x + 10, 170)], (0.8, 0.92, 1.0), 0.95))
        layers.append(polygon([(x - 2, 168), (x, 170 - h + 4), (x + 4, 168)], WHITE, 0.9))
    return picture(140, 170, layers)


def shield_points(cx, top, w, h):
    return [(cx - w / 2, top + h * 0.1), (cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w / 2, top + h * 0.1),
            (cx + w / 2, top + h * 0.45), (cx + w * 0.3, top + h * 0.8), (cx, top + h), (cx - w * 0.3, top + h * 0.8),
            (cx - w / 2, top + h * 0.45)]


def counterattack():
    return picture(200, 200, [glow(100, 100, 98, (1.0, 0.97, 0.85), 0.5), ring(100, 100, 84, 7, WHITE, 0.85),
                              rays(100, 100, 50, 99, 8, 8, WHITE, 0.85, turn=math.pi / 8),
                              polygon(shield_points(100, 58, 70, 86), (0.8, 0.75, 0.65)),
                              polygon(shield_points(100, 65, 56, 70), WHITE),
                              capsule(100, 76, 100, 124, 6, (0.8, 0.75, 0.65)), capsule(82, 92, 118, 92, 6, (0.8, 0.75, 0.65))])


def roar_of_anger():
    return picture(420, 420, [polygon(star_points(210, 210, 205, 150, 14), (1.0, 0.9, 0.85), 0.3),
                              ring(210, 210, 176, 12, WHITE, 0.9), ring(210, 210, 128, 8, (1.0, 0.9, 0.85), 0.8),
                              ring(210, 210, 84, 5, WHITE, 0.7),
                              rays(210, 210, 60, 200, 14, 9, WHITE, 0.75, turn=math.pi / 14), glow(210, 210, 70, WHITE, 0.6)])


# The warrior's effects, the bosses' warnings and blows, the pet's level-up and the wizard's
# blizzard, drawn light: their flashes tint them.
PICTURES.update({
    "Effect_Counterattack": counterattack(),
    "Effect_Earthquake": earthquake(),
    "Effect_RoarOfAnger": roar_of_anger(),
    "Effect_LightFalls": light_pillar(),
    "Effect_ChainExplosion": chain_explosion(),
    "Effect_MercyStroke": mercy_stroke(),
    "Effect_KingMushroomAttackEffect": picture(240, 60, [glow(120, 58, 0, (1.0, 0.95, 0.85), 0.7, rx=120, ry=30),
                                                         arc(120, 60, 110, 10, 0, 180, WHITE, 0.9, ry=52),
                                                         arc(120, 60, 80, 6, 10, 170, (1.0, 0.95, 0.9), 0.8, ry=36)] +
                                                        [disc(x, y, r, (1.0, 0.9, 0.9), 0.85) for x, y, r in
                                                         ((30, 40, 4), (62, 22, 5), (104, 12, 4), (150, 16, 5), (186, 28, 4), (214, 44, 3))]),
    "Effect_BossSkill_1": warning(90, 36, False),
    "Effect_BossSkill_2": warning(120, 44, True),
    "Effect_PetLevelUp": pet_level_up(),
    "Effect_Blizzard": blizzard(),
    "demo_dot": picture(40, 40, [disc(20, 20, 16, (0.95, 0.75, 0.3)), disc(15, 15, 5, WHITE, 0.8)]),
})

# The effects that follow a unit: drawn in their own colours, a little see-through.
GREEN = (0.4, 0.9, 0.45)
PICTURES.update({
    "Effect_Heal": picture(80, 80, [glow(40, 40, 40, GREEN, 0.7),
                                    polygon([(32, 14), (48, 14), (48, 32), (66, 32), (66, 48), (48, 48), (48, 66), (32, 66),
                                             (32, 48), (14, 48), (14, 32), (32, 32)], GREEN),
                                    polygon([(36, 20), (44, 20), (44, 36), (60, 36), (60, 44), (44, 44), (44, 60), (36, 60),
                                             (36, 44), (20, 44), (20, 36), (36, 36)], (0.85, 1.0, 0.85)),
                                    sparkle(12, 14, 6, WHITE), sparkle(68, 62, 5, WHITE), sparkle(66, 12, 4, WHITE)]),
    "Effect_Smoke": picture(90, 40, [disc(x, y, r, (0.72, 0.72, 0.76), 0.7) for x, y, r in
                                     ((18, 26, 12), (34, 20, 15), (52, 22, 14), (70, 26, 12), (44, 30, 10))] +
                                    [disc(x, y, r, (0.88, 0.88, 0.9), 0.6) for x, y, r in ((30, 16, 8), (50, 16, 9), (66, 20, 6))]),
    "SkillEffect_Counterattack": picture(110, 110, [glow(55, 55, 54, YELLOW, 0.45), ring(55, 55, 46, 5, (1.0, 0.9, 0.5), 0.9),
                                                    ring(55, 55, 36, 2, WHITE, 0.7),
                                                    rays(55, 55, 40, 54, 6, 5, (1.0, 0.95, 0.7), 0.9)]),
    "SkillEffect_Slice": picture(120, 60, [slash(8, 50, 112, 12, 14, 14, (0.75, 0.88, 1.0), 0.9), slash(14, 48, 106, 14, 12, 6, WHITE)]),
    "SkillEffect_Hack": picture(120, 60, [slash(10 + i * 30, 56, 50 + i * 30, 4, 6, 9, (1.0, 0.75, 0.7), 0.9) for i in range(3)] +
                                         [slash(12 + i * 30, 54, 48 + i * 30, 6, 5, 3, WHITE) for i in range(3)]),
    "SkillEffect_ChargedSmash": picture(140, 80, [glow(70, 50, 0, ORANGE, 0.7, rx=70, ry=30),
                                                  arc(70, 80, 62, 12, 15, 165, YELLOW, 0.95, ry=60), arc(70, 80, 46, 5, 25, 155, WHITE, 0.9, ry=44)] +
                                                 [sparkle(x, y, r, WHITE) for x, y, r in ((20, 30, 6), (120, 26, 7), (70, 12, 5))]),
    "SkillEffect_ElectricField": picture(260, 90, [glow(130, 62, 0, BLUE, 0.6, rx=130, ry=28), ring(130, 62, 118, 4, (0.8, 0.93, 1.0), 0.9, ry=22)] +
                                                  zigzag([(20, 60), (50, 30), (70, 58), (100, 22), (124, 56), (150, 18), (176, 54), (204, 26),
                                                          (240, 60)], 3, WHITE, 0.9) +
                                                  zigzag([(40, 70), (72, 48), (96, 74), (134, 44), (160, 76), (196, 50), (226, 72)], 2, (0.7, 0.9, 1.0), 0.85)),
})


def write_pictures(pictures):
    """Writes each picture as NAME.png into the folder the command line names (assets/sprites
    without one); returns that folder."""
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, (w, h, pixel) in pictures.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(w, h, pixel))
    return out


def main():
    write_pictures(PICTURES)


if __name__ == "__main__":
    main()
