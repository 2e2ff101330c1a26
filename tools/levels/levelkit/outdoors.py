"""Kit pieces outside the walls and in the yards: ground, roads, the moat and its bridge,
fences, a guard hut, benches, carts, hay, a well and market stalls."""
import math

from .blocks import DARK, group, kit, part
from .pieces import piece
from .traversal import climb_volume, climb_wall, water

EARTH = (0.85, 0.75, 0.6)
STRAW = (0.95, 0.82, 0.45)
CANVAS = [(0.75, 0.25, 0.2), (0.25, 0.45, 0.7), (0.85, 0.7, 0.3), (0.35, 0.6, 0.35)]

# The moat: a channel 6 m wide (z -3..3) whose floor lies 3 m down, between two banks 7 m
# wide, over a 20 m band. Its water is placed once per level over the whole channel (one
# swimming volume: leaving one of two touching volumes would take the ninja out of the water).
MOAT_FLOOR = -3.0
MOAT_SURFACE = -0.4
RAMP_RISE = -MOAT_FLOOR
RAMP_RUN = 6.15  # about 26 degrees: wading up it carries the ninja out of the water


@piece("Road")
def road():
    # 4 x 10 m of beaten earth along Z, a little above the grass.
    return group("Road", [part("Earth", [0, 0.01, 0], [4, 0.04, 10], "earth", color=EARTH,
                               solid=False)])


def _bank(name, z0, z1, x0=-10, x1=10, top="grass"):
    """Ground from z0 to z1 (and x0 to x1) whose top is the field's, down to the moat floor."""
    cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    return [part(name + ("Turf" if top == "grass" else "Paving"), [cx, -0.25, cz], [sx, 0.5, sz],
                 top,
                 color=(1, 1, 1) if top == "grass" else (0.7, 0.68, 0.7)),
            part(name + "Fill", [cx, (MOAT_FLOOR - 0.5) / 2 - 0.25, cz],
                 [sx, -MOAT_FLOOR, sz], "stone", color=DARK)]


def _channel():
    return [part("Floor", [0, MOAT_FLOOR - 0.5, 0], [20, 1, 6], "stone", color=DARK),
            part("KerbS", [0, 0.06, -3.2], [20, 0.12, 0.4], "stone", solid=False),
            part("KerbN", [0, 0.06, 3.2], [20, 0.12, 0.4], "stone", solid=False)]


@piece("MoatRun")
def moat_run():
    # 20 m of moat along X with its banks.
    return group("MoatRun", _channel() + _bank("BankS", -10, -3) + _bank("BankN", 3, 10))


def _slipway(name, x):
    """A ramp 3 m wide from the moat's floor up through the south bank, at x."""
    length = math.hypot(RAMP_RUN, RAMP_RISE) + 0.6
    angle = math.degrees(math.atan2(RAMP_RISE, RAMP_RUN))
    n = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
    mid_z, mid_y = -3 - RAMP_RUN / 2, MOAT_FLOOR / 2
    return part(name, [x, round(mid_y - 0.15 * n[0], 3), round(mid_z - 0.15 * n[1], 3)],
                [3, 0.3, round(length, 3)], "stone", rot=[round(angle, 2), 0, 0])


@piece("MoatSlipways")
def moat_slipways():
    # 20 m of moat with a ramp out through each bank: south at x = -5, north at x = 5.
    notch_z = -3 - RAMP_RUN
    south = (_bank("BankSW", -10, -3, -10, -6.5) + _bank("BankSE", -10, -3, -3.5, 10)
             + _bank("BankSBack", -10, notch_z, -6.5, -3.5))
    north = (_bank("BankNW", 3, 10, -10, 3.5) + _bank("BankNE", 3, 10, 6.5, 10)
             + _bank("BankNBack", -notch_z, 10, 3.5, 6.5))
    ramp_n = _slipway("RampN", 0)
    ramp_n["position"] = [5, ramp_n["position"][1], -ramp_n["position"][2]]
    ramp_n["rotation"] = [-ramp_n["rotation"][0], 0, 0]
    return group("MoatSlipways", _channel() + south + north + [_slipway("RampS", -5), ramp_n])


