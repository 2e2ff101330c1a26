"""How the pieces outside the walls, in the yards and in the arena look (see
tools/levels/levelkit/outdoors.py and arena.py for their colliders)."""
import math

from pieces import gable_roof, piece
from shapes import blob, box, cylinder, lathe, prism


@piece("Fence")
def fence(M):
    # Posts 0.15 x 1.0 at x = +-1.9; rails 4 m long at y = 0.85 and 0.45.
    out = [cylinder("Post%s" % s, (x, 0, 0), 0.08, 1.05, M("wood_dark"), segments=7,
                    top_radius=0.065) for s, x in (("W", -1.9), ("E", 1.9))]
    for i, (y, droop) in enumerate(((0.85, 0.0), (0.45, 0.02))):
        out.append(box("Rail%d" % i, (0, y - droop, 0), (4.0, 0.1, 0.08), M("wood"), bevel=0.02,
                       roll=droop * 4))
    return out


@piece("Bench")
def bench(M):
    # Seat 1.8 x 0.08 x 0.45 at (0, 0.42, -0.35); legs at x = +-0.75.
    out = [box("Seat", (0, 0.42, -0.35), (1.8, 0.08, 0.45), M("wood"), bevel=0.015)]
    for s, x in (("W", -0.75), ("E", 0.75)):
        for k, z in enumerate((-0.5, -0.2)):
            out.append(box("Leg%s%d" % (s, k), (x, 0.19, z), (0.08, 0.38, 0.08), M("wood_dark"),
                           bevel=0.01, pitch=(k * 2 - 1) * 8))
        out.append(box("Brace" + s, (x, 0.15, -0.35), (0.06, 0.06, 0.38), M("wood_dark"),
                       bevel=0.01))
    return out


@piece("GuardHut")
def guard_hut(M):
    # Back 3 x 2.6 x 0.2 at z = 1.4; sides 0.2 x 2.6 x 3 at x = +-1.4; roof 3.4 x 3.6
    # at y = 2.75 sloping down to the south by 12 degrees.
    out = []
    for i in range(10):  # upright boards of the back wall
        out.append(box("Board%d" % i, (-1.35 + i * 0.3, 1.3, 1.4), (0.29, 2.6, 0.2), M("wood"),
                       bevel=0.015, cell=3.0))
    for s, x in (("W", -1.4), ("E", 1.4)):
        for i in range(10):
            out.append(box("Side%s%d" % (s, i), (x, 1.3, -1.35 + i * 0.3), (0.2, 2.6, 0.29),
                           M("wood"), bevel=0.015, cell=3.0))
        for z in (-1.45, 1.45):
            out.append(box("Post%s%+.0f" % (s, z), (x, 1.35, z), (0.24, 2.7, 0.24),
                           M("wood_dark"), bevel=0.03))
    out.append(box("Roof", (0, 2.75, 0), (3.5, 0.12, 3.7), M("roof"), bevel=0.0, pitch=-12))
    out.append(box("Bargeboard", (0, 2.37, -1.85), (3.6, 0.16, 0.06), M("wood_dark"),
                   bevel=0.01, pitch=-12))
    return out


def wheel(name, centre, radius, M, spokes=8):
    x, y, z = centre
    out = [lathe(name + "Rim", (x, y, z), [(radius, -0.06), (radius, 0.06),
                                           (radius - 0.07, 0.06), (radius - 0.07, -0.06),
                                           (radius, -0.06)], M("wood_dark"), segments=16)]
    out[0].rotation_euler = (0, math.radians(90), 0)
    # Turned to lie along X, an upright cylinder runs from its base toward -X.
    out.append(cylinder(name + "Hub", (x + 0.09, y, z), 0.09, 0.18, M("iron"), segments=8))
    out[-1].rotation_euler = (0, math.radians(90), 0)
    for i in range(spokes):
        a = math.pi * 2 * i / spokes
        out.append(box(name + "Spoke%d" % i, (x, y + math.sin(a) * radius * 0.5,
                                              z + math.cos(a) * radius * 0.5),
                       (0.05, radius - 0.05, 0.05), M("wood"), bevel=0.0,
                       pitch=90 - math.degrees(a)))
    return out


