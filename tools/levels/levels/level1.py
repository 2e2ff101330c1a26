"""Level 1, the market in the outer bailey: "Kill the captain guards with bow and collect the
treasure-chest key. Keep some distance otherwise they will locate you!"

The bailey, x = -24..24 and z = -8..44: the player comes in by its south gate; a market fills
the square between two rows of houses, townsfolk wandering between the stalls and the well;
the inner gate closes its north end. The captains are sentries: one stands in the square
ahead of the player ("don't move ahead before killing him"), two more talk by the inner gate,
where the key lies on a table by the ring; each is shot from beyond his sight. Two shielded
guards walk the lanes behind the stalls, waiting at each end; arrows do them no harm.
"""
from levelkit import (Level, ammo, civilians, guard, kit, patrolling, ring, row, tiles,
                      tuned)

INDEX = 1


def bailey():
    out = tiles("CourtyardFloor", range(-20, 21, 10), range(-5, 46, 10), "Court")
    out += tiles("GrassField", (-35, 35), (0, 20, 40), "Grass")
    out += tiles("GrassField", (-20, 0, 20), (-20, 60), "Grass")
    # The outer wall: the south gate where the player comes in, the inner gate north.
    out += [kit("CastleGate", [0, 0, -8], name="SouthGate"),
            kit("CastleGate", [0, 0, 46], 180, name="InnerGate")]
    for side, s in (("W", -1), ("E", 1)):
        out += [kit("WallSegment", [s * x, 0, -8], name="WallS%s_%d" % (side, x))
                for x in range(6, 23, 4)]
        out += [kit("WallSegment", [s * x, 0, 46], 180, name="WallN%s_%d" % (side, x))
                for x in range(6, 23, 4)]
        out += [kit("WallSegment", [s * 24, 0, z], 90 * s, name="Wall%s_%d" % (side, z))
                for z in range(-6, 45, 4)]
        out += [kit("Tower", [s * 24, 0, -8], name="TowerS" + side),
                kit("Tower", [s * 24, 0, 46], name="TowerN" + side),
                kit("Tower", [s * 6, 0, 46], name="InnerGateTower" + side)]
        # The houses along both sides of the square, their doors to the market.
        out += [kit("TownHouse", [s * 19, 0, z], -90 * s, name="House%s_%d" % (side, z))
                for z in range(2, 43, 8)]
    return out


def market():
    out = []
    for i, (x, z, yaw) in enumerate([(-7, 8, 90), (7, 10, -90), (-7, 18, 90), (7, 20, -90),
                                     (-7, 28, 90), (7, 30, -90)]):
        out.append(kit("MarketStall" if i % 2 == 0 else "MarketStallBlue", [x, 0, z], yaw,
                       name="Stall%d" % (i + 1)))
    out += [kit("Well", [0, 0, 22], name="Well"),
            kit("Cart", [-3.5, 0, 33], 15, name="MarketCart"),
            kit("Cart", [14, 0, 40], 100, name="LaneCart")]
    for i, (x, z) in enumerate([(-9, 5.5), (9, 13), (-9.2, 21), (9.3, 33), (-9, 31)]):
        out.append(kit("Sacks", [x, 0, z], i * 40, name="Sacks%d" % (i + 1)))
    for i, (x, z) in enumerate([(10, 3), (10.8, 3.5), (-10.5, 38), (-11, 39.2)]):
        out.append(kit("Barrel", [x, 0, z], name="Barrel%d" % (i + 1)))
    out += [kit("HayBale", [-14, 0, -2], 20, name="Hay1"), kit("HayBale", [15, 0, -3], 70,
                                                                   name="Hay2")]
    out += row("StandingTorch", [-4, 0, 2], [8, 0, 0], 2, "GateTorch")
    out += [kit("Banner", [-3, 0, 42], name="BannerW"), kit("Banner", [3, 0, 42], 180,
                                                            name="BannerE")]
    # The key on its table beside the ring, before the inner gate.
    out += [kit("Table", [4, 0, 41], name="KeyTable"), kit("Key", [4, 0.4, 41], name="ChestKey")]
    return out


def townsfolk():
    walk = [[-4.5, 0, 8], [4.5, 0, 10], [-4, 0, 18], [4, 0, 20], [-4.5, 0, 28], [4.5, 0, 30],
            [-2, 0, 24], [2, 0, 14]]
    people = [("CivilianMan", [-4, 0, 9], 0), ("CivilianWoman", [4, 0, 11], 180),
              ("CivilianWoman", [-4, 0, 19], 90), ("CivilianMan", [3.5, 0, 21], 0),
              ("CivilianMan", [-4, 0, 29], 200), ("CivilianWoman", [4, 0, 29], 0)]
    return [civilians(INDEX, walk, people, walk_name="MarketWalk")]


def captains():
    ahead = guard("Captain1", "captain", [2, 0, 13], 180)
    talkers = [guard("Captain2", "captain", [-3.2, 0, 37], 90),
               guard("Captain3", "captain", [-1.8, 0, 37], -90)]
    tuned(talkers, isTalking=True)
    # Shielded guards walking the lanes between the stalls and the houses.
    west = guard("Shielded1", "shielded", [-12, 0, 8], 0)
    east = guard("Shielded2", "shielded", [12, 0, 30], 180)
    return ([ahead] + talkers + patrolling(INDEX, west, [[-12, 0, 8], [-12, 0, 32]], wait=3)
            + patrolling(INDEX, east, [[12, 0, 32], [12, 0, 6]], wait=3))


def level():
    return Level(INDEX, [0, 0, -4], [12, 0, 0],
                 bailey() + market() + townsfolk() + captains()
                 + ammo([[-4, 0, 3], [-5, 0, 24]], "bow") + [ring("GoalRing", [0, 0, 41])],
                 cut_scene=True, challenge_offer=True)
