#!/usr/bin/env python3
"""Writes the inventory's pictures: the consumable and etc kind icons (item_icons.png), the grade
icons, frames and backgrounds (item_grades.png), the inventory tabs' icons (inventory_tabs.png),
the equipment icons, one per class or slot and type (equipment_icons.png), and the amplification
grades' frames and backgrounds (amplification_grades.png), and prints nothing. Their rows are the
block of assets/sprites/atlas.tsv that starts at "ConsumableIcon_"; --atlas prints that block
instead.

Each family has its own drawing: flasks for potions, plates for foods, boxes coloured by grade for
chests, pebbles for pet stones, scrolls, drops for goddess tears, tickets, bags for booty, crystals
for soul stones and hexagons for the other stones; the equipment pieces are drawn by class or slot and
coloured by type; the amplification frames carry one corner gem per grade. Deterministic: run it again after changing the
drawings and commit its output (scripts/test.d/item_sprites_generated.sh checks).
    python3 tools/gen_item_sprites.py [assets/sprites]
    python3 tools/gen_item_sprites.py --atlas
"""
import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_sprite_animations import png  # noqa: E402

ICON = 48
COLUMNS = 16
GRADE_SIZE = 64
TAB = 48
GRADES = ["C", "B", "A", "S", "R", "SR"]
GRADE_COLOURS = {"C": "#9a9a9a", "B": "#4caf50", "A": "#3d8bfd", "S": "#a55eea", "R": "#f39c12", "SR": "#e74c3c",
                 "All": "#f1c40f"}
MONSTERS = ["Mushroom", "PoisonMushroom", "LeafSlime", "WaterSlime", "Grasshopper", "WingedGrasshopper", "BeetleLarva",
            "RhinocerosBeetleLarva", "Beetle", "RhinocerosBeetle", "KingMushroom", "PrimitiveMan_StoneAxe",
            "PrimitiveMan_BronzeKnife", "PrimitiveMan_SteelSpear", "BabyMammoth", "MotherMammoth", "Dolmen", "SteelDolmen",
            "FireSpirit", "WaterSpirit", "StrawBug", "SteelMammoth", "Camel", "WaterCamel", "Cactus", "AggressiveCactus",
            "Scorpion", "PoisonScorpion", "Armadillo", "SteelArmadillo", "DesertFox", "Hedgehog", "KingScorpion", "Crab",
            "CoconutCrab", "HermitCrab", "Turtle", "Clam", "FanMussel", "Starfish", "HurtSeagull", "Seal", "CircusSeal",
            "KingHermitCrab", "AggressiveMushroom", "MuscleMushroom", "AggressiveSlime", "WingSlime", "TinkerBell",
            "DarkTinkerBell", "SpiritOfTree", "SpiritOfFlower", "Ginseng", "WildGinseng", "KingSlime"]
CHEST_ENDINGS = ["All"] + GRADES
CHEST_BANDS = {"Weapon": "#c0392b", "Armor": "#2980b9", "Accessory": "#8e44ad", "Equipment": "#16a085"}


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def shade(colour, f):
    return tuple(max(0.0, min(1.0, c * f)) for c in colour)


def hue(i, n, s=0.65, v=0.9):
    return colorsys.hsv_to_rgb((i * 0.61803) % 1.0 if n is None else i / n, s, v)