@piece("Cart")
def cart(M):
    # Bed 1.6 x 0.25 x 2.6 at y = 0.8; wheels 0.9 across at x = +-0.9, z = -0.4.
    out = [box("Bed", (0, 0.8, 0), (1.6, 0.25, 2.6), M("wood"), bevel=0.02),
           box("SideW", (-0.75, 1.15, 0), (0.1, 0.5, 2.6), M("wood"), bevel=0.015),
           box("SideE", (0.75, 1.15, 0), (0.1, 0.5, 2.6), M("wood"), bevel=0.015),
           box("Tail", (0, 1.1, 1.27), (1.4, 0.4, 0.06), M("wood_dark"), bevel=0.01),
           box("Axle", (0, 0.45, -0.4), (1.9, 0.1, 0.1), M("iron"), bevel=0.0)]
    for s in (-1, 1):
        out.append(box("Shaft%+d" % s, (s * 0.45, 0.62, -1.9), (0.08, 0.08, 1.5), M("wood_dark"),
                       bevel=0.01, pitch=6))
    for s, x in (("W", -0.9), ("E", 0.9)):
        out += wheel("Wheel" + s, (x, 0.45, -0.4), 0.45, M)
    out.append(blob("Load", (0, 1.3, 0.3), (1.3, 0.65, 1.6), M("straw"), subdivisions=2, seed=4,
                    lumpiness=0.12))
    return out


@piece("HayBale")
def hay_bale(M):
    # Collider: 1.4 x 0.9 x 0.9 centred at y = 0.45.
    out = [box("Bale", (0, 0.45, 0), (1.4, 0.88, 0.88), M("straw"), bevel=0.12, cell=0.5)]
    for i, x in enumerate((-0.35, 0.35)):
        out.append(box("Twine%d" % i, (x, 0.45, 0), (0.03, 0.9, 0.9), M("wood_dark"), bevel=0.0))
    return out


@piece("Well")
def well(M):
    # Ring about 1.8 m across, 0.9 m high; water at 0.91; posts at x = +-0.8 up to 2.5 m;
    # roof 2.2 x 1.6 at y = 2.55.
    ring = [(0.0, 0.0), (0.92, 0.0), (0.92, 0.86), (0.96, 0.9), (0.96, 0.98), (0.7, 0.98),
            (0.7, 0.1), (0.0, 0.1)]
    out = [lathe("Ring", (0, 0, 0), ring, M("stone"), segments=20, repeat=2.0),
           cylinder("Water", (0, 0.88, 0), 0.7, 0.02, M("water"), segments=20),
           cylinder("PostW", (-0.8, 0.95, 0), 0.07, 1.6, M("wood_dark"), segments=8),
           cylinder("PostE", (0.8, 0.95, 0), 0.07, 1.6, M("wood_dark"), segments=8),
           cylinder("Windlass", (0.85, 2.1, 0), 0.06, 1.7, M("wood"), segments=8)]
    out[-1].rotation_euler = (0, math.radians(90), 0)
    out.append(cylinder("Rope", (0, 1.3, 0), 0.015, 0.8, M("wood"), segments=6))
    out.append(lathe("Bucket", (0, 1.05, 0), [(0.0, 0.0), (0.14, 0.0), (0.17, 0.25),
                                              (0.0, 0.25)], M("wood"), segments=10))
    out += gable_roof("Roof", (0, 2.45, 0), 2.0, 1.6, 0.55, M)
    return out