@piece("StoneBridge")
def stone_bridge():
    # A bridge 4 m wide over the moat, 9 m long along Z, its deck just above the banks.
    return group("StoneBridge", [
        part("Deck", [0, 0.05, 0], [4, 0.3, 9], "stone"),
        part("ParapetW", [-2.15, 0.6, 0], [0.3, 0.8, 9], "stone", color=DARK),
        part("ParapetE", [2.15, 0.6, 0], [0.3, 0.8, 9], "stone", color=DARK),
        part("Arch", [0, -1.2, 0], [3.4, 2.0, 1.2], "stone", color=DARK),
    ])


@piece("Fence")
def fence():
    # 4 m of rail fence along X.
    return group("Fence", [
        part("PostW", [-1.9, 0.5, 0], [0.15, 1.0, 0.15], "wood"),
        part("PostE", [1.9, 0.5, 0], [0.15, 1.0, 0.15], "wood"),
        part("RailTop", [0, 0.85, 0], [4, 0.1, 0.08], "wood"),
        part("RailLow", [0, 0.45, 0], [4, 0.1, 0.08], "wood", solid=False),
    ])


@piece("Bench")
def bench():
    # A plank seat 0.45 m up; the sitting guard's spot is its origin, facing +Z (not solid,
    # so the guard sitting on it stands on the walkable ground).
    return group("Bench", [
        part("Seat", [0, 0.42, -0.35], [1.8, 0.08, 0.45], "wood", solid=False),
        part("LegW", [-0.75, 0.2, -0.35], [0.1, 0.4, 0.4], "wood", solid=False),
        part("LegE", [0.75, 0.2, -0.35], [0.1, 0.4, 0.4], "wood", solid=False),
    ])


@piece("GuardHut")
def guard_hut():
    # A wooden hut 3 x 3 m, open to the south, under a sloping roof.
    return group("GuardHut", [
        part("Back", [0, 1.3, 1.4], [3, 2.6, 0.2], "wood"),
        part("West", [-1.4, 1.3, 0], [0.2, 2.6, 3], "wood"),
        part("East", [1.4, 1.3, 0], [0.2, 2.6, 3], "wood"),
        part("Roof", [0, 2.75, 0], [3.4, 0.15, 3.6], "roof", rot=[-12, 0, 0]),
    ])


@piece("Cart")
def cart():
    return group("Cart", [
        part("Bed", [0, 0.8, 0], [1.6, 0.25, 2.6], "wood"),
        part("SideW", [-0.75, 1.15, 0], [0.1, 0.5, 2.6], "wood", solid=False),
        part("SideE", [0.75, 1.15, 0], [0.1, 0.5, 2.6], "wood", solid=False),
        part("WheelW", [-0.9, 0.45, -0.4], [0.9, 0.9, 0.12], "wood", color=(0.6, 0.5, 0.4),
             shape="Sphere", solid=False, rot=[0, 90, 0]),
        part("WheelE", [0.9, 0.45, -0.4], [0.9, 0.9, 0.12], "wood", color=(0.6, 0.5, 0.4),
             shape="Sphere", solid=False, rot=[0, 90, 0]),
        part("Shafts", [0, 0.6, -1.9], [1.0, 0.08, 1.4], "wood", solid=False),
        part("Load", [0, 1.25, 0.3], [1.3, 0.7, 1.6], "cloth", color=STRAW, solid=False),
    ])


@piece("HayBale")
def hay_bale():
    return group("HayBale", [part("Bale", [0, 0.45, 0], [1.4, 0.9, 0.9], "cloth", color=STRAW)])


