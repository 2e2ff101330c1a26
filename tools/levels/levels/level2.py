"""Level 2, the west wall: "Takeout the other captain guards with bow and collect the more
arrows!" The mission texts: "Kill him with surrikens and go upstairs!", "Be aware! He'll catch
you. So, Find another way to go up."

The inner ward (x = -20..20, z = -8..60) under the high west wall, whose walk (4 m up, along
x = -18.6) is kept by four captains, sentries all: one at the head of the stairs, who would
catch anyone coming up them, and three along the walk. The other way up is the walk's own
edge halfway along, out of every captain's sight: the ninja hangs from it, his feet free under
the deck, and pulls himself up; from there arrows fly level along the walk to each captain.
The ring waits at the walk's north end.
"""
from levelkit import Level, ammo, guard, kit, patrolling, ring, tiles

INDEX = 2
WALK_X = -18.6  # the wall walk's middle line; its deck's top is 4 m up
CLIMB_Z = 30


def ward():
    out = tiles("GrassField", (-30, -10, 10, 30), (-10, 10, 30, 50, 70), "Grass")
    out += tiles("CourtyardFloor", range(-15, 16, 10), range(-5, 56, 10), "Court")
    out += [kit("WallSegment", [-20, 0, z], 90, name="WallW_%d" % z) for z in range(-6, 59, 4)]
    out += [kit("WallWalkClimb" if z == CLIMB_Z else "WallWalk", [-20, 0, z], 90,
                name="Walk_%d" % z) for z in range(6, 59, 4)]
    out.append(kit("HighStairs", [WALK_X, 0, -4], name="WallStairs"))
    out += [kit("WallSegment", [x, 0, 60], 180, name="WallN_%d" % x) for x in range(-18, 19, 4)]
    out += [kit("WallSegment", [x, 0, -8], name="WallS_%d" % x) for x in range(-14, 19, 4)]
    out += [kit("WallSegment", [20, 0, z], -90, name="WallE_%d" % z) for z in range(-6, 59, 4)]
    out += [kit("Tower", [-20, 0, -8], name="TowerSW"), kit("Tower", [-20, 0, 60],
                                                             name="TowerNW"),
            kit("Tower", [20, 0, -8], name="TowerSE"), kit("Tower", [20, 0, 60],
                                                            name="TowerNE")]
    # The ward's buildings and stores along the east side.
    out += [kit("TownHouse", [15, 0, z], -90, name="Barracks_%d" % z) for z in (8, 16, 40, 48)]
    out += [kit("TownHouse", [6, 0, z], -90, name="Stores_%d" % z) for z in (26, 32)]
    for i, (x, z) in enumerate([(-10, 12), (-11.2, 12.4), (-10.4, 13.4), (-12, 44), (-6, 52)]):
        out.append(kit("Crate", [x, 0, z], i * 20, name="Crate%d" % (i + 1)))
    out += [kit("Cart", [-8, 0, 24], 10, name="Cart"), kit("Well", [-4, 0, 38], name="Well"),
            kit("HayBale", [-14, 0, 48], 90, name="Hay"),
            kit("StandingTorch", [-15, 0, 26], name="ClimbTorchS"),
            kit("StandingTorch", [-15, 0, 34], name="ClimbTorchN"),
            kit("Banner", [-4, 0, -4], name="BannerW"), kit("Banner", [4, 0, -4], 180,
                                                              name="BannerE")]
    return out


def garrison():
    captains = [guard("StairCaptain", "captain", [WALK_X, 4, 6], 180),
                guard("Captain2", "captain", [WALK_X, 4, 18], 0),
                guard("Captain3", "captain", [WALK_X, 4, 42], 180),
                guard("Captain4", "captain", [WALK_X, 4, 52], 180)]
    yard = guard("YardGuard", "guard", [-2, 0, 14], 0)
    shield = guard("Shielded1", "shielded", [-6, 0, 46], 180)
    return captains + patrolling(INDEX, yard, [[-2, 0, 12], [-2, 0, 30]], wait=2) + [shield]


def level():
    return Level(INDEX, [0, 0, -4], [12, 0, 0],
                 ward() + garrison()
                 + ammo([[-6, 0, 4], [WALK_X, 4, 36]], "bow")
                 + [ring("GoalRing", [WALK_X, 4, 56])],
                 cut_scene=True)
