"""How each kit piece looks, modelled around the colliders the level data gives it (see
tools/levels): each function returns the shapes of one piece in the game's axes, its
origin where the piece's own origin is. Solid faces stay within a few centimetres of the
colliders, so what the player stands on and bumps into is what he sees."""
import math

from shapes import blob, box, cylinder, lathe, prism

PIECES = {}
LIGHTS = {}

# A torch's glow: warm, reaching about seven metres (renderer units: 1 is the colour at full).
TORCH_GLOW = ((1.0, 0.55, 0.22), 1.6, 7.0)


def piece(name, ground=True, lights=()):
    """Registers a piece; ground=False bakes its occlusion without a floor under it
    (pieces that hang on walls or sit on tables); lights are (place, (colour, intensity,
    range)) of the point lights the model carries, in the piece's own axes."""
    def register(fn):
        PIECES[name] = (fn, ground)
        if lights:
            LIGHTS[name] = list(lights)
        return fn
    return register


def merlon(name, center, size, M):
    """A crenel's merlon: a block with a sloped cap that sheds the rain."""
    x, y, z = center
    sx, sy, sz = size
    return [box(name, (x, y - 0.04, z), (sx, sy - 0.08, sz), M("stone"), bevel=0.04),
            box(name + "Cap", (x, y + sy / 2 - 0.04, z), (sx + 0.06, 0.08, sz + 0.06),
                M("stone_dark"), bevel=0.02)]


@piece("WallSegment")
def wall_segment(M):
    # Collider: 4 x 4 x 1 wall on y = 0, merlons 1.2 x 0.7 x 0.4 at x = +-1, z = -0.3.
    return [
        box("Wall", (0, 1.92, 0), (4.0, 3.84, 1.0), M("stone"), bevel=0.0),
        box("Plinth", (0, 0.25, 0), (4.0, 0.5, 1.08), M("stone_dark"), bevel=0.04),
        box("Coping", (0, 3.92, 0), (4.0, 0.16, 1.06), M("stone_dark"), bevel=0.03),
    ] + merlon("Merlon1", (-1, 4.35, -0.3), (1.2, 0.7, 0.4), M) + \
        merlon("Merlon2", (1, 4.35, -0.3), (1.2, 0.7, 0.4), M)


@piece("WallWalk")
def wall_walk(M):
    # Deck 4 x 0.2 x 1.8 at (0, 3.9, 1.4); posts 0.25 x 3.9 x 0.25 at x = +-1.8, z = 2.15.
    out = [box("Joist%d" % i, (x, 3.72, 1.4), (0.16, 0.16, 1.8), M("wood_dark"), bevel=0.02)
           for i, x in enumerate((-1.6, -0.55, 0.55, 1.6))]
    for i in range(8):
        out.append(box("Plank%d" % i, (0, 3.95, 0.61 + i * 0.225), (4.0, 0.1, 0.21), M("wood"),
                       bevel=0.015))
    for side, x in (("W", -1.8), ("E", 1.8)):
        out.append(box("Post" + side, (x, 1.95, 2.15), (0.25, 3.9, 0.25), M("wood_dark"),
                       bevel=0.03))
        # A knee brace from the post up under the deck.
        out.append(box("Brace" + side, (x, 3.3, 1.7), (0.12, 1.0, 0.12), M("wood_dark"),
                       bevel=0.015, pitch=40))
    out.append(box("Beam", (0, 3.72, 2.15), (4.0, 0.2, 0.18), M("wood_dark"), bevel=0.02))
    return out


