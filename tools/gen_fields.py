#!/usr/bin/env python3
"""Writes the 110 hunting fields, assets/fields/Field<w>_<k>.field (w = 1 .. 5, k = 1 .. 22).

Each world lays its fields out from its own few archetypes (clusters of platforms: stairs, pyramids,
towers, bridges, ramps); a field's width grows with its index, and its own seed varies the clusters,
their sizes and gaps, so that no two fields of a world are alike. Every platform stands one storey
above one it overlaps (the floor under storey 1), so a plain jump reaches each of them from the floor.
The towns, dungeon stages, the tower floor and the raid arena are written by hand.

Deterministic: run it again after changing the tables below and commit its output.
    python3 tools/gen_fields.py [assets/fields]
"""
import os
import sys

WORLDS = ["Rirozu", "Trabian", "Demos", "Florans", "Cruzna"]
FIELDS_PER_WORLD = 22

FLOOR_Y = -3.3          # the floor's centre; its top (where units walk) is 0.5 higher
FLOOR_TOP = FLOOR_Y + 0.5
PORTAL_INSET = 1.5      # portals stand this far in from the field's ends
CLEAR_OF_PORTALS = 4.0  # no platform closer than this to either end

# Per world: the cluster kinds its fields draw from (the archetypes), the platform widths,
# the gaps between clusters, the extra width per world and the scenery pieces it scatters.
STYLES = [
    {"kinds": ["stairs", "pyramid", "ramp"], "widths": (3, 6), "gaps": (2, 4),
     "objects": ["Object1", "Object2", "Object3", "Object4", "Object5", "Object6"], "butterflies": True},
    {"kinds": ["bridge", "stairs", "tower"], "widths": (3, 5), "gaps": (2, 5),
     "objects": ["Object7", "Object8", "Object9", "Object10"], "butterflies": False},
    {"kinds": ["tower", "pyramid", "bridge"], "widths": (2, 4), "gaps": (2, 3),
     "objects": ["Object11", "Object12", "Object13", "Object14"], "butterflies": False},
    {"kinds": ["ramp", "bridge", "pyramid"], "widths": (3, 6), "gaps": (3, 5),
     "objects": ["Object15", "Object16", "Object17"], "butterflies": True},
    {"kinds": ["tower", "stairs", "bridge"], "widths": (2, 5), "gaps": (2, 4),
     "objects": ["Object18", "Object19", "Object1", "Object5"], "butterflies": False},
]

# NPCs placed in hunting fields: (type, x, storey). The crystal of Field1_1 waits on the platform
# that a character placed by the move to the second world lands on.
FIELD_NPCS = {"Field1_1": [("DiasiusCrystal", -0.5, 2)]}


