#!/usr/bin/env python3
"""Writes the castle kit, the level templates and the level scene:

  assets/templates/kit/*.json        reusable pieces (walls, towers, gate, stairs, props, ring...)
  assets/templates/levels/Level<N>.json   one template per level index, built from the kit
  assets/scenes/GamePlay.json        the scene every level shares

Edit the layout here and run it again:  tools/levels/make-levels.py [--out FOLDER]
Units are metres; +Z is north (the castle lies north of the player's start), +X east.
Guards come from templates/Guard.json and GuardArmed.json. The player reacts to trigger
volumes by name: rings contain "Ring", pick-ups "Arrows" / "Surrikens", gates are "LockupGate";
nothing else may use those words.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# "--out FOLDER" writes there instead of assets/ (to compare with the committed files).
ASSETS = (sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv
          else os.path.join(ROOT, "assets"))
KIT = "templates/kit/"


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


# ---- building blocks ------------------------------------------------------------------

def material(texture=None, color=(1, 1, 1), shine=0.08):
    m = {"color": list(color), "specular": shine}
    if texture:
        m["texture"] = "textures/%s.png" % texture
    return m


def part(name, pos, size, texture=None, color=(1, 1, 1), shape="Box", solid=True, rot=None,
         shine=0.08, layer=None):
    """A primitive of the given size; solid parts carry a static box collider."""
    comps = []
    if solid:
        comps.append({"type": "BoxCollider"})
    comps.append({"type": "MeshRenderer", "primitive": shape,
                  "material": material(texture, color, shine)})
    o = {"name": name, "position": list(pos), "scale": list(size), "components": comps}
    if rot:
        o["rotation"] = list(rot)
    if layer is not None:
        o["layer"] = layer
    return o


def group(name, children, pos=(0, 0, 0), rot=None, components=None, **extra):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if components:
        o["components"] = components
    o["children"] = children
    o.update(extra)
    return o


def kit(piece, pos, rot=0, name=None, **extra):
    o = {"template": KIT + piece + ".json", "position": list(pos)}
    if rot:
        o["rotation"] = [0, rot, 0]
    if name:
        o["name"] = name
    o.update(extra)
    return o


def marker(name, pos, rot=0):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


STONE, DARK = (1, 1, 1), (0.8, 0.8, 0.85)
WOOD = (1, 1, 1)
GOLD = (1.0, 0.8, 0.3)

# ---- the kit ------------------------------------------------------------------------------

KIT_PIECES = {}


def piece(name):
    def register(fn):
        KIT_PIECES[name] = fn
        return fn
    return register


@piece("WallSegment")
def wall_segment():
    # 4 m of curtain wall along X, 4 m high, 1 m thick, standing on y = 0, with two merlons.
    return group("WallSegment", [
        part("Wall", [0, 2, 0], [4, 4, 1], "stone"),
        part("Merlon1", [-1, 4.35, -0.3], [1.2, 0.7, 0.4], "stone"),
        part("Merlon2", [1, 4.35, -0.3], [1.2, 0.7, 0.4], "stone"),
    ])


@piece("WallWalk")
def wall_walk():
    # The wooden walk on the inner (+Z) side of a wall segment, 4 m long, its top at 4 m.
    return group("WallWalk", [
        part("Deck", [0, 3.9, 1.4], [4, 0.2, 1.8], "wood"),
        part("PostW", [-1.8, 1.95, 2.15], [0.25, 3.9, 0.25], "wood"),
        part("PostE", [1.8, 1.95, 2.15], [0.25, 3.9, 0.25], "wood"),
    ])


@piece("Tower")
def tower():
    # A 4 x 4 m tower, 9 m high, with a walkable top behind a crenellated crown.
    merlons = []
    for i, (x, z) in enumerate([(-1.6, -2.1), (1.6, -2.1), (-1.6, 2.1), (1.6, 2.1),
                                (-2.1, 0), (2.1, 0)]):
        sx, sz = (1.0, 0.4) if abs(z) > 2 else (0.4, 1.0)
        merlons.append(part("Merlon%d" % (i + 1), [x, 10.2, z], [sx, 0.8, sz], "stone"))
    return group("Tower", [
        part("Body", [0, 4.5, 0], [4, 9, 4], "stone"),
        part("Crown", [0, 9.4, 0], [4.6, 0.8, 4.6], "stone", color=DARK),
        part("Window", [0, 6, -2.01], [0.6, 1.2, 0.05], color=(0.1, 0.08, 0.06), solid=False),
    ] + merlons + [kit("Torch", [0, 9.8, -2.0], name="TopTorch")])


@piece("CastleGate")
def castle_gate():
    # A gatehouse 8 m wide with a 4 m wide, 4 m high passage along Z and an open portcullis.
    return group("CastleGate", [
        part("PierW", [-3, 3, 0], [2, 6, 2], "stone"),
        part("PierE", [3, 3, 0], [2, 6, 2], "stone"),
        part("Arch", [0, 5, 0], [4, 2, 2], "stone", color=DARK),
        part("Portcullis", [0, 4.3, -0.9], [3.8, 0.6, 0.15], "wood", color=(0.6, 0.6, 0.6)),
        part("BannerW", [-3, 3.5, -1.03], [1.2, 2.5, 0.05], "cloth", solid=False),
        part("BannerE", [3, 3.5, -1.03], [1.2, 2.5, 0.05], "cloth", solid=False),
        kit("Torch", [-2.1, 2.2, -1.2], name="TorchW"),
        kit("Torch", [2.1, 2.2, -1.2], name="TorchE"),
    ])


@piece("Stairs")
def stairs():
    # Eight steps of 0.25 m rising along +Z, 2 m wide: from y = 0 to y = 2.
    steps = []
    for i in range(8):
        h = 0.25 * (i + 1)
        steps.append(part("Step%d" % (i + 1), [0, h / 2, 0.25 + i * 0.5], [2, h, 0.5], "stone"))
    return group("Stairs", steps)


@piece("HighStairs")
def high_stairs():
    # Sixteen steps of 0.25 m rising along +Z, 2 m wide: from the ground up to a wall walk.
    steps = []
    for i in range(16):
        h = 0.25 * (i + 1)
        steps.append(part("Step%d" % (i + 1), [0, h / 2, 0.25 + i * 0.5], [2, h, 0.5], "stone"))
    return group("HighStairs", steps)


@piece("Ramp")
def ramp():
    # A wooden ramp 2 m wide climbing 1 m over 5 m along +Z: up onto a platform.
    return group("Ramp", [part("Slope", [0, 0.4, 2.5], [2, 0.2, 5.15], "wood",
                               rot=[-11.3, 0, 0])])


@piece("Walkway")
def walkway():
    # A plank bridge 6 m long along Z, 2 m wide, deck at 4 m on four posts.
    posts = [part("Post%d" % (i + 1), [x, 1.95, z], [0.25, 3.9, 0.25], "wood")
             for i, (x, z) in enumerate([(-0.9, -2.8), (0.9, -2.8), (-0.9, 2.8), (0.9, 2.8)])]
    return group("Walkway", [part("Deck", [0, 3.9, 0], [2, 0.2, 6], "wood")] + posts + [
        part("RailW", [-0.95, 4.5, 0], [0.1, 0.1, 6], "wood", solid=False),
        part("RailE", [0.95, 4.5, 0], [0.1, 0.1, 6], "wood", solid=False)])


@piece("Platform")
def platform():
    # A 4 x 4 m stone platform, top at 1 m.
    return group("Platform", [part("Block", [0, 0.5, 0], [4, 1, 4], "stone", color=DARK)])


@piece("Crate")
def crate():
    return group("Crate", [part("Box", [0, 0.5, 0], [1, 1, 1], "wood", color=(0.95, 0.85, 0.7))])


@piece("Barrel")
def barrel():
    return group("Barrel", [
        part("Body", [0, 0.55, 0], [0.8, 0.55, 0.8], "wood", shape="Capsule", solid=False),
        part("Hoop", [0, 0.55, 0], [0.84, 0.08, 0.84], color=(0.25, 0.25, 0.28),
             shape="Capsule", solid=False),
        {"name": "Blocker", "position": [0, 0.55, 0],
         "components": [{"type": "BoxCollider", "size": [0.75, 1.1, 0.75]}]},
    ])


@piece("Torch")
def torch():
    # A wall torch: a short stick, a glowing head and a flickering flame.
    flame = {"type": "ParticleSystem", "rate": 30, "lifetime": 0.5, "startSpeed": 0.9,
             "spreadAngle": 12, "gravity": -1.5, "startSize": 0.28, "endSize": 0.05,
             "startColor": [1.0, 0.75, 0.25, 0.9], "endColor": [0.9, 0.2, 0.05, 0],
             "maxParticles": 40}
    return group("Torch", [
        part("Stick", [0, 0, 0], [0.08, 0.5, 0.08], "wood", solid=False),
        part("Head", [0, 0.28, 0], [0.18, 0.18, 0.18], color=(1.0, 0.7, 0.3), shape="Sphere",
             solid=False, shine=0.9),
        {"name": "Flame", "position": [0, 0.35, 0], "components": [flame]},
    ])


@piece("StandingTorch")
def standing_torch():
    return group("StandingTorch", [
        part("Pole", [0, 0.9, 0], [0.15, 1.8, 0.15], "wood"),
        kit("Torch", [0, 1.9, 0], name="Torch"),
    ])


@piece("Banner")
def banner():
    # A banner on a pole: 1 x 2.5 m of cloth under a cross bar.
    return group("Banner", [
        part("Pole", [0, 2, 0], [0.12, 4, 0.12], "wood"),
        part("Bar", [0.6, 3.9, 0], [1.3, 0.08, 0.08], "wood", solid=False),
        part("Cloth", [0.6, 2.6, 0], [1.0, 2.5, 0.04], "cloth", solid=False),
    ])


@piece("Tree")
def tree():
    return group("Tree", [
        part("Trunk", [0, 1.5, 0], [0.5, 1.5, 0.5], "wood", color=(0.6, 0.45, 0.35),
             shape="Capsule", solid=False),
        {"name": "TrunkBlocker", "position": [0, 1.5, 0],
         "components": [{"type": "BoxCollider", "size": [0.5, 3, 0.5]}]},
        part("Crown", [0, 3.6, 0], [2.8, 2.6, 2.8], "grass", color=(0.7, 0.85, 0.6),
             shape="Sphere", solid=False),
        part("CrownTop", [0.3, 4.7, 0.2], [1.8, 1.6, 1.8], "grass", color=(0.75, 0.9, 0.65),
             shape="Sphere", solid=False),
    ])


@piece("CourtyardFloor")
def courtyard_floor():
    # 10 x 10 m of paving, its top 5 cm above the ground.
    return group("CourtyardFloor", [part("Flags", [0, -0.1, 0], [10, 0.3, 10], "cobbles")])


@piece("GrassField")
def grass_field():
    # 20 x 20 m of ground, its top at y = 0.
    return group("GrassField", [part("Turf", [0, -0.5, 0], [20, 1, 20], "grass")])


@piece("MoatEdge")
def moat_edge():
    # 10 m of moat along X: still water between two stone kerbs. The water is left without a
    # swimming volume for now; the ground under it carries the player.
    return group("MoatEdge", [
        part("Water", [0, 0.03, 0], [10, 0.02, 3], "water", solid=False, shine=0.6),
        part("KerbS", [0, 0.06, -1.7], [10, 0.12, 0.4], "stone", solid=False),
        part("KerbN", [0, 0.06, 1.7], [10, 0.12, 0.4], "stone", solid=False),
    ])


@piece("Bridge")
def bridge():
    return group("Bridge", [part("Deck", [0, 0.1, 0], [4, 0.1, 4.2], "wood")])


@piece("Keep")
def keep():
    # The main building: 16 x 10 m, 6 m high, a flat walkable roof behind a parapet, a door
    # on its south face and a flight up the west side to a landing beside the roof.
    parapet = [
        part("ParapetS", [0, 6.5, -4.8], [16, 1, 0.4], "stone"),
        part("ParapetN", [0, 6.5, 4.8], [16, 1, 0.4], "stone"),
        part("ParapetE", [7.8, 6.5, 0], [0.4, 1, 10], "stone"),
        part("ParapetW", [-7.8, 6.5, -3], [0.4, 1, 4], "stone"),
    ]
    flight = []
    for i in range(24):  # along +Z, starting 7 m south of the building, 0.25 m a step
        h = 0.25 * (i + 1)
        flight.append(part("Stair%d" % (i + 1), [-9.2, h / 2, -11.75 + i * 0.5], [2.4, h, 0.5],
                           "stone", color=DARK))
    flight.append(part("Landing", [-9.2, 3, 1.75], [2.4, 6, 3.5], "stone", color=DARK))
    return group("Keep", [
        part("Body", [0, 3, 0], [16, 6, 10], "stone"),
        part("Roof", [0, 6.03, 0], [15.6, 0.06, 9.6], "roof", solid=False),
        part("Door", [0, 1.5, -5.02], [2, 3, 0.06], "wood", solid=False),
        part("BannerW", [-4, 5, -5.03], [1.2, 3, 0.05], "cloth", solid=False),
        part("BannerE", [4, 5, -5.03], [1.2, 3, 0.05], "cloth", solid=False),
        kit("Torch", [-1.6, 2.8, -5.15], name="DoorTorchW"),
        kit("Torch", [1.6, 2.8, -5.15], name="DoorTorchE"),
    ] + parapet + flight)


@piece("PrisonCell")
def prison_cell():
    # A 3 x 3 m cell open to the south, closed by a lock-up gate hinged at its west post.
    return group("PrisonCell", [
        part("Back", [0, 1.5, 1.5], [3.4, 3, 0.3], "stone", color=DARK),
        part("West", [-1.55, 1.5, 0], [0.3, 3, 3], "stone", color=DARK),
        part("East", [1.55, 1.5, 0], [0.3, 3, 3], "stone", color=DARK),
        part("Top", [0, 3.1, 0], [3.4, 0.2, 3.3], "stone", color=DARK),
        kit("LockupGate", [-1.4, 0, -1.5], name="LockupGate"),
        marker("PrisonerSpot", [0, 0, 0.5]),
    ])


@piece("LockupGate")
def lockup_gate():
    # Hinged at its own origin; the bars reach 2.8 m along +X. The first box collider is the
    # solid gate (switched off when it opens), the second the volume the player walks into.
    # A kinematic body keeps the gate out of the navigation bake, so the way out of the cell
    # is on the mesh once it opens.
    bars = [part("Bar%d" % (i + 1), [0.2 + i * 0.4, 1.3, 0], [0.08, 2.6, 0.08],
                 color=(0.3, 0.3, 0.33), solid=False, shine=0.5) for i in range(7)]
    return {"name": "LockupGate", "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "center": [1.4, 1.3, 0], "size": [2.8, 2.6, 0.2]},
        {"type": "BoxCollider", "isTrigger": True, "center": [1.4, 1.2, -0.4],
         "size": [3.2, 2.4, 1.4]},
        {"type": "Door"}],
        "children": bars + [
            part("Rail", [1.4, 2.5, 0], [2.8, 0.1, 0.1], color=(0.3, 0.3, 0.33), solid=False),
            part("Foot", [1.4, 0.1, 0], [2.8, 0.1, 0.1], color=(0.3, 0.3, 0.33), solid=False)]}


@piece("Chest")
def chest():
    return group("Chest", [
        {"name": "Model", "components": [{"type": "MeshRenderer",
                                          "mesh": "models/props/treasure_chest.glb"}]},
        {"name": "Blocker", "position": [0, 0.4, 0],
         "components": [{"type": "BoxCollider", "size": [1.0, 0.8, 0.7]}]},
    ])


@piece("Key")
def key():
    return group("Key", [
        {"name": "Model", "position": [0, 0.6, 0],
         "components": [{"type": "MeshRenderer", "mesh": "models/props/key.glb"}]},
    ])


@piece("Documents")
def documents():
    # The royal documents: a sealed scroll case on a small table.
    return group("Documents", [
        part("Table", [0, 0.4, 0], [1.2, 0.8, 0.8], "wood"),
        part("Scroll", [0, 0.9, 0], [0.25, 0.5, 0.25], color=(0.95, 0.9, 0.75), shape="Capsule",
             solid=False, rot=[0, 0, 90]),
        part("Seal", [0, 0.9, -0.14], [0.12, 0.12, 0.05], color=(0.7, 0.1, 0.1), solid=False),
    ])


@piece("SpellBook")
def spell_book():
    return group("SpellBook", [
        part("Lectern", [0, 0.5, 0], [0.6, 1.0, 0.5], "wood"),
        part("Book", [0, 1.07, 0], [0.5, 0.12, 0.38], color=(0.25, 0.1, 0.35), solid=False),
    ])


def pick_up(name, model, tint):
    # The player takes it on entering the sphere (its name is what he looks for); a small
    # bundle on a glowing plinth marks it.
    return {"name": name, "components": [
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.8, 0], "radius": 0.8}],
        "children": [
            {"name": "Bundle", "position": [0, 0.7, 0], "rotation": [0, 0, 20],
             "components": [{"type": "MeshRenderer", "mesh": model}]},
            part("Plinth", [0, 0.05, 0], [0.9, 0.1, 0.9], color=tint, shape="Sphere",
                 solid=False, shine=0.8)]}


@piece("ArrowsPickUp")
def arrows_pick_up():
    return pick_up("ArrowsPickUp", "models/props/quiver.glb", (0.9, 0.8, 0.4))


@piece("SurrikensPickUp")
def surrikens_pick_up():
    return pick_up("SurrikensPickUp", "models/props/shuriken.glb", (0.6, 0.8, 1.0))


@piece("GoalRing")
def goal_ring():
    # A golden ring standing on the ground with a column of light seen from afar. Child 0
    # carries the ring's animation player, child 2 is the reward shown by the delayed
    # completion. The trigger on the root is what the player enters.
    beads = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        beads.append(part("Bead%d" % (i + 1), [1.1 * math.cos(a), 1.3 + 1.1 * math.sin(a), 0],
                          [0.28, 0.28, 0.28], color=GOLD, shape="Sphere", solid=False,
                          shine=0.9))
    return {"name": "GoalRing", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.2, 0], "size": [2, 2.4, 1.2]},
        {"type": "Ring"}],
        "children": [
            {"name": "Spin", "components": [{"type": "ClipPlayer"}], "children": beads},
            part("Beam", [0, 6, 0], [1.6, 12, 1.6], color=(1.0, 0.85, 0.4, 0.18), solid=False),
            group("Reward", [part("Glow", [0, 1.3, 0], [1.4, 1.4, 1.4],
                                  color=(1.0, 0.95, 0.7, 0.5), shape="Sphere", solid=False)],
                  active=False),
        ]}


# ---- the castle every level starts from -----------------------------------------------------

def grounds(level=None):
    """Grass, the moat, the curtain wall with its gate and towers, the courtyard and the keep.
    The wall runs from x = -24 to 24 and z = 0 to 44; the gate is at (0, 0, 0)."""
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
    if level in PRISONER_LEVELS:
        cell["set"] = {"LockupGate/Door.isKeyExist": True}
    out.append(cell)
    if level in PRISONER_LEVELS:
        out.append({"name": "Prisoner", "template": "templates/Prisoner.json",
                    "position": [18, 0, 40.5], "rotation": [0, 180, 0],
                    "set": {"CivillionAI.mDoor": {"ref": "Level%d/PrisonCell/LockupGate" % level},
                            "CivillionAI.mExitPoint": {"ref": "Level%d/PrisonerExit" % level}}})
        out.append(marker("PrisonerExit", [0, 0, -14]))
        out.append({"name": "HelpUs", "position": [18, 1, 35.5], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4, 2, 2]}]})
    if level in PRIEST_LEVELS:
        out.append({"name": "Priest", "template": "templates/CivilianPriest.json",
                    "position": [-16, 0, 38], "rotation": [0, 135, 0]})
    else:
        out.append(marker("PriestSpot", [-16, 0, 38], 135))
    return out


# A prisoner waits in the cell, whose gate opens, in these levels; a priest who gives the
# shield stands in the courtyard's corner in the hardest ones.
PRISONER_LEVELS = {8}
PRIEST_LEVELS = {5, 6, 7}


# ---- the levels -----------------------------------------------------------------------------

# Guard kinds: the template and the EnemyAI values each stands with.
GUARD_KINDS = {
    # Before the gate: armed, and quick to notice.
    "gatekeeper": ("GuardArmed", {"rangeDistance": 6}),
    # Sentries: being caught fails the level, so they are shot from afar.
    "captain": ("Guard", {"isLevelFailWhenCaught": True, "rangeDistance": 7}),
    # Shielded guards: arrows and shurikens do them no harm.
    "shielded": ("GuardArmed", {"isArrowAndSurrikenAccepted": True, "currentHealth": 150,
                                "rangeDistance": 5}),
    "guard": ("Guard", {"rangeDistance": 5}),
    "armed": ("GuardArmed", {"rangeDistance": 5}),
    # On the towers: out of reach but for thrown weapons.
    "tower_captain": ("Guard", {"rangeDistance": 8}),
    "kings_guard": ("GuardArmed", {"rangeDistance": 6, "currentHealth": 120}),
    # Wave fighters: they stand where they wait until their wave sends them. A range short of
    # striking distance would leave one that the player walks up to idling beside him.
    "wave_guard": ("GuardArmed", {"currentHealth": 40, "rangeDistance": 3}),
    "gladiator": ("GuardArmed", {"currentHealth": 60, "rangeDistance": 3}),
}


def guard(name, kind, pos, rot=0, active=True):
    template, fields = GUARD_KINDS[kind]
    o = {"name": name, "template": "templates/%s.json" % template, "position": list(pos),
         "set": {"EnemyAI." + k: v for k, v in fields.items()}}
    if rot:
        o["rotation"] = [0, rot, 0]
    if not active:
        o["active"] = False
    return o


def tuned(objs, **fields):
    """The guards given, with these EnemyAI values instead of their kind's."""
    for o in objs:
        o["set"].update({"EnemyAI." + k: v for k, v in fields.items()})
    return objs


