"""Level 3, inside the keep: "Collect the Royal's documents. Eliminate the 6 guards on the way!"
(and, in the mission text, the lock-up key from the castle's secret chamber).

The keep's ground floor, x = -18..18 and z = 0..40: the entrance hall (its door in the south
wall, where the player starts), a dining room west of it and the guards' room east; a corridor
north from the hall to the chapel, the library west of the corridor and the armoury east of it;
and, behind the library's shelves, the secret chamber with the documents and the key. Seven
guards, each down in a blow or two and each in a room of his own but the hall's two, who stand
apart: one at his supper in the dining room, one at the table in the guards' room, one walking
the library and waiting at each end of his round, an armed one on his round in the armoury and
one in the chapel. (A fight in the narrow corridor would shut the camera in.)
"""
from levelkit import Level, guard, kit, patrolling, ring, tiles, tuned, wall_line

INDEX = 3


def rooms():
    out = tiles("HallFloor", (-15, -5, 5, 15), (0, 10, 20, 30, 40), "Floor")
    # The keep's outer walls, its door in the south wall.
    out += wall_line("WallS", (-18, 0), (18, 0), doors=(5,))
    out += wall_line("WallN", (-18, 40), (18, 40))
    out += wall_line("WallW", (-18, 0), (-18, 40))
    out += wall_line("WallE", (18, 0), (18, 40))
    # The hall, with the dining room west and the guards' room east of it.
    out += wall_line("DiningWall", (-10, 0), (-10, 16), doors=(2,))
    out += wall_line("GuardRoomWall", (10, 0), (10, 16), doors=(3,))
    out += wall_line("HallN", (-10, 16), (10, 16), doors=(3,))
    out += wall_line("DiningN", (-18, 16), (-10, 16))
    out += wall_line("GuardRoomN", (10, 16), (18, 16))
    # The corridor, the library west of it and the armoury east.
    out += wall_line("CorridorW", (-2, 16), (-2, 32), doors=(2,))
    out += wall_line("CorridorE", (2, 16), (2, 32), doors=(3,))
    out += wall_line("CorridorN", (-2, 32), (2, 32), doors=(1,))
    out += wall_line("ArmouryW", (2, 32), (2, 40))
    # The secret chamber, through a gap between the library's north shelves.
    out += wall_line("LibraryN", (-18, 32), (-2, 32), doors=(1,))
    out += wall_line("ChamberE", (-10, 32), (-10, 40))
    return out


def furniture():
    out = []
    # The hall: pillars, a long rug, torches, beams.
    for i, (x, z) in enumerate([(-7, 4), (7, 4), (-7, 9), (7, 9), (-7, 13.5), (7, 13.5)]):
        out.append(kit("Pillar", [x, 0, z], name="HallPillar%d" % (i + 1)))
    out.append(kit("Rug", [0, 0, 8], name="HallRug"))
    out += [kit("CeilingBeam", [0, 0, z], name="HallBeam%d" % (i + 1))
            for i, z in enumerate((4, 9, 13.5))]
    out += [kit("WallTorch", [x, 0, 15.6], name="HallTorch_%d" % x) for x in (-5, 5)]
    out += [kit("Banner", [-3.5, 0, 15], name="HallBannerW"),
            kit("Banner", [3.5, 0, 15], 180, name="HallBannerE")]
    # The dining room: the fireplace, a table and its benches.
    out += [kit("Fireplace", [-17.3, 0, 8], -90, name="Fireplace"),
            kit("Table", [-14, 0, 7.7], name="DiningTable"),
            kit("Bench", [-14, 0, 6.6], 0, name="DiningBench")]
    # The guards' room: their table, a rack of spears, barrels.
    out += [kit("Table", [14, 0, 8], name="GuardTable"),
            kit("Bench", [14, 0, 6.9], 0, name="GuardBench"),
            kit("WeaponRack", [14, 0, 15.5], name="GuardRack"),
            kit("Barrel", [16.8, 0, 1.5], name="GuardBarrel1"),
            kit("Barrel", [16.6, 0, 2.6], name="GuardBarrel2")]
    # The corridor's torches; the armoury's racks and stores.
    out += [kit("WallTorch", [-1.6, 0, z], -90, name="CorridorTorch_%d" % z) for z in (19, 29)]
    out += [kit("WeaponRack", [x, 0, 39.5], name="ArmouryRack_%d" % x) for x in (6, 10, 14)]
    for i, (x, z) in enumerate([(16.5, 18), (16.5, 19.2), (15.3, 18.4), (4, 38), (16.5, 30)]):
        out.append(kit("Crate", [x, 0, z], i * 25, name="ArmouryCrate%d" % (i + 1)))
    # The library: shelves along its walls, two of them closing off the chamber's gap.
    for i, (x, z, yaw) in enumerate([(-17.6, 20, -90), (-17.6, 24, -90), (-17.6, 28, -90),
                                     (-12, 31.6, 0), (-8, 31.6, 0), (-4.5, 31.6, 0),
                                     (-10, 16.4, 180), (-14, 16.4, 180)]):
        out.append(kit("Bookshelf", [x, 0, z], yaw, name="Shelf%d" % (i + 1)))
    out += [kit("Table", [-10, 0, 24], 90, name="ReadingTable"),
            kit("WallTorch", [-17.6, 0, 22], -90, name="LibraryTorch")]
    # The chapel at the corridor's end: an altar, candles and pews.
    out += [kit("Throne", [-4, 0, 39], name="Altar"),
            kit("StandingTorch", [-7.5, 0, 38.5], name="ChapelCandleW"),
            kit("StandingTorch", [-0.5, 0, 38.5], name="ChapelCandleE")]
    out += [kit("Bench", [x, 0, 35], 180, name="Pew_%d" % x) for x in (-7, -1)]
    # The secret chamber: the documents on their table, the key beside them.
    out += [kit("Documents", [-14, 0, 38.6], name="RoyalDocuments"),
            kit("Key", [-12.4, 0, 38.4], name="LockupKey"),
            kit("WallTorch", [-10.4, 0, 36], 90, name="ChamberTorch")]
    return out


def keep_guards():
    # Far enough apart that they come one at a time, whichever room the player takes first.
    hall = guard("HallGuard", "guard", [0, 0, 10], 180)
    diner = guard("Diner", "guard", [-14, 0, 6.6], 0)
    sitter = guard("GuardRoomSitter", "guard", [14, 0, 6.9], 0)
    tuned([diner, sitter], isSitting=True)
    warden = guard("DoorWarden", "armed", [7.5, 0, 4], 240)
    walker = guard("LibraryWalker", "guard", [-14, 0, 20], 0)
    rounds = guard("ArmouryGuard", "armed", [7, 0, 22], 0)
    chaplain = guard("ChapelGuard", "armed", [-5, 0, 37], 160)
    everyone = [hall, diner, sitter, warden, walker, rounds, chaplain]
    tuned(everyone, currentHealth=40)
    return ([hall, diner, sitter, warden]
            + patrolling(INDEX, walker, [[-14, 0, 20], [-7, 0, 28]], wait=2)
            + patrolling(INDEX, rounds, [[7, 0, 22], [14, 0, 34]]) + [chaplain])


def level():
    return Level(INDEX, [0, 0, 3], [12, 0, 0],
                 rooms() + furniture() + keep_guards() + [ring("GoalRing", [-14, 0, 36])],
                 cut_scene=True)