class Rng:
    """A small linear congruential generator, so the output never depends on Python's random."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF
        for _ in range(4):
            self.next()

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def int(self, lo, hi):
        return lo + self.next() % (hi - lo + 1)

    def half(self, lo, hi):
        """A value from lo to hi in steps of 0.5."""
        return self.int(int(lo * 2), int(hi * 2)) / 2.0

    def pick(self, items):
        return items[self.next() % len(items)]


def top(storey):
    return storey - 3 + 0.2


def half_span(width):
    """Half the walkable span of a flat platform of that width (its box collider)."""
    return (width * 1.05 + 0.8) / 2.0


def fmt(v):
    text = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class Layout:
    def __init__(self):
        self.platforms = []  # (kind, storey, x, width, edge or None)
        self.counts = {}

    def add(self, kind, storey, x, width, edge=None):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        name = "%s%d" % (kind, self.counts[kind])
        self.platforms.append((name, storey, x, width, edge))

    def span(self, p):
        _, _, x, width, edge = p
        if edge:
            return x + edge[0][0], x + edge[-1][0]
        h = half_span(width)
        return x - h, x + h


# Each cluster starts at left (the left end of its first span) and returns its right end.
# Platform i + 1 always overlaps platform i by at least 1 unit, one storey higher.

def overlap_step(w1, w2, rng):
    return half_span(w1) + half_span(w2) - rng.half(1.0, 1.5)


def cluster_stairs(layout, rng, left, storeys, style, right_to_left):
    widths = [rng.int(*style["widths"]) for _ in range(storeys)]
    xs = [left + half_span(widths[0])]
    for i in range(1, storeys):
        xs.append(xs[-1] + overlap_step(widths[i - 1], widths[i], rng))
    order = list(range(1, storeys + 1))
    if right_to_left:
        order.reverse()
    for storey, x, w in zip(order, xs, widths):
        layout.add("Step", storey, x, w)
    return xs[-1] + half_span(widths[-1])


def cluster_pyramid(layout, rng, left, storeys, style):
    storeys = max(2, storeys)
    rise = list(range(1, storeys + 1)) + list(range(storeys - 1, 0, -1))
    widths = [rng.int(style["widths"][0], style["widths"][0] + 1) for _ in rise]
    widths[storeys - 1] = rng.int(max(3, style["widths"][0]), max(3, style["widths"][1]))
    x = left + half_span(widths[0])
    end = left
    for i, storey in enumerate(rise):
        if i > 0:
            x += overlap_step(widths[i - 1], widths[i], rng)
        layout.add("Rise", storey, x, widths[i])
        end = x + half_span(widths[i])
    return end


def cluster_tower(layout, rng, left, storeys, style):
    width = rng.int(style["widths"][0], style["widths"][0] + 1)
    base = rng.int(width + 1, width + 3)
    centre = left + half_span(base) + 0.5
    layout.add("Tower", 1, centre, base)
    end = centre + half_span(base)
    offset = rng.half(0.5, 1.0)
    for storey in range(2, storeys + 1):
        shift = offset if storey % 2 == 0 else -offset
        layout.add("Tower", storey, centre + shift, width)
        end = max(end, centre + shift + half_span(width))
    return end


def cluster_bridge(layout, rng, left, storeys, style):
    high = max(2, min(storeys, rng.int(2, 4)))
    step_width = style["widths"][0]
    x = left + half_span(step_width)
    for storey in range(1, high):
        layout.add("Stair", storey, x, step_width)
        x += overlap_step(step_width, step_width, rng)
    span = rng.int(8, 12)
    # The bridge's left end overlaps the last stair by about a unit.
    bridge_x = x - half_span(step_width) + half_span(span) - 0.5
    layout.add("Bridge", high, bridge_x, span)
    right = bridge_x + half_span(span)
    x = right - half_span(step_width) + 0.5
    for storey in range(high - 1, 0, -1):
        x += 0.0 if storey == high - 1 else overlap_step(step_width, step_width, rng)
        layout.add("Stair", storey, x, step_width)
    # Above the bridge's middle a perch when the field goes higher.
    if storeys > high:
        layout.add("Perch", high + 1, bridge_x + rng.half(-1.5, 1.5), rng.int(2, 3))
    return max(right, x + half_span(step_width))


def cluster_ramp(layout, rng, left, storeys, style, rising):
    length = rng.half(4.0, 6.0)
    rise_y = top(1) - FLOOR_TOP
    low, high = FLOOR_TOP - top(1) + 0.2, 0.2  # relative to storey 1's y (-2)
    plateau = rng.int(*style["widths"]) + 1
    hp = half_span(plateau)
    if rising:
        ramp_x = left + length / 2.0
        layout.add("Ramp", 1, ramp_x, length - 1, [(-length / 2.0, low), (length / 2.0, high)])
        plateau_x = ramp_x + length / 2.0 + 0.2 + hp
    else:
        plateau_x = left + hp
        ramp_x = plateau_x + hp + 0.2 + length / 2.0
        layout.add("Ramp", 1, ramp_x, length - 1, [(-length / 2.0, high), (length / 2.0, low)])
    layout.add("Plateau", 1, plateau_x, plateau)
    end = max(ramp_x + length / 2.0, plateau_x + hp)
    assert rise_y > 0
    # A short climb above the plateau.
    width = max(2, plateau - 2)
    x = plateau_x
    side = 1 if rng.int(0, 1) == 1 else -1
    for storey in range(2, min(storeys, 3) + 1):
        x += side * rng.half(0.5, 1.0)
        side = -side
        layout.add("Ledge", storey, x, width)
    return end


def build_field(w, k):
    style = STYLES[w - 1]
    rng = Rng(w * 1000 + k * 7919)
    width = 44 + 2 * k + 4 * w
    max_storey = min(5, 3 + k // 8 + (1 if w >= 3 else 0))
    # The archetype of the field: its world's kinds, led by one that turns with the index.
    kinds = style["kinds"][(k - 1) % 3:] + style["kinds"][:(k - 1) % 3]

    layout = Layout()
    left = -width / 2.0 + CLEAR_OF_PORTALS
    limit = width / 2.0 - CLEAR_OF_PORTALS
    index = 0
    reached_top = False
    while True:
        kind = kinds[0] if index % 3 == 0 else rng.pick(kinds)
        storeys = rng.int(2, max_storey)
        if not reached_top and left > 0:
            storeys = max_storey
        # A cluster that does not fit is tried again smaller, then as another kind.
        for attempt in range(6):
            trial = Layout()
            trial.counts = dict(layout.counts)
            if kind == "stairs":
                right = cluster_stairs(trial, rng, left, storeys, style, rng.int(0, 1) == 1)
            elif kind == "pyramid":
                right = cluster_pyramid(trial, rng, left, storeys, style)
            elif kind == "tower":
                right = cluster_tower(trial, rng, left, storeys, style)
            elif kind == "bridge":
                right = cluster_bridge(trial, rng, left, storeys, style)
            else:
                right = cluster_ramp(trial, rng, left, storeys, style, rng.int(0, 1) == 1)
            if right <= limit:
                break
            storeys = max(2, storeys - 1)
            if attempt >= 2:
                kind = kinds[(kinds.index(kind) + 1) % len(kinds)]
        if right > limit:
            break
        layout.platforms += trial.platforms
        layout.counts = trial.counts
        reached_top = reached_top or any(p[1] == max_storey for p in trial.platforms)
        left = right + rng.int(*style["gaps"])
        index += 1
    check("Field%d_%d" % (w, k), layout)
    top_storey = max(p[1] for p in layout.platforms)
    height = 5 + top_storey

    # Spawn points: along the floor away from the portals and the ramps, and on the widest platforms.
    ramps = [layout.span(p) for p in layout.platforms if p[4]]
    spawners = []
    x = -width / 2.0 + CLEAR_OF_PORTALS + rng.half(0.0, 1.0)
    while x < width / 2.0 - CLEAR_OF_PORTALS:
        if not any(a - 0.5 <= x <= b + 0.5 for a, b in ramps):
            spawners.append((x, FLOOR_TOP))
        x += rng.half(4.5, 6.5)
    flat = [p for p in layout.platforms if not p[4]]
    widest = sorted(flat, key=lambda p: (-p[3], p[2]))[: 2 + k // 8]
    for p in sorted(widest, key=lambda p: p[2]):
        spawners.append((p[2], top(p[1])))

    lines = [
        "# Generated by tools/gen_fields.py; change the script and run it again rather than editing this file.",
        "field Field%d_%d" % (w, k),
        "size %d %d" % (width, height),
        "world %s" % WORLDS[w - 1],
        "in-portal %s %s" % (fmt(-width / 2.0 + PORTAL_INSET), fmt(FLOOR_TOP)),
        "out-portal %s %s" % (fmt(width / 2.0 - PORTAL_INSET), fmt(FLOOR_TOP)),
        "floor Floor %s 1" % fmt(FLOOR_Y),
        "",
    ]
    for name, storey, x, pw, edge in layout.platforms:
        line = "platform %s %d %s %s" % (name, storey, fmt(x), fmt(pw))
        if edge:
            line += " edge " + " ".join("%s,%s" % (fmt(a), fmt(b)) for a, b in edge)
        lines.append(line)
    lines.append("")
    for sx, sy in spawners:
        lines.append("spawner %s %s" % (fmt(sx), fmt(sy)))
    lines.append("")
    npcs = FIELD_NPCS.get("Field%d_%d" % (w, k), [])
    for npc, nx, storey in npcs:
        lines.append("npc %s %s %s" % (npc, fmt(nx), fmt(top(storey))))
    if npcs:
        lines.append("")
    for piece, y in [("Sky", "0"), ("BackgroundSolid", "0"), ("Back_Background", "-1"), ("Front_Background", "-2"),
                     ("Bottom_TopGround", "-3"), ("Bottom_BottomGround", "-3.2")]:
        lines.append("decoration %s 0 %s" % (piece, y))
    for i in range(2 + k // 6):
        ox = rng.half(-width / 2.0 + 3, width / 2.0 - 3)
        lines.append("decoration %s %s %s" % (rng.pick(style["objects"]), fmt(ox), fmt(FLOOR_TOP)))
    lines.append("")
    for i in range(2 + width // 40):
        lines.append("cloud %s %s" % (fmt(rng.half(-width / 2.0 + 2, width / 2.0 - 2)), fmt(height + rng.half(0.5, 1.5))))
    if style["butterflies"]:
        for i in range(2):
            lines.append("butterfly %s %s" % (fmt(rng.half(-width / 2.0 + 4, width / 2.0 - 4)), fmt(rng.half(-2.5, -1.5))))
    return "\n".join(lines) + "\n"


def check(name, layout):
    """Same-storey platforms never overlap; each platform above storey 1 overlaps one a storey lower."""
    spans = [(p[1], layout.span(p), p[0]) for p in layout.platforms]
    for i, (storey, (a, b), pname) in enumerate(spans):
        for storey2, (c, d), qname in spans[i + 1:]:
            if storey2 == storey and a < d and c < b:
                raise SystemExit("%s: %s and %s overlap on storey %d" % (name, pname, qname, storey))
        if storey > 1 and not any(s == storey - 1 and min(b, d) - max(a, c) >= 0.8 for s, (c, d), _ in spans):
            raise SystemExit("%s: %s stands over nothing a storey lower" % (name, pname))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "fields")
    os.makedirs(out, exist_ok=True)
    for w in range(1, len(WORLDS) + 1):
        for k in range(1, FIELDS_PER_WORLD + 1):
            with open(os.path.join(out, "Field%d_%d.field" % (w, k)), "w", newline="\n") as f:
                f.write(build_field(w, k))


if __name__ == "__main__":
    main()
