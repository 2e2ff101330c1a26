"""How the pieces inside buildings and the town's houses look (see
tools/levels/levelkit/interior.py and outdoors.py for their colliders). Walls are 5 m high and
open to the sky, so their tops are finished too."""
import math

from pieces import gable_roof, piece
from shapes import blob, box, cylinder, lathe

WALL_HEIGHT = 5.0
BOOKS = ["book_red", "book_blue", "book_green", "book_ochre"]
HEARTH_GLOW = ((1.0, 0.5, 0.18), 2.2, 8.0)


@piece("HallFloor")
def hall_floor(M):
    # Collider: 10 x 0.3 x 10 centred at y = -0.1 (top at 0.05).
    return [box("Flags", (0, -0.1, 0), (10.0, 0.3, 10.0), M("flags"), bevel=0.03, cell=1.0)]


def plastered(name, centre, size, M):
    """A stretch of inner wall: plaster over a stone skirting, a timber rail at chair height
    and a coping on top (rooms are open to the sky)."""
    x, _, z = centre
    sx, sy, sz = size
    return [box(name, (x, sy / 2 + 0.2, z), (sx, sy - 0.4, sz), M("plaster_wall"), bevel=0.0),
            box(name + "Skirting", (x, 0.2, z), (sx, 0.4, sz + 0.1), M("stone_dark"), bevel=0.02),
            box(name + "Rail", (x, 1.1, z), (sx, 0.12, sz + 0.06), M("wood_dark"), bevel=0.015),
            box(name + "Coping", (x, sy - 0.05, z), (sx + 0.02, 0.1, sz + 0.08), M("stone"),
                bevel=0.02)]


@piece("HallWall")
def hall_wall(M):
    # 4 m along X, 5 m high, 0.6 m thick, centred on its own line.
    return plastered("Wall", (0, 0, 0), (4.0, WALL_HEIGHT, 0.6), M)


@piece("HallDoorway")
def hall_doorway(M):
    # Piers 1 x 5 x 0.6 at x = +-1.5; lintel 2 x 2 x 0.6 over a doorway 2 m wide, 3 m high.
    out = plastered("PierW", (-1.5, 0, 0), (1.0, WALL_HEIGHT, 0.6), M)
    out += plastered("PierE", (1.5, 0, 0), (1.0, WALL_HEIGHT, 0.6), M)
    out += [box("Lintel", (0, 4.0, 0), (2.0, 2.0, 0.6), M("plaster_wall"), bevel=0.0),
            box("LintelCoping", (0, 4.95, 0), (2.02, 0.1, 0.68), M("stone"), bevel=0.02)]
    # A timber door frame standing a little proud of both faces.
    for s in (-1, 1):
        out.append(box("Jamb%+d" % s, (s * 0.95, 1.5, 0), (0.14, 3.0, 0.72), M("wood_dark"),
                       bevel=0.015))
    out.append(box("Head", (0, 3.07, 0), (2.2, 0.16, 0.72), M("wood_dark"), bevel=0.015))
    return out


@piece("Pillar")
def pillar(M):
    # Shaft 0.7 x 5 x 0.7 (the collider) round a column with a moulded base and capital.
    return [cylinder("Shaft", (0, 0.25, 0), 0.36, 4.5, M("stone"), segments=14, repeat=2.0),
            lathe("Base", (0, 0, 0), [(0.0, 0.0), (0.5, 0.0), (0.5, 0.12), (0.42, 0.18),
                                      (0.4, 0.3), (0.0, 0.3)], M("stone_dark"), segments=14),
            lathe("Capital", (0, 4.7, 0), [(0.0, 0.0), (0.38, 0.0), (0.44, 0.08), (0.5, 0.16),
                                           (0.5, 0.3), (0.0, 0.3)], M("stone_dark"), segments=14),
            box("Abacus", (0, 4.95, 0), (1.0, 0.1, 1.0), M("stone_dark"), bevel=0.02)]