@piece("Tower")
def tower(M):
    # Body 4 x 9 x 4 centred at y = 4.5; crown 4.6 x 0.8 x 4.6 at y = 9.4; merlons at 10.2.
    out = [box("Body", (0, 4.5, 0), (4.0, 9.0, 4.0), M("stone"), bevel=0.05),
           box("Footing", (0, 0.35, 0), (4.2, 0.7, 4.2), M("stone_dark"), bevel=0.05),
           box("String", (0, 6.8, 0), (4.1, 0.14, 4.1), M("stone_dark"), bevel=0.03),
           box("Crown", (0, 9.4, 0), (4.6, 0.8, 4.6), M("stone_dark"), bevel=0.04),
           box("Floor", (0, 9.81, 0), (4.5, 0.04, 4.5), M("cobbles"), bevel=0.0)]
    # Corbels under the crown, three to a side.
    for i, t in enumerate((-1.4, 0.0, 1.4)):
        for side, (x, z, sx, sz) in enumerate(((t, -2.12, 0.4, 0.25), (t, 2.12, 0.4, 0.25),
                                               (-2.12, t, 0.25, 0.4), (2.12, t, 0.25, 0.4))):
            out.append(box("Corbel%d_%d" % (side, i), (x, 8.8, z), (sx, 0.4, sz),
                           M("stone_dark"), bevel=0.03))
    for i, (x, z) in enumerate([(-1.6, -2.1), (1.6, -2.1), (-1.6, 2.1), (1.6, 2.1),
                                (-2.1, 0), (2.1, 0)]):
        sx, sz = (1.0, 0.4) if abs(z) > 2 else (0.4, 1.0)
        out += merlon("Merlon%d" % (i + 1), (x, 10.2, z), (sx, 0.8, sz), M)
    # An arrow-slit window on the south face, with its recess and sill.
    out += [box("Window", (0, 6.0, -2.01), (0.34, 1.2, 0.04), M("shadow"), bevel=0.0),
            box("WindowSill", (0, 5.36, -2.04), (0.6, 0.1, 0.14), M("stone_dark"), bevel=0.02),
            box("WindowHead", (0, 6.66, -2.04), (0.6, 0.14, 0.12), M("stone_dark"), bevel=0.02)]
    return out


@piece("CastleGate")
def castle_gate(M):
    # Piers 2 x 6 x 2 at x = +-3; arch 4 x 2 x 2 over the passage (4 wide, 4 high).
    out = [box("PierW", (-3, 3, 0), (2, 6, 2), M("stone"), bevel=0.05),
           box("PierE", (3, 3, 0), (2, 6, 2), M("stone"), bevel=0.05),
           box("Lintel", (0, 5.0, 0), (4.0, 2.0, 2.0), M("stone"), bevel=0.0),
           box("Cornice", (0, 6.05, 0), (8.3, 0.18, 2.3), M("stone_dark"), bevel=0.03)]
    # A segmental arch springing at 3.2 m from the piers and rising to the lintel's foot:
    # voussoirs on both faces and stone filling the corners above the curve.
    centre_y, radius = 1.1, 2.9  # the circle through (+-2, 3.2) and (0, 4.0)
    start, end = math.atan2(3.2 - centre_y, -2.0), math.atan2(3.2 - centre_y, 2.0)
    curve = [(radius * math.cos(start + (end - start) * i / 12),
              centre_y + radius * math.sin(start + (end - start) * i / 12)) for i in range(13)]
    out.append(prism("Spandrel", [(-2.0, 4.02)] + curve + [(2.0, 4.02)], 2.0, M("stone_dark"),
                     origin=(0, 0, -1.0)))
    for i in range(9):
        a = start + (end - start) * (i + 0.5) / 9
        x, y = (radius + 0.18) * math.cos(a), centre_y + (radius + 0.18) * math.sin(a)
        for face, z in (("S", -1.02), ("N", 1.02)):
            out.append(box("Voussoir%s%d" % (face, i), (x, y, z), (0.3, 0.42, 0.06),
                           M("stone_dark"), bevel=0.015, roll=math.degrees(a) - 90))
    # The raised portcullis: an iron grid in its slot under the lintel.
    for i in range(9):
        out.append(box("PortBar%d" % i, (-1.8 + i * 0.45, 4.15, -0.9), (0.07, 0.9, 0.07),
                       M("iron"), bevel=0.0, cell=1.0))
        out.append(lathe("PortSpike%d" % i, (-1.8 + i * 0.45, 3.6, -0.9),
                         [(0.0, 0.0), (0.05, 0.12), (0.0, 0.12)], M("iron"), segments=6))
    for j, y in enumerate((3.8, 4.3)):
        out.append(box("PortRail%d" % j, (0, y, -0.9), (3.8, 0.07, 0.09), M("iron"), bevel=0.0,
                       cell=1.0))
    # Banners hanging from iron rods on the piers.
    for side, x in (("W", -3), ("E", 3)):
        out.append(box("Rod" + side, (x, 4.78, -1.1), (1.4, 0.05, 0.05), M("iron"), bevel=0.0))
        out += banner_cloth("Banner" + side, (x, 4.75, -1.06), 1.2, 2.5, M)
    # A tiled roof over the gatehouse, resting on the cornice.
    out += gable_roof("Roof", (0, 6.14, 0), 8.4, 2.5, 1.3, M)
    return out