@piece("Well")
def well():
    return group("Well", [
        part("Ring", [0, 0.45, 0], [1.8, 0.9, 1.8], "stone", shape="Capsule"),
        part("Water", [0, 0.91, 0], [1.4, 0.02, 1.4], "water", solid=False, shine=0.6),
        part("PostW", [-0.8, 1.5, 0], [0.15, 2.0, 0.15], "wood", solid=False),
        part("PostE", [0.8, 1.5, 0], [0.15, 2.0, 0.15], "wood", solid=False),
        part("Roof", [0, 2.55, 0], [2.2, 0.1, 1.6], "roof", solid=False),
    ])


def _stall(name, canvas):
    posts = [part("Post%d" % (i + 1), [x, 1.2, z], [0.12, 2.4, 0.12], "wood", solid=False)
             for i, (x, z) in enumerate([(-1.4, -0.9), (1.4, -0.9), (-1.4, 0.9), (1.4, 0.9)])]
    return group(name, [
        part("Counter", [0, 0.5, -0.5], [3, 1.0, 0.8], "wood"),
        part("Goods", [0, 1.1, -0.5], [2.4, 0.2, 0.6], color=(0.8, 0.55, 0.3), solid=False),
        part("Canopy", [0, 2.45, 0], [3.2, 0.08, 2.2], "cloth", color=canvas, solid=False,
             rot=[-8, 0, 0]),
    ] + posts)


@piece("MarketStall")
def market_stall():
    # A trader's stall facing -Z: a counter under a striped canopy.
    return _stall("MarketStall", CANVAS[0])


@piece("MarketStallBlue")
def market_stall_blue():
    return _stall("MarketStallBlue", CANVAS[1])


@piece("Sacks")
def sacks():
    return group("Sacks", [
        part("Sack%d" % (i + 1), [x, 0.35, z], [0.6, 0.7, 0.6], "cloth", color=(0.8, 0.72, 0.55),
             shape="Capsule", solid=False) for i, (x, z) in enumerate([(0, 0), (0.6, 0.1),
                                                                      (0.3, 0.55)])] + [
        {"name": "Blocker", "position": [0.3, 0.35, 0.2],
         "components": [{"type": "BoxCollider", "size": [1.2, 0.7, 1.1]}]}])


def moat_water(x0, x1, z=0):
    """The one swimming volume of a moat laid along X from x0 to x1, its channel centred on
    z: the channel and the slipways' notches (the volume runs on under the banks, unseen)."""
    reach = 3 + RAMP_RUN * (MOAT_SURFACE - MOAT_FLOOR) / RAMP_RISE
    return water([(x0 + x1) / 2, (MOAT_FLOOR + MOAT_SURFACE) / 2, z],
                 [x1 - x0, MOAT_SURFACE - MOAT_FLOOR, round(2 * reach, 2)])


@piece("MoatEnd")
def moat_end():
    # A stone weir closing the channel's end, across Z at the piece's origin.
    return group("MoatEnd", [part("Weir", [0, MOAT_FLOOR / 2, 0], [1, -MOAT_FLOOR + 0.3, 6.4],
                                  "stone", color=DARK)])


@piece("HedgeRow")
def hedge_row():
    # 20 m of thick hedge along X: the edge of the fields.
    return group("HedgeRow", [part("Hedge", [0, 1.1, 0], [20, 2.2, 1.6], "grass",
                                   color=(0.55, 0.75, 0.45))])


PLASTER = (0.95, 0.88, 0.78)