class Canvas:
    """RGBA in 0..1, painted with anti-aliased shapes given by signed distance (negative inside)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]

    def fill(self, dist, colour, alpha=1.0):
        for y in range(self.h):
            row = self.px[y]
            for x in range(self.w):
                a = alpha * max(0.0, min(1.0, 0.5 - dist(x + 0.5, y + 0.5)))
                if a <= 0:
                    continue
                d = row[x]
                out = a + d[3] * (1 - a)
                row[x] = tuple((colour[i] * a + d[i] * d[3] * (1 - a)) / out for i in range(3)) + (out,)

    def rgba(self, x, y):
        return tuple(int(round(v * 255)) for v in self.px[y][x])


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points):
    def d(x, y):
        inside, best = False, 1e9
        for i in range(len(points)):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
        return -best if inside else best
    return d


def outline(dist, width):
    return lambda x, y: abs(dist(x, y)) - width / 2


def regular(cx, cy, r, n, turn=0.0):
    return [(cx + r * math.cos(turn + 2 * math.pi * k / n), cy + r * math.sin(turn + 2 * math.pi * k / n)) for k in range(n)]


def star(cx, cy, outer, inner, n):
    return [(cx + (outer if k % 2 == 0 else inner) * math.cos(-math.pi / 2 + math.pi * k / n),
             cy + (outer if k % 2 == 0 else inner) * math.sin(-math.pi / 2 + math.pi * k / n)) for k in range(2 * n)]


INK = (0.15, 0.12, 0.1)


def flask(c, liquid, tier):
    """A round-bottomed flask: three tiers grow."""
    r = 11 + 3 * tier
    body = circle(24, 30, r)
    c.fill(box(19, 6, 29, 20, 2), (0.85, 0.9, 0.95), 0.9)
    c.fill(body, (0.85, 0.9, 0.95), 0.9)
    c.fill(lambda x, y: max(body(x, y), 24 - y), liquid)
    c.fill(circle(24 - r * 0.4, 30 - r * 0.4, r * 0.22), (1, 1, 1), 0.7)
    c.fill(box(18, 3, 30, 8, 2), (0.55, 0.35, 0.2))
    c.fill(outline(body, 1.5), INK, 0.8)


def food(c, colour, index):
    """A plate with the dish on it; the dish's shape changes with the food."""
    c.fill(ellipse(24, 34, 20, 9), (0.95, 0.95, 0.92))
    c.fill(outline(ellipse(24, 34, 20, 9), 1.2), INK, 0.6)
    if index % 3 == 0:
        c.fill(ellipse(24, 24, 9, 15), colour)
    elif index % 3 == 1:
        c.fill(circle(24, 26, 12), colour)
    else:
        c.fill(polygon([(10, 32), (38, 32), (24, 10)]), colour)
    c.fill(circle(20, 20, 3), (1, 1, 1), 0.6)


def chest(c, grade, band):
    """A box coloured by its grade, with a band of its family."""
    body = rgb(GRADE_COLOURS[grade])
    c.fill(box(6, 20, 42, 42, 3), shade(body, 0.8))
    c.fill(box(6, 10, 42, 22, 4), body)
    c.fill(box(21, 10, 27, 42), rgb(band))
    c.fill(box(20, 19, 28, 27, 1.5), (0.95, 0.85, 0.3))
    c.fill(outline(box(6, 10, 42, 42, 3), 1.5), INK, 0.8)


def pebble(c, colour):
    c.fill(ellipse(24, 28, 17, 13), colour)
    c.fill(ellipse(24, 31, 13, 8), shade(colour, 0.8))
    c.fill(circle(17, 22, 3.5), (1, 1, 1), 0.6)
    c.fill(outline(ellipse(24, 28, 17, 13), 1.5), INK, 0.7)


def scroll(c, colour):
    c.fill(box(10, 12, 38, 36, 1), (0.96, 0.9, 0.75))
    for y in (12, 36):
        c.fill(ellipse(24, y, 17, 4), shade((0.85, 0.7, 0.45), 0.9))
    c.fill(circle(24, 24, 6), colour)
    c.fill(outline(box(10, 12, 38, 36, 1), 1.2), INK, 0.6)


def tear(c, colour):
    drop = lambda x, y: min(circle(24, 30, 12)(x, y), polygon([(12.5, 27), (35.5, 27), (24, 6)])(x, y))
    c.fill(drop, colour)
    c.fill(circle(19, 27, 3), (1, 1, 1), 0.7)
    c.fill(outline(drop, 1.5), INK, 0.7)


