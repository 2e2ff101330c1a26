"""Level 6, the rooftops: "Kill the captain guards guarding the castle from the towers. Hint:
Use surrikens for them!"

A street of flat-roofed houses under the castle (x = -20..20, z = -10..50), no stairs to any of
their roofs, 4 m up, where five captains keep watch, short-sighted enough that the street
below is out of their sight. A shuriken flies level from the hand, so the ninja must get up to
their height: house A's ledges, which meet round its south-east corner, take him onto its
roof, and from there he reaches the two captains on house B across the street, the two on
house E behind and the one on house D, each a throw away. A captain who is hit comes after the
ninja, but no further than his own roof's edge. The ring waits on A. A beam runs from A's roof
to B's, house E's eave can be hung from, round to its east ledge and up, and a long garden wall
at the street's end is there to run along.
"""
from levelkit import (Level, ammo, beam, civilians, climb_volume_round, face_ledge, group, guard,
                      kit, part, ring, tiles, tuned)

INDEX = 6
HOUSE = [8, 4, 8]  # a FlatHouse: 8 x 8 m, its roof 4 m up
A, B, D, E = (-8, 0, 8), (8, 0, 8), (6, 0, 22), (-8, 0, 22)


def street():
    out = tiles("GrassField", (-40, -20, 0, 20, 40), (0, 20, 40), "Grass")
    out += tiles("CourtyardFloor", range(-20, 21, 10), range(-10, 51, 10), "Street")
    for name, at in (("HouseA", A), ("HouseB", B), ("HouseD", D), ("HouseE", E)):
        out.append(kit("FlatHouse", list(at), name=name))
    out += [kit("TownHouse", [x, 0, z], 90 if x < 0 else -90, name="Row_%d_%d" % (x, z))
            for x in (-17, 17) for z in (2, 14, 26, 38)]
    out += [kit("Tower", [x, 0, 50], name="CastleTower_%d" % x) for x in (-12, 12)]
    out += [kit("WallSegment", [x, 0, 50], 180, name="CastleWall_%d" % x)
            for x in range(-8, 9, 4)]
    out += [kit("RunWall", [0, 0, 40], name="GardenWall"),
            kit("Well", [9, 0, 40], name="Well"),
            kit("Cart", [12, 0, -4], 15, name="Cart"), kit("HayBale", [-2, 0, 27], 30),
            kit("MarketStall", [-13, 0, 30], 90, name="Stall"),
            kit("StandingTorch", [-4, 0, -6], name="TorchW"),
            kit("StandingTorch", [5, 0, -6], name="TorchE")]
    return out


def climbs():
    out = []
    # House A: ledges along its south face and the south half of its east face, meeting
    # round the corner; one volume round the house shows the climb button at both.
    out.append(group("HouseALedges", [face_ledge("climbObjectTop", A, HOUSE, "S"),
                                      face_ledge("climbObjectTop", A, HOUSE, "E", width=4,
                                                 along=-2),
                                      climb_volume_round(A, HOUSE)]))
    # House E: an eave along its south face to hang from, the feet free under it, and a
    # ledge down its east face from the eave's end, to pull up by.
    eaved = (E[0], 0, E[2] - 0.5)  # the house and its eave
    out.append(group("HouseELedges", [part("Eave", [E[0], 3.85, E[2] - 4.5], [8, 0.3, 1], "wood"),
                                      face_ledge("climbObjectOh", eaved, [8, 4, 9], "S"),
                                      face_ledge("climbObjectTop", eaved, [8, 4, 9], "E"),
                                      climb_volume_round(eaved, [8, 4, 9])]))
    # The beam from A's roof to B's.
    out.append(beam("Beam", [0, 3.85, 9], 8.4, yaw=90))
    return out


def captains():
    spots = [(7.5, 5.5), (7.5, 10.5), (-5.5, 21), (5, 20), (-9.5, 20.5)]
    roofs = [4, 4, 4, 4, 4]
    # Their sight is short (4 m): the street below stays out of it, 4 m down.
    return tuned([guard("TowerCaptain%d" % (i + 1), "tower_captain", [x, y, z], 180)
                  for i, ((x, z), y) in enumerate(zip(spots, roofs))], rangeDistance=4)


def townsfolk():
    # They walk the west side of the street's far end, clear of the way to house A and of
    # the garden wall.
    walk = [[-7, 0, 34], [-11, 0, 44], [-8, 0, 47], [-12, 0, 35], [-6, 0, 41], [-10, 0, 39]]
    return [civilians(INDEX, walk, [("CivilianWoman", [-7, 0, 35], 0),
                                    ("CivilianMan", [-11, 0, 43], 180),
                                    ("CivilianMan", [-8, 0, 46], 90)], walk_name="StreetWalk")]


def level():
    return Level(INDEX, [1, 0, -6], [12, 0, 0],
                 street() + climbs() + captains() + townsfolk()
                 + ammo([[-6, 4, 7], [10, 4, 10]], "shuriken")
                 + [ring("GoalRing", [-11, 4, 5], 90)])
