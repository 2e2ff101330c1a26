"""What the ninja climbs, balances on and swims in.

A climbable object lies on layer 9 and is known by its name: "climbObject" (a ledge to hang
from), "climbObjectOh" (the same with nothing under it for the feet), "climbObjectTop" and
"climbObjectTopOh" (ledges he can pull himself up over), "climbWall" (a wall to climb, and
over its top) and "climbArea" (a patch of wall to climb). Its pivot lies on the edge, its x
axis runs along the edge scaled to the edge's width (local -0.5..0.5 is the usable edge) and
its z axis points into the wall; its collider sits behind and below the pivot.
A trigger volume named "Climb" in front of it shows the climb button while he stands there.
Beams to balance on are on layer 9 too. Water is a trigger volume named "WaterTrigger" whose
top is the surface.
"""
from .blocks import material, part

CLIMB_LAYER = 9
LEDGE_KINDS = ("climbObject", "climbObjectOh", "climbObjectTop", "climbObjectTopOh")


def ledge(kind, pivot, width, yaw=0):
    """A ledge of the given kind whose edge runs width metres through pivot."""
    assert kind in LEDGE_KINDS, kind
    return _climbable(kind, pivot, width, [1, 0.1, 0.3], [0, -0.05, 0.15], yaw)


def climb_wall(kind, top, width, height, yaw=0):
    """A climbing wall ("climbWall") or area ("climbArea") reaching up to its edge at top,
    height metres of it from there down. Its face stands 2 cm proud of the wall behind."""
    assert kind in ("climbWall", "climbArea"), kind
    return _climbable(kind, top, width, [1, height, 0.2], [0, -height / 2, 0.08], yaw)


def _climbable(name, pivot, width, size, center, yaw):
    o = {"name": name, "layer": CLIMB_LAYER, "position": list(pivot)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    o["scale"] = [width, 1, 1]
    o["components"] = [{"type": "BoxCollider", "size": size, "center": center}]
    return o


def climb_volume(center, size):
    """Standing in it shows the HUD's climb button."""
    return {"name": "Climb", "position": list(center),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}]}


def water(center, size, color=(0.22, 0.38, 0.55, 0.6)):
    """A body of water: the swimming volume, drawn as its see-through surface body."""
    # Only its top is drawn: the surface, in the water material.
    surface = {"name": "Surface", "position": [0, 0.5, 0],
               "components": [{"type": "MeshRenderer", "primitive": "Plane",
                               "material": dict(material("water", color, 0.5))}]}
    return {"name": "WaterTrigger", "position": list(center), "scale": list(size),
            "components": [{"type": "BoxCollider", "isTrigger": True}], "children": [surface]}


def beam(name, center, length, yaw=0, width=0.4, thick=0.3):
    """A beam to balance on, length metres along its own z axis, its top thick/2 above center."""
    return part(name, center, [width, thick, length], "wood", color=(0.85, 0.7, 0.55),
                rot=[0, yaw, 0] if yaw else None, layer=CLIMB_LAYER)


FACES = {"S": (0, -1, 0), "N": (0, 1, 180), "E": (1, 0, -90), "W": (-1, 0, 90)}


def face_ledge(kind, center, size, face, width=None, along=0):
    """A ledge of the given kind on the top edge of one face ("S", "N", "E" or "W") of a box
    standing on the ground (center on the ground, size x, height, z), facing into the box;
    width metres of the edge (all of it when not given), its middle `along` metres from the
    face's middle toward the ledge's own right."""
    (cx, y0, cz), (sx, sy, sz) = center, size
    dx, dz, yaw = FACES[face]
    span = sx if dz else sz
    width = width or span
    rx, rz = {"S": (1, 0), "N": (-1, 0), "E": (0, 1), "W": (0, -1)}[face]
    pivot = [cx + dx * sx / 2 + rx * along, y0 + sy, cz + dz * sz / 2 + rz * along]
    return ledge(kind, pivot, width, yaw)


def climb_volume_round(center, size, margin=1.6):
    """One "Climb" volume round a whole box standing on the ground: every ledge of its faces
    lies in it (two volumes that touch would hide the button on leaving one of them)."""
    (cx, y0, cz), (sx, sy, sz) = center, size
    return climb_volume([cx, y0 + (sy + 1) / 2, cz], [sx + 2 * margin, sy + 1, sz + 2 * margin])