def guards(spots, kind):
    return [guard("%s%d" % (kind.title().replace("_", ""), i + 1), kind, pos, rot)
            for i, (pos, rot) in enumerate(spots)]


def wave(level, fighters, pace=10):
    """An enemy-wave controller and its fighters, who wait where they stand until it sends them."""
    out = []
    refs = []
    for i, (kind, pos) in enumerate(fighters):
        name = "Wave%s%d" % (kind.title().replace("_", ""), i + 1)
        out.append(guard(name, kind, pos, 180))
        refs.append({"ref": "Level%d/%s" % (level, name)})
    out.append({"name": "EnemyWaves", "position": [0, 6, 2],
                "components": [{"type": "EnemyWaveController", "enemies": refs,
                                "enemyActivationTime": pace}]})
    return out


def ammo(spots, kind):
    piece = {"bow": "ArrowsPickUp", "shuriken": "SurrikensPickUp"}[kind]
    return [kit(piece, pos, name="%s%d" % (piece, i + 1)) for i, pos in enumerate(spots)]


def ring(name, pos, rot=0, **extra):
    return kit("GoalRing", pos, rot, name=name, **extra)


def chain(level, prefix, points):
    """Rings passed one after the other: only the first is active."""
    out = []
    for i, p in enumerate(points):
        r = ring("%s%d" % (prefix, i + 1), p)
        if i + 1 < len(points):
            r["set"] = {"Ring.nextRing": {"ref": "Level%d/%s%d" % (level, prefix, i + 2)}}
        if i > 0:
            r["active"] = False
        out.append(r)
    return out