def stall(M, canvas):
    # Counter 3 x 1 x 0.8 at (0, 0.5, -0.5); posts at (+-1.4, +-0.9) up to 2.4 m; canopy
    # 3.2 x 2.2 at y = 2.45 tilted 8 degrees down to the south.
    out = [box("Counter", (0, 0.5, -0.5), (3.0, 1.0, 0.8), M("wood"), bevel=0.02),
           box("CounterTop", (0, 1.02, -0.5), (3.1, 0.05, 0.9), M("wood_dark"), bevel=0.01)]
    for i, (x, z) in enumerate([(-1.4, -0.9), (1.4, -0.9), (-1.4, 0.9), (1.4, 0.9)]):
        out.append(cylinder("Post%d" % i, (x, 0, z), 0.06, 2.45, M("wood_dark"), segments=7))
    out.append(box("Canopy", (0, 2.45, 0), (3.3, 0.04, 2.3), M(canvas), bevel=0.0, pitch=-8,
                   cell=1.0))
    out.append(box("Valance", (0, 2.3, -1.13), (3.3, 0.25, 0.02), M(canvas), bevel=0.0))
    # Goods on the counter: baskets of fruit, a crate and a few jars.
    for i, x in enumerate((-1.0, -0.35, 0.3)):
        out.append(lathe("Basket%d" % i, (x, 1.05, -0.5), [(0.0, 0.0), (0.2, 0.0), (0.25, 0.16),
                                                           (0.0, 0.16)], M("straw"),
                         segments=10))
        for k in range(4):
            a = k * math.pi / 2 + i
            out.append(blob("Fruit%d_%d" % (i, k), (x + 0.09 * math.cos(a), 1.24,
                                                   -0.5 + 0.09 * math.sin(a)),
                            (0.12, 0.12, 0.12), M("fruit" if i != 1 else "gold"),
                            subdivisions=1, seed=k, lumpiness=0.05))
    out.append(box("Crate", (0.95, 1.2, -0.5), (0.45, 0.3, 0.4), M("wood"), bevel=0.01))
    return out


@piece("MarketStall")
def market_stall(M):
    return stall(M, "canvas_red")


@piece("MarketStallBlue")
def market_stall_blue(M):
    return stall(M, "canvas_blue")


@piece("Sacks")
def sacks(M):
    # Three sacks 0.6 across and 0.7 high at (0, 0), (0.6, 0.1), (0.3, 0.55).
    profile = [(0.0, 0.0), (0.26, 0.0), (0.3, 0.12), (0.3, 0.45), (0.22, 0.6), (0.08, 0.66),
               (0.1, 0.72), (0.0, 0.72)]
    return [lathe("Sack%d" % i, (x, 0, z), profile, M("burlap"), segments=10, yaw=i * 37,
                  repeat=0.8) for i, (x, z) in enumerate([(0, 0), (0.6, 0.1), (0.3, 0.55)])]


@piece("StoneBridge")
def stone_bridge(M):
    # Deck 4 x 0.3 x 9 at y = 0.05; parapets 0.3 x 0.8 x 9 at x = +-2.15; a pier 3.4 x 2
    # x 1.2 under its middle, y -2.2 .. -0.2.
    out = [box("Deck", (0, 0.05, 0), (4.0, 0.3, 9.0), M("stone_dark"), bevel=0.03),
           box("Paving", (0, 0.205, 0), (3.96, 0.01, 8.96), M("cobbles"), bevel=0.0)]
    for s, x in (("W", -2.15), ("E", 2.15)):
        out.append(box("Parapet" + s, (x, 0.56, 0), (0.3, 0.72, 9.0), M("stone"), bevel=0.03))
        out.append(box("Coping" + s, (x, 0.96, 0), (0.38, 0.1, 9.05), M("stone_dark"),
                       bevel=0.02))
    out.append(box("Pier", (0, -1.2, 0), (3.4, 2.0, 1.2), M("stone_dark"), bevel=0.04))
    for s in (-1, 1):  # cutwaters on the pier's ends, facing up and down the moat
        out.append(prism("Cutwater%+d" % s, [(-0.6, -2.2), (0.6, -2.2), (0.6, -0.2),
                                             (-0.6, -0.2)], 0.5, M("stone_dark"),
                         yaw=90, origin=(s * 1.7 + (0 if s > 0 else -0.5), 0, 0)))
    # Arches springing from the pier to the banks under the deck.
    for s in (-1, 1):
        pts = [(0.6 * s, -0.2), (3.0 * s, -0.2)]
        pts += [(s * (3.0 - 2.4 * (1 - math.cos(a * math.pi / 16))), -0.2 - 1.2 * math.sin(a * math.pi / 16))
                for a in range(1, 8)]
        out.append(prism("Arch%+d" % s, [(z, y) for z, y in pts], 3.4, M("stone_dark"), yaw=90,
                         origin=(-1.7, 0, 0)))
    return out


@piece("HedgeRow")
def hedge_row(M):
    # Collider: 20 x 2.2 x 1.6 centred at y = 1.1.
    return [blob("Clump%d" % i, (-9.0 + i * 2.0, 1.05 + 0.08 * math.sin(i * 1.7), 0),
                 (2.6, 2.2, 1.7), M("leaves"), subdivisions=2, seed=20 + i, lumpiness=0.16)
            for i in range(10)]


