#!/usr/bin/env python3
"""Writes the icons of assets/sprites/atlas.tsv: the skills' and the party skills' icons, the jobs'
marks, the achievement tiers, the crowd-control marks over a unit's head, the currencies' icons, the
raid bosses' cards, the fever kinds' icons and the fever's background, the daily quests' icons
and the play-time track's slot pictures.

One PNG per atlas row, at the row's size, named after the row. A skill's plate takes its job's
colour, square for a skill that is cast and round for a passive one; a light glyph on it tells the
skill. Deterministic: run it again after changing the drawings below and commit its output
(scripts/test.d/sprite_strips_generated.sh checks).
    python3 tools/gen_icon_sprites.py [assets/sprites]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_effect_sprites import (WHITE, arc, capsule, disc, edge, glow, mix, picture, polygon, ring, rgb,  # noqa: E402
                                rotate, rounded_rect, shadow, slash, snowflake, sparkle, star_points, write_pictures,
                                zigzag)

S = 64
C = S / 2
INK = rgb("#fff4dc")
DARK = (0.16, 0.12, 0.1)
JOBS = {"Warrior": rgb("#b8413a"), "Archer": rgb("#3f8f4a"), "Wizard": rgb("#3d63c4"), "None": rgb("#8c7a52"),
        "Party": rgb("#6d4fa3")}


def plate(colour, round_plate):
    """The icon's ground: lighter at the top, a darker rim, a glint along the top edge."""
    top, bottom, rim = mix(colour, WHITE, 0.3), mix(colour, (0, 0, 0), 0.3), mix(colour, (0, 0, 0), 0.5)

    def distance(x, y):
        if round_plate:
            return math.hypot(x - C, y - C) - 29
        qx, qy = abs(x - C) - 17, abs(y - C) - 17
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - 12

    def ground(x, y):
        d = distance(x, y)
        return mix(top, bottom, y / S) + (edge(d),)

    def border(x, y):
        return rim + (edge(abs(distance(x, y) + 1.5) - 1.5),)

    def glint(x, y):
        d = distance(x, y)
        return (1.0, 1.0, 1.0, 0.25 * edge(abs(d + 5) - 1.2) * max(0.0, 1 - y / 24))
    return [ground, glint, border], distance


def clipped(layer, distance):
    """The layer kept inside the plate's rim."""
    def f(x, y):
        p = layer(x, y)
        return None if p is None else p[:3] + (p[3] * edge(distance(x, y) + 3),)
    return f


def sword(cx, cy, length, angle, colour=INK):
    """A sword with its point up before the turn; (cx, cy) is the middle of its length."""
    top, bottom = cy - length / 2, cy + length / 2
    guard = bottom - length * 0.28
    blade = [(cx, top), (cx + 4, top + 6), (cx + 4, guard), (cx - 4, guard), (cx - 4, top + 6)]
    cross = [(cx - 11, guard), (cx + 11, guard), (cx + 11, guard + 4), (cx - 11, guard + 4)]
    grip = [(cx - 2.5, guard + 4), (cx + 2.5, guard + 4), (cx + 2.5, bottom - 4), (cx - 2.5, bottom - 4)]
    layers = [polygon(rotate(p, cx, cy, angle), colour) for p in (blade, cross, grip)]
    px, py = rotate([(cx, bottom - 2)], cx, cy, angle)[0]
    return layers + [disc(px, py, 3.5, colour)]


def bow(cx, cy, r, colour=INK):
    """A bow facing right with its string."""
    def limb(x, y):
        dx, dy = x - (cx - r * 0.6), y - cy
        a = math.degrees(math.atan2(dy, dx))
        if not -70 <= a <= 70:
            return None
        thick = 2.5 + 2.0 * math.cos(math.radians(a) * 1.2)
        return colour + (edge(abs(math.hypot(dx, dy) - r) - thick / 2),)
    tip = math.radians(70)
    x0 = cx - r * 0.6 + r * math.cos(tip)
    return [limb, capsule(x0, cy - r * math.sin(tip), x0, cy + r * math.sin(tip), 1.3, colour)]