LEVELS = {
    # The gate keepers stand before the gate, apart and with a short range, so that they come
    # one at a time; the ring waits inside the courtyard.
    0: tuned(guards([([-7, 0, -8], 180), ([7, 0, -8], 180), ([0, 0, -14], 180)], "gatekeeper"),
             rangeDistance=4)
    + [ring("GoalRing", [0, 0, 12])]
    # The challenges are played in this set-up: their fighters wait in the fields on either side,
    # far from the way to the gate, and come at the player from the flanks, not through the
    # gate keepers.
    + wave(0, [("wave_guard", [-30, 0, -34]), ("wave_guard", [30, 0, -34]),
               ("gladiator", [34, 0, -28]), ("gladiator", [-27, 0, -38])], pace=16),
    # Captain sentries in the courtyard: shoot them from afar; the chest key by the keep.
    1: guards([([-10, 0, 20], 180), ([10, 0, 22], 200), ([0, 0, 28], 180)], "captain")
    + guards([([-16, 0, 8], 90), ([16, 0, 12], 270)], "shielded")
    + ammo([[-4, 0, -8], [4, 0, 6]], "bow")
    + [kit("Key", [-3, 0, 29]), ring("GoalRing", [0, 0, 30])],
    # More captains, one on the north end of the west wall walk (shot along the walk from its
    # stairs' head); a shielded guard before the ring, to be walked round.
    2: guards([([-12, 0, 16], 180), ([12, 0, 16], 180), ([-6, 0, 26], 180),
               ([6, 0, 26], 180), ([-22.6, 4.0, 30], 180)], "captain")
    + guards([([0, 0, 20], 180)], "shielded")
    + ammo([[-6, 0, -6], [6, 0, 6], [-14, 0, 10]], "bow")
    + [ring("GoalRing", [0, 0, 30])],
    # The royal documents behind six guards, in the courtyard's north-west corner. The guards
    # stand more than twice their range apart, so they come one at a time, the unarmed ones
    # first; each falls to the blows of a swing or two. The way from one to the next never
    # crosses the ring (entering it early would leave the ninja kinematic, unable to fight).
    3: tuned(guards([([-4, 0, 8], 180), ([8, 0, 12], 180), ([-12, 0, 18], 180)], "guard")
             + guards([([12, 0, 22], 180), ([-14, 0, 27], 180), ([14, 0, 34], 180)], "armed"),
             currentHealth=40)
    + [kit("Documents", [-18, 0, 36.5]), ring("GoalRing", [-18, 0, 34])],
    # A chain of rings through the courtyard. Every ring is on the ground: past the first
    # one the ninja's body is kinematic, with no gravity to carry him up stairs or down again,
    # and no guard of his can be fought there. So the guards stand off the rings' way, each
    # more than its range from it: the wall walk, the keep roof, the corners.
    4: guards([([-20, 0, 36], 90), ([12, 0, 19], 270), ([-22.6, 4.0, 28], 0),
               ([5, 6.1, 36], 180)], "guard")
    + chain(4, "ChainRing", [[0, 0, 8], [-14, 0, 24], [-2, 0, 27], [12, 0, 28]]),
    # Four captains and the spell book; nine guards in all. The five swordsmen and brawlers
    # hold the courtyard's south half, more than twice their range apart; the captains the
    # north half, beyond their range of every brawler's spot and with open ground south of
    # them to shoot from. The ring waits between the halves, off every way between guards.
    5: guards([([-18, 0, 26], 180), ([-19, 0, 35], 180), ([12, 0, 38], 180),
               ([18, 0, 26], 180)], "captain")
    + tuned(guards([([-4, 0, 6], 180), ([8, 0, 8], 180), ([-14, 0, 10], 180)], "guard")
            + guards([([19, 0, 12], 270), ([-6, 0, 16], 180)], "armed"),
            currentHealth=40)
    + [kit("SpellBook", [0, 0, 22.5]), ring("GoalRing", [0, 0, 20])],
    # Captains keeping watch from the castle's heights, shurikens to bring them down. A
    # shuriken flies level from the hand, so each stands where the ninja can get level with
    # him: the end of the west wall walk, the loading platform (a throw from the courtyard
    # reaches a man standing 1 m up) and the keep's roof, where the ring waits. The tower
    # tops are out of reach.
    6: guards([([-22.6, 4.0, 30], 180), ([15, 1.0, 23], 200), ([17, 1.0, 21], 160),
               ([0, 6.1, 34], 180), ([5, 6.1, 38], 180)], "tower_captain")
    # The courtyard's guards stand out of sight of the foot of the keep's flight.
    + guards([([-8, 0, 10], 180), ([8, 0, 10], 180), ([-2, 0, 22], 180), ([8, 0, 22], 180),
              ([0, 0, 16], 180)], "guard")
    + ammo([[-3, 0, -10], [3, 0, 4], [-10, 0, 14], [10, 0, 14]], "shuriken")
    + [ring("GoalRing", [-3, 6.1, 39.5])],
    # The king's guards on top of the keep; the chest up there with them. They stand in its
    # eastern half, beyond their sight of the landing at the head of the flight, whence the
    # bow reaches them over the parapet.
    7: guards([([1, 6.1, 33.5], 180), ([5, 6.1, 33.5], 180), ([1, 6.1, 38.5], 180),
               ([5, 6.1, 38.5], 180), ([0, 0, 24], 180)], "kings_guard")
    + ammo([[-4, 0, 8], [4, 0, 16], [-18, 0, 30]], "bow")
    + [kit("Chest", [3, 6.1, 40], 180), ring("GoalRing", [3, 6.1, 36])],
    # A chain of rings to the treasure chest, on the ground like level 4's, its guards
    # standing clear of the rings' way and of the prisoner's cell. The chain starts by the
    # cell, whose gate is opened on the way in, and ends beside the chest by the gate.
    8: guards([([-4, 0, 16], 90), ([20, 0, 10], 270), ([20, 0, 20], 270)], "guard")
    + chain(8, "ChainRing", [[10, 0, 30], [-16, 0, 26], [-12, 0, 12], [-8, 0, 7]])
    + [kit("Chest", [-8, 0, 4.2], 0)],
}


