"""Level 9, the arena: "Accept the final challenge, and kill all of guards and Gladiators."
A ring of sand 36 m across inside a sixteen-sided wall, the crowd cheering on the tiers behind
it. The player comes in through the south gate; the guards and gladiators wait by the north
gate until the waves send them, and the waves end the level, not a ring.
"""
import math

from levelkit import Level, kit, marker, tiles, wave

INDEX = 9
CENTRE = (0, 10)
RADIUS = 18  # from the centre to the inner face of each side
SIDES = 16
GATES = {0: "NorthGate", 8: "SouthGate"}
# Spectators per side: (tier, across the side), and the model each one wears.
CROWD = [((0, -2.2), (2, 1.5)), ((1, 0.5), (2, -2.5)), ((0, 1.8), (2, -1.2)),
         ((1, -1.5), (0, 2.4))]
MODELS = ["models/civilian_woman.glb", "models/civilian_man.glb", "models/priest.glb"]


def on_side(side, across, out, y=0):
    """The point across metres along the given side and out metres behind its inner face."""
    a = math.radians(side * 360 / SIDES)
    r = RADIUS + out
    return [round(CENTRE[0] + r * math.sin(a) + across * math.cos(a), 3), y,
            round(CENTRE[1] + r * math.cos(a) - across * math.sin(a), 3)]


def ring_of_walls():
    out = []
    for side in range(SIDES):
        yaw = side * 360 / SIDES
        at = on_side(side, 0, 0)
        if side in GATES:
            out.append(kit("ArenaGate", at, yaw, name=GATES[side]))
            continue
        out.append(kit("ArenaWall", at, yaw, name="ArenaWall%d" % side))
        out.append(kit("ArenaStand", at, yaw, name="ArenaStand%d" % side))
    return out


def crowd():
    """Bystanders cheering on the tiers; they turn to the middle of the sand."""
    out = [marker("ArenaCentre", [CENTRE[0], 0, CENTRE[1]])]
    n = 0
    for side in range(SIDES):
        if side in GATES:
            continue
        for tier, across in CROWD[side % len(CROWD)]:
            n += 1
            at = on_side(side, across, 1.4 + 1.2 * tier, 1 + 0.8 * tier)
            out.append({"name": "Spectator%d" % n, "template": "templates/CivilianCheering.json",
                        "position": at, "rotation": [0, round(side * 360 / SIDES + 180, 2), 0],
                        "set": {"ClipPlayer.model": MODELS[n % len(MODELS)],
                                "ChangeCivillionAnimations.pPlayer":
                                    {"ref": "Level%d/ArenaCentre" % INDEX}}})
    return out


def level():
    out = [kit("GrassField", [x, 0, z], name="Grass_%d_%d" % (x, z))
           for x in (-40, -20, 0, 20, 40) for z in (-30, -10, 10, 30, 50)
           if abs(x) == 40 or z in (-30, 50)]
    out += tiles("ArenaSand", range(-25, 26, 10), range(-15, 36, 10), "Sand")
    out += ring_of_walls() + crowd()
    for i, (x, z) in enumerate([(-9, 1), (9, 1), (-9, 19), (9, 19)]):
        out.append(kit("StandingTorch", [x, 0, z], name="Brazier%d" % (i + 1)))
    out += [kit("Banner", [-4.5, 0, 29], name="BannerW"), kit("Banner", [4.5, 0, 29], 180,
                                                              name="BannerE")]
    # The final challenge: guards first, then the gladiators.
    out += wave(INDEX, [("wave_guard", [-8, 0, 22]), ("wave_guard", [8, 0, 22]),
                        ("wave_guard", [0, 0, 25]),
                        ("gladiator", [-4, 0, 24]), ("gladiator", [4, 0, 24])], pace=16)
    return Level(INDEX, [0, 0, -4], [12, 0, 0], out, cut_scene=True)