def banner_cloth(name, top, width, length, M, tails=True):
    """A hanging banner: its top edge centred on `top`, the cloth slightly waved, a
    swallow-tailed foot; faces the south (−Z)."""
    x0, y0, z0 = top
    pts = []
    w = width / 2
    pts.append((x0 - w, y0))
    pts.append((x0 + w, y0))
    if tails:
        pts += [(x0 + w, y0 - length), (x0, y0 - length + 0.35), (x0 - w, y0 - length)]
    else:
        pts += [(x0 + w, y0 - length), (x0 - w, y0 - length)]
    pts = [pts[0]] + list(reversed(pts[1:]))  # counter-clockwise seen from the south
    return [prism(name, pts, 0.02, M("cloth"), origin=(0, 0, z0 - 0.01))]


def gable_roof(name, base, length, depth, rise, M, axis="X"):
    """A pitched, tiled roof: its eaves at `base`'s height, ridge along X (or Z), with
    gable ends of stone and bargeboards of wood."""
    bx, by, bz = base
    half = depth / 2
    overhang = 0.25
    slope = math.degrees(math.atan2(rise, half))
    run = math.hypot(half + overhang, rise * (half + overhang) / half)
    out = []
    for side in (-1, 1):
        cz = bz + side * (half + overhang) / 2
        cy = by + rise * (1 - (half + overhang) / 2 / half) + 0.04
        yaw = 0 if axis == "X" else 90
        if axis == "X":
            centre = (bx, cy, cz)
        else:
            centre = (bx + side * (half + overhang) / 2, cy, bz)
        out.append(box("%sSlope%d" % (name, side), centre, (length + 0.3, 0.08, run),
                       M("roof"), bevel=0.0, pitch=side * slope, yaw=yaw, cell=1.0))
    pts = [(-half, 0.0), (half, 0.0), (0.0, rise)]
    for i, off in enumerate((-length / 2, length / 2 - 0.3)):
        if axis == "X":
            out.append(prism("%sGable%d" % (name, i), [(z, y + by) for z, y in pts], 0.3,
                             M("stone_dark"), yaw=90, origin=(bx + off, 0, bz)))
        else:
            out.append(prism("%sGable%d" % (name, i), [(x + bx, y + by) for x, y in pts], 0.3,
                             M("stone_dark"), origin=(0, 0, bz + off)))
    if axis == "X":
        out.append(box(name + "Ridge", (bx, by + rise + 0.08, bz), (length + 0.35, 0.12, 0.16),
                       M("roof"), bevel=0.03))
    else:
        out.append(box(name + "Ridge", (bx, by + rise + 0.08, bz), (0.16, 0.12, length + 0.35),
                       M("roof"), bevel=0.03))
    return out


def flight(prefix, count, width, M, x=0.0, start_z=0.0, material="stone"):
    """Steps of 0.25 m rising along +Z, 0.5 m deep: each a solid block from the ground up
    (as its collider), with a worn nosing."""
    out = []
    for i in range(count):
        h = 0.25 * (i + 1)
        z = start_z + 0.25 + i * 0.5
        out.append(box("%s%d" % (prefix, i + 1), (x, h / 2, z), (width, h, 0.5), M(material),
                       bevel=0.03))
    return out


@piece("Stairs")
def stairs(M):
    return flight("Step", 8, 2.0, M)


@piece("HighStairs")
def high_stairs(M):
    return flight("Step", 16, 2.0, M)


@piece("Ramp")
def ramp(M):
    # Slope 2 x 0.2 x 5.15 at (0, 0.4, 2.5), pitched −11.3 degrees (rising toward +Z).
    out = []
    for i in range(11):
        t = -2.35 + i * 0.47
        y = 0.4 + 0.2 * math.sin(math.radians(11.3)) * 0 + t * math.tan(math.radians(11.3))
        out.append(box("Plank%d" % i, (0, y + 0.02, 2.5 + t * math.cos(math.radians(11.3))),
                       (2.0, 0.08, 0.45), M("wood"), bevel=0.015, pitch=-11.3))
    for side in (-0.8, 0.8):
        out.append(box("Stringer%+.0f" % side, (side, 0.36, 2.5), (0.16, 0.18, 5.15),
                       M("wood_dark"), bevel=0.02, pitch=-11.3))
    return out