def ticket(c, colour):
    shape = lambda x, y: max(box(5, 14, 43, 34, 3)(x, y), -circle(5, 24, 5)(x, y), -circle(43, 24, 5)(x, y))
    c.fill(shape, colour)
    c.fill(box(14, 17, 15.5, 31), (1, 1, 1), 0.7)
    c.fill(polygon(star(28, 24, 7, 3, 5)), (1, 1, 1), 0.8)
    c.fill(outline(shape, 1.2), INK, 0.7)


def bag(c, colour):
    c.fill(circle(24, 31, 13), colour)
    c.fill(polygon([(17, 20), (31, 20), (28, 12), (20, 12)]), shade(colour, 0.85))
    c.fill(box(17, 17, 31, 20), (0.6, 0.4, 0.2))
    c.fill(outline(circle(24, 31, 13), 1.5), INK, 0.7)


def crystal(c, colour):
    gem = polygon([(24, 5), (37, 22), (24, 43), (11, 22)])
    c.fill(circle(24, 24, 20), colour, 0.25)
    c.fill(gem, colour)
    c.fill(polygon([(24, 5), (37, 22), (24, 22)]), (1, 1, 1), 0.35)
    c.fill(outline(gem, 1.5), INK, 0.7)


def hexagon(c, colour):
    hexa = polygon(regular(24, 24, 17, 6, math.pi / 6))
    c.fill(hexa, colour)
    c.fill(polygon(regular(24, 24, 9, 6, math.pi / 6)), shade(colour, 1.25))
    c.fill(outline(hexa, 1.5), INK, 0.7)


def coin(c, colour):
    c.fill(circle(24, 24, 16), colour)
    c.fill(outline(circle(24, 24, 12), 1.5), shade(colour, 0.7))
    c.fill(outline(circle(24, 24, 16), 1.5), INK, 0.7)


FOODS = {"Corn": "#f4d03f", "WaterMelon": "#2ecc71", "FriedEgg": "#f9e79f", "Coke": "#6e2c00", "Chicken": "#d35400",
         "IceCream": "#f5b7b1", "Pizza": "#e67e22", "Lemonade": "#f7dc6f", "DDuckguk2019": "#e8d8b0"}
HP, MANA = rgb("#e74c3c"), rgb("#3498db")


def consumable_drawing(name):
    if "Potion" in name and "PetStone" not in name:
        tier = 0 if name.startswith("Starter") else 1 if name.startswith("Junior") else 2
        return lambda c: flask(c, HP if "HP" in name else MANA, tier)
    if name in FOODS:
        return lambda c: food(c, rgb(FOODS[name]), list(FOODS).index(name))
    if "Chest" in name:
        family = name.split("Chest")[0]
        grade = name.split("_")[1] if "_" in name else "All"
        return lambda c: chest(c, grade, CHEST_BANDS.get(family, "#7f8c8d"))
    if name.startswith("PetStone_"):
        return lambda c: pebble(c, hue(MONSTERS.index(name[len("PetStone_"):]), None, 0.5, 0.85))
    if name.endswith("TearOfGoddess"):
        return lambda c: tear(c, hue(["KingMushroom", "SteelMammoth", "KingScorpion", "KingHermitCrab", "KingSlime"]
                                     .index(name.split("_")[0]), 5, 0.45, 0.95))
    if name.endswith("Scroll"):
        return lambda c: scroll(c, rgb("#27ae60" if "Town" in name else "#2980b9"))
    if name in ("SpecialPetSummonStone", "SpecialBossPetSummonStone"):
        return lambda c: pebble(c, rgb("#f1c40f" if "Boss" in name else "#1abc9c"))
    if name.startswith("BossRaidDifficulty") or name == "ResetSkillPoint":
        return lambda c: ticket(c, rgb({"BossRaidDifficulty5": "#c0392b", "BossRaidDifficulty10": "#922b21"}.get(name, "#5d6d7e")))
    if name == "EnergyDrink":
        return lambda c: flask(c, rgb("#f4d03f"), 1)
    if name == "Megaphone":
        return lambda c: (c.fill(polygon([(8, 20), (20, 20), (40, 8), (40, 40), (20, 28), (8, 28)]), rgb("#e67e22")),
                          c.fill(outline(polygon([(8, 20), (20, 20), (40, 8), (40, 40), (20, 28), (8, 28)]), 1.5), INK, 0.7))
    if name == "Money":
        return lambda c: bag(c, rgb("#d4ac0d"))
    return lambda c: coin(c, rgb("#95a5a6"))