def arrow(x0, y0, x1, y1, colour=INK, head=7):
    """An arrow flying from (x0, y0) to its point at (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    c, s = math.cos(a), math.sin(a)
    hx, hy = x1 - c * head * 1.4, y1 - s * head * 1.4
    tip = polygon([(x1, y1), (hx - s * head * 0.7, hy + c * head * 0.7), (hx + s * head * 0.7, hy - c * head * 0.7)], colour)
    fx, fy = x0 + c * 6, y0 + s * 6
    feather = polygon([(x0, y0), (fx, fy), (fx - s * 5 - c * 4, fy + c * 5 - s * 4), (x0 - s * 5 - c * 4, y0 + c * 5 - s * 4)], colour)
    feather2 = polygon([(x0, y0), (fx, fy), (fx + s * 5 - c * 4, fy - c * 5 - s * 4), (x0 + s * 5 - c * 4, y0 - c * 5 - s * 4)], colour)
    return [capsule(x0, y0, hx, hy, 2.6, colour), tip, feather, feather2]


def shield(cx, top, w, h, colour=INK):
    return polygon([(cx - w / 2, top + h * 0.1), (cx - w * 0.3, top), (cx + w * 0.3, top), (cx + w / 2, top + h * 0.1),
                    (cx + w / 2, top + h * 0.45), (cx + w * 0.3, top + h * 0.8), (cx, top + h), (cx - w * 0.3, top + h * 0.8),
                    (cx - w / 2, top + h * 0.45)], colour)


def bolt(cx, cy, h, colour=INK):
    k = h / 40
    points = [(0, -20), (9, -20), (3, -4), (11, -4), (-6, 20), (-1, 2), (-9, 2)]
    return polygon([(cx + x * k, cy + y * k) for x, y in points], colour)


def flame(cx, cy, h, colour=INK, inner=None):
    k = h / 40
    outline = [(0, -20), (7, -9), (12, 2), (10, 12), (0, 20), (-10, 12), (-12, 2), (-7, -6), (-4, -1), (-3, -11)]
    layers = [polygon([(cx + x * k, cy + y * k) for x, y in outline], colour)]
    if inner:
        core = [(0, -4), (5, 6), (4, 13), (0, 16), (-4, 13), (-5, 6)]
        layers.append(polygon([(cx + x * k, cy + y * k) for x, y in core], inner))
    return layers


def heart(cx, cy, r, colour=INK):
    return [disc(cx - r * 0.5, cy - r * 0.2, r * 0.55, colour), disc(cx + r * 0.5, cy - r * 0.2, r * 0.55, colour),
            polygon([(cx - r * 1.02, cy - r * 0.05), (cx + r * 1.02, cy - r * 0.05), (cx, cy + r)], colour)]


def eye(cx, cy, w, colour=INK):
    def lens(x, y):
        r = w * 0.62
        d = max(math.hypot(x - cx, y - (cy + r * 0.55)), math.hypot(x - cx, y - (cy - r * 0.55))) - r
        return colour + (edge(d),)
    return [lens, disc(cx, cy, w * 0.2, DARK), disc(cx - w * 0.06, cy - w * 0.06, w * 0.06, WHITE)]


def crosshair(cx, cy, r, colour=INK):
    return [ring(cx, cy, r, 3, colour), ring(cx, cy, r * 0.45, 2.5, colour),
            capsule(cx, cy - r - 5, cx, cy - r * 0.55, 3, colour), capsule(cx, cy + r * 0.55, cx, cy + r + 5, 3, colour),
            capsule(cx - r - 5, cy, cx - r * 0.55, cy, 3, colour), capsule(cx + r * 0.55, cy, cx + r + 5, cy, 3, colour)]


def orb(cx, cy, r, colour=INK):
    return [glow(cx, cy, r * 1.6, colour, 0.5), disc(cx, cy, r, colour), disc(cx - r * 0.35, cy - r * 0.35, r * 0.3, WHITE, 0.9)]


def staff(cx, cy, length, colour=INK):
    return [capsule(cx + length * 0.3, cy - length * 0.4, cx - length * 0.3, cy + length * 0.5, 3.5, colour)]


def plus(cx, cy, r, w, colour=INK):
    return [polygon([(cx - w, cy - r), (cx + w, cy - r), (cx + w, cy + r), (cx - w, cy + r)], colour),
            polygon([(cx - r, cy - w), (cx + r, cy - w), (cx + r, cy + w), (cx - r, cy + w)], colour)]


def up_arrow(cx, cy, h, colour=INK):
    w = h * 0.5
    return polygon([(cx, cy - h / 2), (cx + w, cy), (cx + w * 0.4, cy), (cx + w * 0.4, cy + h / 2), (cx - w * 0.4, cy + h / 2),
                    (cx - w * 0.4, cy), (cx - w, cy)], colour)


def bomb(cx, cy, r, colour=INK):
    return [disc(cx, cy, r, colour), capsule(cx + r * 0.6, cy - r * 0.6, cx + r * 1.05, cy - r * 1.15, 2, colour),
            sparkle(cx + r * 1.2, cy - r * 1.3, 4, rgb("#ffd66b"))]


def burst(cx, cy, r, count=8, colour=INK):
    return [polygon(star_points(cx, cy, r, r * 0.45, count), colour)]


def ghost(cx, cy, r, colour=INK):
    body = [(cx - r, cy)] + [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in range(180, -1, -15)]
    body += [(cx + r, cy + r * 1.1), (cx + r * 0.5, cy + r * 0.8), (cx, cy + r * 1.1), (cx - r * 0.5, cy + r * 0.8), (cx - r, cy + r * 1.1)]
    return [polygon(body, colour), disc(cx - r * 0.38, cy - r * 0.1, r * 0.2, DARK), disc(cx + r * 0.38, cy - r * 0.1, r * 0.2, DARK),
            polygon([(cx - r * 0.25, cy + r * 0.45), (cx + r * 0.25, cy + r * 0.45), (cx, cy + r * 0.2)], DARK)]


def tower(cx, bottom, h, colour=INK):
    w = h * 0.42
    body = polygon([(cx - w * 0.4, bottom), (cx - w * 0.3, bottom - h * 0.7), (cx + w * 0.3, bottom - h * 0.7), (cx + w * 0.4, bottom)], colour)
    top = polygon([(cx - w * 0.55, bottom - h * 0.7), (cx + w * 0.55, bottom - h * 0.7), (cx + w * 0.55, bottom - h * 0.9),
                   (cx + w * 0.3, bottom - h * 0.9), (cx + w * 0.3, bottom - h * 0.8), (cx + w * 0.1, bottom - h * 0.8),
                   (cx + w * 0.1, bottom - h * 0.9), (cx - w * 0.1, bottom - h * 0.9), (cx - w * 0.1, bottom - h * 0.8),
                   (cx - w * 0.3, bottom - h * 0.8), (cx - w * 0.3, bottom - h * 0.9), (cx - w * 0.55, bottom - h * 0.9)], colour)
    door = polygon([(cx - w * 0.12, bottom), (cx - w * 0.12, bottom - h * 0.2), (cx + w * 0.12, bottom - h * 0.2), (cx + w * 0.12, bottom)], DARK)
    return [body, top, door]


def meteor(cx, cy, r, colour=INK):
    return [polygon([(cx - r * 0.7, cy - r * 0.7), (cx - r * 2.6, cy - r * 2.2), (cx + r * 0.7, cy - r * 0.4)], colour, 0.55),
            polygon([(cx - r * 0.5, cy - r * 0.9), (cx - r * 2.2, cy - r * 2.6), (cx - r * 0.2, cy - r * 0.95)], colour, 0.4),
            disc(cx, cy, r, colour), disc(cx + r * 0.3, cy + r * 0.2, r * 0.35, mix(colour, DARK, 0.4))]


def hourglass(cx, cy, h, colour=INK):
    w = h * 0.36
    return [polygon([(cx - w, cy - h / 2), (cx + w, cy - h / 2), (cx + 2, cy), (cx + w, cy + h / 2), (cx - w, cy + h / 2), (cx - 2, cy)], colour),
            polygon([(cx - w * 0.6, cy + h / 2 - 2), (cx + w * 0.6, cy + h / 2 - 2), (cx, cy + h * 0.15)], rgb("#e0b050"))]


def g(*layers):
    """Flattens glyph parts (single layers or lists of them)."""
    out = []
    for part in layers:
        out += g(*part) if isinstance(part, list) else [part]
    return out


GOLD = rgb("#ffd66b")
FIRE = rgb("#ffb060")
ICE = rgb("#cfeeff")

# Each skill: its job (the plate's colour), whether it is passive (a round plate) and its glyph.
SKILLS = {
    "ConcentratedAttack": ("None", True, g(crosshair(C, C, 14))),
    "ExperiencedAdventurer": ("None", True, g(polygon(star_points(C, C, 20, 6, 4), INK), disc(C, C, 4, DARK))),
    "KeepingPower": ("None", True, g(heart(C, C + 2, 17))),
    "CriticalablePower": ("None", True, g(burst(C, C, 20, 8), burst(C, C, 9, 8, GOLD))),
    "Focus": ("None", True, g(eye(C, C, 40))),
    "Penetration": ("None", True, g(capsule(C + 2, 14, C + 2, 50, 6, mix(INK, DARK, 0.35)), arrow(10, C, 54, C))),
    "Shield": ("None", True, g(shield(C, 13, 34, 40))),
    "PrudentCounterattack": ("Warrior", False, g(shield(C - 5, 14, 28, 34), sword(C + 9, C + 2, 40, 35))),
    "Earthquake": ("Warrior", False, g(polygon([(8, 50), (18, 34), (26, 42), (34, 24), (44, 40), (50, 32), (58, 50)], INK),
                                      zigzag([(34, 30), (30, 38), (36, 44), (31, 50)], 2.5, DARK))),
    "Slice": ("Warrior", False, g(slash(12, 50, 54, 12, 10, 10, INK), slash(16, 54, 50, 22, 6, 4, INK))),
    "SwordMastery1": ("Warrior", True, g(sword(C, C, 46, 45))),
    "ChainExplosion": ("Warrior", False, g(burst(20, 40, 11, 7), burst(42, 24, 13, 7), burst(44, 46, 8, 7, GOLD))),
    "MercyStroke": ("Warrior", False, g(slash(12, 12, 52, 52, 6, 8, INK), slash(52, 12, 12, 52, -6, 8, INK))),
    "RoarOfAnger": ("Warrior", False, g(disc(16, C, 7, INK), [arc(16, C, r, 5, -55, 55, INK) for r in (16, 26, 36)])),
    "SwordMastery2": ("Warrior", True, g(sword(C, C, 46, 45), sword(C, C, 46, -45))),
    "LightFalls": ("Warrior", False, g(polygon([(26, 4), (38, 4), (42, 50), (22, 50)], INK, 0.8), capsule(C, 6, C, 50, 5, WHITE),
                                       ring(C, 52, 18, 3, INK, ry=4))),
    "Hack": ("Warrior", False, g([slash(12 + i * 12, 52, 26 + i * 12, 12, 4, 6, INK) for i in range(3)])),
    "ChargedSmash": ("Warrior", False, g(glow(C, C, 26, GOLD, 0.6), sword(C, C + 2, 44, 0), sparkle(16, 18, 6, GOLD),
                                         sparkle(48, 20, 5, GOLD))),
    "Marksman": ("Archer", True, g(bow(C + 4, C, 20))),
    "WeakPoint": ("Archer", False, g(crosshair(C, C, 13), disc(C, C, 4, rgb("#ff6a5a")))),
    "SpeedyAttack": ("Archer", False, g(arrow(18, C, 56, C), capsule(6, 22, 22, 22, 2.5, INK), capsule(4, 42, 20, 42, 2.5, INK))),
    "Piercing": ("Archer", False, g(ring(C, C, 12, 4, mix(INK, DARK, 0.3)), arrow(6, 50, 58, 14))),
    "BowMastery1": ("Archer", True, g(bow(C + 6, C, 20), arrow(12, C, 50, C))),
    "ArrowRain": ("Archer", False, g([arrow(x - 10, 6 + d, x + 4, 30 + d, INK, 5) for x, d in ((18, 6), (34, 0), (50, 10), (28, 22), (46, 26))])),
    "CarpetBombing": ("Archer", False, g(bomb(18, 22, 7), bomb(40, 16, 7), bomb(28, 44, 7), bomb(50, 40, 6))),
    "Fear": ("Archer", False, g(ghost(C, C - 2, 16))),
    "BowMastery2": ("Archer", True, g(bow(C + 6, C, 20), arrow(12, C - 7, 50, C - 7, INK, 5), arrow(12, C + 7, 50, C + 7, INK, 5))),
    "BowTurret": ("Archer", False, g(tower(C, 54, 46), arrow(30, 12, 56, 12, INK, 5))),
    "ArrowImpact": ("Archer", False, g(burst(44, 22, 14, 8, GOLD), arrow(8, 56, 42, 24))),
    "AdditionalBlow": ("Archer", False, g(arrow(8, 24, 50, 24, INK, 6), arrow(14, 42, 56, 42, INK, 6))),
    "OrbOfSpell": ("Wizard", True, g(orb(C, C, 14, rgb("#bfe0ff")))),
    "EnergyBolt": ("Wizard", False, g(polygon([(10, 44), (36, 26), (40, 36)], INK, 0.5), orb(42, 28, 11, rgb("#bfe0ff")))),
    "ThunderBolt": ("Wizard", False, g(bolt(C, C, 46, GOLD))),
    "ElectricField": ("Wizard", False, g(ring(C, 44, 24, 3, INK, ry=8), zigzag([(10, 40), (20, 22), (28, 38), (36, 16), (44, 36), (54, 22)], 3, GOLD))),
    "OrdMastery1": ("Wizard", True, g(staff(C, C + 4, 40), orb(C + 13, 16, 8, rgb("#bfe0ff")))),
    "Heal": ("Wizard", False, g(plus(C, C, 18, 6, rgb("#9dffb0")))),
    "BlassOfOrd": ("Wizard", False, g(orb(C, C + 6, 11, rgb("#ffe9a0")), up_arrow(C, 16, 18, INK), sparkle(14, 20, 5, GOLD),
                                      sparkle(50, 22, 5, GOLD))),
    "Meteor": ("Wizard", False, g(meteor(40, 40, 11, FIRE))),
    "OrdMastery2": ("Wizard", True, g(staff(C, C + 4, 40), orb(C + 13, 16, 8, rgb("#bfe0ff")), sparkle(18, 18, 7, GOLD))),
    "ChargingFireBolt": ("Wizard", False, g(flame(C, C, 44, FIRE, inner=GOLD))),
    "Blizzard": ("Wizard", False, g(snowflake(C, C, 19, ICE, width=3.2))),
    "EnergyBomber": ("Wizard", False, g(orb(20, 40, 8, rgb("#bfe0ff")), orb(C, 22, 9, rgb("#bfe0ff")), orb(44, 42, 8, rgb("#bfe0ff")))),
}

# The party skills a simulated player brings.
PARTY = {
    "DeathSword": g(sword(C, C, 46, 0, rgb("#e6e0ff")), disc(C, 18, 5, DARK)),
    "AnIronWill": g(shield(C, 12, 36, 42), polygon(star_points(C, 31, 10, 4, 5), DARK)),
    "Targeting": g(crosshair(C, C, 15)),
    "Amplification": g(up_arrow(22, C, 30), up_arrow(42, C - 6, 30)),
    "OrdEnergy": g(orb(C, C, 15, rgb("#bfe0ff"))),
    "OrdOfExplosion": g(burst(C, C, 22, 10, FIRE), orb(C, C, 8, GOLD)),
}

MARKS = {"Warrior": g(sword(C, C, 44, 45)), "Archer": g(bow(C + 4, C, 19), arrow(14, C, 50, C, INK, 6)),
         "Wizard": g(staff(C, C + 4, 42), orb(C + 13, 16, 9, rgb("#bfe0ff")))}


def icon(colour, round_plate, glyph):
    ground, distance = plate(colour, round_plate)
    drawn = [shadow(layer, 1.5, 2.0, 0.45) for layer in glyph] + glyph
    return picture(S, S, ground[:2] + [clipped(layer, distance) for layer in drawn] + ground[2:])


def medal(metal, gem=False):
    """An achievement tier: a medal of its metal on a ribbon; the highest a cut gem."""
    light, dark = mix(metal, WHITE, 0.45), mix(metal, (0, 0, 0), 0.35)
    ribbon = [polygon([(18, 2), (30, 2), (36, 26), (24, 26)], rgb("#c8404a")), polygon([(46, 2), (34, 2), (28, 26), (40, 26)], rgb("#3a5fb0"))]
    if gem:
        facets = [(C, 22), (48, 32), (C, 60), (16, 32)]
        body = [polygon([(22, 22), (42, 22), (52, 32), (C, 60), (12, 32)], dark), polygon([(24, 24), (40, 24), (48, 32), (C, 56), (16, 32)], metal),
                polygon([(24, 24), (40, 24), (C, 32)], light), polygon(facets[1:3] + [(C, 32)], light, 0.5),
                sparkle(24, 30, 5, WHITE)]
        return picture(S, S, ribbon + body)
    return picture(S, S, ribbon + [disc(C, 40, 20, dark), disc(C, 40, 17, metal), ring(C, 40, 13, 1.5, light),
                                   polygon(star_points(C, 40, 10, 4, 5), light), disc(25, 32, 3, WHITE, 0.7)])


TIERS = {"Bronze": rgb("#b8743a"), "Silver": rgb("#c3cad3"), "Gold": rgb("#e8b92c"), "Platinum": rgb("#9fdbe2")}


def cc_icon(glyph):
    """A crowd-control mark over a unit's head: its glyph on a soft dark spot that shows on any ground."""
    return picture(32, 32, [glow(16, 16, 16, (0.0, 0.0, 0.0), 0.45)] + [shadow(layer, 1.0, 1.0, 0.5) for layer in glyph] + glyph)


