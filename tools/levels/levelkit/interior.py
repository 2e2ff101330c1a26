"""Kit pieces inside buildings: floors, walls and doorways, pillars, ceiling beams, shelves,
tables, a fireplace, a throne and the treasure room's gold. Walls are 5 m high and the rooms
open to the sky above their beams, so the camera behind the ninja is never shut in.
"""
from .blocks import DARK, GOLD, group, kit, part
from .pieces import piece

PLASTER = (0.95, 0.88, 0.78)
FLAGS = (0.7, 0.68, 0.7)
WALL_HEIGHT = 5.0
WALL_LENGTH = 4.0
BOOK_COLOURS = [(0.55, 0.15, 0.12), (0.15, 0.3, 0.5), (0.2, 0.4, 0.2), (0.6, 0.45, 0.15)]


@piece("HallFloor")
def hall_floor():
    # 10 x 10 m of flagstones, their top 5 cm above the ground.
    return group("HallFloor", [part("Flags", [0, -0.1, 0], [10, 0.3, 10], "stone", color=FLAGS)])


@piece("HallWall")
def hall_wall():
    # 4 m of inner wall along X, 5 m high and 0.6 m thick, centred on its own line.
    return group("HallWall", [
        part("Wall", [0, WALL_HEIGHT / 2, 0], [WALL_LENGTH, WALL_HEIGHT, 0.6], "stone",
             color=PLASTER),
        part("Skirting", [0, 0.2, 0], [WALL_LENGTH, 0.4, 0.7], "stone", color=DARK, solid=False),
    ])


@piece("HallDoorway")
def hall_doorway():
    # 4 m of inner wall with a doorway 2 m wide and 3 m high in its middle.
    return group("HallDoorway", [
        part("PierW", [-1.5, WALL_HEIGHT / 2, 0], [1, WALL_HEIGHT, 0.6], "stone", color=PLASTER),
        part("PierE", [1.5, WALL_HEIGHT / 2, 0], [1, WALL_HEIGHT, 0.6], "stone", color=PLASTER),
        part("Lintel", [0, 4, 0], [2, 2, 0.6], "stone", color=PLASTER),
        part("Frame", [0, 3.05, 0], [2.2, 0.15, 0.7], "wood", solid=False),
    ])


@piece("Pillar")
def pillar():
    return group("Pillar", [
        part("Shaft", [0, 2.5, 0], [0.7, 5, 0.7], "stone"),
        part("Base", [0, 0.15, 0], [1.0, 0.3, 1.0], "stone", color=DARK, solid=False),
        part("Capital", [0, 4.85, 0], [1.0, 0.3, 1.0], "stone", color=DARK, solid=False),
    ])


@piece("CeilingBeam")
def ceiling_beam():
    # A timber beam 10 m long along X resting on the walls' tops.
    return group("CeilingBeam", [part("Beam", [0, WALL_HEIGHT - 0.15, 0], [10, 0.35, 0.35],
                                      "wood", solid=False)])


@piece("Bookshelf")
def bookshelf():
    # 2.4 m of shelves against a wall, facing -Z: four rows of books.
    books = [part("Books%d" % (i + 1), [0, 0.45 + 0.6 * i, -0.05], [2.2, 0.4, 0.3],
                  color=BOOK_COLOURS[i], solid=False) for i in range(4)]
    return group("Bookshelf", [part("Case", [0, 1.3, 0.1], [2.4, 2.6, 0.4], "wood")] + books)


@piece("Table")
def table():
    return group("Table", [
        part("Top", [0, 0.78, 0], [2.4, 0.08, 1.1], "wood"),
        {"name": "Blocker", "position": [0, 0.4, 0],
         "components": [{"type": "BoxCollider", "size": [2.2, 0.8, 0.9]}]},
    ] + [part("Leg%d" % (i + 1), [x, 0.37, z], [0.1, 0.74, 0.1], "wood", solid=False)
         for i, (x, z) in enumerate([(-1.1, -0.45), (1.1, -0.45), (-1.1, 0.45), (1.1, 0.45)])]
        + [part("Jug", [0.6, 0.95, 0.1], [0.18, 0.28, 0.18], color=(0.6, 0.35, 0.2),
                shape="Capsule", solid=False),
           part("Bread", [-0.5, 0.86, -0.1], [0.35, 0.1, 0.2], color=(0.85, 0.65, 0.35),
                shape="Sphere", solid=False)])


@piece("Rug")
def rug():
    return group("Rug", [part("Cloth", [0, 0.06, 0], [3, 0.02, 5], "cloth",
                              color=(0.65, 0.15, 0.15), solid=False)])


