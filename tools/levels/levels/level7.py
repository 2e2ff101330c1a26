"""Level 7, the king's hall: "Kill King's personal gurads which placed on top of the building
and collects the Treasure-Chest."

The hall's forecourt (x = -24..24, z = -10..50): the hall (x -12..12, z 22..38) has no way up
from inside; its roof, 4.5 m up, holds the king's four guards, the treasure chest and the ring.
Two ways lead up: the ledge of the roof's south edge, hung from and pulled over; or the east
wall's walk, up its stairs, and the beam from the walk across to the gap in the roof's east
parapet. From the roof's south edge the bow reaches each guard across the roof, level, from
beyond his sight. A watchtower stands in the south-east corner, climbed by its climbing wall,
a patch of rough stone on its west face to climb as well. A priest walks the forecourt.
"""
from levelkit import (Level, ammo, beam, civilians, climb_volume, climb_wall, group, guard, kit,
                      ledge, part, ring, tiles)

INDEX = 7
PALACE = (0, 0, 30)  # its roof 4.5 m up, its south face at z = 22
ROOF = 4.5


def forecourt():
    out = tiles("GrassField", (-30, -10, 10, 30), (-10, 10, 30, 50), "Grass")
    out += tiles("CourtyardFloor", range(-20, 21, 10), range(-5, 46, 10), "Court")
    out.append(kit("Palace", list(PALACE), name="Palace"))
    out.append(kit("WatchTower", [18, 0, 12], name="WatchTower"))
    # The east wall's walk, up its stairs.
    out += [kit("WallWalk", [24, 0, z], -90, name="EastWalk_%d" % z) for z in range(18, 43, 4)]
    out.append(kit("HighStairs", [22.6, 0, 8], name="WalkStairs"))
    out += [kit("WallSegment", [x, 0, 48], 180, name="WallN_%d" % x) for x in range(-22, 23, 4)]
    out += [kit("WallSegment", [s * 24, 0, z], 90 * s, name="Wall%s_%d" % ("W" if s < 0 else "E", z))
            for s in (-1, 1) for z in range(-6, 47, 4)]
    out += [kit("CastleGate", [0, 0, -10], name="ForecourtGate")]
    out += [kit("WallSegment", [x, 0, -10], name="WallS_%d" % x)
            for x in list(range(-22, -5, 4)) + list(range(6, 23, 4))]
    out += [kit("Tree", [x, 0, z], i * 45, name="Tree%d" % (i + 1))
            for i, (x, z) in enumerate([(-14, 4), (14, 6), (-16, 14), (16, 16)])]
    out += [kit("StandingTorch", [x, 0, 18], name="Brazier_%d" % x) for x in (-6, 6)]
    out += [kit("Banner", [-3, 0, 12], name="BannerW"), kit("Banner", [3, 0, 12], 180,
                                                             name="BannerE"),
            kit("Well", [10, 0, 4], name="Fountain")]
    return out


def ways_up():
    # The beam from the east walk's deck (4 m, its edge at x = 21.7) to the gap in the hall
    # roof's east parapet (x = 12, z = 30), its top between the two.
    out = [beam("Beam", [16.85, 4.1, 30], 10.1, yaw=90)]
    # The roof's south edge over the west half, to hang from and pull over.
    south = PALACE[2] - 8
    out.append(group("PalaceFace", [
        ledge("climbObjectTop", [-8, ROOF, south], 6),
        climb_volume([-8, (ROOF + 1) / 2, south - 1.4], [7, ROOF + 1, 2.8])]))
    # The rough stone on the watchtower's west face (x = 16), from above head height to its top.
    out.append(group("TowerWestFace", [
        part("Rough", [15.97, 5.35, 12], [0.05, 5.3, 3], "stone", color=(0.7, 0.65, 0.6),
             solid=False),
        climb_wall("climbArea", [16, 8, 12], 3, 5.3, yaw=90),
        climb_volume([14.6, 5, 12], [2.8, 10, 3.6])]))
    return out


def kings_guards():
    roof = ROOF
    guards = [guard("KingsGuard1", "kings_guard", [-3, roof, 29], 270),
              guard("KingsGuard2", "kings_guard", [4, roof, 26], 270),
              guard("KingsGuard3", "kings_guard", [0, roof, 34], 200),
              guard("KingsGuard4", "kings_guard", [8, roof, 33], 240)]
    # The forecourt's own watch, and a sentinel at the far end of the east wall's walk.
    return guards + [guard("CourtGuard", "guard", [8, 0, 8], 0),
                     guard("WalkSentinel", "guard", [22.6, 4, 40], 180)]


def priests():
    walk = [[-8, 0, 2], [8, 0, 2], [8, 0, 14], [-8, 0, 14]]
    return [civilians(INDEX, walk, [("CivilianPriest", [-7, 0, 3], 90)],
                      walk_name="PriestWalk")]


def level():
    return Level(INDEX, [0, 0, -6], [12, 0, 0],
                 forecourt() + ways_up() + kings_guards() + priests()
                 + ammo([[-4, 0, 16]], "bow")
                 + [kit("Chest", [6, ROOF, 35.5], 180, name="TreasureChest"),
                    ring("GoalRing", [5, ROOF, 33.5])],
                 challenge_offer=True)