@piece("Walkway")
def walkway(M):
    # Deck 2 x 0.2 x 6 at y = 3.9; four posts at (+-0.9, +-2.8); rails at y = 4.5.
    out = []
    for i in range(12):
        out.append(box("Plank%d" % i, (0, 3.95, -2.75 + i * 0.5), (2.0, 0.1, 0.47), M("wood"),
                       bevel=0.015))
    for side in (-0.85, 0.85):
        out.append(box("Stringer%+.0f" % side, (side, 3.75, 0), (0.18, 0.22, 6.0),
                       M("wood_dark"), bevel=0.02))
    for i, (x, z) in enumerate([(-0.9, -2.8), (0.9, -2.8), (-0.9, 2.8), (0.9, 2.8)]):
        out.append(box("Post%d" % (i + 1), (x, 2.25, z), (0.25, 4.5, 0.25), M("wood_dark"),
                       bevel=0.03))
    for x in (-0.9, 0.9):
        out.append(box("Cross%+.0f" % x, (x, 1.95, 0), (0.1, 0.14, 6.6), M("wood_dark"),
                       bevel=0.015, pitch=math.degrees(math.atan2(3.2, 5.6))))
    for side in (-0.95, 0.95):
        out.append(box("Rail%+.0f" % side, (side, 4.5, 0), (0.1, 0.1, 6.0), M("wood"),
                       bevel=0.015))
    return out


@piece("Platform")
def platform(M):
    return [box("Block", (0, 0.5, 0), (4.0, 1.0, 4.0), M("stone_dark"), bevel=0.05),
            box("Top", (0, 1.0, 0), (3.9, 0.02, 3.9), M("cobbles"), bevel=0.0)]


@piece("Crate")
def crate(M):
    # Collider: 1 x 1 x 1 box, its foot on the ground.
    out = [box("Body", (0, 0.5, 0), (0.94, 0.94, 0.94), M("wood"), bevel=0.01)]
    e = 0.49
    for i, (x, z) in enumerate(((-e, -e), (e, -e), (-e, e), (e, e))):
        out.append(box("Post%d" % i, (x * 0.98, 0.5, z * 0.98), (0.1, 1.0, 0.1),
                       M("wood_dark"), bevel=0.015))
    for y in (0.05, 0.95):
        for i, (x, z, sx, sz) in enumerate(((0, -e, 1.0, 0.1), (0, e, 1.0, 0.1),
                                            (-e, 0, 0.1, 1.0), (e, 0, 0.1, 1.0))):
            out.append(box("Rail%d_%d" % (int(y * 10), i), (x * 0.98, y, z * 0.98),
                           (sx, 0.1, sz), M("wood_dark"), bevel=0.015))
    # Diagonal braces on the south and north faces.
    for z in (-0.49, 0.49):
        out.append(box("Brace%+.0f" % z, (0, 0.5, z), (1.2, 0.09, 0.04), M("wood_dark"),
                       bevel=0.01, roll=45))
    return out


@piece("Barrel")
def barrel(M):
    # Collider: 0.75 x 1.1 x 0.75 centred at y = 0.55.
    profile = [(0.0, 0.0), (0.32, 0.0), (0.36, 0.12), (0.4, 0.35), (0.42, 0.55), (0.4, 0.75),
               (0.36, 0.98), (0.32, 1.1), (0.0, 1.1)]
    out = [lathe("Staves", (0, 0, 0), profile, M("wood"), segments=16, repeat=0.6)]
    for i, (y, r) in enumerate(((0.14, 0.368), (0.42, 0.412), (0.68, 0.412), (0.96, 0.368))):
        out.append(cylinder("Hoop%d" % i, (0, y - 0.035, 0), r, 0.07, M("iron"), segments=16,
                            cap=False))
    return out