def stun():
    stars = []
    for a in (200, 320, 80):
        x, y = 16 + 11 * math.cos(math.radians(a)), 17 + 5 * math.sin(math.radians(a))
        stars.append(polygon(star_points(x, y, 6, 2.6, 5), GOLD))
    return cc_icon([ring(16, 17, 11, 1.5, (1.0, 0.95, 0.8), ry=5)] + stars)


def silence():
    bubble = [rounded_rect(5, 6, 27, 22, 6, WHITE), polygon([(9, 20), (15, 21), (7, 28)], WHITE)]
    return cc_icon(bubble + [capsule(6, 26, 26, 4, 3, rgb("#e04a3a"))])


PICTURES = {}
for name, (job, passive, glyph) in SKILLS.items():
    PICTURES["Skill_" + name] = icon(JOBS[job], passive, glyph)
for name, glyph in PARTY.items():
    PICTURES["PassiveSkill_" + name] = icon(JOBS["Party"], True, glyph)
for name, glyph in MARKS.items():
    PICTURES["CharacterMark_" + name] = icon(JOBS[name], True, glyph)
for name, metal in TIERS.items():
    PICTURES["AchievementTier_" + name] = medal(metal)
PICTURES["AchievementTier_Diamond"] = medal(rgb("#7fdcff"), gem=True)
# The achievement list's icons by points: up to 30, up to 60, above.
PICTURES["AchievementListIcon_1"] = medal(TIERS["Bronze"])
PICTURES["AchievementListIcon_2"] = medal(TIERS["Silver"])
PICTURES["AchievementListIcon_3"] = medal(TIERS["Gold"], gem=True)
PICTURES.update({
    "CC_Stun": stun(),
    "CC_Slow": cc_icon(hourglass(16, 16, 22, ICE)),
    "CC_Silence": silence(),
    "CC_Fear": cc_icon(ghost(16, 14, 9, rgb("#d8c8ff"))),
})