@piece("ArenaSand")
def arena_sand(M):
    # Collider: 10 x 0.5 x 10 centred at y = -0.23 (top at 0.02).
    return [box("Sand", (0, -0.23, 0), (10.0, 0.5, 10.0), M("sand"), bevel=0.0, cell=2.5)]


ARENA_SIDE = 7.3


@piece("ArenaWall")
def arena_wall(M):
    # Wall 7.3 x 2.6 x 0.8 centred at (0, 1.3, 0.4); coping 7.4 x 0.2 x 1 at y = 2.7.
    out = [box("Wall", (0, 1.3, 0.4), (ARENA_SIDE, 2.6, 0.8), M("stone"), bevel=0.0),
           box("Plinth", (0, 0.2, 0.36), (ARENA_SIDE, 0.4, 0.88), M("stone_dark"), bevel=0.03),
           box("Coping", (0, 2.7, 0.35), (ARENA_SIDE + 0.1, 0.2, 1.0), M("stone_dark"),
               bevel=0.03)]
    out.append(cylinder("Shield", (0, 1.6, -0.06), 0.45, 0.06, M("shield_red"), segments=16))
    out[-1].rotation_euler = (math.radians(90), 0, 0)
    out.append(cylinder("Boss", (0, 1.6, -0.1), 0.1, 0.05, M("gold"), segments=10))
    out[-1].rotation_euler = (math.radians(90), 0, 0)
    return out


@piece("ArenaStand")
def arena_stand(M):
    # Tiers 1, 1.8, 2.6 m high, 1.2 m deep from z = 0.8; back wall 5 m high at z = 5.2;
    # an awning 3.6 m deep at y = 5.2.
    out = []
    for i in range(3):
        h = 1 + 0.8 * i
        out.append(box("Tier%d" % (i + 1), (0, h / 2, 1.4 + 1.2 * i),
                       (ARENA_SIDE + 1.2 * i, h, 1.2), M("stone_dark"), bevel=0.03))
        out.append(box("Seat%d" % (i + 1), (0, h + 0.03, 1.1 + 1.2 * i),
                       (ARENA_SIDE + 1.2 * i, 0.06, 0.5), M("wood"), bevel=0.01))
    out.append(box("Back", (0, 2.5, 5.2), (ARENA_SIDE + 3.6, 5.0, 0.4), M("stone"), bevel=0.03))
    for i, x in enumerate((-5.0, 0.0, 5.0)):
        out.append(cylinder("Pole%d" % i, (x, 2.6, 1.9), 0.06, 2.7, M("wood_dark"), segments=7))
    out.append(box("Awning", (0, 5.2, 3.5), (ARENA_SIDE + 3.6, 0.05, 3.6), M("canvas_gold"),
                   bevel=0.0, pitch=8, cell=1.2))
    return out


@piece("ArenaGate")
def arena_gate(M):
    # Piers 1.6 x 4 x 1.6 at x = +-2.8, z = 0.4; lintel 4 x 1 x 1.6 at y = 3.5; grille
    # 4 x 3 at z = 2.6; passage walls 0.3 x 3 x 2.2 at x = +-2.1.
    out = [box("PierW", (-2.8, 2, 0.4), (1.6, 4, 1.6), M("stone"), bevel=0.04),
           box("PierE", (2.8, 2, 0.4), (1.6, 4, 1.6), M("stone"), bevel=0.04),
           box("Lintel", (0, 3.5, 0.4), (4, 1, 1.6), M("stone_dark"), bevel=0.04),
           box("PassageW", (-2.1, 1.5, 1.8), (0.3, 3, 2.2), M("stone_dark"), bevel=0.02),
           box("PassageE", (2.1, 1.5, 1.8), (0.3, 3, 2.2), M("stone_dark"), bevel=0.02),
           box("Gloom", (0, 1.5, 2.75), (3.9, 3.0, 0.05), M("shadow"), bevel=0.0)]
    for i in range(9):
        out.append(cylinder("Bar%d" % i, (-1.8 + i * 0.45, 0, 2.6), 0.035, 3.0, M("iron"),
                            segments=6))
    for j, y in enumerate((0.4, 1.5, 2.6)):
        out.append(box("Cross%d" % j, (0, y, 2.6), (4.0, 0.08, 0.08), M("iron"), bevel=0.0))
    return out