@piece("CeilingBeam")
def ceiling_beam(M):
    # 10 m along X at y = 4.85, 0.35 m square.
    out = [box("Beam", (0, WALL_HEIGHT - 0.15, 0), (10.0, 0.35, 0.35), M("wood_dark"), bevel=0.03,
               cell=2.0)]
    for i, x in enumerate((-4.2, 0.0, 4.2)):
        out.append(box("Strap%d" % i, (x, WALL_HEIGHT - 0.15, 0), (0.08, 0.37, 0.37), M("iron"),
                       bevel=0.0))
    return out


@piece("Bookshelf")
def bookshelf(M):
    # Case 2.4 x 2.6 x 0.4 centred at (0, 1.3, 0.1), facing -Z; four rows of books.
    out = [box("Back", (0, 1.3, 0.27), (2.4, 2.6, 0.06), M("wood_dark"), bevel=0.0),
           box("SideW", (-1.17, 1.3, 0.1), (0.06, 2.6, 0.4), M("wood"), bevel=0.01),
           box("SideE", (1.17, 1.3, 0.1), (0.06, 2.6, 0.4), M("wood"), bevel=0.01),
           box("Top", (0, 2.58, 0.1), (2.44, 0.05, 0.42), M("wood"), bevel=0.01)]
    for row in range(5):
        out.append(box("Shelf%d" % row, (0, 0.2 + 0.6 * row, 0.1), (2.3, 0.04, 0.38), M("wood"),
                       bevel=0.005))
    # Books of a few sizes and colours, some leaning.
    k = 0
    for row in range(4):
        x = -1.1
        while x < 1.05:
            k += 1
            w = 0.06 + 0.04 * ((k * 7) % 5) / 4
            h = 0.34 + 0.16 * ((k * 3) % 4) / 3
            if x + w > 1.12:
                break
            lean = 12 if k % 11 == 0 else 0
            out.append(box("Book%d" % k, (x + w / 2, 0.22 + 0.6 * row + h / 2, 0.02),
                           (w, h, 0.26), M(BOOKS[(k * 5 + row) % 4]), bevel=0.0, roll=lean))
            x += w + 0.004 + (0.05 if lean else 0)
    return out


@piece("Table")
def table(M):
    # Top 2.4 x 0.08 x 1.1 at y = 0.78; legs at (+-1.1, +-0.45); a jug and a loaf on it.
    out = [box("Top", (0, 0.78, 0), (2.4, 0.08, 1.1), M("wood"), bevel=0.015)]
    leg = [(0.0, 0.0), (0.05, 0.0), (0.06, 0.12), (0.04, 0.3), (0.055, 0.5), (0.045, 0.74),
           (0.0, 0.74)]
    for i, (x, z) in enumerate([(-1.1, -0.45), (1.1, -0.45), (-1.1, 0.45), (1.1, 0.45)]):
        out.append(lathe("Leg%d" % i, (x, 0, z), leg, M("wood_dark"), segments=8))
    out.append(box("Stretcher", (0, 0.2, 0), (2.2, 0.06, 0.06), M("wood_dark"), bevel=0.01))
    out.append(lathe("Jug", (0.6, 0.82, 0.1), [(0.0, 0.0), (0.07, 0.0), (0.1, 0.1),
                                               (0.08, 0.2), (0.05, 0.25), (0.06, 0.28),
                                               (0.0, 0.28)], M("clay"), segments=10))
    out.append(blob("Bread", (-0.5, 0.87, -0.1), (0.34, 0.12, 0.2), M("bread"), subdivisions=2,
                    seed=3, lumpiness=0.06))
    for i, (x, z) in enumerate(((-0.2, 0.25), (0.2, -0.25))):
        out.append(cylinder("Plate%d" % i, (x, 0.82, z), 0.13, 0.015, M("clay"), segments=12))
    return out


