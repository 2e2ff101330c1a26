"""The castle the campaign levels stand in: grass, the moat and its bridge, the curtain wall
with its gate and four towers, the courtyard, the keep, a wall walk, a loading platform, props,
a prison cell and the priest's corner. The wall runs from x = -24 to 24 and z = 0 to 44; the
gate is at (0, 0, 0)."""
from levelkit import DARK, kit, marker, part, priest, prisoner


def castle(level, with_prisoner=False, with_priest=False):
    out = []
    for x in range(-40, 41, 20):
        for z in range(-40, 81, 20):
            out.append(kit("GrassField", [x, 0, z], name="Grass_%d_%d" % (x, z)))
    for x in range(-20, 21, 10):
        for z in (5, 15, 25, 35):
            if not (abs(x) <= 10 and z == 35):
                out.append(kit("CourtyardFloor", [x, 0, z], name="Court_%d_%d" % (x, z)))
    # The moat, bridged at the gate.
    for x in (-25, -15, -5, 5, 15, 25):
        out.append(kit("MoatEdge", [x, 0, -4], name="Moat_%d" % x))
    out.append(kit("Bridge", [0, 0, -4]))
    # Curtain wall: south (either side of the gate), west, east, north.
    for x in range(-22, -4 + 1, 4):
        out.append(kit("WallSegment", [x, 0, 0], name="WallS_%d" % x))
        out.append(kit("WallSegment", [-x, 0, 0], name="WallS_%d" % -x))
    for z in range(2, 43, 4):
        out.append(kit("WallSegment", [-24, 0, z], 90, name="WallW_%d" % z))
        out.append(kit("WallSegment", [24, 0, z], -90, name="WallE_%d" % z))
    for x in range(-22, 23, 4):
        out.append(kit("WallSegment", [x, 0, 44], 180, name="WallN_%d" % x))
    out.append(kit("CastleGate", [0, 0, 0], name="CastleGate"))
    for i, (x, z) in enumerate([(-24, 0), (24, 0), (-24, 44), (24, 44)]):
        out.append(kit("Tower", [x, 0, z], name="Tower%d" % (i + 1)))
    # The keep against the north wall, its door facing the gate.
    out.append(kit("Keep", [0, 0, 36], name="Keep"))
    # A wall walk along the inside of the west wall, reached by stairs.
    for z in range(14, 31, 4):
        out.append(kit("WallWalk", [-24, 0, z], 90, name="WallWalk_%d" % z))
    out.append(kit("HighStairs", [-20.7, 0, 8], name="WallStairs"))
    out.append(part("WallLanding", [-20.7, 2, 17], [2, 4, 2], "stone", color=DARK))
    # A loading platform by the east wall, with a ramp up to it.
    out.append(kit("Platform", [16, 0, 22], name="LoadingPlatform"))
    out.append(kit("Ramp", [16, 0, 15], name="PlatformRamp"))
    # Props: crates, barrels, banners, torches, trees outside.
    for i, (x, z) in enumerate([(14, 6), (15.2, 6.2), (14.5, 7.3), (-14, 18), (18, 32)]):
        out.append(kit("Crate", [x, 0, z], i * 15, name="Crate%d" % (i + 1)))
    for i, (x, z) in enumerate([(16.5, 5.5), (17, 7), (-12.5, 18.5), (20, 33)]):
        out.append(kit("Barrel", [x, 0, z], name="Barrel%d" % (i + 1)))
    for i, (x, z) in enumerate([(-8, 14), (8, 14), (-6, 26), (8, 26)]):
        out.append(kit("StandingTorch", [x, 0, z], name="Brazier%d" % (i + 1)))
    out.append(kit("Banner", [-5, 0, 3], name="BannerW"))
    out.append(kit("Banner", [5, 0, 3], name="BannerE"))
    for i, (x, z) in enumerate([(-14, -14), (-26, -18), (12, -16), (28, -12), (-34, 10),
                                (34, 20), (-6, -30), (20, -30)]):
        out.append(kit("Tree", [x, 0, z], i * 40, name="Tree%d" % (i + 1)))
    # Room for what comes later: a prison cell with its lock-up gate, the priest's spot.
    cell = kit("PrisonCell", [18, 0, 40], name="PrisonCell")
    if with_prisoner:
        cell["set"] = {"LockupGate/Door.isKeyExist": True}
    out.append(cell)
    if with_prisoner:
        out.append(prisoner(level, [18, 0, 40.5], 180, "PrisonCell/LockupGate", "PrisonerExit"))
        out.append(marker("PrisonerExit", [0, 0, -14]))
        out.append({"name": "HelpUs", "position": [18, 1, 35.5], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 2, 2]}]})
    if with_priest:
        out.append(priest([-16, 0, 38], 135))
    else:
        out.append(marker("PriestSpot", [-16, 0, 38], 135))
    return out