def coin(size=40):
    """A gold coin, lit from the top left, with a stamped star."""
    c, r = size / 2, size / 2 - 2
    metal = rgb("#e8b92c")
    light, dark = mix(metal, WHITE, 0.5), mix(metal, (0, 0, 0), 0.4)
    return picture(size, size, [disc(c + 1, c + 1.5, r, (0.0, 0.0, 0.0), 0.35), disc(c, c, r, dark), disc(c, c, r - 2, metal),
                                ring(c, c, r - 5, 1.2, light), polygon(star_points(c, c, r * 0.45, r * 0.2, 5), light),
                                sparkle(c - r * 0.45, c - r * 0.45, 4, WHITE, 0.9)])


def gem(size=40):
    """A cut diamond seen from the side, with its facets."""
    blue = rgb("#7fdcff")
    light, dark = mix(blue, WHITE, 0.55), mix(blue, (0, 0, 0), 0.35)
    top, girdle, tip = 9, 17, 35
    return picture(size, size, [polygon([(10, top), (30, top), (37, girdle), (20, tip), (3, girdle)], dark),
                                polygon([(12, top + 2), (28, top + 2), (34, girdle), (20, tip - 3), (6, girdle)], blue),
                                polygon([(12, top + 2), (28, top + 2), (20, girdle)], light),
                                polygon([(6, girdle), (20, girdle), (20, tip - 3)], light, 0.45),
                                sparkle(14, top + 4, 4, WHITE)])


