"""The building blocks every piece and level is written with: primitives, groups, kit
instances and bare markers. Units are metres; +Z is north, +X east, +Y up."""

KIT = "templates/kit/"


# Metres one repeat of a surface's image covers on a primitive: mapped by the world's axes,
# the images tile at one size whatever a part's scale (cloth keeps its own coordinates, so
# a banner shows its borders at its edges).
TEXTURE_METRES = {"stone": 2, "cobbles": 4, "wood": 1.5, "roof": 2, "grass": 4, "earth": 3,
                  "water": 3}


def material(texture=None, color=(1, 1, 1), shine=0.08):
    m = {"color": list(color), "specular": shine}
    if texture:
        m["texture"] = "textures/%s.png" % texture
        m["normalMap"] = "textures/%s_n.png" % texture
        if texture in TEXTURE_METRES:
            m["worldUv"] = TEXTURE_METRES[texture]
        if texture == "water":
            m["shading"] = "Water"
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
    """An instance of the kit piece templates/kit/<piece>.json, turned by rot about up."""
    o = {"template": KIT + piece + ".json", "position": list(pos)}
    if rot:
        o["rotation"] = [0, rot, 0]
    if name:
        o["name"] = name
    o.update(extra)
    return o


def tiles(piece, xs, zs, prefix, y=0):
    """The piece laid out on a grid, named prefix_<x>_<z>."""
    return [kit(piece, [x, y, z], name="%s_%d_%d" % (prefix, x, z)) for x in xs for z in zs]


def row(piece, start, step, count, prefix, rot=0):
    """count pieces in a line from start, step apart, each turned by rot."""
    out = []
    for i in range(count):
        pos = [start[k] + step[k] * i for k in range(3)]
        out.append(kit(piece, pos, rot, name="%s%d" % (prefix, i + 1)))
    return out


def turned_round(objs):
    """The objects given turned half round about the level's origin: a place laid out facing
    one way made to face the other (the ninja starts every level facing north). Only what
    stands directly under the level's root is moved; what it holds moves with it."""
    for o in objs:
        x, y, z = o.get("position", [0, 0, 0])
        o["position"] = [-x if x else 0, y, -z if z else 0]
        rx, ry, rz = o.get("rotation", [0, 0, 0])
        ry = (ry + 180) % 360
        o["rotation"] = [rx, ry - 360 if ry > 180 else ry, rz]
    return objs


def marker(name, pos, rot=0):
    """An empty object: a spot other objects refer to (way-points, exits, offers)."""
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = [0, rot, 0]
    return o


STONE, DARK = (1, 1, 1), (0.8, 0.8, 0.85)
WOOD = (1, 1, 1)
GOLD = (1.0, 0.8, 0.3)