def etc_drawing(name):
    if name.startswith("Booty_"):
        return lambda c: bag(c, hue(MONSTERS.index(name[len("Booty_"):]), None, 0.55, 0.75))
    if name.startswith("SoulStone_"):
        return lambda c: crystal(c, hue(MONSTERS.index(name[len("SoulStone_"):]), None, 0.6, 0.95))
    if name.endswith("Scroll"):
        return lambda c: scroll(c, rgb({"Weapon": "#c0392b", "Armor": "#2980b9", "Accessory": "#8e44ad", "Awaken": "#f1c40f",
                                        "Pet": "#1abc9c"}[name.split("Reinforcement")[0].replace("Scroll", "")]))
    if name.endswith("Stone"):
        return lambda c: hexagon(c, rgb({"WeaponPromotionStone": "#c0392b", "ArmorPromotionStone": "#2980b9",
                                         "AccessoryPromotionStone": "#8e44ad", "EquipmentAmplificationStone": "#f39c12",
                                         "ChangeJobStone": "#5dade2"}[name]))
    if name.endswith("Ticket"):
        return lambda c: ticket(c, rgb({"BossRaidTicket": "#c0392b", "DungeonTicket": "#27ae60",
                                        "ChalangeTopTicket": "#8e44ad"}[name]))
    if name == "Trap":
        return lambda c: (c.fill(outline(circle(24, 26, 14), 3), rgb("#7f8c8d")),
                          c.fill(polygon([(10, 26), (38, 26), (24, 14)]), rgb("#95a5a6")))
    if name == "Jewelry":
        return lambda c: crystal(c, rgb("#e91e63"))
    if name == "Water":
        return lambda c: tear(c, rgb("#5dade2"))
    return lambda c: food(c, rgb({"Beef": "#922b21", "DDuck": "#f0dcb4", "Egg": "#fdebd0", "SeaweedFlake": "#145a32",
                                  "SpringOnion": "#58d68d"}[name]), len(name))


def grade_badge(c, grade):
    colour = rgb(GRADE_COLOURS[grade])
    c.fill(polygon(star(32, 32, 26, 18, 8)), colour)
    c.fill(circle(32, 32, 15), shade(colour, 1.3))
    c.fill(outline(polygon(star(32, 32, 26, 18, 8)), 1.5), INK, 0.7)


def grade_frame(c, grade):
    colour = rgb(GRADE_COLOURS[grade])
    c.fill(outline(box(3, 3, 61, 61, 6), 4), colour)
    c.fill(outline(box(7, 7, 57, 57, 4), 1), shade(colour, 1.3), 0.8)


def grade_background(c, grade):
    colour = rgb(GRADE_COLOURS[grade])
    for k in range(8):
        c.fill(box(2 + k * 2, 2 + k * 2, 62 - k * 2, 62 - k * 2, 6), shade(colour, 0.45 + 0.06 * k), 0.9)


