"""Level 4, the cell block: "Kill all the Royal's guards! " and, in the mission text, "Kill
everyone who come into your way to Escape the prisoners."

The ninja comes down the stairs at the south end of the cell block (x = -10..10, z = -48..-8):
six cells open onto its hall, three of them holding a prisoner behind a gate that opens, three
empty and locked. The jailer runs at him at once, wherever he is; a guard stands between the
cells, another walks the hall and an armed warden keeps the far door. Out of its north door lies
the prison yard, and across it the postern in the outer wall where the freed prisoners run:
the chain of rings leads there. The rings lie on the yard's flat ground, clear of every guard
(past the first ring the ninja is kinematic and can neither climb nor fight).
"""
from levelkit import (Level, chain, guard, kit, marker, patrolling, prisoner, tiles,
                      turned_round, tuned, wall_line)

INDEX = 4
# The cells: (name, x, z, holds a prisoner). West cells open east, east cells west.
CELLS = [("CellW34", -7, 34, True), ("CellE34", 7, 34, False), ("CellW26", -7, 26, False),
         ("CellE26", 7, 26, True), ("CellW18", -7, 18, True), ("CellE18", 7, 18, False)]
EXIT = [12, 0, -19]


def cell_block():
    out = tiles("HallFloor", (-5, 5), (13, 23, 33, 43), "Floor")
    out += wall_line("BlockW", (-10, 8), (-10, 48))
    out += wall_line("BlockE", (10, 8), (10, 48))
    out += wall_line("BlockN", (-10, 48), (10, 48))
    out += wall_line("BlockS", (-10, 8), (10, 8), doors=(3,))
    # The stairs the ninja came down, against the north wall.
    out.append(kit("HighStairs", [-6.5, 0, 40], name="EntryStairs"))
    for name, x, z, held in CELLS:
        cell = kit("PrisonCell", [x, 0, z], -90 if x < 0 else 90, name=name)
        if held:
            cell["set"] = {"LockupGate/Door.isKeyExist": True}
        out.append(cell)
    out += [kit("WallTorch", [-9.6, 0, z], -90, name="TorchW_%d" % z) for z in (22, 30, 38)]
    out += [kit("WallTorch", [9.6, 0, z], 90, name="TorchE_%d" % z) for z in (14, 22, 30)]
    out += [kit("CeilingBeam", [0, 0, z], name="Beam_%d" % z) for z in (14, 22, 30, 38, 44)]
    out += [kit("Table", [6, 0, 11], name="JailerTable"), kit("Bench", [6, 0, 12.1], 180,
                                                              name="JailerBench"),
            kit("WeaponRack", [-6, 0, 8.6], 180, name="Rack"),
            kit("Barrel", [8.6, 0, 40], name="Barrel1"), kit("Barrel", [8.2, 0, 41.2],
                                                             name="Barrel2"),
            kit("HayBale", [-8, 0, 11], 90, name="Straw")]
    return out


def prisoners():
    out = [marker("PrisonerExit", EXIT)]
    for name, x, z, held in CELLS:
        if not held:
            continue
        inside = [x - 0.5 if x < 0 else x + 0.5, 0, z]
        out.append(prisoner(INDEX, inside, 90 if x < 0 else -90, name + "/LockupGate",
                            "PrisonerExit", name="Prisoner" + name[4:]))
        # Before his cell he calls for help.
        out.append({"name": "HelpUs", "position": [x + (3.5 if x < 0 else -3.5), 1, z],
                    "components": [{"type": "BoxCollider", "isTrigger": True,
                                    "size": [2, 2, 4]}]})
    return out


def prison_yard():
    out = tiles("CourtyardFloor", (-15, -5, 5, 15), (-15, -5, 5), "Yard")
    out += tiles("GrassField", (-40, -20, 0, 20, 40), (-30, -10, 10, 30, 50), "Grass")
    for side, s in (("W", -1), ("E", 1)):
        out += [kit("WallSegment", [s * 20, 0, z], 90 * s, name="YardWall%s_%d" % (side, z))
                for z in range(-18, 7, 4)]
        out += [kit("WallSegment", [s * x, 0, 8], 180, name="YardWallN%s_%d" % (side, x))
                for x in range(12, 21, 4)]
    out += [kit("WallSegment", [x, 0, -20], name="YardWallS_%d" % x)
            for x in range(-18, 7, 4)] + [kit("WallSegment", [18, 0, -20], name="YardWallS_18")]
    out += [kit("CastleGate", [12, 0, -20], name="Postern"),
            kit("Tower", [-20, 0, -20], name="YardTowerW"), kit("Tower", [20, 0, -20],
                                                                 name="YardTowerE")]
    out += [kit("Well", [-12, 0, -12], name="YardWell"), kit("Cart", [-14, 0, 2], 60,
                                                             name="YardCart"),
            kit("HayBale", [15, 0, 4], name="YardHay"),
            kit("StandingTorch", [-3, 0, 6], name="DoorTorchW"),
            kit("StandingTorch", [3, 0, 6], name="DoorTorchE")]
    return out


def royal_guards():
    jailer = guard("Jailer", "guard", [5, 0, 11], 0)
    tuned([jailer], isAlwaysTracking=True)
    between = guard("CellGuard", "guard", [-3, 0, 30], 90)
    walker = guard("HallGuard", "guard", [3, 0, 22], 180)
    warden = guard("Warden", "armed", [0, 0, 10.5], 0)
    tuned([jailer, between, walker, warden], currentHealth=40)
    return [jailer, between] + patrolling(INDEX, walker, [[3, 0, 22], [3, 0, 14]]) + [warden]


def level():
    # Laid out with the stairs at the north end, then turned round so that the ninja, who
    # starts every level facing north, faces down the hall.
    place = turned_round(cell_block() + prisoners() + prison_yard() + royal_guards()
                         + chain(INDEX, "ChainRing", [[0, 0, 4], [-8, 0, -5], [4, 0, -11],
                                                      [12, 0, -15]]))
    return Level(INDEX, [0, 0, -43], [12, 0, 0], place, cut_scene=True, challenge_offer=True)
