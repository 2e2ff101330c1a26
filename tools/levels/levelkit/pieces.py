"""The castle kit: every piece a level places, each written once to templates/kit/<Name>.json.

A piece is its colliders, its trigger volumes and its look. How a piece looks is one entry of
looks.py: its primitives as written here, or a model that replaces every primitive of the
piece while the colliders stay where they are, so a piece can be restyled without moving
anything that stands on it.
"""
import math

from .blocks import DARK, GOLD, group, kit, marker, part
from .looks import LOOKS, PRIMITIVES
from .traversal import climb_volume, ledge

KIT_PIECES = {}
MODEL_AT = {}


def piece(name, model_at=None):
    """Registers a piece; model_at is where its model sits when looks.py gives it one."""
    def register(fn):
        KIT_PIECES[name] = fn
        if model_at:
            MODEL_AT[name] = model_at
        return fn
    return register


def built(name):
    """The piece as its template holds it, dressed in its look."""
    obj = KIT_PIECES[name]()
    assert name in LOOKS, "looks.py gives no look for the piece " + name
    model = LOOKS[name]
    if model is PRIMITIVES:
        return obj
    obj = _without_primitives(obj)
    look = {"name": "Model"}
    if name in MODEL_AT:
        look["position"] = list(MODEL_AT[name])
    look["components"] = [{"type": "MeshRenderer", "mesh": model}]
    obj["children"] = [look] + obj.get("children", [])
    return obj


def _without_primitives(obj):
    """obj with every primitive drawing taken out; parts that only drew go altogether."""
    if "template" in obj:
        return obj
    out = dict(obj)
    if "components" in obj:
        out["components"] = [c for c in obj["components"]
                             if not (c["type"] == "MeshRenderer" and "primitive" in c)]
        if not out["components"]:
            del out["components"]
            if not obj.get("children"):
                return None
    if "children" in obj:
        out["children"] = [c for c in map(_without_primitives, obj["children"]) if c]
    return out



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


@piece("WallWalkClimb")
def wall_walk_climb():
    # A wall walk whose deck's inner edge can be climbed from the yard: the ninja hangs from
    # it with his feet free under the deck (an overhang) and pulls himself up onto the walk.
    walk = wall_walk()
    walk["name"] = "WallWalkClimb"
    walk["children"] += [ledge("climbObjectTopOh", [0, 4.0, 2.3], 4, yaw=180),
                         climb_volume([0, 2, 3.4], [4, 4, 2])]
    return walk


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
        # Where a man stands in the gate's volume, just outside the bars.
        marker("GateFront", [0, 0, -2.1]),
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
        {"name": "Blocker", "position": [0, 0.4, 0],
         "components": [{"type": "BoxCollider", "size": [1.0, 0.8, 0.7]}]},
    ])


@piece("Key", model_at=[0, 0.6, 0])
def key():
    return group("Key", [])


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