TABS = {"Weapon": lambda c, ink: (c.fill(polygon([(12, 38), (34, 10), (38, 14), (16, 42)]), ink),
                                  c.fill(box(9, 34, 21, 38), ink)),
        "Armor": lambda c, ink: c.fill(polygon([(24, 8), (40, 14), (36, 34), (24, 42), (12, 34), (8, 14)]), ink),
        "Accessory": lambda c, ink: (c.fill(outline(circle(24, 28, 11), 3.5), ink), c.fill(polygon(regular(24, 12, 6, 4)), ink)),
        "Consumable": lambda c, ink: (c.fill(circle(24, 30, 12), ink), c.fill(box(20, 8, 28, 20, 2), ink)),
        "Etc": lambda c, ink: [c.fill(circle(x, 24, 4.5), ink) for x in (12, 24, 36)]}


def blade(c, colour):
    c.fill(polygon([(10, 35), (33, 8), (40, 8), (40, 15), (13, 38)]), colour)
    c.fill(polygon([(10, 35), (33, 8), (36, 8), (12, 37)]), (1, 1, 1), 0.35)
    c.fill(polygon([(7, 30), (12, 25), (23, 36), (18, 41)]), rgb("#7f6a3a"))
    c.fill(box(5, 38, 11, 44, 1.5), rgb("#5d4037"))
    c.fill(outline(polygon([(10, 35), (33, 8), (40, 8), (40, 15), (13, 38)]), 1.2), INK, 0.7)


def bow(c, colour):
    arc = lambda x, y: max(abs(math.hypot(x - 6, y - 24) - 20) - 2.5, 6 - x)
    c.fill(arc, colour)
    c.fill(box(16, 5, 17, 43), (0.9, 0.9, 0.9))
    c.fill(box(14, 22, 40, 25), rgb("#7f6a3a"))
    c.fill(polygon([(40, 19), (46, 23.5), (40, 28)]), shade(colour, 0.8))


def orb(c, colour):
    c.fill(box(22, 24, 26, 45, 1.5), rgb("#6e4b2a"))
    c.fill(circle(24, 17, 12), colour, 0.35)
    c.fill(circle(24, 17, 9), colour)
    c.fill(circle(21, 14, 3), (1, 1, 1), 0.7)
    c.fill(outline(circle(24, 17, 9), 1.2), INK, 0.7)


def helmet(c, colour):
    dome = lambda x, y: max(circle(24, 26, 16)(x, y), y - 30)
    c.fill(dome, colour)
    c.fill(box(8, 28, 40, 34, 1.5), shade(colour, 0.75))
    c.fill(box(22, 10, 26, 30), shade(colour, 1.3))
    c.fill(outline(dome, 1.2), INK, 0.7)


def body_armour(c, colour):
    shape = polygon([(14, 8), (34, 8), (42, 16), (37, 22), (36, 42), (12, 42), (11, 22), (6, 16)])
    c.fill(shape, colour)
    c.fill(polygon([(18, 8), (30, 8), (24, 18)]), shade(colour, 0.6))
    c.fill(box(14, 30, 34, 33), shade(colour, 1.3))
    c.fill(outline(shape, 1.2), INK, 0.7)


def cape(c, colour):
    shape = polygon([(16, 8), (32, 8), (42, 42), (6, 42)])
    c.fill(shape, colour)
    c.fill(polygon([(24, 10), (30, 42), (18, 42)]), shade(colour, 0.8))
    c.fill(box(14, 6, 34, 11, 2), rgb("#d4ac0d"))
    c.fill(outline(shape, 1.2), INK, 0.7)


def boots(c, colour):
    shape = polygon([(12, 6), (26, 6), (26, 30), (42, 34), (42, 42), (12, 42)])
    c.fill(shape, colour)
    c.fill(box(12, 38, 42, 42), shade(colour, 0.6))
    c.fill(box(12, 6, 26, 10), shade(colour, 1.3))
    c.fill(outline(shape, 1.2), INK, 0.7)