# The currencies a drop can be.
PICTURES["CurrencyIcon_Gold"] = coin()
PICTURES["CurrencyIcon_Diamond"] = gem()


def raid_thumbnail(colour):
    """A raid boss's card in the entry window: its world's colour under a crown."""
    w, h = 240, 150
    light, dark = mix(colour, WHITE, 0.35), mix(colour, (0, 0, 0), 0.45)
    crown = rgb("#e8b92c")
    points = [(80, 100), (80, 58), (100, 78), (120, 46), (140, 78), (160, 58), (160, 100)]
    return picture(w, h, [rounded_rect(0, 0, w, h, 14, dark), rounded_rect(5, 5, w - 5, h - 5, 10, colour),
                          disc(120, 150, 95, light, 0.35), shadow(polygon(points, crown), 3.0, 3.0, 0.45),
                          polygon(points, crown), disc(120, 44, 6, WHITE, 0.9), disc(100, 76, 4, WHITE, 0.8),
                          disc(140, 76, 4, WHITE, 0.8)])


# The five raid bosses, in their worlds' colours.
for boss, colour in {"KingMushroom": "#5f9d4a", "SteelMammoth": "#7b8794", "KingScorpion": "#c69a4a",
                     "KingHermitCrab": "#3f84b8", "KingSlime": "#8a5fc0"}.items():
    PICTURES["BossRaidThumbnail_" + boss] = raid_thumbnail(rgb(colour))


