#!/usr/bin/env python3
"""Writes assets/skeletons/: one posed, shaped rig per job, monster type and NPC type.

Deterministic: run it again after changing the tables below and commit its output.
    python3 tools/gen_skeletons.py [assets/skeletons]

Rigs are drawn in units of their height: a bone "rig" under the root carries the height as its
scale, so the shapes and keys below read the same for a small slime and a large boss. The bones
"center", "fire" and "top" stay plain children of the root, where the game measures them.
"""
import colorsys
import hashlib
import math
import os
import sys

JOBS = ["Warrior", "Archer", "Wizard"]
SKINS = ["Fat", "BrokenRobot", "Chairman", "Nurse", "Shadow", "Paparazzi", "Doctor", "Sparta", "Dino",
         "Pirate", "Shark", "Blacksmith", "SnowKnight", "Zeus"]
MONSTERS = ["Mushroom", "PoisonMushroom", "LeafSlime", "WaterSlime", "Grasshopper", "WingedGrasshopper",
            "BeetleLarva", "RhinocerosBeetleLarva", "Beetle", "RhinocerosBeetle", "KingMushroom",
            "PrimitiveMan_StoneAxe", "PrimitiveMan_BronzeKnife", "PrimitiveMan_SteelSpear", "BabyMammoth",
            "MotherMammoth", "Dolmen", "SteelDolmen", "FireSpirit", "WaterSpirit", "StrawBug", "SteelMammoth",
            "Camel", "WaterCamel", "Cactus", "AggressiveCactus", "Scorpion", "PoisonScorpion", "Armadillo",
            "SteelArmadillo", "DesertFox", "Hedgehog", "KingScorpion", "Crab", "CoconutCrab", "HermitCrab",
            "Turtle", "Clam", "FanMussel", "Starfish", "HurtSeagull", "Seal", "CircusSeal", "KingHermitCrab",
            "AggressiveMushroom", "MuscleMushroom", "AggressiveSlime", "WingSlime", "TinkerBell",
            "DarkTinkerBell", "SpiritOfTree", "SpiritOfFlower", "Ginseng", "WildGinseng", "KingSlime"]
BOSSES = {"KingMushroom", "SteelMammoth", "KingScorpion", "KingHermitCrab", "KingSlime"}
NPCS = ["Juno", "Obue", "Inyou", "Farmer", "Childi", "Pachitine", "Tams", "Jessero", "Clevers", "Harriste",
        "Droina", "Forseecard", "Ali", "Gali", "Oli", "Sandigo", "Airai", "Alife", "Tai", "Bonero", "Hiko", "Bini",
        "Kibini", "Cle", "Caela", "Ocean", "Craby", "Bodin", "Velocy", "Yaji", "Sloby", "Eleteese", "Bliz",
        "Crouden", "Fako", "Bony", "Chacoo", "Elena", "Elio", "DiasiusCrystal"]
CHARACTER_SKILLS = 3

# Per job: (event of the basic attack, attack time of the event, "fire" bone offset, weapon).
JOB_STYLE = {"Warrior": ("hit", 0.2, (0.45, 0.35), "sword"),
             "Archer": ("fire", 0.25, (0.4, 0.4), "bow"),
             "Wizard": ("fire", 0.3, (0.35, 0.5), "staff")}
CHARACTER_HEIGHT = 0.7
# The game plays "move" at MoveSpeed / 2.5, and the unit covers MoveSpeed world units a second, so
# one walk cycle always covers 2.5 x its duration: the cycle is as long as two strides take.
MOVE_SPEED_DIVISOR = 2.5
LEG = 0.35      # leg length, in rig units
LEG_SWING = 40  # degrees either side while walking

# Per skin: cloth, trim, skin tone, headwear and its colour; girth widens the body.
SKIN_LOOKS = {
    "Fat": ("#d9a066", "#8f5a2b", "#f2c9a0", "hair", "#3b2a1a", 1.35),
    "BrokenRobot": ("#8a9aa6", "#4d5a63", "#b8c4cc", "robot", "#c4492f", 1.0),
    "Chairman": ("#2f3440", "#b33a3a", "#f0c8a0", "tophat", "#1b1d22", 1.1),
    "Nurse": ("#f4f4f4", "#e0555a", "#f5d0b0", "cap", "#ffffff", 1.0),
    "Shadow": ("#2a2140", "#6b4fa8", "#5c5470", "hood", "#1a1428", 1.0),
    "Paparazzi": ("#c98a3c", "#3a3a3a", "#f0c8a0", "cap", "#3a3a3a", 1.0),
    "Doctor": ("#ffffff", "#3b8ed6", "#f2cfae", "mirror", "#c0c0c0", 1.0),
    "Sparta": ("#a8322d", "#d6a93a", "#d9a47a", "crest", "#d6a93a", 1.05),
    "Dino": ("#5fae4e", "#2f6b2a", "#5fae4e", "spikes", "#f2d04a", 1.1),
    "Pirate": ("#3d4f7a", "#d8c070", "#e8b890", "bandana", "#c0392b", 1.0),
    "Shark": ("#6e8fae", "#e8eef2", "#6e8fae", "fin", "#4d6c8a", 1.05),
    "Blacksmith": ("#6b4a32", "#3a3a3a", "#d9a47a", "hair", "#1f1f1f", 1.15),
    "SnowKnight": ("#dfe9f5", "#7fa8d9", "#f5dcc8", "helm", "#b8cde6", 1.05),
    "Zeus": ("#f5f0e1", "#e8c547", "#f2cfae", "laurel", "#e8c547", 1.0),
}
JOB_LOOKS = {"Warrior": ("#b5473a", "#6e2a22", "#f2c9a0", "helm", "#9aa3ad", 1.0),
             "Archer": ("#4f8a3c", "#2d5222", "#f2c9a0", "hood", "#3d6b2e", 1.0),
             "Wizard": ("#4a4fb5", "#e8c547", "#f2c9a0", "wizard", "#3a3f99", 1.0)}