def necklace(c, colour):
    c.fill(lambda x, y: max(outline(ellipse(24, 18, 15, 13), 2)(x, y), 14 - y), rgb("#d4ac0d"))
    c.fill(polygon([(24, 26), (32, 34), (24, 44), (16, 34)]), colour)
    c.fill(outline(polygon([(24, 26), (32, 34), (24, 44), (16, 34)]), 1.2), INK, 0.7)


def earring(c, colour):
    c.fill(outline(circle(24, 12, 6), 2), rgb("#d4ac0d"))
    c.fill(box(23, 17, 25, 24), rgb("#d4ac0d"))
    drop = lambda x, y: min(circle(24, 33, 9)(x, y), polygon([(15.5, 31), (32.5, 31), (24, 20)])(x, y))
    c.fill(drop, colour)
    c.fill(outline(drop, 1.2), INK, 0.7)


def ring(c, colour):
    c.fill(outline(circle(24, 29, 12), 4), rgb("#d4ac0d"))
    c.fill(outline(circle(24, 29, 14), 1), INK, 0.5)
    c.fill(polygon(regular(24, 14, 7, 6, math.pi / 6)), colour)
    c.fill(outline(polygon(regular(24, 14, 7, 6, math.pi / 6)), 1.2), INK, 0.7)


EQUIPMENT = {"Weapon": ({"Sword": blade, "Bow": bow, "Ord": orb},
                        {"Ice": "#5dade2", "Barbari": "#a04000", "Magic": "#8e44ad", "Legend": "#f1c40f"}),
             "Armor": ({"Helmet": helmet, "Armor": body_armour, "Cape": cape, "Boots": boots},
                       {"Demon": "#922b21", "Angel": "#d6eaf8", "King": "#d4ac0d", "Hero": "#2874a6", "Legend": "#f39c12"}),
             "Accessory": ({"Necklace": necklace, "Earring": earring, "Ring": ring},
                           {"CherryBlossom": "#f5b7b1", "Gold": "#f7dc6f", "Clover": "#27ae60", "Curse": "#6c3483",
                            "Legend": "#e67e22"})}
# The headers and enumerations of each family's classes or slots and types, in the order of the rows.
EQUIPMENT_ENUMS = {"Weapon": ("weapon_manager_types.h", "WeaponClassType", "WeaponType"),
                   "Armor": ("armor_manager_types.h", "ArmorSlotType", "ArmorType"),
                   "Accessory": ("accessory_manager_types.h", "AccessorySlotType", "AccessoryType")}


def equipment_icons():
    entries = []
    for family, (header, heads, types) in EQUIPMENT_ENUMS.items():
        drawings, colours = EQUIPMENT[family]
        for head in enum_names(heads, header):
            for kind in enum_names(types, header):
                entries.append(("%sIcon_%s_%s" % (family, head, kind),
                                (lambda d, colour: lambda c: d(c, colour))(drawings[head], rgb(colours[kind]))))
    return entries


# The amplification grades' colours, Rare to Legendary.
AMPLIFICATION_COLOURS = {"Rare": (76, 137, 200), "Epic": (128, 109, 187), "Unique": (234, 191, 23), "Legendary": (220, 74, 35)}


def amplification_frame(c, grade):
    """A double border in the grade's colour with a gem at each corner; one gem more per grade step."""
    colour = tuple(v / 255.0 for v in AMPLIFICATION_COLOURS[grade])
    c.fill(outline(box(3, 3, 61, 61, 8), 3), colour)
    c.fill(outline(box(8, 8, 56, 56, 5), 1.2), shade(colour, 1.35), 0.85)
    steps = list(AMPLIFICATION_COLOURS).index(grade) + 1
    for x, y in [(5, 5), (59, 5), (59, 59), (5, 59)][:steps]:
        c.fill(polygon(regular(x, y, 5, 4)), shade(colour, 1.5))
        c.fill(outline(polygon(regular(x, y, 5, 4)), 1), INK, 0.6)