# The fever kinds' icons: a round plate of the kind's colour with its glyph.
FEVER = rgb("#e0642c")
FEVERS = {
    "NormalFever": (FEVER, g(flame(C, C, 44, FIRE, inner=GOLD))),
    "TreasureExploerer": (rgb("#c08a1c"), g(disc(C - 8, C + 8, 11, GOLD), disc(C + 8, C + 4, 11, mix(GOLD, WHITE, 0.3)),
                                             disc(C, C - 8, 11, GOLD), sparkle(46, 16, 6, WHITE))),
    "Exploerer": (rgb("#3f8f8a"), g(polygon(star_points(C, C, 20, 8, 4), INK), up_arrow(C, 14, 14, GOLD))),
    "Sweep": (rgb("#8a4fb0"), g(capsule(14, 50, 44, 14, 4, INK), polygon([(8, 44), (22, 58), (30, 50), (16, 36)], GOLD))),
    "PersistentLife": (rgb("#3f9a4f"), g(heart(C, C + 2, 17, rgb("#ff8a8a")), plus(C, C, 8, 3, WHITE))),
    "Fatman": (rgb("#b8413a"), g(disc(C, C + 6, 18, INK), disc(C, 18, 9, INK), capsule(14, 56, 50, 56, 3, GOLD))),
    "Taunt": (rgb("#a83a6a"), g(disc(16, C, 7, INK), [arc(16, C, r, 4, -55, 55, INK) for r in (16, 26)], crosshair(46, C, 9))),
    "SuperSonic": (rgb("#3d63c4"), g(bolt(C + 6, C, 40, GOLD), capsule(8, 22, 22, 22, 2.5, INK), capsule(6, 42, 20, 42, 2.5, INK))),
    "FireBlindly": (rgb("#c4562c"), g(hourglass(C, C, 40, INK), flame(46, 46, 18, GOLD))),
}
for name, (colour, glyph) in FEVERS.items():
    PICTURES["FeverIcon_" + name] = icon(colour, True, glyph)