@piece("Rug")
def rug(M):
    # 3 x 5 m, 2 cm thick, lying 6 cm up (on a hall's floor); its borders along its long sides.
    return [box("Cloth", (0, 0.06, 0), (3.0, 0.02, 5.0), M("rug"), bevel=0.0, cell=1.5)]


@piece("Fireplace", lights=[((0, 0.7, -0.5), HEARTH_GLOW)])
def fireplace(M):
    # Back 2.6 x 3.2 x 0.6 at (0, 1.6, 0.4); mantel 2.8 x 0.25 x 0.6 at y = 1.9; hearth
    # 2.2 x 0.16 x 0.8 at (0, 0.08, -0.3); the fire burns at (0, 0.3, -0.1).
    out = [box("Back", (0, 1.6, 0.4), (2.6, 3.2, 0.6), M("stone_dark"), bevel=0.03),
           box("Firebox", (0, 0.75, 0.09), (1.4, 1.1, 0.02), M("soot"), bevel=0.0),
           box("CheekW", (-1.0, 0.9, -0.1), (0.5, 1.8, 0.45), M("stone"), bevel=0.03),
           box("CheekE", (1.0, 0.9, -0.1), (0.5, 1.8, 0.45), M("stone"), bevel=0.03),
           box("Mantel", (0, 1.9, -0.1), (2.8, 0.25, 0.6), M("stone"), bevel=0.03),
           box("Hearth", (0, 0.08, -0.3), (2.2, 0.16, 0.8), M("stone_dark"), bevel=0.02),
           box("Hood", (0, 2.6, 0.2), (2.2, 1.2, 0.4), M("stone"), bevel=0.03)]
    for i, (x, yaw) in enumerate(((-0.2, 15), (0.2, -20))):
        log = cylinder("Log%d" % i, (x + 0.35, 0.26, -0.1), 0.08, 0.7, M("bark"), segments=8)
        log.rotation_euler = (0, math.radians(90), math.radians(-yaw))
        out.append(log)
    out.append(blob("Embers", (0, 0.2, -0.1), (0.7, 0.1, 0.4), M("ember"), subdivisions=1,
                    seed=2, lumpiness=0.2))
    return out


@piece("WeaponRack")
def weapon_rack(M):
    # Frame 2 x 2 x 0.2 centred at (0, 1, 0.1); five spears 2 m long at x = -0.7 + 0.35 i.
    out = [box("PostW", (-0.95, 1.0, 0.1), (0.1, 2.0, 0.2), M("wood_dark"), bevel=0.015),
           box("PostE", (0.95, 1.0, 0.1), (0.1, 2.0, 0.2), M("wood_dark"), bevel=0.015),
           box("RailHigh", (0, 1.75, 0.1), (2.0, 0.1, 0.2), M("wood_dark"), bevel=0.015),
           box("RailLow", (0, 0.3, 0.1), (2.0, 0.1, 0.2), M("wood_dark"), bevel=0.015),
           box("Foot", (0, 0.04, 0.1), (2.1, 0.08, 0.5), M("wood"), bevel=0.01)]
    for i in range(5):
        x = -0.7 + 0.35 * i
        out.append(cylinder("Shaft%d" % i, (x, 0.1, -0.05), 0.02, 1.8, M("wood"), segments=6))
        out.append(lathe("Head%d" % i, (x, 1.9, -0.05), [(0.0, 0.0), (0.035, 0.03), (0.0, 0.22)],
                         M("steel"), segments=6))
    return out


