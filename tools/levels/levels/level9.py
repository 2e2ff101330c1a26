"""Level 9, the final challenge: "Accept the final challenge, and kill all of guards and
Gladiators." A walled arena; the waves end it, not a ring."""
from levelkit import Level, kit, marker, wave


def level():
    out = []
    for x in range(-20, 21, 20):
        for z in range(-20, 41, 20):
            out.append(kit("GrassField", [x, 0, z], name="Grass_%d_%d" % (x, z)))
    for x in range(-10, 11, 10):
        for z in (5, 15, 25):
            out.append(kit("CourtyardFloor", [x, 0, z], name="Floor_%d_%d" % (x, z)))
    for x in range(-14, 15, 4):
        out.append(kit("WallSegment", [x, 0, 0], name="WallS_%d" % x))
        out.append(kit("WallSegment", [x, 0, 32], 180, name="WallN_%d" % x))
    for z in range(2, 31, 4):
        out.append(kit("WallSegment", [-16, 0, z], 90, name="WallW_%d" % z))
        out.append(kit("WallSegment", [16, 0, z], -90, name="WallE_%d" % z))
    for i, (x, z) in enumerate([(-16, 0), (16, 0), (-16, 32), (16, 32)]):
        out.append(kit("Tower", [x, 0, z], name="Tower%d" % (i + 1)))
    for i, (x, z) in enumerate([(-6, 10), (6, 10), (-6, 22), (6, 22)]):
        out.append(kit("StandingTorch", [x, 0, z], name="Brazier%d" % (i + 1)))
    out += [kit("Banner", [-4, 0, 30]), kit("Banner", [4, 0, 30])]
    out += [marker("WaveSpot_%d" % (i + 1), p) for i, p in
            enumerate([[-10, 0, 26], [10, 0, 26], [0, 0, 28], [-12, 0, 12], [12, 0, 12]])]
    # The final challenge: guards first, then the gladiators.
    out += wave(9, [("wave_guard", [-10, 0, 26]), ("wave_guard", [10, 0, 26]),
                    ("wave_guard", [0, 0, 28]),
                    ("gladiator", [-6, 0, 28]), ("gladiator", [6, 0, 28])], pace=16)
    return Level(9, [0, 0, 6], [12, 0, 0], out, cut_scene=True)