def fever_background(w=320, h=180):
    """The fever's glow over the whole view: clear in the middle, warm at the edges, hottest below."""
    warm, hot = rgb("#ff8a2c"), rgb("#ff3c1c")

    def f(x, y):
        dx, dy = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        d = max(0.0, math.hypot(dx, dy) - 0.55) / 0.9
        colour = mix(warm, hot, max(0.0, min(1.0, y / h)))
        return colour + (min(1.0, d) ** 1.5 * 0.85,)
    return picture(w, h, [f])


PICTURES["FeverBackground"] = fever_background()


# The daily quests' icons, in kind order, on one plate colour.
DAILY = rgb("#2f7f86")


def coins(cx, cy):
    """Three stacked gold coins, seen from the side."""
    metal, dark = rgb("#e8b92c"), rgb("#9a7414")
    out = []
    for i in range(3):
        y = cy + 10 - i * 8
        # A filled ellipse: a ring as wide as twice its radius.
        out += [ring(cx, y + 2, 7, 14, dark, ry=3.2), ring(cx, y, 7, 14, metal, ry=3.0)]
    return out + [ring(cx, cy - 6, 8, 1.4, rgb("#fff0b0"), ry=3.4)]


def crown(cx, cy, w, colour=GOLD):
    half = w / 2
    points = [(cx - half, cy + 10), (cx - half, cy - 8), (cx - half / 2, cy + 1), (cx, cy - 14), (cx + half / 2, cy + 1),
              (cx + half, cy - 8), (cx + half, cy + 10)]
    return [polygon(points, colour), disc(cx, cy - 14, 3, WHITE, 0.9)]


def paw(cx, cy, colour=INK):
    return [disc(cx, cy + 6, 10, colour), disc(cx - 12, cy - 6, 5, colour), disc(cx - 4, cy - 13, 5, colour),
            disc(cx + 4, cy - 13, 5, colour), disc(cx + 12, cy - 6, 5, colour)]


DAILY_QUESTS = {
    "HuntMonster": g(sword(C, C, 46, 45)),
    "GoldGain": g(coins(C, C)),
    "EquipmentLevelUp": g(shield(C - 6, 14, 28, 34), up_arrow(C + 14, C - 4, 28, GOLD)),
    "HuntMiniBoss": g(ghost(C, C - 2, 14), sparkle(48, 16, 6, GOLD)),
    "HuntBoss": g(crown(C, C + 2, 36)),
    "ObtainEquipment": g(shield(C, 13, 34, 40), plus(C, C, 8, 3, rgb("#9dffb0"))),
    "MultipleKill": g([slash(12 + i * 12, 52, 26 + i * 12, 12, 4, 6, INK) for i in range(3)]),
    "PetTryCatch": g(paw(C, C + 4)),
    "UseFever": g(flame(C, C, 44, FIRE, inner=GOLD)),
}
for name, glyph in DAILY_QUESTS.items():
    PICTURES["DailyQuestIcon_" + name] = icon(DAILY, False, glyph)