@piece("Throne")
def throne(M):
    # Dais 4 x 0.4 x 3; seat 1.2 x 0.9 x 1 at (0, 0.85, 0.3); back 1.3 x 2.2 x 0.2 at
    # (0, 1.9, 0.75); a golden crest at 3.1 m.
    out = [box("Dais", (0, 0.2, 0), (4.0, 0.4, 3.0), M("stone_dark"), bevel=0.03),
           box("Step", (0, 0.1, -1.6), (3.0, 0.2, 0.3), M("stone_dark"), bevel=0.02),
           box("Carpet", (0, 0.41, -0.5), (1.4, 0.02, 2.0), M("rug"), bevel=0.0),
           box("Seat", (0, 0.75, 0.3), (1.2, 0.7, 1.0), M("wood_red"), bevel=0.03),
           box("Cushion", (0, 1.15, 0.25), (1.0, 0.12, 0.85), M("cushion"), bevel=0.05),
           box("Back", (0, 1.9, 0.75), (1.3, 2.2, 0.2), M("wood_red"), bevel=0.03),
           box("BackPanel", (0, 1.9, 0.64), (1.0, 1.8, 0.02), M("cushion"), bevel=0.0)]
    for s in (-1, 1):
        out.append(box("Arm%+d" % s, (s * 0.62, 1.3, 0.3), (0.14, 0.12, 1.0), M("wood_red"),
                       bevel=0.02))
        out.append(lathe("Finial%+d" % s, (s * 0.6, 3.0, 0.75), [(0.0, 0.0), (0.08, 0.0),
                                                                 (0.1, 0.1), (0.0, 0.25)],
                         M("gold"), segments=8))
    crest = cylinder("Crest", (0, 3.1, 0.64), 0.25, 0.06, M("gold"), segments=16)
    crest.rotation_euler = (math.radians(90), 0, 0)
    out.append(crest)
    return out


@piece("GoldPile")
def gold_pile(M):
    # Collider: 1.3 x 0.6 x 1.1 centred at y = 0.3; heaps of coins, a goblet and a crown.
    out = [blob("Heap%d" % i, (x, 0.12 + 0.1 * i, z), (1.4 - 0.3 * i, 0.45, 1.2 - 0.3 * i),
                M("gold"), subdivisions=2, seed=30 + i, lumpiness=0.1)
           for i, (x, z) in enumerate([(0, 0), (0.1, 0.05), (0.05, -0.05)])]
    out.append(lathe("Goblet", (0.55, 0.05, -0.4), [(0.0, 0.0), (0.07, 0.0), (0.015, 0.05),
                                                    (0.015, 0.14), (0.06, 0.18), (0.07, 0.26),
                                                    (0.0, 0.26)], M("gold"), segments=10))
    out.append(lathe("Crown", (-0.2, 0.5, 0.05), [(0.11, 0.0), (0.12, 0.08), (0.1, 0.08),
                                                   (0.09, 0.0)], M("gold"), segments=12))
    return out


@piece("WallTorch")
def wall_torch(M):
    # The iron bracket 2.4 m up on the wall behind (+Z); the torch itself is a piece of its own.
    return [box("Plate", (0, 2.4, 0.24), (0.14, 0.24, 0.02), M("iron"), bevel=0.0),
            box("Arm", (0, 2.4, 0.1), (0.05, 0.05, 0.28), M("iron"), bevel=0.0),
            cylinder("Ring", (0, 2.38, -0.05), 0.06, 0.06, M("iron"), segments=8, cap=False)]


