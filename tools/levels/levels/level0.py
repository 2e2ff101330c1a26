"""Level 0, before the castle: "Kill the gate keepers and go inside the castle to find your
targets!" The first place a player sees: the road through the fields to the moat, the bridge,
the gatehouse and, through it, the courtyard where the ring waits. The challenges after levels
1, 4 and 7 are fought in these fields too.

The road runs north along x = 0 from the start (z = -50) to the bridge (z = -4.5..4.5) over
the moat (its channel z = -3..3, a swim with ramps out through both banks), the curtain wall
stands at z = 14 with the gate at x = 0, and the courtyard behind it reaches the keep.
"""
from levelkit import Level, guard, kit, moat_water, patrolling, ring, row, tiles, tuned, wave

INDEX = 0
FIELD_XS = (-50, -30, -10, 10, 30, 50)


def fields():
    out = tiles("GrassField", FIELD_XS, (-60, -40, -20, 20, 40), "Grass")
    out += row("Road", [0, 0, -55], [0, 0, 10], 5, "Road")
    # The moat, with slipways out through both banks west and east of the bridge.
    for x in FIELD_XS:
        out.append(kit("MoatSlipways" if abs(x) == 30 else "MoatRun", [x, 0, 0],
                       name="Moat_%d" % x))
    out += [kit("MoatEnd", [-60, 0, 0], name="MoatEndW"), kit("MoatEnd", [60, 0, 0],
                                                              name="MoatEndE")]
    out.append(moat_water(-60, 60))
    out.append(kit("StoneBridge", [0, 0, 0], name="Bridge"))
    # The fields' edges: hedges west, east and south.
    for x in FIELD_XS:
        out.append(kit("HedgeRow", [x, 0, -69], name="HedgeS_%d" % x))
    for z in (-60, -40, -20):
        out.append(kit("HedgeRow", [-59, 0, z], 90, name="HedgeW_%d" % z))
        out.append(kit("HedgeRow", [59, 0, z], 90, name="HedgeE_%d" % z))
    # Along the road: fences, trees, a cart, hay; the guard hut by the bridge.
    out += row("Fence", [-4, 0, -44], [0, 0, 8], 4, "FenceW", 90)
    out += row("Fence", [4, 0, -44], [0, 0, 8], 4, "FenceE", 90)
    for i, (x, z) in enumerate([(-9, -48), (10, -40), (-14, -30), (16, -22), (-22, -44),
                                (24, -52), (-36, -26), (38, -36), (-44, -54), (46, -16)]):
        out.append(kit("Tree", [x, 0, z], i * 37, name="Tree%d" % (i + 1)))
    out += [kit("Cart", [7, 0, -30], 20, name="Cart"), kit("HayBale", [-7, 0, -36], 10),
            kit("HayBale", [-8.2, 0, -34.6], 75, name="HayBale2"),
            kit("GuardHut", [-6, 0, -9], 0, name="GuardHut"),
            kit("StandingTorch", [-2.8, 0, -6], name="BridgeTorchW"),
            kit("StandingTorch", [2.8, 0, -6], name="BridgeTorchE")]
    return out


def castle_front():
    """The curtain wall along z = 14 with its gatehouse, flanking and corner towers, the side
    walls north to the keep, and the courtyard."""
    out = [kit("CastleGate", [0, 0, 14], name="CastleGate")]
    for side, s in (("W", -1), ("E", 1)):
        out.append(kit("Tower", [6 * s, 0, 14], name="GateTower" + side))
        out.append(kit("Tower", [32 * s, 0, 14], name="CornerTower" + side))
        out += [kit("WallSegment", [s * x, 0, 14], name="WallS%s_%d" % (side, x))
                for x in range(10, 31, 4)]
        out += [kit("WallSegment", [32 * s, 0, z], 90 * s, name="Wall%s_%d" % (side, z))
                for z in range(18, 47, 4)]
        out.append(kit("Tower", [32 * s, 0, 48], name="NorthTower" + side))
    out += [kit("WallSegment", [x, 0, 48], 180, name="WallN_%d" % x) for x in range(-30, 31, 4)]
    out += tiles("CourtyardFloor", range(-25, 26, 10), (20, 30, 40), "Court")
    out.append(kit("Keep", [0, 0, 40], name="Keep"))
    out += [kit("Banner", [-3.5, 0, 18], name="BannerW"), kit("Banner", [3.5, 0, 18], 180,
                                                               name="BannerE")]
    out += [kit("StandingTorch", [x, 0, 24], name="Brazier_%d" % x) for x in (-10, 10)]
    for i, (x, z) in enumerate([(-20, 18), (-21.2, 18.4), (20, 19), (21, 28), (-24, 32)]):
        out.append(kit("Crate", [x, 0, z], i * 20, name="Crate%d" % (i + 1)))
    out += [kit("Cart", [17, 0, 32], 80, name="CourtCart"), kit("Well", [-12, 0, 30])]
    return out


def gate_keepers():
    # They come one at a time: the first stands at the bridge's south head, beside the road;
    # the second walks the south bank west of the road, out of sight of it unless the player
    # strays; the third sits on a bench by the gate and gets up when the player goes by.
    first = guard("GateKeeper1", "gatekeeper", [3, 0, -12], 200)
    walker = guard("GateKeeper2", "gatekeeper", [-14, 0, -11], 90)
    sitter = guard("GateKeeper3", "gatekeeper", [3.5, 0, 8], 180)
    tuned([first, walker, sitter], rangeDistance=4)
    tuned([sitter], isSitting=True)
    # The captain keeps watch from the west gate tower's top, far above any swing.
    captain = guard("GateCaptain", "captain", [-6, 9.8, 14.5], 180)
    return ([first] + patrolling(INDEX, walker, [[-18, 0, -11], [-8, 0, -11]])
            + [kit("Bench", [3.5, 0, 8], 180, name="GateBench"), sitter, captain])


def level():
    # The challenges' fighters wait in the fields on either side, far from the road, and come
    # at the player from the flanks, not through the gate keepers.
    challenge = wave(INDEX, [("wave_guard", [-30, 0, -34]), ("wave_guard", [30, 0, -34]),
                             ("gladiator", [34, 0, -28]), ("gladiator", [-27, 0, -38])],
                     pace=16)
    return Level(INDEX, [0, 0, -50], [12, 0, 0],
                 fields() + castle_front() + gate_keepers()
                 + [ring("GoalRing", [0, 0, 24])] + challenge,
                 cut_scene=True)