@piece("TownHouse")
def town_house():
    # A house 6 x 6 m, its door facing -Z, plaster between timbers under a pitched roof whose
    # ridge runs along X, 7.6 m up.
    timbers = [part("Timber%d" % (i + 1), [x, 2.5, -3.02], [0.2, 5, 0.06], "wood", solid=False)
               for i, x in enumerate((-2.9, -1, 1, 2.9))]
    return group("TownHouse", [
        part("Body", [0, 2.5, 0], [6, 5, 6], "stone", color=PLASTER),
        part("Beam", [0, 2.6, -3.03], [6, 0.2, 0.06], "wood", solid=False),
        part("Door", [0, 1.1, -3.04], [1.2, 2.2, 0.06], "wood", color=(0.6, 0.45, 0.35),
             solid=False),
        part("WindowW", [-2, 3.8, -3.04], [0.8, 0.9, 0.05], color=(0.15, 0.12, 0.1), solid=False),
        part("WindowE", [2, 3.8, -3.04], [0.8, 0.9, 0.05], color=(0.15, 0.12, 0.1), solid=False),
        part("RoofS", [0, 6.3, -1.6], [6.6, 0.2, 4.3], "roof", rot=[-38, 0, 0], solid=False),
        part("RoofN", [0, 6.3, 1.6], [6.6, 0.2, 4.3], "roof", rot=[38, 0, 0], solid=False),
        part("GableW", [-2.95, 6.2, 0], [0.1, 2.4, 4.2], "stone", color=PLASTER, solid=False,
             rot=[0, 0, 0]),
        part("GableE", [2.95, 6.2, 0], [0.1, 2.4, 4.2], "stone", color=PLASTER, solid=False),
    ] + timbers)


# The cistern: a basin 24 m across (x -12..12) and 12 m long (z -6..6) sunk into a stone floor
# that runs 7 m on past either end, with a slipway up out of each end in the middle.
CISTERN_HALF = 6


@piece("Cistern")
def cistern():
    h, w = CISTERN_HALF, 12
    notch = h + RAMP_RUN
    out = [part("Floor", [0, MOAT_FLOOR - 0.5, 0], [2 * w, 1, 2 * h], "stone", color=DARK)]
    for side, s in (("S", -1), ("N", 1)):
        z0, z1 = sorted((s * h, s * (h + 7)))
        b0, b1 = sorted((s * notch, s * (h + 7)))
        out += (_bank(side + "W", z0, z1, -w, -1.5, top="stone")
                + _bank(side + "E", z0, z1, 1.5, w, top="stone")
                + _bank(side + "Back", b0, b1, -1.5, 1.5, top="stone"))
    ramp_s = _slipway("RampS", 0)
    ramp_s["position"][2] += 3 - h
    ramp_n = _slipway("RampN", 0)
    ramp_n["position"] = [0, ramp_n["position"][1], -ramp_n["position"][2] + h - 3]
    ramp_n["rotation"] = [-ramp_n["rotation"][0], 0, 0]
    return group("Cistern", out + [ramp_s, ramp_n])


def cistern_water(z=0):
    """The cistern's one swimming volume: its basin and both slipways' notches."""
    reach = CISTERN_HALF + RAMP_RUN * (MOAT_SURFACE - MOAT_FLOOR) / RAMP_RISE
    return water([0, (MOAT_FLOOR + MOAT_SURFACE) / 2, z],
                 [24, MOAT_SURFACE - MOAT_FLOOR, round(2 * reach, 2)])


@piece("FlatHouse")
def flat_house():
    # A town house 8 x 8 m with a flat roof 4 m up that can be walked on, its door facing -Z.
    windows = [part("Window%d" % (i + 1), [x, 2.6, -4.03], [0.8, 1.0, 0.05],
                    color=(0.15, 0.12, 0.1), solid=False) for i, x in enumerate((-2.5, 2.5))]
    return group("FlatHouse", [
        part("Body", [0, 2, 0], [8, 4, 8], "stone", color=PLASTER),
        part("Trim", [0, 3.95, 0], [8.1, 0.1, 8.1], "stone", color=DARK, solid=False),
        part("Roof", [0, 4.01, 0], [7.8, 0.02, 7.8], "roof", color=(0.8, 0.75, 0.7),
             solid=False),
        part("Door", [0, 1.1, -4.03], [1.2, 2.2, 0.05], "wood", color=(0.6, 0.45, 0.35),
             solid=False),
        part("Chimney", [2.8, 4.6, 2.8], [0.8, 1.2, 0.8], "stone", color=DARK),
    ] + windows)