def num(x):
    text = ("%.4f" % x).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def digest(name):
    return hashlib.sha256(name.encode()).digest()


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0.0, min(1.0, s)), max(0.0, min(1.0, v)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    f = lambda c: max(0, min(255, round(c * factor if factor < 1 else c + (255 - c) * (factor - 1))))
    return "#%02x%02x%02x" % (f(r), f(g), f(b))


def colour(name):
    h = digest(name)
    return "#%02x%02x%02x" % (64 + h[0] % 160, 64 + h[1] % 160, 64 + h[2] % 160)


def shape(kind, fill, x=0.0, y=0.0, w=None, h=None, rot=0.0, radius=None, points=None, gradient=None, outline=True):
    words = ["kind=" + kind]
    if x:
        words.append("x=" + num(x))
    if y:
        words.append("y=" + num(y))
    if rot:
        words.append("rotation=" + num(rot))
    if points is not None:
        words.append("points=" + ";".join("%s,%s" % (num(px), num(py)) for px, py in points))
    else:
        words += ["w=" + num(w), "h=" + num(h)]
    if radius:
        words.append("radius=" + num(radius))
    words.append("fill=" + fill)
    if gradient:
        words.append("gradient=" + gradient)
    if outline:
        words += ["outline=" + shade(fill, 0.45), "line=0.006"]
    return " ".join(words)


class Animation:
    def __init__(self, name, duration, loop):
        self.name, self.duration, self.loop = name, duration, loop
        self.lines = []

    def keys(self, kind, target, keys, fmt):
        for key in keys:
            t, value = key[0], key[1]
            stepped = " stepped" if len(key) > 2 else ""
            t = min(max(t, 0.0), self.duration)
            self.lines.append("%s %s time=%s %s%s" % (kind, target, num(t), fmt(value), stepped))
        return self

    def rotate(self, bone, keys):
        return self.keys("rotate", bone, keys, lambda v: "angle=" + num(v))

    def translate(self, bone, keys):
        return self.keys("translate", bone, keys, lambda v: "x=%s y=%s" % (num(v[0]), num(v[1])))

    def scale(self, bone, keys):
        return self.keys("scale", bone, keys, lambda v: "x=%s y=%s" % (num(v[0]), num(v[1])))

    def color(self, slot, keys):
        return self.keys("color", slot, keys, lambda v: "color=" + v)

    def attachment(self, slot, keys):
        for t, name in keys:
            self.lines.append("attachment %s time=%s%s" % (slot, num(t), " name=" + name if name else ""))
        return self

    def event(self, name, t):
        self.lines.append("event %s time=%s" % (name, num(t)))
        return self

    def text(self):
        return ["animation %s duration=%s%s" % (self.name, num(self.duration), " loop" if self.loop else "")] + self.lines


class Rig:
    def __init__(self, name, height, fire):
        self.name = name
        self.height = height
        self.bones = ["bone root",
                      "bone center parent=root y=%s" % num(height * 0.5),
                      "bone fire parent=root x=%s y=%s" % (num(fire[0]), num(fire[1])),
                      "bone top parent=root y=%s" % num(height),
                      "bone rig parent=root scaleX=%s scaleY=%s" % (num(height), num(height))]
        self.slots = []
        self.slot_colours = {}
        self.skins = []
        self.animations = []

    def bone(self, name, parent, x=0.0, y=0.0, length=0.0, rotation=0.0):
        words = ["bone", name, "parent=" + parent]
        for key, value in (("x", x), ("y", y), ("length", length), ("rotation", rotation)):
            if value:
                words.append("%s=%s" % (key, num(value)))
        self.bones.append(" ".join(words))

    def slot(self, name, bone, color=None):
        self.slots.append((name, bone))
        if color:
            self.slot_colours[name] = color

    def skin(self, name, skin_colour, parts):
        """parts: slot -> shape text, or (shape text, {extra attachment: shape text})."""
        lines = ["skin %s color=%s" % (name, skin_colour)]
        for slot, _ in self.slots:
            if slot not in parts:
                continue
            part = parts[slot]
            main, extra = (part, {}) if isinstance(part, str) else part
            if main:
                lines.append("attach %s %s_%s %s" % (slot, name, slot, main))
            for attachment, text in extra.items():
                lines.append("shape %s %s %s" % (slot, attachment, text))
        self.skins.append(lines)

    def animation(self, name, duration, loop=False):
        a = Animation(name, duration, loop)
        self.animations.append(a)
        return a

    def text(self):
        lines = ["# Generated by tools/gen_skeletons.py; do not edit.", "skeleton " + self.name] + self.bones
        lines += ["slot %s bone=%s attachment=%s%s" % (s, b, s, " color=" + self.slot_colours[s] if s in self.slot_colours else "")
                  for s, b in self.slots]
        for skin in self.skins:
            lines += skin
        for a in self.animations:
            lines += a.text()
        names = [a.name for a in self.animations]
        for to in ("idle", "move"):
            for a in names:
                if a != to and to in names and a not in ("die",):
                    lines.append("mix %s %s duration=0.15" % (a, to))
        for a in ("idle", "move"):
            for to in names:
                if to not in ("idle", "move") and a in names:
                    lines.append("mix %s %s duration=0.05" % (a, to))
        return lines

    def slot_names(self):
        return [s for s, _ in self.slots]


# ---- shared motions ----------------------------------------------------------------------------

def fade_out(anim, rig, start, end):
    for slot in rig.slot_names():
        if slot not in rig.slot_colours:
            anim.color(slot, [(start, "#ffffffff"), (end, "#ffffff00")])


def death(rig, body_bone, fall=85.0):
    """Falls over backwards around the feet, then fades."""
    a = rig.animation("die", 1.2)
    a.rotate("rig", [(0, 0), (0.15, 8), (0.6, fall)])
    a.translate("rig", [(0, (0, 0)), (0.6, (-0.1 * rig.height, 0.0))])
    a.rotate(body_bone, [(0, 0), (0.3, -10), (0.6, 0)])
    fade_out(a, rig, 0.7, 1.2)


def recoil(rig, body_bone, duration=0.4):
    a = rig.animation("damage", duration)
    a.rotate("rig", [(0, 0), (0.08, 10), (duration, 0)])
    a.translate("rig", [(0, (0, 0)), (0.08, (-0.08 * rig.height, 0.0)), (duration, (0, 0))])
    a.rotate(body_bone, [(0, 0), (0.08, 12), (duration, 0)])


def jump(rig, duration=0.8):
    a = rig.animation("jump", duration)
    a.scale("rig", [(0, (1, 1)), (0.12, (1.08, 0.85)), (0.3, (0.94, 1.1)), (0.6, (1, 1)), (0.7, (1.06, 0.9)),
                    (duration, (1, 1))])
    return a


def glow_pulse(anim, slot, peak):
    anim.color(slot, [(0, "#ffffff00"), (peak * 0.6, "#ffffff80"), (peak, "#ffffffff"),
                      (min(anim.duration, peak + 0.2), "#ffffff00")])


# ---- humanoids: the jobs, the armoured monsters, the NPCs --------------------------------------

def headwear(kind, c, girth):
    """Shapes on the head bone (x up, -y forward) for a kind of headwear."""
    if kind == "hair":
        return shape("ellipse", c, x=0.17, y=0.02, w=0.12, h=0.25)
    if kind == "helm":
        return shape("rounded", c, x=0.17, w=0.16, h=0.27, radius=0.06, gradient=shade(c, 1.4))
    if kind == "hood":
        return shape("polygon", c, points=[(0.02, 0.14), (0.2, 0.14), (0.3, 0.02), (0.2, -0.13), (0.12, -0.14),
                                           (0.16, -0.02), (0.06, 0.0)])
    if kind == "wizard":
        return shape("polygon", c, points=[(0.16, 0.16), (0.2, -0.16), (0.48, 0.1)], gradient=shade(c, 1.5))
    if kind == "tophat":
        return shape("polygon", c, points=[(0.19, 0.17), (0.19, -0.17), (0.22, -0.17), (0.22, -0.1), (0.4, -0.1),
                                           (0.4, 0.1), (0.22, 0.1), (0.22, 0.17)])
    if kind == "cap":
        return shape("polygon", c, points=[(0.17, 0.13), (0.17, -0.2), (0.2, -0.2), (0.26, -0.08), (0.27, 0.1)])
    if kind == "robot":
        return shape("rect", "#8a9aa6", x=0.13, w=0.24, h=0.26, gradient="#c4ccd2")
    if kind == "mirror":
        return shape("ellipse", c, x=0.2, y=-0.06, w=0.07, h=0.07, gradient="#ffffff")
    if kind == "crest":
        return shape("polygon", c, points=[(0.14, 0.16), (0.3, 0.14), (0.36, 0.0), (0.3, -0.12), (0.2, -0.14),
                                           (0.26, -0.02), (0.14, -0.06)])
    if kind == "spikes":
        return shape("polygon", c, points=[(0.1, 0.12), (0.16, 0.2), (0.2, 0.1), (0.26, 0.14), (0.26, 0.02),
                                           (0.3, -0.02), (0.24, -0.06), (0.2, -0.12), (0.14, 0.0)])
    if kind == "bandana":
        return shape("polygon", c, points=[(0.15, 0.2), (0.12, 0.13), (0.2, 0.13), (0.23, 0.0), (0.2, -0.13),
                                           (0.15, -0.13), (0.24, 0.13)])
    if kind == "fin":
        return shape("polygon", c, points=[(0.16, 0.08), (0.36, 0.12), (0.18, -0.04)])
    if kind == "laurel":
        return shape("polygon", c, points=[(0.15, 0.13), (0.19, 0.14), (0.22, 0.06), (0.2, -0.02), (0.23, -0.1),
                                           (0.18, -0.13), (0.16, -0.02), (0.18, 0.06)])
    if kind == "crown":
        return crown(c)
    return ""


def crown(c, at=0.21, size=0.13):
    s = size
    return shape("polygon", c, points=[(at, s), (at + s * 1.2, s * 1.1), (at + s * 0.6, s * 0.5), (at + s * 1.3, 0),
                                       (at + s * 0.6, -s * 0.5), (at + s * 1.2, -s * 1.1), (at, -s)],
                 gradient=shade(c, 1.5))


def weapon_shapes(weapon):
    """Shapes along the weapon bone, held in the hand at 0; returns (shapes, length, setup angle)."""
    steel = "#c8d0d8"
    if weapon == "sword":
        return (shape("polygon", steel, points=[(-0.03, -0.022), (0.46, -0.03), (0.53, 0.0), (0.46, 0.03),
                                                (-0.03, 0.022)], gradient="#ffffff"), 0.53, 60.0)
    if weapon == "bow":
        return (shape("polygon", "#8a5a2b", points=[(0.0, -0.3), (0.06, -0.2), (0.08, 0.0), (0.06, 0.2), (0.0, 0.3),
                                                    (0.035, 0.2), (0.05, 0.0), (0.035, -0.2)]), 0.08, 0.0)
    if weapon == "staff":
        return (shape("capsule", "#7a4e2a", x=0.1, w=0.75, h=0.04), 0.48, 160.0)
    if weapon == "axe":
        return (shape("polygon", "#8c8275", points=[(0.0, -0.02), (0.36, -0.02), (0.36, -0.14), (0.5, -0.1),
                                                    (0.5, 0.06), (0.36, 0.02), (0.0, 0.02)]), 0.5, 60.0)
    if weapon == "knife":
        return (shape("polygon", "#c9853a", points=[(0.0, -0.025), (0.28, -0.025), (0.34, 0.0), (0.28, 0.025),
                                                    (0.0, 0.025)], gradient="#f0c070"), 0.34, 60.0)
    if weapon == "spear":
        return (shape("polygon", steel, points=[(-0.2, -0.015), (0.55, -0.015), (0.55, -0.04), (0.68, 0.0),
                                                (0.55, 0.04), (0.55, 0.015), (-0.2, 0.015)]), 0.68, 60.0)
    return ("", 0.0, 0.0)


def humanoid_rig(name, height, fire, weapon):
    """Bones and slots of a humanoid, in rig units (the head's top at 1)."""
    rig = Rig(name, height, fire)
    rig.bone("hip", "rig", y=0.37)
    rig.bone("leg_back", "hip", x=-0.03, length=LEG, rotation=-90)
    rig.bone("leg_front", "hip", x=0.03, length=LEG, rotation=-90)
    rig.bone("torso", "hip", length=0.32, rotation=90)
    rig.bone("head", "torso", x=0.33, length=0.26)
    rig.bone("arm_back", "torso", x=0.29, length=0.28, rotation=195)
    rig.bone("arm_front", "torso", x=0.29, length=0.28, rotation=200)
    _, length, angle = weapon_shapes(weapon)
    rig.bone("weapon", "arm_front", x=0.28, length=length, rotation=angle)
    for slot, bone in (("arm_back", "arm_back"), ("leg_back", "leg_back"), ("body", "torso"), ("leg_front", "leg_front"),
                       ("head", "head"), ("face", "head"), ("hat", "head"), ("weapon", "weapon"), ("arrow", "weapon"),
                       ("arm_front", "arm_front")):
        rig.slot(slot, bone)
    rig.slot("glow", "weapon", "#ffffff00")
    return rig


def humanoid_parts(look, weapon):
    cloth, trim, tone, hat, hat_colour, girth = look
    dark = shade(cloth, 0.7)
    body_w = 0.25 * girth
    parts = {
        "arm_back": shape("capsule", shade(cloth, 0.8), x=0.13, w=0.3, h=0.08),
        "leg_back": shape("capsule", shade(trim, 0.8), x=0.17, w=0.38, h=0.1),
        "body": shape("rounded", cloth, x=0.15, w=0.36, h=body_w, radius=0.07, gradient=shade(cloth, 1.25)),
        "leg_front": shape("capsule", trim, x=0.17, w=0.38, h=0.1),
        "head": shape("ellipse", tone, x=0.12, w=0.25, h=0.24),
        "face": shape("ellipse", "#20242c", x=0.14, y=-0.075, w=0.045, h=0.035, outline=False),
        "hat": headwear(hat, hat_colour, girth),
        "arm_front": shape("capsule", cloth, x=0.13, w=0.3, h=0.08),
    }
    weapon_text, length, _ = weapon_shapes(weapon)
    if weapon_text:
        parts["weapon"] = weapon_text
        parts["glow"] = shape("ellipse", "#fff2a0", x=length, w=0.16, h=0.16, outline=False)
    if weapon == "staff":
        parts["glow"] = shape("ellipse", "#a0e8ff", x=length, w=0.2, h=0.2, outline=False)
        parts["weapon"] = weapon_text
        parts["arrow"] = shape("ellipse", "#6fd0ff", x=length, w=0.09, h=0.09, gradient="#ffffff")
    if weapon == "bow":
        parts["arrow"] = shape("polygon", "#e8e0c8", points=[(-0.22, -0.012), (0.12, -0.012), (0.12, -0.03),
                                                            (0.17, 0.0), (0.12, 0.03), (0.12, 0.012), (-0.22, 0.012)])
    return parts


def humanoid_motions(rig, event, hit, weapon, skills, fighting=True):
    """Idle, walk and, for fighters, the attack, skills, recoil, death and jump."""
    a = rig.animation("idle", 1.2, True)
    a.scale("torso", [(0, (1, 1)), (0.6, (1.03, 1.02)), (1.2, (1, 1))])
    a.translate("head", [(0, (0, 0)), (0.6, (0.01, 0)), (1.2, (0, 0))])
    a.rotate("arm_back", [(0, 0), (0.6, 4), (1.2, 0)])
    a.rotate("arm_front", [(0, 0), (0.6, -4), (1.2, 0)])

    # Two strides a cycle: each foot sweeps 2 x LEG x sin(swing) (times the height) per half cycle.
    stride = 2 * LEG * math.sin(math.radians(LEG_SWING)) * rig.height
    cycle = round(2 * stride / MOVE_SPEED_DIVISOR, 4)
    a = rig.animation("move", cycle, True)
    q = cycle / 4
    a.rotate("leg_front", [(0, LEG_SWING), (2 * q, -LEG_SWING), (cycle, LEG_SWING)])
    a.rotate("leg_back", [(0, -LEG_SWING), (2 * q, LEG_SWING), (cycle, -LEG_SWING)])
    a.rotate("arm_front", [(0, -25), (2 * q, 25), (cycle, -25)])
    a.rotate("arm_back", [(0, 25), (2 * q, -25), (cycle, 25)])
    a.translate("hip", [(0, (0, -0.02)), (q, (0, 0.02)), (2 * q, (0, -0.02)), (3 * q, (0, 0.02)), (cycle, (0, -0.02))])
    a.rotate("torso", [(0, -6), (cycle, -6)])
    if not fighting:
        return

    duration = 0.5
    a = rig.animation("attack1", duration).event(event, hit)
    if weapon in ("sword", "axe", "knife"):
        # From overhead behind to straight ahead at the hit, then through and back down.
        a.rotate("arm_front", [(0, 0), (hit * 0.5, -170), (hit, -290), (hit + 0.1, -330), (duration, -360)])
        a.rotate("weapon", [(0, 0), (hit * 0.5, 0), (hit, -60), (hit + 0.1, -40), (duration, 0)])
        a.rotate("torso", [(0, 0), (hit * 0.5, 8), (hit, -12), (duration, 0)])
    elif weapon == "spear":
        a.rotate("arm_front", [(0, 0), (hit * 0.5, 60), (hit, 70), (hit + 0.1, 70), (duration, 0)])
        a.rotate("weapon", [(0, 0), (hit * 0.5, -60), (hit, -60), (duration, 0)])
        a.translate("arm_front", [(0, (0, 0)), (hit * 0.5, (0, 0.1)), (hit, (0, -0.06)), (duration, (0, 0))])
    elif weapon == "bow":
        # The bow comes up level, the string hand draws back, the arrow leaves at the event.
        a.rotate("arm_front", [(0, 0), (hit * 0.6, 60), (hit, 70), (hit + 0.15, 70), (duration, 0)])
        a.rotate("arm_back", [(0, 0), (hit * 0.6, 100), (hit, 100), (hit + 0.05, 75), (duration, 0)])
        a.attachment("arrow", [(hit, "")])
    else:
        # The staff rises, then points ahead at the event with a flash at its tip.
        a.rotate("arm_front", [(0, 0), (hit * 0.5, 120), (hit, 70), (hit + 0.1, 65), (duration, 0)])
        a.rotate("weapon", [(0, 0), (hit * 0.5, -80), (hit, -160), (hit + 0.1, -150), (duration, 0)])
        glow_pulse(a, "glow", hit)
    for n in range(1, skills + 1):
        d = 0.6 + 0.1 * n
        a = rig.animation("skill%d" % n, d).event("fire", 0.3)
        a.rotate("arm_front", [(0, 0), (0.2, 150 + 10 * n), (0.3, 100), (d, 0)])
        a.rotate("arm_back", [(0, 0), (0.2, 150), (0.3, 120), (d, 0)])
        a.rotate("torso", [(0, 0), (0.2, 6), (0.3, -8), (d, 0)])
        glow_pulse(a, "glow", 0.3)
    recoil(rig, "torso")
    death(rig, "torso")
    jump(rig).rotate("leg_front", [(0, 0), (0.12, 25), (0.3, -10), (0.6, 0)]).rotate(
        "leg_back", [(0, 0), (0.12, -25), (0.3, 10), (0.6, 0)])


def character(job):
    event, hit, fire, weapon = JOB_STYLE[job]
    rig = humanoid_rig(job, CHARACTER_HEIGHT, fire, weapon)
    skins = [job.lower() + "01"] + [s.lower() for s in SKINS]
    for name, look in zip(skins, [JOB_LOOKS[job]] + [SKIN_LOOKS[s] for s in SKINS]):
        rig.skin(name, look[0], humanoid_parts(look, weapon))
    humanoid_motions(rig, event, hit, weapon, CHARACTER_SKILLS)
    return rig.text()


# ---- monsters ----------------------------------------------------------------------------------

# Family of every kind; the kinds' own parts come from EXTRAS.
FAMILY = {}
for kinds, family in (
        (["Mushroom", "PoisonMushroom", "KingMushroom", "AggressiveMushroom", "MuscleMushroom"], "mushroom"),
        (["LeafSlime", "WaterSlime", "AggressiveSlime", "KingSlime", "BeetleLarva", "RhinocerosBeetleLarva", "Clam",
          "FanMussel", "Starfish"], "slime"),
        (["Cactus", "AggressiveCactus", "SpiritOfTree", "SpiritOfFlower", "Ginseng", "WildGinseng"], "plant"),
        (["Grasshopper", "Beetle", "RhinocerosBeetle", "BabyMammoth", "MotherMammoth", "SteelMammoth", "StrawBug",
          "Camel", "WaterCamel", "Scorpion", "PoisonScorpion", "KingScorpion", "Armadillo", "SteelArmadillo",
          "DesertFox", "Hedgehog", "Crab", "CoconutCrab", "HermitCrab", "KingHermitCrab", "Turtle", "Seal",
          "CircusSeal"], "beast"),
        (["WingedGrasshopper", "FireSpirit", "WaterSpirit", "HurtSeagull", "WingSlime", "TinkerBell",
          "DarkTinkerBell"], "flyer"),
        (["Dolmen", "SteelDolmen"], "golem"),
        (["PrimitiveMan_StoneAxe", "PrimitiveMan_BronzeKnife", "PrimitiveMan_SteelSpear"], "knight")):
    for kind in kinds:
        FAMILY[kind] = family

# Parts some kinds add to their family's body.
EXTRAS = {
    "PoisonMushroom": ["spots"], "KingMushroom": ["spots"], "MuscleMushroom": ["arms"],
    "LeafSlime": ["leaf"], "WaterSlime": ["drop"], "KingSlime": ["drop"], "BeetleLarva": ["bands"],
    "RhinocerosBeetleLarva": ["bands", "horn"], "Clam": ["shell"], "FanMussel": ["fan"], "Starfish": ["star"],
    "AggressiveCactus": ["spines"], "Cactus": ["spines"], "SpiritOfFlower": ["petals"], "SpiritOfTree": ["leaves"],
    "Ginseng": ["leaves"], "WildGinseng": ["leaves", "spines"],
    "Grasshopper": ["antennae"], "Beetle": ["antennae", "dome"], "RhinocerosBeetle": ["horn", "dome"],
    "BabyMammoth": ["trunk", "ears"], "MotherMammoth": ["trunk", "tusk", "ears"],
    "SteelMammoth": ["trunk", "tusk", "ears"], "StrawBug": ["antennae", "bands"], "Camel": ["hump"],
    "WaterCamel": ["hump", "hump2"], "Scorpion": ["stinger", "pincer"], "PoisonScorpion": ["stinger", "pincer"],
    "KingScorpion": ["stinger", "pincer"], "Armadillo": ["dome", "bands"], "SteelArmadillo": ["dome", "bands"],
    "DesertFox": ["ears", "tail"], "Hedgehog": ["spines"], "Crab": ["pincer"], "CoconutCrab": ["pincer", "dome"],
    "HermitCrab": ["pincer", "shell"], "KingHermitCrab": ["pincer", "shell"], "Turtle": ["dome"],
    "Seal": ["flipper"], "CircusSeal": ["flipper", "ball"], "WingedGrasshopper": ["antennae"],
    "FireSpirit": ["flame"], "WaterSpirit": ["flame"], "HurtSeagull": ["beak", "bandage"],
    "WingSlime": [], "TinkerBell": ["hairbun"], "DarkTinkerBell": ["hairbun"],
    "SteelDolmen": ["rivets"], "Dolmen": ["moss"],
}

# Parts drawn behind the body.
BEHIND = {"spines", "stinger", "tail", "shell", "hump", "hump2"}

# Whether a beast walks low and long (crabs, bugs) or high (mammoths, camels).
LOW_BEASTS = {"Grasshopper", "Beetle", "RhinocerosBeetle", "StrawBug", "Scorpion", "PoisonScorpion", "KingScorpion",
              "Crab", "CoconutCrab", "HermitCrab", "KingHermitCrab", "Turtle", "Armadillo", "SteelArmadillo",
              "Hedgehog", "Seal", "CircusSeal"}


def kind_colour(name):
    """A colour per kind: hues spread round the wheel in list order, so no two kinds share one."""
    i = MONSTERS.index(name)
    h = digest(name)
    return hsv(i * 0.61803398875, 0.45 + (h[0] % 40) / 100.0, 0.6 + (h[1] % 35) / 100.0)


def extra_shapes(extra, c, accent):
    """(slot, bone, shape) of a kind's extra part, in rig units."""
    dark = shade(c, 0.6)
    table = {
        "spots": ("cap_spots", "cap", shape("ellipse", "#f4f0e8", x=0.16, y=0.12, w=0.09, h=0.12, outline=False)),
        "arms": ("arms", "stem", shape("capsule", shade(c, 1.2), x=0.22, w=0.12, h=0.62)),
        "leaf": ("leaf", "body", shape("polygon", "#4caf50", points=[(0.45, 0.0), (0.62, 0.12), (0.75, 0.02),
                                                                     (0.6, -0.06)])),
        "drop": ("shine", "body", shape("ellipse", "#ffffff90", x=0.32, y=0.14, w=0.12, h=0.08, outline=False)),
        "bands": ("bands", "body", shape("rect", dark, x=0.1, w=0.05, h=0.7, outline=False)),
        "horn": ("horn", "head", shape("polygon", "#e8dcc0", points=[(0.0, -0.05), (0.28, 0.1), (0.0, 0.05)],
                                       rot=50)),
        "shell": ("shell", "body", shape("polygon", accent, points=[(0.0, 0.2), (0.45, 0.25), (0.6, 0.0),
                                                                    (0.45, -0.25), (0.0, -0.2)],
                                         gradient=shade(accent, 1.4))),
        "fan": ("shell", "body", shape("polygon", accent, points=[(0.0, 0.0), (0.7, 0.32), (0.8, 0.0), (0.7, -0.32)],
                                       gradient=shade(accent, 1.4))),
        "star": ("shell", "body", shape("polygon", accent, points=star_points(0.32, 0.13, 5, 0.28))),
        "spines": ("spines", "body", shape("polygon", "#f2ecc0", points=star_points(0.36, 0.3, 11, 0.3),
                                           outline=False)),
        "petals": ("petals", "head", shape("polygon", accent, points=star_points(0.2, 0.1, 6, 0.05),
                                           gradient="#fff4f8")),
        "leaves": ("leaves", "head", shape("polygon", "#4caf50", points=[(0.0, 0.0), (0.22, 0.2), (0.3, 0.0),
                                                                         (0.22, -0.2)], gradient="#9be07a")),
        "antennae": ("antennae", "head", shape("polygon", dark, points=[(0.0, 0.0), (0.3, 0.12), (0.3, 0.15),
                                                                        (0.0, 0.03)])),
        "dome": ("dome", "body", shape("polygon", accent, points=[(-0.42, 0.0), (-0.3, 0.22), (0.0, 0.3),
                                                                  (0.3, 0.22), (0.42, 0.0)],
                                       gradient=shade(accent, 1.4))),
        "trunk": ("trunk", "head", shape("capsule", shade(c, 0.9), x=0.12, y=-0.2, w=0.08, h=0.34)),
        "tusk": ("tusk", "head", shape("polygon", "#f8f4e8", points=[(0.05, -0.05), (0.3, -0.16), (0.32, -0.1)])),
        "ears": ("ears", "head", shape("ellipse", shade(c, 0.85), x=-0.08, y=0.08, w=0.16, h=0.2)),
        "hump": ("hump", "body", shape("ellipse", shade(c, 0.9), x=-0.05, y=0.22, w=0.3, h=0.24)),
        "hump2": ("hump2", "body", shape("ellipse", shade(c, 0.9), x=0.2, y=0.2, w=0.24, h=0.2)),
        "stinger": ("stinger", "body", shape("polygon", dark, points=[(-0.35, 0.0), (-0.55, 0.3), (-0.35, 0.55),
                                                                      (-0.2, 0.5), (-0.38, 0.45), (-0.45, 0.3),
                                                                      (-0.3, 0.05)])),
        "pincer": ("pincer", "head", shape("polygon", dark, points=[(0.05, -0.08), (0.3, -0.02), (0.38, -0.12),
                                                                    (0.26, -0.1), (0.22, -0.16)])),
        "tail": ("tail", "body", shape("ellipse", "#f4e6d0", x=-0.46, y=0.08, w=0.26, h=0.12, rot=30)),
        "flipper": ("flipper", "body", shape("ellipse", dark, x=0.12, y=-0.2, w=0.24, h=0.08, rot=-30)),
        "ball": ("ball", "head", shape("ellipse", "#e84a5f", x=0.05, y=0.2, w=0.2, h=0.2, gradient="#f9d56e")),
        "flame": ("flame", "body", shape("polygon", accent, points=[(-0.2, -0.12), (0.1, -0.22), (0.35, -0.1),
                                                                    (0.55, 0.0), (0.3, 0.05), (0.45, 0.2),
                                                                    (0.1, 0.2)], gradient="#ffffff")),
        "beak": ("beak", "head", shape("polygon", "#f2b134", points=[(0.08, -0.03), (0.24, 0.0), (0.08, 0.04)])),
        "bandage": ("bandage", "head", shape("rect", "#ffffff", x=0.02, y=0.07, w=0.05, h=0.14, rot=20)),
        "hairbun": ("hairbun", "head", shape("ellipse", accent, x=-0.05, y=0.1, w=0.1, h=0.1)),
        "rivets": ("rivets", "torso", shape("ellipse", "#e0e6ea", x=0.3, y=-0.12, w=0.05, h=0.05)),
        "moss": ("moss", "torso", shape("ellipse", "#6a9b4a", x=0.38, y=0.0, w=0.1, h=0.4, outline=False)),
    }
    return table[extra]


def star_points(outer, inner, points, cx=0.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points
        out.append((cx + r * math.cos(a), r * math.sin(a)))
    return out


def monster_rig(name):
    h = digest(name)
    boss = name in BOSSES
    height = (1.6 if boss else 0.5) + (h[3] % 5) * 0.05
    rig = Rig(name, height, (height * 0.4, height * 0.5))
    family = FAMILY[name]
    c = kind_colour(name)
    accent = hsv(MONSTERS.index(name) * 0.61803398875 + 0.5, 0.55, 0.85)
    attack = 0.5 + (h[4] % 4) * 0.1
    hit = attack * 0.5
    parts = {}
    body_bone = "body"
    lunge = True

    if family == "mushroom":
        rig.bone("stem", "rig", y=0.02, length=0.45, rotation=90)
        rig.bone("cap", "stem", x=0.4, length=0.4)
        rig.bone("weapon", "cap", x=0.1, length=0.35, rotation=-90)
        for s, b in (("stem", "stem"), ("eyes", "stem"), ("cap", "cap")):
            rig.slot(s, b)
        parts["stem"] = shape("rounded", "#f2e6cf", x=0.22, w=0.46, h=0.4, radius=0.12, gradient="#fff8ea")
        parts["eyes"] = shape("ellipse", "#2a2320", x=0.3, y=-0.1, w=0.08, h=0.05, outline=False)
        parts["cap"] = shape("polygon", c, points=[(0.0, 0.38), (0.22, 0.33), (0.38, 0.16), (0.42, 0.0),
                                                   (0.38, -0.16), (0.22, -0.33), (0.0, -0.38)],
                             gradient=shade(c, 1.35))
        body_bone = "stem"
    elif family == "slime":
        rig.bone("body", "rig", y=0.02, length=0.6, rotation=90)
        rig.bone("head", "body", x=0.5)
        rig.bone("weapon", "body", x=0.25, length=0.42, rotation=-90)
        for s, b in (("body", "body"), ("eyes", "body")):
            rig.slot(s, b)
        parts["body"] = shape("polygon", c, points=[(0.0, 0.42), (0.2, 0.44), (0.42, 0.32), (0.6, 0.0), (0.42, -0.32),
                                                    (0.2, -0.44), (0.0, -0.42)], gradient=shade(c, 1.4))
        parts["eyes"] = shape("ellipse", "#1e2430", x=0.32, y=-0.16, w=0.1, h=0.07, outline=False)
    elif family == "plant":
        rig.bone("body", "rig", y=0.02, length=0.55, rotation=90)
        rig.bone("head", "body", x=0.55, length=0.2)
        rig.bone("arm_back", "body", x=0.35, length=0.3, rotation=120)
        rig.bone("weapon", "body", x=0.35, length=0.34, rotation=-120)
        for s, b in (("arm_back", "arm_back"), ("body", "body"), ("eyes", "body"), ("weapon", "weapon")):
            rig.slot(s, b)
        ginseng = "Ginseng" in name
        parts["body"] = (shape("polygon", c, points=[(0.0, 0.06), (0.3, 0.2), (0.58, 0.12), (0.58, -0.12), (0.3, -0.2),
                                                     (0.0, -0.06)], gradient=shade(c, 1.3)) if ginseng else
                         shape("capsule", c, x=0.3, w=0.62, h=0.34, gradient=shade(c, 1.3)))
        parts["eyes"] = shape("ellipse", "#1e2430", x=0.42, y=-0.08, w=0.07, h=0.05, outline=False)
        parts["arm_back"] = shape("capsule", shade(c, 0.8), x=0.15, w=0.32, h=0.1)
        parts["weapon"] = shape("capsule", shade(c, 1.1), x=0.17, w=0.36, h=0.1)
    elif family == "beast":
        low = name in LOW_BEASTS
        y = 0.3 if low else 0.5
        leg = 0.22 if low else 0.4
        rig.bone("body", "rig", y=y, length=0.5)
        rig.bone("head", "body", x=0.4, y=0.1 if low else 0.18, length=0.2)
        rig.bone("weapon", "head", x=0.1, length=0.2)
        for i, (lx, side) in enumerate(((-0.25, "back"), (0.25, "back"), (-0.25, "front"), (0.25, "front"))):
            rig.bone("leg%d" % i, "body", x=lx + (0.04 if side == "front" else 0.0), y=-0.1, length=leg, rotation=-90)
        for s, b in (("leg0", "leg0"), ("leg1", "leg1"), ("body", "body"), ("leg2", "leg2"), ("leg3", "leg3"),
                     ("head", "head"), ("eyes", "head")):
            rig.slot(s, b)
        for i in range(4):
            parts["leg%d" % i] = shape("capsule", shade(c, 0.75 if i < 2 else 0.9), x=leg / 2, w=leg + 0.06, h=0.1)
        parts["body"] = shape("ellipse", c, w=0.9, h=0.42 if low else 0.5, gradient=shade(c, 1.3))
        parts["head"] = shape("ellipse", shade(c, 1.1), x=0.06, w=0.3, h=0.26)
        parts["eyes"] = shape("ellipse", "#1e2430", x=0.1, y=0.05, w=0.05, h=0.05, outline=False)
    elif family == "flyer":
        rig.bone("body", "rig", y=0.55, length=0.4)
        rig.bone("head", "body", x=0.28, y=0.08, length=0.15)
        rig.bone("weapon", "head", x=0.08, length=0.2)
        rig.bone("wing_back", "body", x=-0.02, y=0.1, length=0.4, rotation=110)
        rig.bone("wing_front", "body", x=0.02, y=0.1, length=0.4, rotation=75)
        for s, b in (("wing_back", "wing_back"), ("body", "body"), ("head", "head"), ("eyes", "head"),
                     ("wing_front", "wing_front")):
            rig.slot(s, b)
        spirit = "Spirit" in name
        wing = "#ffffffa0" if "Tinker" in name or name == "WingSlime" else shade(c, 0.85)
        if not spirit:
            parts["wing_back"] = shape("polygon", shade(wing, 0.85), points=[(0.0, 0.0), (0.3, 0.14), (0.42, 0.04),
                                                                           (0.3, -0.06)])
            parts["wing_front"] = shape("polygon", wing, points=[(0.0, 0.0), (0.32, 0.16), (0.45, 0.05), (0.3, -0.06)])
        parts["body"] = shape("ellipse", c, w=0.55 if spirit else 0.5, h=0.42 if spirit else 0.32,
                              gradient=shade(c, 1.4))
        parts["head"] = shape("ellipse", shade(c, 1.15), w=0.22, h=0.22)
        parts["eyes"] = shape("ellipse", "#1e2430", x=0.05, y=0.03, w=0.05, h=0.05, outline=False)
    elif family == "golem":
        rig.bone("torso", "rig", y=0.3, length=0.45, rotation=90)
        rig.bone("head", "torso", x=0.5, length=0.2)
        rig.bone("arm_back", "torso", x=0.4, length=0.38, rotation=190)
        rig.bone("weapon", "torso", x=0.4, length=0.38, rotation=200)
        rig.bone("leg_back", "rig", x=-0.1, y=0.3, length=0.28, rotation=-90)
        rig.bone("leg_front", "rig", x=0.1, y=0.3, length=0.28, rotation=-90)
        for s, b in (("arm_back", "arm_back"), ("leg_back", "leg_back"), ("leg_front", "leg_front"),
                     ("body", "torso"), ("head", "head"), ("eyes", "head"), ("weapon", "weapon")):
            rig.slot(s, b)
        stone = c
        parts["body"] = shape("rounded", stone, x=0.22, w=0.5, h=0.52, radius=0.06, gradient=shade(stone, 1.3))
        parts["head"] = shape("rect", shade(stone, 1.1), x=0.1, w=0.2, h=0.26)
        parts["eyes"] = shape("rect", "#ffd25a", x=0.1, y=-0.07, w=0.04, h=0.08, outline=False)
        parts["arm_back"] = shape("rounded", shade(stone, 0.8), x=0.19, w=0.4, h=0.15, radius=0.04)
        parts["weapon"] = shape("rounded", shade(stone, 0.95), x=0.19, w=0.4, h=0.16, radius=0.04)
        parts["leg_back"] = shape("rect", shade(stone, 0.75), x=0.14, w=0.3, h=0.14)
        parts["leg_front"] = shape("rect", shade(stone, 0.9), x=0.14, w=0.3, h=0.14)
        body_bone = "torso"
        lunge = False
    else:  # knight: a humanoid in armour with its kind's weapon
        weapon = {"StoneAxe": "axe", "BronzeKnife": "knife", "SteelSpear": "spear"}[name.split("_")[1]]
        rig = humanoid_rig(name, height, (height * 0.4, height * 0.5), weapon)
        look = (c, shade(c, 0.6), "#c89870", "helm", accent, 1.1)
        parts = humanoid_parts(look, weapon)
        parts["body"] = shape("rounded", c, x=0.15, w=0.36, h=0.28, radius=0.05, gradient=accent)
        rig.skin("default", c, parts)
        humanoid_motions(rig, "hit", hit, weapon, 0, fighting=False)
        monster_fights(rig, attack, hit, "torso", swing=weapon)
        return rig

    for extra in EXTRAS.get(name, []):
        slot, bone, text = extra_shapes(extra, c, accent)
        if bone not in [b.split()[1] for b in rig.bones]:
            bone = body_bone
        if slot not in rig.slot_names():
            rig.slot(slot, bone)
            if extra in BEHIND:
                rig.slots.insert(0, rig.slots.pop())
        parts[slot] = text
    if boss:
        top_bone = {"mushroom": "cap", "slime": "head", "beast": "head", "golem": "head"}.get(family, "body")
        rig.slot("crown", top_bone)
        parts["crown"] = crown("#f2c430", at={"mushroom": 0.36, "slime": 0.0, "beast": 0.0, "golem": 0.18}[family],
                               size=0.12)
        if family in ("beast",):
            parts["crown"] = shape("polygon", "#f2c430", points=[(-0.1, 0.12), (-0.12, 0.28), (-0.04, 0.2), (0.0, 0.3),
                                                                 (0.04, 0.2), (0.12, 0.28), (0.1, 0.12)],
                                   gradient="#fff0a0")
        if family == "slime":
            parts["crown"] = shape("polygon", "#f2c430", points=[(-0.02, 0.12), (0.16, 0.16), (0.06, 0.06),
                                                                 (0.18, 0.0), (0.06, -0.06), (0.16, -0.16),
                                                                 (-0.02, -0.12)], gradient="#fff0a0")
    rig.slot("glow", "weapon", "#ffffff00")
    parts["glow"] = shape("ellipse", "#fff0a0", x=0.2, w=0.2, h=0.2, outline=False)
    rig.skin("default", c, parts)
    monster_motions(rig, family, body_bone)
    monster_fights(rig, attack, hit, body_bone, swing=None if lunge else "punch")
    return rig


def monster_motions(rig, family, body_bone):
    """Idle and move of the families without a humanoid body; translations of "rig" are world units."""
    a = rig.animation("idle", 1, True)
    a.scale(body_bone, [(0, (1, 1)), (0.5, (0.96 if family in ("slime", "mushroom") else 1.0, 1.04)), (1, (1, 1))])
    if family == "flyer":
        a.translate("body", [(0, (0, 0)), (0.5, (0, 0.05)), (1, (0, 0))])
        for wing, sign in (("wing_back", 1), ("wing_front", -1)):
            a.rotate(wing, [(0, 0), (0.25, 30 * sign), (0.5, 0), (0.75, 30 * sign), (1, 0)])
    a = rig.animation("move", 0.8, True)
    if family == "beast":
        for i, sign in ((0, 1), (3, 1), (1, -1), (2, -1)):
            a.rotate("leg%d" % i, [(0, 30 * sign), (0.4, -30 * sign), (0.8, 30 * sign)])
        a.translate("body", [(0, (0, 0)), (0.2, (0, 0.03)), (0.4, (0, 0)), (0.6, (0, 0.03)), (0.8, (0, 0))])
    elif family in ("slime", "mushroom", "plant"):
        # Hops: squash, spring up, land.
        a.scale(body_bone, [(0, (0.85, 1.12)), (0.2, (1.1, 0.92)), (0.4, (1, 1)), (0.6, (0.85, 1.12)), (0.8, (0.85, 1.12))])
        a.translate("rig", [(0, (0, 0)), (0.2, (0, 0.15 * rig.height)), (0.4, (0, 0)), (0.8, (0, 0))])
    elif family == "flyer":
        for wing, sign in (("wing_back", 1), ("wing_front", -1)):
            a.rotate(wing, [(0, 0), (0.2, 40 * sign), (0.4, 0), (0.6, 40 * sign), (0.8, 0)])
        a.rotate("body", [(0, -8), (0.8, -8)])
    else:
        for leg, sign in (("leg_front", 1), ("leg_back", -1)):
            a.rotate(leg, [(0, 25 * sign), (0.4, -25 * sign), (0.8, 25 * sign)])
        a.rotate("torso", [(0, -4), (0.4, 4), (0.8, -4)])


def monster_fights(rig, attack, hit, body_bone, swing):
    a = rig.animation("attack1", attack).event("hit", hit)
    if swing is None:
        # A lunge: wind back, then throw the body forward so its front leads at the hit.
        u = rig.height
        a.translate("rig", [(0, (0, 0)), (hit * 0.5, (-0.1 * u, 0)), (hit, (0.35 * u, 0.02 * u)), (attack, (0, 0))])
        a.rotate(body_bone, [(0, 0), (hit * 0.5, 12), (hit, -22), (attack, 0)])
    elif swing == "punch":
        a.rotate("weapon", [(0, 0), (hit * 0.5, -160), (hit, -290), (hit + 0.1, -320), (attack, -360)])
        a.rotate(body_bone, [(0, 0), (hit * 0.5, 8), (hit, -10), (attack, 0)])
    elif swing == "spear":
        a.rotate("arm_front", [(0, 0), (hit * 0.5, 60), (hit, 70), (min(attack, hit + 0.1), 70), (attack, 0)])
        a.rotate("weapon", [(0, 0), (hit * 0.5, -60), (hit, -60), (attack, 0)])
        a.translate("arm_front", [(0, (0, 0)), (hit * 0.5, (0, 0.1)), (hit, (0, -0.06)), (attack, (0, 0))])
    else:
        a.rotate("arm_front", [(0, 0), (hit * 0.5, -170), (hit, -290), (hit + 0.1, -330), (attack, -360)])
        a.rotate("weapon", [(0, 0), (hit * 0.5, 0), (hit, -60), (hit + 0.1, -40), (attack, 0)])
        a.rotate(body_bone, [(0, 0), (hit * 0.5, 8), (hit, -12), (attack, 0)])
    a = rig.animation("skill1", 1.2).event("fire", 0.6)
    a.scale(body_bone, [(0, (1, 1)), (0.45, (1.1, 0.92)), (0.6, (0.95, 1.08)), (1.2, (1, 1))])
    glow_pulse(a, "glow", 0.6)
    recoil(rig, body_bone)
    death(rig, body_bone)
    jump(rig)
    if rig.name in BOSSES:
        a = rig.animation("skillcast", 1).event("fire", 0.5)
        a.scale("rig", [(0, (1, 1)), (0.35, (1.05, 1.08)), (0.5, (0.97, 0.95)), (1, (1, 1))])
        a.rotate(body_bone, [(0, 0), (0.35, 6), (0.5, -6), (1, 0)])
        glow_pulse(a, "glow", 0.5)


def monster(name):
    return monster_rig(name).text()


# ---- NPCs --------------------------------------------------------------------------------------

HATS = ["hair", "cap", "hood", "tophat", "bandana", "hair", "laurel", "wizard"]


def npc(name):
    h = digest(name)
    if name == "DiasiusCrystal":
        rig = Rig(name, 0.9, (0.3, 0.4))
        rig.bone("body", "rig", y=0.55, length=0.4, rotation=90)
        rig.slot("body", "body")
        rig.slot("glow", "body", "#ffffff40")
        rig.skin("default", "#8fd3ff", {
            "body": shape("polygon", "#7ec8f0", points=[(-0.4, 0.0), (0.0, 0.2), (0.4, 0.0), (0.0, -0.2)],
                          gradient="#e8f8ff"),
            "glow": shape("ellipse", "#ffffff60", w=0.9, h=0.55, outline=False)})
        a = rig.animation("idle", 1.5, True)
        a.translate("body", [(0, (0, 0)), (0.75, (0.05, 0)), (1.5, (0, 0))])
        a.color("glow", [(0, "#ffffff40"), (0.75, "#ffffffff"), (1.5, "#ffffff40")])
        a = rig.animation("move", 0.8, True)
        a.translate("body", [(0, (0, 0)), (0.4, (0.05, 0)), (0.8, (0, 0))])
        return rig.text()
    rig = humanoid_rig(name, 0.75, (0.3, 0.4), "")
    cloth = hsv(h[0] / 255.0, 0.4 + h[1] / 600.0, 0.55 + h[2] / 800.0)
    trim = hsv(h[3] / 255.0, 0.35, 0.4 + h[4] / 900.0)
    tone = ["#f2c9a0", "#e0b084", "#c68e62", "#8d5a3b"][h[5] % 4]
    hat = HATS[h[6] % len(HATS)]
    hat_colour = hsv(h[7] / 255.0, 0.5, 0.35 + h[8] / 600.0)
    rig.skin("default", cloth, humanoid_parts((cloth, trim, tone, hat, hat_colour, 0.95 + (h[9] % 30) / 100.0), ""))
    humanoid_motions(rig, "", 0, "", 0, fighting=False)
    return rig.text()


def write(root, group, name, lines):
    folder = os.path.join(root, group)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".skel"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "skeletons")
    for job in JOBS:
        write(root, "characters", job, character(job))
    for name in MONSTERS:
        write(root, "monsters", name, monster(name))
    for name in NPCS:
        write(root, "npcs", name, npc(name))


if __name__ == "__main__":
    main()
