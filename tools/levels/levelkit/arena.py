"""Kit pieces of the arena: its wall, the tiers of seats behind it, gates and sand."""
from .blocks import DARK, group, kit, part
from .pieces import piece

SAND = (0.95, 0.85, 0.65)
# Sixteen sides round a circle of 18 m: each side is this long.
ARENA_SIDE = 7.3


@piece("ArenaSand")
def arena_sand():
    # 10 x 10 m of trampled sand, its top 2 cm above the ground: the arena's floor and yard.
    return group("ArenaSand", [part("Sand", [0, -0.23, 0], [10, 0.5, 10], "earth", color=SAND)])


@piece("ArenaWall")
def arena_wall():
    # One side of the arena's ring: a wall 2.6 m high along X, its inner face at z = 0
    # facing -Z (toward the sand), with a coping on top.
    return group("ArenaWall", [
        part("Wall", [0, 1.3, 0.4], [ARENA_SIDE, 2.6, 0.8], "stone"),
        part("Coping", [0, 2.7, 0.35], [ARENA_SIDE + 0.1, 0.2, 1.0], "stone", color=DARK),
        part("Shield", [0, 1.6, -0.02], [0.9, 0.9, 0.05], "cloth", color=(0.7, 0.2, 0.15),
             shape="Sphere", solid=False),
    ])


@piece("ArenaStand")
def arena_stand():
    # Three tiers of seats rising behind an arena wall: 1 m, 1.8 m and 2.6 m above the
    # ground behind it, each 1.2 m deep; the spectators stand on them.
    tiers = [part("Tier%d" % (i + 1), [0, (1 + 0.8 * i) / 2, 1.4 + 1.2 * i],
                  [ARENA_SIDE + 1.2 * i, 1 + 0.8 * i, 1.2], "stone", color=DARK)
             for i in range(3)]
    return group("ArenaStand", tiers + [
        part("Back", [0, 2.5, 5.2], [ARENA_SIDE + 3.6, 5, 0.4], "stone"),
        part("Awning", [0, 5.2, 3.5], [ARENA_SIDE + 3.6, 0.1, 3.6], "cloth",
             color=(0.85, 0.7, 0.3), solid=False, rot=[8, 0, 0])])


@piece("ArenaGate")
def arena_gate():
    # A gate through the ring: two piers and a lintel over a 4 m opening along Z, a dark
    # passage behind it closed by a grille.
    return group("ArenaGate", [
        part("PierW", [-2.8, 2, 0.4], [1.6, 4, 1.6], "stone"),
        part("PierE", [2.8, 2, 0.4], [1.6, 4, 1.6], "stone"),
        part("Lintel", [0, 3.5, 0.4], [4, 1, 1.6], "stone", color=DARK),
        part("Grille", [0, 1.5, 2.6], [4, 3, 0.15], color=(0.25, 0.25, 0.28), shine=0.5),
        part("PassageW", [-2.1, 1.5, 1.8], [0.3, 3, 2.2], "stone", color=DARK),
        part("PassageE", [2.1, 1.5, 1.8], [0.3, 3, 2.2], "stone", color=DARK),
        kit("Torch", [-2.8, 2.6, -0.5], name="TorchW"),
        kit("Torch", [2.8, 2.6, -0.5], name="TorchE"),
    ])