@piece("RunWall")
def run_wall():
    # 12 m of smooth garden wall along Z, 4 m high: long enough to run along its face.
    return group("RunWall", [
        part("Wall", [0, 2, 0], [0.5, 4, 12], "stone", color=PLASTER),
        part("Coping", [0, 4.05, 0], [0.7, 0.1, 12.2], "stone", color=DARK, solid=False),
    ])


@piece("WatchTower")
def watch_tower():
    # A square tower 4 x 4 m whose top, 8 m up, is a platform with a merlon at each corner; a
    # climbing wall runs up its south face from above head height to the top, over which the
    # ninja pulls himself, and the "Climb" volume in front of it shows the button.
    merlons = [part("Merlon%d" % (i + 1), [x, 8.4, z], [0.8, 0.8, 0.8], "stone")
               for i, (x, z) in enumerate([(-1.6, -1.6), (1.6, -1.6), (-1.6, 1.6), (1.6, 1.6)])]
    return group("WatchTower", [
        part("Body", [0, 4, 0], [4, 8, 4], "stone"),
        part("Holds", [0, 5.35, -2.02], [3, 5.3, 0.04], "stone", color=(0.75, 0.7, 0.62),
             solid=False),
        climb_wall("climbWall", [0, 8, -2], 3, 5.3),
        # Tall enough to hold him from the foot of the wall to its top.
        climb_volume([0, 5, -2.6], [4.4, 10, 3.2]),
    ] + merlons)


@piece("Palace")
def palace():
    # The king's hall: 24 x 16 m, its flat roof 4.5 m up behind a parapet on the north, east
    # and west, open along the south and at a gap in the middle of the east and west sides
    # (where a beam comes across), a portico of columns before its door on the south face.
    top = 4.5
    parapet = [part("ParapetN", [0, top + 0.4, 7.8], [24, 0.8, 0.4], "stone", color=DARK)]
    for side, x in (("W", -11.8), ("E", 11.8)):
        parapet += [part("Parapet%sN" % side, [x, top + 0.4, 5], [0.4, 0.8, 6], "stone",
                         color=DARK),
                    part("Parapet%sS" % side, [x, top + 0.4, -5], [0.4, 0.8, 6], "stone",
                         color=DARK)]
    columns = [part("Column%d" % (i + 1), [x, 1.5, -9.5], [0.6, 3, 0.6], "stone")
               for i, x in enumerate((-4.5, -1.5, 1.5, 4.5))]
    return group("Palace", [
        part("Body", [0, top / 2, 0], [24, top, 16], "stone", color=PLASTER),
        part("Cornice", [0, top - 0.1, 0], [24.4, 0.2, 16.4], "stone", color=DARK, solid=False),
        part("Roof", [0, top + 0.01, 0], [23.6, 0.02, 15.6], "cobbles", color=(0.8, 0.75, 0.7),
             solid=False),
        part("PorticoRoof", [0, 3.15, -9.3], [11, 0.3, 3], "stone", color=DARK, solid=False),
        part("Door", [0, 1.4, -8.03], [2.2, 2.8, 0.05], "wood", color=(0.55, 0.35, 0.2),
             solid=False),
        part("BannerW", [-7, 2.6, -8.04], [1.2, 2.6, 0.05], "cloth", solid=False),
        part("BannerE", [7, 2.6, -8.04], [1.2, 2.6, 0.05], "cloth", solid=False),
    ] + parapet + columns + [kit("Torch", [x, 2.2, -10.2], name="PorticoTorch_%d" % x)
                             for x in (-3, 3)])