@piece("Torch", ground=False, lights=[((0, 0.45, -0.15), TORCH_GLOW)])
def torch(M):
    # A wall torch: stick 0.08 x 0.5 centred on the origin, head at y = 0.28.
    return [cylinder("Stick", (0, -0.25, 0), 0.035, 0.5, M("wood_dark"), segments=6,
                     top_radius=0.045),
            cylinder("Wrap", (0, 0.16, 0), 0.06, 0.14, M("cloth"), segments=8),
            blob("Head", (0, 0.3, 0), (0.16, 0.16, 0.16), M("flame"), subdivisions=1),
            box("Bracket", (0, 0.0, 0.1), (0.05, 0.05, 0.2), M("iron"), bevel=0.0),
            cylinder("Ring", (0, -0.03, 0), 0.06, 0.06, M("iron"), segments=8, cap=False)]


@piece("StandingTorch")
def standing_torch(M):
    # Pole 0.15 x 1.8 x 0.15; the torch template sits on it at y = 1.9.
    out = [cylinder("Pole", (0, 0, 0), 0.075, 1.8, M("wood_dark"), segments=8),
           lathe("Foot", (0, 0, 0), [(0.0, 0.0), (0.3, 0.0), (0.26, 0.08), (0.1, 0.2),
                                     (0.0, 0.2)], M("iron"), segments=12)]
    out.append(lathe("Bowl", (0, 1.6, 0), [(0.0, 0.0), (0.08, 0.0), (0.2, 0.14), (0.22, 0.2),
                                            (0.0, 0.2)], M("iron"), segments=12))
    return out


@piece("Banner")
def banner(M):
    # Pole 0.12 x 4 at the origin; bar 1.3 long at y = 3.9; cloth 1 x 2.5 centred (0.6, 2.6).
    return [cylinder("Pole", (0, 0, 0), 0.06, 4.0, M("wood_dark"), segments=8),
            lathe("Finial", (0, 4.0, 0), [(0.0, 0.0), (0.07, 0.0), (0.05, 0.12), (0.0, 0.22)],
                  M("gold"), segments=8),
            box("Bar", (0.6, 3.9, 0), (1.3, 0.07, 0.07), M("wood_dark"), bevel=0.01)] + \
        banner_cloth("Cloth", (0.6, 3.85, 0.04), 1.0, 2.5, M)


@piece("Tree")
def tree(M):
    # Trunk collider 0.5 x 3 x 0.5 centred at y = 1.5; the crown (about 2.8 m across around
    # y = 3.6, a top tuft at 4.7) is out of reach and has no collider.
    trunk = lathe("Trunk", (0, 0, 0), [(0.0, 0.0), (0.38, 0.0), (0.26, 0.25), (0.22, 1.2),
                                       (0.2, 2.6), (0.12, 3.6), (0.0, 3.9)], M("bark"),
                  segments=10, repeat=1.0)
    branches = [box("Branch%d" % i, (x, y, z), (0.1, 1.1, 0.1), M("bark"), bevel=0.0,
                    roll=r, pitch=p)
                for i, (x, y, z, r, p) in enumerate(((0.4, 2.7, 0.0, -50, 0),
                                                     (-0.35, 2.9, 0.15, 45, 10),
                                                     (0.0, 3.0, -0.4, 0, -45)))]
    crowns = [blob("Crown%d" % i, c, s, M("leaves"), subdivisions=3, seed=i, lumpiness=0.14)
              for i, (c, s) in enumerate((((0, 3.6, 0), (2.8, 2.2, 2.8)),
                                          ((0.8, 3.25, 0.55), (1.7, 1.4, 1.7)),
                                          ((-0.8, 3.35, -0.45), (1.8, 1.5, 1.8)),
                                          ((-0.5, 3.2, 0.8), (1.5, 1.3, 1.5)),
                                          ((0.3, 4.6, 0.2), (1.8, 1.5, 1.8))))]
    return [trunk] + branches + crowns


@piece("Bush")
def bush(M):
    # Dressing for the ground between pieces: about 1.4 m across and 0.9 m high.
    return [blob("Clump%d" % i, c, s, M("leaves"), subdivisions=2, seed=10 + i,
                 lumpiness=0.22)
            for i, (c, s) in enumerate((((0, 0.4, 0), (1.3, 0.9, 1.1)),
                                        ((0.45, 0.32, 0.3), (0.8, 0.65, 0.8)),
                                        ((-0.4, 0.3, -0.25), (0.8, 0.6, 0.75))))]