@piece("TownHouse")
def town_house(M):
    # Body 6 x 5 x 6 (the collider) under a roof pitched 38 degrees, its ridge along X at
    # 7.6 m; door and two windows on the south face (-Z).
    out = [box("Body", (0, 2.5, 0), (6.0, 5.0, 6.0), M("plaster_wall"), bevel=0.02, cell=1.5),
           box("Plinth", (0, 0.3, 0), (6.1, 0.6, 6.1), M("stone_dark"), bevel=0.03)]
    # Half-timbering: posts, a rail at each floor and braces on the front and back.
    for z, face in ((-3.02, "S"), (3.02, "N")):
        for i, x in enumerate((-2.9, -1.0, 1.0, 2.9)):
            out.append(box("Post%s%d" % (face, i), (x, 2.5, z), (0.2, 5.0, 0.06), M("wood_dark"),
                           bevel=0.01))
        for j, y in enumerate((2.6, 4.95)):
            out.append(box("Rail%s%d" % (face, j), (0, y, z), (6.0, 0.2, 0.06), M("wood_dark"),
                           bevel=0.01))
        for s in (-1, 1):
            out.append(box("Brace%s%+d" % (face, s), (s * 2.0, 3.8, z), (0.14, 1.9, 0.05),
                           M("wood_dark"), bevel=0.0, roll=s * 35))
    for x, face in ((-3.02, "W"), (3.02, "E")):
        for j, y in enumerate((2.6, 4.95)):
            out.append(box("Rail%s%d" % (face, j), (x, y, 0), (0.06, 0.2, 6.0), M("wood_dark"),
                           bevel=0.01))
    out += [box("Door", (0, 1.1, -3.04), (1.2, 2.2, 0.06), M("wood"), bevel=0.01),
            box("DoorHead", (0, 2.28, -3.07), (1.4, 0.14, 0.1), M("wood_dark"), bevel=0.01)]
    for s, x in (("W", -2.0), ("E", 2.0)):
        out += [box("Window" + s, (x, 3.8, -3.03), (0.8, 0.9, 0.04), M("shadow"), bevel=0.0),
                box("Sill" + s, (x, 3.3, -3.08), (0.96, 0.08, 0.14), M("wood_dark"), bevel=0.01),
                box("Shutter%sW" % s, (x - 0.62, 3.8, -3.06), (0.42, 0.9, 0.04), M("wood"),
                    bevel=0.005),
                box("Shutter%sE" % s, (x + 0.62, 3.8, -3.06), (0.42, 0.9, 0.04), M("wood"),
                    bevel=0.005)]
    out += gable_roof("Roof", (0, 5.0, 0), 6.6, 6.0, 2.6, M)
    out.append(box("Chimney", (1.8, 7.1, 1.2), (0.6, 1.8, 0.6), M("stone"), bevel=0.03))
    return out


@piece("CloisterRoof")
def cloister_roof(M):
    # 4 m of lean-to roof 6 m deep along Z: 4.1 x 0.15 x 6.3 at (0, 4.6, 3) tilted -8 degrees;
    # its eave beam 4.1 x 0.3 x 0.3 at (0, 4.1, 0) on the garden's pillars.
    out = [box("Roof", (0, 4.64, 3), (4.1, 0.08, 6.3), M("roof"), bevel=0.0, pitch=-8, cell=1.5),
           box("Eave", (0, 4.1, 0), (4.1, 0.3, 0.3), M("wood_dark"), bevel=0.02)]
    for i, x in enumerate((-1.5, 0.0, 1.5)):
        out.append(box("Rafter%d" % i, (x, 4.4, 3), (0.12, 0.16, 6.3), M("wood_dark"), bevel=0.01,
                       pitch=-8))
    return out


@piece("Altar")
def altar(M):
    # Step 4 x 0.3 x 2.6; table 2.4 x 1 x 1 at (0, 0.8, 0.3); a cloth over it; two candles
    # (pieces of their own) at x = +-0.9.
    out = [box("Step", (0, 0.15, 0), (4.0, 0.3, 2.6), M("stone_dark"), bevel=0.03),
           box("Table", (0, 0.8, 0.3), (2.4, 1.0, 1.0), M("stone"), bevel=0.03),
           box("Top", (0, 1.32, 0.3), (2.56, 0.06, 1.12), M("stone"), bevel=0.02),
           box("Cloth", (0, 1.355, 0.3), (2.5, 0.02, 1.1), M("altar_cloth"), bevel=0.0),
           box("Frontal", (0, 0.95, -0.22), (1.2, 0.7, 0.02), M("altar_cloth"), bevel=0.0)]
    # A golden sun disc on the frontal.
    disc = cylinder("Sun", (0, 1.0, -0.235), 0.18, 0.01, M("gold"), segments=16)
    disc.rotation_euler = (math.radians(90), 0, 0)
    out.append(disc)
    return out
