"""Level 5, the monastery: "Takeout 4 captain guards and collect the Spell book."

The monastery, x = -32..16 and z = 4..56: the player comes up the path to the cloister's south door;
the cloister's walks run round a garden, the temple opens onto it by a portico in the north and
the library by an arcade in the west, where the spell book lies on its lectern with the ring.
Priests walk the cloister and pray, giving the shield to whoever comes close. Nine guards in
all: five swordsmen and brawlers in the garden and on the walks, more than twice their range
apart so that they come one at a time, and four captains (sentries) in the temple and the
library, each to be shot from the garden beyond his sight.
"""
from levelkit import Level, ammo, civilians, guard, kit, ring, tiles, tuned, wall_line

INDEX = 5
GARDEN = ((-5, 5), (15, 25))  # the floor tiles left out: grass shows there


def monastery():
    out = tiles("GrassField", (-40, -20, 0, 20, 40), (-10, 10, 30, 50, 70), "Grass")
    out += [kit("HallFloor", [x, 0, z], name="Floor_%d_%d" % (x, z))
            for x in range(-35, 16, 10) for z in range(5, 56, 10)
            if not (x in GARDEN[0] and z in GARDEN[1])]
    # The cloister's walls (its door south), the temple's and the library's.
    out += wall_line("CloisterS", (-16, 4), (16, 4), doors=(4,))
    out += wall_line("CloisterE", (16, 4), (16, 36))
    out += wall_line("TempleW", (-16, 36), (-16, 56))
    out += wall_line("TempleE", (16, 36), (16, 56))
    out += wall_line("TempleN", (-16, 56), (16, 56))
    out += wall_line("LibraryS", (-32, 4), (-16, 4))
    out += wall_line("LibraryW", (-32, 4), (-32, 36))
    out += wall_line("LibraryN", (-32, 36), (-16, 36))
    # The garden's pillars and the walks' roofs.
    pillars = ([(x, 10) for x in range(-10, 11, 4)] + [(x, 30) for x in range(-10, 11, 4)]
               + [(-10, z) for z in (14, 18, 22, 26)] + [(10, z) for z in (14, 18, 22, 26)])
    out += [kit("Pillar", [x, 0, z], name="GardenPillar_%d_%d" % (x, z)) for x, z in pillars]
    out += [kit("CloisterRoof", [x, 0, 10], 180, name="RoofS_%d" % x) for x in range(-8, 9, 4)]
    out += [kit("CloisterRoof", [x, 0, 30], name="RoofN_%d" % x) for x in range(-8, 9, 4)]
    out += [kit("CloisterRoof", [10, 0, z], 90, name="RoofE_%d" % z) for z in range(12, 29, 4)]
    # The temple's portico, and the library's arcade onto the west walk.
    out += [kit("Pillar", [x, 0, 36], name="Portico_%d" % x) for x in range(-14, 15, 4)]
    out += [kit("Pillar", [-16, 0, z], name="Arcade_%d" % z) for z in range(6, 35, 4)]
    return out


def furnishings():
    out = [kit("Well", [0, 0, 20], name="Fountain"),
           kit("Tower", [-32, 0, 4], name="BellTower"),
           kit("Road", [-2, 0, -8], name="Path"),
           kit("Tree", [-8, 0, -4], 30, name="GateTreeW"), kit("Tree", [5, 0, -5], 200,
                                                               name="GateTreeE")]
    out += [kit("Tree", [x, 0, z], i * 50, name="GardenTree%d" % (i + 1))
            for i, (x, z) in enumerate([(-5, 14.5), (5.5, 25.5)])]
    # The temple: the altar, pews, candles, banners.
    out += [kit("Altar", [0, 0, 53], name="Altar"),
            kit("Banner", [-5, 0, 55], name="TempleBannerW"),
            kit("Banner", [5, 0, 55], 180, name="TempleBannerE")]
    out += [kit("Bench", [x, 0, z], 180, name="Pew_%d_%d" % (x, z))
            for x in (-4, 4) for z in (40, 43)]
    out += [kit("StandingTorch", [x, 0, 50], name="TempleCandle_%d" % x) for x in (-12, 12)]
    out += [kit("CeilingBeam", [0, 0, z], name="TempleBeam_%d" % z) for z in (40, 46, 52)]
    # The library: shelves along its walls, reading tables, the spell book by the ring.
    out += [kit("Bookshelf", [-31.6, 0, z], -90, name="ShelfW_%d" % z)
            for z in (8, 12, 16, 20, 24, 28)]
    out += [kit("Bookshelf", [x, 0, 35.6], 0, name="ShelfN_%d" % x) for x in (-29, -19)]
    out += [kit("Table", [-25, 0, 12], 90, name="ReadingTable1"),
            kit("Table", [-27, 0, 22], 90, name="ReadingTable2"),
            kit("SpellBook", [-24, 0, 34], name="SpellBook"),
            kit("WallTorch", [-31.6, 0, 32], -90, name="LibraryTorch")]
    out += [kit("WallTorch", [x, 0, 4.4], 180, name="CloisterTorch_%d" % x) for x in (-6, 6)]
    return out


def priests():
    walk = [[-13, 0, 7], [13, 0, 7], [13, 0, 33], [-13, 0, 33], [-13, 0, 20], [13, 0, 20]]
    return [civilians(INDEX, walk, [("CivilianPriest", [-12, 0, 8], 90),
                                    ("CivilianPriest", [12, 0, 32], -90)],
                      walk_name="CloisterWalk")]


def brothers_at_arms():
    brawlers = [guard("Guard1", "guard", [-6, 0, 14], 180), guard("Guard2", "guard",
                                                                    [6, 0, 16], 180),
                guard("Guard3", "guard", [-5, 0, 27], 180),
                guard("Armed1", "armed", [6, 0, 28], 180),
                guard("Armed2", "armed", [13, 0, 22], 270)]
    tuned(brawlers, currentHealth=40)
    captains = [guard("Captain1", "captain", [-8, 0, 46], 180),
                guard("Captain2", "captain", [8, 0, 48], 180),
                guard("Captain3", "captain", [-26, 0, 14], 90),
                guard("Captain4", "captain", [-22, 0, 26], 90)]
    return brawlers + captains


def level():
    return Level(INDEX, [-2, 0, -6], [12, 0, 0],
                 monastery() + furnishings() + priests() + brothers_at_arms()
                 + ammo([[3, 0, 6]], "bow") + [ring("GoalRing", [-24, 0, 31])])