@piece("CourtyardFloor")
def courtyard_floor(M):
    # Collider: 10 x 0.3 x 10 centred at y = -0.1 (top at 0.05).
    return [box("Flags", (0, -0.1, 0), (10.0, 0.3, 10.0), M("cobbles"), bevel=0.04, cell=1.0)]


@piece("GrassField")
def grass_field(M):
    # Collider: 20 x 1 x 20 centred at y = -0.5 (top at 0).
    return [box("Turf", (0, -0.5, 0), (20.0, 1.0, 20.0), M("grass"), bevel=0.0, cell=2.0)]


@piece("MoatEdge")
def moat_edge(M):
    # 10 m of moat along X: water 10 x 3 at y = 0.03, kerbs 10 x 0.12 x 0.4 at z = +-1.7.
    out = [box("Water", (0, 0.035, 0), (10.0, 0.01, 3.0), M("water"), bevel=0.0, cell=2.0),
           box("Bed", (0, 0.005, 0), (10.0, 0.01, 3.0), M("earth"), bevel=0.0, cell=2.0)]
    for side, z in (("S", -1.7), ("N", 1.7)):
        for i in range(5):
            out.append(box("Kerb%s%d" % (side, i), (-4 + i * 2, 0.07, z), (1.98, 0.14, 0.4),
                           M("stone"), bevel=0.03))
    return out


@piece("Bridge")
def bridge(M):
    # Deck collider: 4 x 0.1 x 4.2 at y = 0.1.
    out = [box("Plank%d" % i, (-1.75 + i * 0.5, 0.12, 0), (0.48, 0.08, 4.2), M("wood"),
               bevel=0.015) for i in range(8)]
    for side, x in (("W", -1.9), ("E", 1.9)):
        out.append(box("Beam" + side, (x, 0.06, 0), (0.2, 0.14, 4.4), M("wood_dark"),
                       bevel=0.02))
        for j, z in enumerate((-2.0, 0.0, 2.0)):
            out.append(box("Bollard%s%d" % (side, j), (x, 0.45, z), (0.18, 0.7, 0.18),
                           M("wood_dark"), bevel=0.03))
        out.append(box("Rope" + side, (x, 0.75, 0), (0.05, 0.05, 4.0), M("wood"), bevel=0.0))
    return out


@piece("Keep")
def keep(M):
    # Body 16 x 6 x 10 at y = 3; parapet 1 m high on the roof; door 2 x 3 on the south face;
    # a flight of 24 steps up the west side to a landing 2.4 x 6 x 3.5 at (-9.2, 3, 1.75).
    out = [box("Body", (0, 3, 0), (16.0, 6.0, 10.0), M("stone"), bevel=0.05),
           box("Footing", (0, 0.3, 0), (16.2, 0.6, 10.2), M("stone_dark"), bevel=0.05),
           box("RoofFloor", (0, 6.02, 0), (15.6, 0.04, 9.6), M("roof"), bevel=0.0, cell=1.5)]
    for name, c, s in (("ParapetS", (0, 6.5, -4.8), (16, 1, 0.4)),
                       ("ParapetN", (0, 6.5, 4.8), (16, 1, 0.4)),
                       ("ParapetE", (7.8, 6.5, 0), (0.4, 1, 10)),
                       ("ParapetW", (-7.8, 6.5, -3), (0.4, 1, 4))):
        out.append(box(name, c, s, M("stone_dark"), bevel=0.04))
    for i in range(7):  # merlons along the south parapet
        out.append(box("MerlonS%d" % i, (-6.9 + i * 2.3, 7.2, -4.8), (0.9, 0.4, 0.44),
                       M("stone_dark"), bevel=0.03))
    # Buttresses between the windows of the south and north faces.
    for i, x in enumerate((-7.0, -2.5, 2.5, 7.0)):
        for z, name in ((-5.15, "S"), (5.15, "N")):
            out.append(box("Buttress%s%d" % (name, i), (x, 2.0, z), (0.6, 4.0, 0.3),
                           M("stone_dark"), bevel=0.04))
    for i, x in enumerate((-5.0, 5.0)):
        out += [box("Window%d" % i, (x, 3.8, -5.01), (0.9, 1.5, 0.04), M("shadow"), bevel=0.0),
                box("WindowArch%d" % i, (x, 4.65, -5.05), (1.1, 0.2, 0.12), M("stone_dark"),
                    bevel=0.02),
                box("WindowSill%d" % i, (x, 3.0, -5.05), (1.1, 0.1, 0.14), M("stone_dark"),
                    bevel=0.02)]
    # The door: planks framed in stone, with iron straps.
    out += [box("Door", (0, 1.5, -5.03), (2.0, 3.0, 0.06), M("wood_dark"), bevel=0.0),
            box("DoorFrameW", (-1.15, 1.6, -5.05), (0.3, 3.2, 0.14), M("stone_dark"), bevel=0.02),
            box("DoorFrameE", (1.15, 1.6, -5.05), (0.3, 3.2, 0.14), M("stone_dark"), bevel=0.02),
            box("DoorHead", (0, 3.25, -5.05), (2.6, 0.3, 0.16), M("stone_dark"), bevel=0.02)]
    for i, y in enumerate((0.6, 1.5, 2.4)):
        out.append(box("Strap%d" % i, (0, y, -5.07), (1.9, 0.08, 0.02), M("iron"), bevel=0.0))
    out += [box("BannerRodW", (-4, 6.4, -5.1), (1.4, 0.05, 0.05), M("iron"), bevel=0.0),
            box("BannerRodE", (4, 6.4, -5.1), (1.4, 0.05, 0.05), M("iron"), bevel=0.0)]
    out += banner_cloth("BannerW", (-4, 6.5, -5.04), 1.2, 3.0, M)
    out += banner_cloth("BannerE", (4, 6.5, -5.04), 1.2, 3.0, M)
    out += flight("Stair", 24, 2.4, M, x=-9.2, start_z=-12.0, material="stone_dark")
    out.append(box("Landing", (-9.2, 3, 1.75), (2.4, 6.0, 3.5), M("stone_dark"), bevel=0.05))
    return out