@piece("Fireplace")
def fireplace():
    # A hearth against a wall, facing -Z, with a fire burning in it.
    fire = {"type": "ParticleSystem", "rate": 40, "lifetime": 0.7, "startSpeed": 0.8,
            "spreadAngle": 20, "gravity": -1.2, "startSize": 0.5, "endSize": 0.1,
            "startColor": [1.0, 0.7, 0.25, 0.9], "endColor": [0.8, 0.15, 0.05, 0],
            "maxParticles": 60}
    return group("Fireplace", [
        part("Back", [0, 1.6, 0.4], [2.6, 3.2, 0.6], "stone", color=DARK),
        part("Mantel", [0, 1.9, -0.1], [2.8, 0.25, 0.6], "stone"),
        part("Hearth", [0, 0.08, -0.3], [2.2, 0.16, 0.8], "stone", color=DARK, solid=False),
        {"name": "Fire", "position": [0, 0.3, -0.1], "components": [fire]},
    ])


@piece("WeaponRack")
def weapon_rack():
    return group("WeaponRack", [
        part("Frame", [0, 1.0, 0.1], [2.0, 2.0, 0.2], "wood"),
    ] + [part("Spear%d" % (i + 1), [-0.7 + 0.35 * i, 1.1, -0.05], [0.06, 2.0, 0.06],
              color=(0.6, 0.6, 0.65), solid=False, shine=0.6) for i in range(5)])


@piece("Throne")
def throne():
    # The king's seat on a dais, facing -Z.
    return group("Throne", [
        part("Dais", [0, 0.2, 0], [4, 0.4, 3], "stone", color=DARK),
        part("Seat", [0, 0.85, 0.3], [1.2, 0.9, 1.0], "wood", color=(0.6, 0.2, 0.2)),
        part("Back", [0, 1.9, 0.75], [1.3, 2.2, 0.2], "wood", color=(0.6, 0.2, 0.2)),
        part("Crest", [0, 3.1, 0.75], [0.5, 0.5, 0.1], color=GOLD, shape="Sphere", solid=False,
             shine=0.9),
    ])


@piece("GoldPile")
def gold_pile():
    # A heap of coins on the floor of a treasure room.
    coins = [part("Heap%d" % (i + 1), [x, 0.15 + 0.1 * i, z], [1.4 - 0.3 * i, 0.45, 1.2 - 0.3 * i],
                  color=GOLD, shape="Sphere", solid=False, shine=0.95)
             for i, (x, z) in enumerate([(0, 0), (0.1, 0.05), (0.05, -0.05)])]
    return group("GoldPile", coins + [
        {"name": "Blocker", "position": [0, 0.3, 0],
         "components": [{"type": "BoxCollider", "size": [1.3, 0.6, 1.1]}]}])


@piece("WallTorch")
def wall_torch():
    # A torch on a wall's face (the wall behind it, +Z), 2.6 m up.
    return group("WallTorch", [
        part("Bracket", [0, 2.4, 0.1], [0.1, 0.1, 0.3], color=(0.25, 0.25, 0.28), solid=False),
        kit("Torch", [0, 2.6, -0.05], name="Torch"),
    ])


def wall_line(prefix, start, end, doors=(), wall="HallWall", doorway="HallDoorway"):
    """A straight wall from start to end ((x, z) on one axis, a multiple of 4 m long) made of
    4 m pieces named prefix1, prefix2, ...; the pieces whose numbers are in doors are doorways."""
    (x0, z0), (x1, z1) = start, end
    along_x = z0 == z1
    assert along_x or x0 == x1, "walls run along X or Z"
    length = abs(x1 - x0) if along_x else abs(z1 - z0)
    count = int(round(length / WALL_LENGTH))
    assert abs(count * WALL_LENGTH - length) < 1e-6, "a wall line is a multiple of 4 m long"
    out = []
    for i in range(count):
        f = (i + 0.5) / count
        pos = [x0 + (x1 - x0) * f, 0, z0 + (z1 - z0) * f]
        out.append(kit(doorway if i + 1 in doors else wall, pos, 0 if along_x else 90,
                       name="%s%d" % (prefix, i + 1)))
    return out


@piece("CloisterRoof")
def cloister_roof():
    # 4 m of the lean-to roof over a cloister's walk: 6 m deep along Z, its low edge (-Z) on
    # the garden's pillars 4 m up, rising toward the wall behind.
    return group("CloisterRoof", [
        part("Roof", [0, 4.6, 3], [4.1, 0.15, 6.3], "roof", rot=[-8, 0, 0], solid=False),
        part("Eave", [0, 4.1, 0], [4.1, 0.3, 0.3], "wood", solid=False),
    ])


@piece("Altar")
def altar():
    # A stone altar under a cloth, two candles on it, facing -Z.
    return group("Altar", [
        part("Step", [0, 0.15, 0], [4, 0.3, 2.6], "stone", color=DARK),
        part("Table", [0, 0.8, 0.3], [2.4, 1.0, 1.0], "stone"),
        part("Cloth", [0, 1.31, 0.3], [2.5, 0.04, 1.1], "cloth", color=(0.9, 0.85, 0.6),
             solid=False),
        kit("Torch", [-0.9, 1.45, 0.3], name="CandleW"),
        kit("Torch", [0.9, 1.45, 0.3], name="CandleE"),
    ])