def arena():
    """Level index 9, the final challenge: a walled arena; the waves end it, not a ring."""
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
    return out


# Levels whose start plays a cut-scene camera flight with its mission texts.
CUT_SCENE_LEVELS = (0, 1, 2, 3, 4, 9)


def with_cut_scene_camera(index, contents):
    """The flight's camera goes under the wave controller where there is one: its end starts
    the waves (level 9, and the challenge carried by level 0)."""
    if index not in CUT_SCENE_LEVELS:
        return contents
    camera = {"template": "templates/CutSceneCamera.json",
              "set": {"Animator.model": "templates/CutSceneCameraLevel%d.json" % index}}
    for item in contents:
        if item.get("name") == "EnemyWaves":
            item.setdefault("children", []).append(camera)
            return contents
    return contents + [camera]


# Levels whose completion offers a challenge: the HUD's level-complete dialog opens the offer
# where the level holds an object of this name. The challenge is then fought in level 0's set-up.
CHALLENGE_LEVELS = (1, 4, 7)
CHALLENGE_OFFER = "ChallengeOffer"


def with_challenge_offer(index, contents):
    return contents + [marker(CHALLENGE_OFFER, [0, 0, 0])] if index in CHALLENGE_LEVELS \
        else contents


def level_template(index, contents):
    contents = with_challenge_offer(index, with_cut_scene_camera(index, contents))
    return {"object": group("Level%d" % index, contents,
                            components=[{"type": "NavMeshSurface",
                                         "cacheFile": "Level%d.navmesh" % index}])}