@piece("PrisonCell")
def prison_cell(M):
    # Back 3.4 x 3 x 0.3, sides 0.3 x 3 x 3, top 3.4 x 0.2 x 3.3; the gate is a piece of its own.
    return [box("Back", (0, 1.5, 1.5), (3.4, 3.0, 0.3), M("stone_dark"), bevel=0.03),
            box("West", (-1.55, 1.5, 0), (0.3, 3.0, 3.0), M("stone_dark"), bevel=0.03),
            box("East", (1.55, 1.5, 0), (0.3, 3.0, 3.0), M("stone_dark"), bevel=0.03),
            box("Top", (0, 3.1, 0), (3.4, 0.2, 3.3), M("stone_dark"), bevel=0.03),
            box("Floor", (0, 0.015, 0.1), (2.8, 0.03, 2.8), M("earth"), bevel=0.0),
            box("Straw", (0.7, 0.05, 0.9), (1.0, 0.08, 0.7), M("grass"), bevel=0.03)]


@piece("LockupGate", ground=False)
def lockup_gate(M):
    # Hinged at the origin; bars 0.08 x 2.6 every 0.4 m from x = 0.2; rails at y = 0.1 and 2.5.
    out = [cylinder("Bar%d" % (i + 1), (0.2 + i * 0.4, 0.05, 0), 0.035, 2.5, M("iron"),
                    segments=8) for i in range(7)]
    out += [box("Rail", (1.4, 2.5, 0), (2.8, 0.1, 0.1), M("iron"), bevel=0.01),
            box("Foot", (1.4, 0.1, 0), (2.8, 0.1, 0.1), M("iron"), bevel=0.01),
            box("Middle", (1.4, 1.3, 0), (2.8, 0.06, 0.08), M("iron"), bevel=0.01),
            box("Lock", (2.65, 1.2, -0.06), (0.18, 0.24, 0.08), M("iron"), bevel=0.01)]
    out += [cylinder("Hinge%d" % i, (0.0, y, 0), 0.05, 0.2, M("iron"), segments=8)
            for i, y in enumerate((0.3, 2.1))]
    return out