def scroll(cx, cy, colour=rgb("#f1e2b8")):
    """A rolled parchment: the sheet between its two rolls."""
    rolls = mix(colour, (0, 0, 0), 0.3)
    return [rounded_rect(cx - 14, cy - 16, cx + 14, cy + 16, 3, colour), capsule(cx - 17, cy - 16, cx + 17, cy - 16, 4, rolls),
            capsule(cx - 17, cy + 16, cx + 17, cy + 16, 4, rolls)]


def stone(cx, cy, colour):
    light = mix(colour, WHITE, 0.45)
    return [polygon([(cx - 15, cy + 4), (cx - 8, cy - 14), (cx + 10, cy - 15), (cx + 16, cy + 2), (cx + 6, cy + 15), (cx - 10, cy + 13)], colour),
            polygon([(cx - 8, cy - 14), (cx + 10, cy - 15), (cx + 2, cy - 4)], light)]


def chest(cx, cy, colour, band=GOLD):
    dark = mix(colour, (0, 0, 0), 0.35)
    return [rounded_rect(cx - 20, cy - 14, cx + 20, cy - 2, 6, colour), rounded_rect(cx - 20, cy - 2, cx + 20, cy + 16, 2, dark),
            capsule(cx - 20, cy - 2, cx + 20, cy - 2, 2, band), rounded_rect(cx - 4, cy - 6, cx + 4, cy + 4, 1.5, band)]


def jewel(cx, cy):
    return [ring(cx, cy + 6, 13, 3.5, GOLD), polygon([(cx - 7, cy - 12), (cx + 7, cy - 12), (cx + 10, cy - 6), (cx, cy + 2), (cx - 10, cy - 6)],
                                                      rgb("#ff7aa8")), sparkle(cx - 3, cy - 8, 3, WHITE)]


WEAPON, ARMOR, ACCESSORY = rgb("#b8413a"), rgb("#3d63c4"), rgb("#8a5fc0")
MARK = {"Weapon": lambda: sword(46, 44, 22, 45), "Armor": lambda: shield(46, 34, 16, 18), "Accessory": lambda: ring(46, 44, 7, 3, GOLD)}
# The play-time track's fifteen slots, in slot order: the reward's kind on its plate.
SLOTS = [
    ("Weapon", g(scroll(C - 4, C - 4), MARK["Weapon"]())),
    ("Weapon", g(stone(C - 4, C - 4, rgb("#d85a4a")), MARK["Weapon"]())),
    ("Armor", g(scroll(C - 4, C - 4), MARK["Armor"]())),
    ("Armor", g(stone(C - 4, C - 4, rgb("#5a86e0")), MARK["Armor"]())),
    ("Accessory", g(scroll(C - 4, C - 4), MARK["Accessory"]())),
    ("Accessory", g(stone(C - 4, C - 4, rgb("#b58ae6")), MARK["Accessory"]())),
    ("Gold", g(coins(C, C))),
    ("Material", g(chest(C, C, rgb("#8a5a32")))),
    ("Diamond", g(polygon([(22, 20), (42, 20), (50, 29), (C, 50), (14, 29)], rgb("#7fdcff")), polygon([(22, 20), (42, 20), (C, 29)], rgb("#d8f6ff")))),
    ("Jewel", g(jewel(C, C + 2))),
    ("Material", g(orb(C, C + 4, 13, rgb("#bfe0ff")), up_arrow(C, 12, 14, GOLD))),
    ("Material", g(scroll(C, C, rgb("#d8ecff")), orb(C, C, 7, rgb("#3d8fe0")))),
    ("Weapon", g(chest(C, C + 2, rgb("#c89a2c"), rgb("#fff0b0")), MARK["Weapon"]())),
    ("Armor", g(chest(C, C + 2, rgb("#c89a2c"), rgb("#fff0b0")), MARK["Armor"]())),
    ("Accessory", g(chest(C, C + 2, rgb("#c89a2c"), rgb("#fff0b0")), MARK["Accessory"]())),
]
SLOT_PLATES = {"Weapon": WEAPON, "Armor": ARMOR, "Accessory": ACCESSORY, "Gold": rgb("#8c7a52"), "Diamond": rgb("#3f84b8"),
               "Jewel": rgb("#a0406a"), "Material": rgb("#5f7d4a")}
for slot, (plate_kind, glyph) in enumerate(SLOTS):
    PICTURES["DailyRewardSlot_%d" % slot] = icon(SLOT_PLATES[plate_kind], True, glyph)


def main():
    write_pictures(PICTURES)


if __name__ == "__main__":
    main()