# Start poses: the player's position, the camera's rotation (pitch, yaw).
STARTS = {i: ([0, 0, -22], [12, 0, 0]) for i in range(10)}
STARTS[9] = ([0, 0, 6], [12, 0, 0])


# ---- the level scene ------------------------------------------------------------------------

def gameplay_scene():
    poses = [{"name": "Level%dStart" % i, "position": STARTS[i][0], "rotation": STARTS[i][1]}
             for i in range(10)]
    # The ninja with his weapons; the scene gives him its camera and HUD.
    ninja = {"template": "templates/Ninja.json", "position": [0, 0, 0],
             "set": {"HeroCamera.cam": {"ref": "Main Camera"},
                     "HeroCtrl.cam": {"ref": "Main Camera"},
                     "HeroCtrl.mHUD": {"ref": "HUD"}}}
    objects = [
        {"template": "templates/SoundManager.json"},
        {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
        # Built first, so the level exists before anything else in the scene wakes.
        {"name": "LevelLoader", "components": [{
            "type": "LevelLoader",
            "levelsArray": [{"template": "templates/levels/Level%d.json" % i} for i in range(10)],
            "currentPlayer": {"ref": "Ninja"},
            "currentPlayerCam": {"ref": "Main Camera"},
            "playerPositionForEachLevel": {"ref": "PlayerStarts"}}]},
        {"name": "PlayerStarts", "children": poses},
        # Dusk: a low, warm sun under a violet sky.
        {"name": "Environment", "components": [{
            "type": "Environment", "skyTop": [0.16, 0.18, 0.38], "skyHorizon": [0.95, 0.58, 0.38],
            "skyGround": [0.2, 0.17, 0.16], "ambientSky": [0.42, 0.4, 0.55],
            "ambientGround": [0.25, 0.2, 0.18], "fog": True, "fogColor": [0.62, 0.45, 0.42],
            "fogStart": 35, "fogEnd": 160}]},
        {"name": "Sun", "rotation": [28, -40, 0], "components": [{
            "type": "DirectionalLight", "color": [1.0, 0.78, 0.58], "intensity": 1.15,
            "shadows": True, "shadowDistance": 70}]},
        {"name": "Main Camera", "position": [0, 3, -28], "rotation": [12, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 70,
                         "farClipPlane": 300}]},
        {"template": "templates/HUD.json",
         "set": {"HUD.ninja": {"ref": "Ninja"},
                 "Controls/MapView/MiniMap.target": {"ref": "Ninja"}}},
        # Every level opens with its mission text; the controller then opens the objective.
        {"template": "templates/CutSceneController.json",
         "set": {"CutSceneController.mHUD": {"ref": "HUD"},
                 "CutSceneController.cutScenes": [{"ref": "CutSceneController"}] * 10,
                 "CutSceneController.otherControls": [{"ref": "HUD/Controls"}]}},
        ninja,
    ]
    return {"objects": objects}


if __name__ == "__main__":
    for name, fn in KIT_PIECES.items():
        write(KIT + name + ".json", {"object": fn()})
    for i in range(9):
        write("templates/levels/Level%d.json" % i, level_template(i, grounds(i) + LEVELS[i]))
    write("templates/levels/Level9.json", level_template(9, arena()))
    write("scenes/GamePlay.json", gameplay_scene())