@piece("Chest")
def chest(M):
    # Collider: 1.0 x 0.8 x 0.7 centred at y = 0.4.
    out = [box("Body", (0, 0.27, 0), (0.96, 0.54, 0.66), M("wood"), bevel=0.02)]
    lid = [(-0.48, 0.54)] + [(-0.48 * math.cos(a * math.pi / 8), 0.54 + 0.2 * math.sin(a * math.pi / 8))
                              for a in range(1, 8)] + [(0.48, 0.54)]
    out.append(prism("Lid", [(z, y) for z, y in lid], 0.96, M("wood"), yaw=90,
                     origin=(-0.48, 0, 0)))
    for i, x in enumerate((-0.36, 0.0, 0.36)):
        out.append(box("Band%d" % i, (x, 0.4, 0), (0.06, 0.82, 0.7), M("iron"), bevel=0.01))
    out += [box("Lock", (0, 0.5, -0.345), (0.14, 0.16, 0.04), M("gold"), bevel=0.01),
            box("Gleam", (0, 0.6, 0), (0.7, 0.1, 0.4), M("gold"), bevel=0.02)]
    return out


@piece("Key", ground=False)
def key(M):
    # Hovers 0.6 m up, where the level puts its model; about 0.35 m long.
    return [lathe("Bow", (0, 0.12, 0), [(0.0, -0.02), (0.07, -0.02), (0.07, 0.02), (0.0, 0.02)],
                  M("gold"), segments=12),
            cylinder("Shank", (0, -0.2, 0), 0.018, 0.3, M("gold"), segments=8),
            box("Bit", (0.04, -0.17, 0), (0.07, 0.05, 0.02), M("gold"), bevel=0.005),
            box("Bit2", (0.035, -0.1, 0), (0.05, 0.04, 0.02), M("gold"), bevel=0.005)]


@piece("Documents")
def documents(M):
    # Table 1.2 x 0.8 x 0.8 centred at y = 0.4; the scroll case lies on it at y = 0.9.
    out = [box("Top", (0, 0.77, 0), (1.2, 0.06, 0.8), M("wood"), bevel=0.015)]
    for i, (x, z) in enumerate(((-0.52, -0.32), (0.52, -0.32), (-0.52, 0.32), (0.52, 0.32))):
        out.append(box("Leg%d" % i, (x, 0.37, z), (0.08, 0.74, 0.08), M("wood_dark"),
                       bevel=0.01))
    out.append(box("Stretcher", (0, 0.15, 0), (1.04, 0.05, 0.05), M("wood_dark"), bevel=0.01))
    out += [box("Scroll", (-0.1, 0.86, 0.05), (0.5, 0.12, 0.12), M("parchment"), bevel=0.05),
            box("Sheet", (0.25, 0.805, -0.1), (0.4, 0.01, 0.5), M("parchment"), bevel=0.0,
                yaw=12),
            box("Seal", (-0.1, 0.86, -0.02), (0.06, 0.13, 0.13), M("seal"), bevel=0.02)]
    return out


@piece("SpellBook")
def spell_book(M):
    # Lectern 0.6 x 1.0 x 0.5 centred at y = 0.5; the book lies on it at y = 1.07.
    return [box("Post", (0, 0.5, 0), (0.18, 0.96, 0.18), M("wood_dark"), bevel=0.02),
            box("Foot", (0, 0.05, 0), (0.6, 0.1, 0.5), M("wood_dark"), bevel=0.02),
            box("Desk", (0, 0.98, 0), (0.6, 0.06, 0.5), M("wood"), bevel=0.015, pitch=-12),
            box("Cover", (0, 1.04, 0), (0.5, 0.05, 0.38), M("leather"), bevel=0.01, pitch=-12),
            box("Pages", (0, 1.075, 0), (0.46, 0.04, 0.35), M("parchment"), bevel=0.005,
                pitch=-12),
            box("Clasp", (0.0, 1.06, -0.19), (0.08, 0.06, 0.02), M("gold"), bevel=0.005,
                pitch=-12)]


def plinth(M, accent):
    return [lathe("Plinth", (0, 0, 0), [(0.0, 0.0), (0.45, 0.0), (0.42, 0.06), (0.36, 0.1),
                                        (0.0, 0.1)], M("stone_dark"), segments=16),
            lathe("Glow", (0, 0.1, 0), [(0.0, 0.0), (0.3, 0.0), (0.0, 0.01)], M(accent),
                  segments=16)]


@piece("ArrowsPickUp")
def arrows_pick_up(M):
    return plinth(M, "glow")


@piece("SurrikensPickUp")
def surrikens_pick_up(M):
    return plinth(M, "glow")