def amplification_background(c, grade):
    """Rays from the centre over a glow in the grade's colour."""
    colour = tuple(v / 255.0 for v in AMPLIFICATION_COLOURS[grade])
    for k in range(6):
        c.fill(box(2 + k * 3, 2 + k * 3, 62 - k * 3, 62 - k * 3, 8), shade(colour, 0.35 + 0.08 * k), 0.9)
    for k in range(8):
        a = math.pi * k / 4
        c.fill(polygon([(32, 32), (32 + 30 * math.cos(a - 0.12), 32 + 30 * math.sin(a - 0.12)),
                        (32 + 30 * math.cos(a + 0.12), 32 + 30 * math.sin(a + 0.12))]), shade(colour, 1.4), 0.35)
    c.fill(circle(32, 32, 10), shade(colour, 1.5), 0.5)


def amplification_sprites():
    return [(kind + g, (lambda d, g: lambda c: d(c, g))(draw, g))
            for kind, draw in (("AmplificationFrame_", amplification_frame), ("AmplificationBackground_", amplification_background))
            for g in AMPLIFICATION_COLOURS]


def drawn(size, draw):
    c = Canvas(size, size)
    draw(c)
    return c


def sheets():
    """(file, size, columns, [(atlas name, drawing)]) of the sheets."""
    consumable = [("ConsumableIcon_" + n, consumable_drawing(n)) for n in enum_names("InventoryConsumableItemType")]
    etc = [("EtcIcon_" + n, etc_drawing(n)) for n in enum_names("InventoryEtcItemType")]
    grades = [(kind + g, (lambda d, g: lambda c: d(c, g))(draw, g))
              for kind, draw in (("GradeIcon_", grade_badge), ("GradeFrame_", grade_frame), ("GradeBackground_", grade_background))
              for g in GRADES]
    tabs = [("TabIcon_%s%s" % (t, state), (lambda d, ink: lambda c: d(c, ink))(TABS[t], ink))
            for t in TABS for state, ink in (("On", rgb("#f7f1e3")), ("Off", rgb("#6c6c6c")))]
    return [("item_icons.png", ICON, COLUMNS, consumable + etc), ("item_grades.png", GRADE_SIZE, 6, grades),
            ("inventory_tabs.png", TAB, 10, tabs), ("equipment_icons.png", ICON, 10, equipment_icons()),
            ("amplification_grades.png", GRADE_SIZE, 4, amplification_sprites())]


def enum_names(enum, header="inventory_manager_types.h"):
    """The members of an item enumeration of src/items/<header>, None and Length left out, in value order."""
    header = os.path.join(os.path.dirname(__file__), "..", "src", "items", header)
    text = open(header, encoding="utf-8").read()
    body = text[text.index("enum class %s" % enum):]
    body = body[body.index("{") + 1:body.index("}")]
    names = [n.strip() for n in body.replace("\n", " ").split(",") if n.strip()]
    return [n for n in names if not n.startswith("None") and n != "Length"]


def atlas_rows():
    rows = []
    for file, size, columns, entries in sheets():
        for i, (name, _) in enumerate(entries):
            rows.append("%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d" % (name, file, (i % columns) * size, (i // columns) * size, size, size,
                                                           size // 2, size // 2))
    return rows


def main():
    if sys.argv[1:] == ["--atlas"]:
        print("\n".join(atlas_rows()))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")
    for file, size, columns, entries in sheets():
        pictures = [drawn(size, draw) for _, draw in entries]
        rows = (len(pictures) + columns - 1) // columns

        def pixel(x, y):
            i = (y // size) * columns + x // size
            return pictures[i].rgba(x % size, y % size) if i < len(pictures) else (0, 0, 0, 0)
        with open(os.path.join(out, file), "wb") as f:
            f.write(png(columns * size, rows * size, pixel))


if __name__ == "__main__":
    main()
