"""Builds the characters in Blender and writes them as glTF binaries:

    blender -b --factory-startup -P tools/blender/characters/build.py -- OUT_DIR [name ...]

Per character: the armature of the shared skeleton (rig.py), a smooth body from metaballs
turned into a mesh, the clothes and armour of its look (looks.py), skin weights from the
distance to each bone, one albedo texture baked by Cycles from per-part materials (with
ambient occlusion), the carried props on their bones, and every clip (clips.py) as an action.
glTF's own clip flags (loop, rootMotionY) are written into each animation's extras afterwards.
"""

import math
import os
import sys

import bpy
import bmesh
from mathutils import Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clips as cliplib  # noqa: E402
import glb  # noqa: E402
import looks  # noqa: E402
import rig  # noqa: E402

TEXTURE_SIZE = 1024


# ---- axes: the game's (x right, y up, z forward) to Blender's (x left, -y forward, z up) -----

def bvec(v):
    return Vector((-v[0], -v[2], v[1]))


def bquat(q):
    w, x, y, z = q
    return Quaternion((w, x, z, -y))


# A pose bone's own axes: the bones stand up with no roll, so their space is glTF's
# (x left, y up, z forward) and the exporter writes their rest rotations as the identity.
def pose_vec(v):
    return Vector((-v[0], v[1], v[2]))


def pose_quat(q):
    w, x, y, z = q
    return Quaternion((w, x, -y, -z))


# ---- scene ----------------------------------------------------------------------------------

def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = cliplib.FPS
    scene.render.fps_base = 1.0
    return scene


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def activate(obj):
    for o in bpy.context.scene.objects:
        o.select_set(False)
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj


def make_armature():
    arm = bpy.data.armatures.new("Skeleton")
    obj = link(bpy.data.objects.new("Armature", arm))
    activate(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    for name, parent, _ in rig.BONES:
        b = arm.edit_bones.new(name)
        b.head = bvec(rig.rest_position(name))
        # Every bone upright with no roll: its rest rotation is the identity, so the game's
        # colliders and clips on the bones keep the model's own axes.
        b.tail = b.head + Vector((0, 0, 0.08))
        b.roll = 0
        if parent:
            b.parent = arm.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in obj.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return obj


# ---- body -----------------------------------------------------------------------------------

# A metaball's surface lies where its field falls to the threshold, well inside its radius:
# the radii below are the surface's, scaled up by this.
FIELD = 1.0 / 0.575


def capsule(mb, a, b, radius, stiffness=2.0):
    a, b = bvec(a), bvec(b)
    e = mb.elements.new(type="CAPSULE")
    e.co = (a + b) * 0.5
    e.radius = radius * FIELD
    d = b - a
    e.size_x = max(d.length * 0.5, 1e-3)
    e.rotation = Vector((1, 0, 0)).rotation_difference(d.normalized())
    e.stiffness = stiffness
    return e


def ellipsoid(mb, c, size, stiffness=2.0, rot=None):
    e = mb.elements.new(type="ELLIPSOID")
    e.co = bvec(c)
    e.radius = FIELD
    s = size
    e.size_x, e.size_y, e.size_z = s[0], s[2], s[1]
    if rot:
        e.rotation = rot
    e.stiffness = stiffness
    return e


def P(name):
    return rig.rest_position(name)


def metaballs(name):
    mb = bpy.data.metaballs.new(name)
    mb.resolution = 0.012
    mb.render_resolution = 0.012
    mb.threshold = 0.6
    return mb, link(bpy.data.objects.new(name, mb))


def to_mesh(obj):
    activate(obj)
    bpy.ops.object.convert(target="MESH")
    return bpy.context.view_layer.objects.active


def body_mesh(lk):
    """The bare body as smooth closed surfaces: the torso with head and legs, and the arms
    apart (metaballs of two names never fuse), so a hand hanging by the thigh is never joined
    to it. The arms' vertices are in the group ARMS."""
    k = lk["build"]
    mb, obj = metaballs("BodyBalls")
    amb, arms = metaballs("ArmBalls")
    chest = lk["chest"] * k
    hips = lk["hips"]
    # Torso: pelvis, belly, ribcage and the shoulders' mass.
    ellipsoid(mb, (0, 0.96, 0.0), (0.16 * hips, 0.13, 0.11))
    ellipsoid(mb, (0, 1.12, 0.005), (0.145 * k, 0.14, 0.1))
    ellipsoid(mb, (0, 1.3, 0.01), (0.17 * chest, 0.16, 0.115 * chest))
    ellipsoid(mb, (0, 1.42, -0.005), (0.2 * chest, 0.07, 0.1))
    capsule(mb, (0, 1.44, 0), (0, 1.6, 0.01), 0.05)
    # Head: skull and jaw.
    ellipsoid(mb, (0, 1.71, 0.01), (0.095, 0.115, 0.11))
    ellipsoid(mb, (0, 1.645, 0.04), (0.07, 0.06, 0.07))
    ellipsoid(mb, (0, 1.69, 0.1), (0.018, 0.03, 0.03), stiffness=1.0)  # nose
    for s in (-1, 1):
        def pt(n, side=s):
            return P(n + ("_L" if side < 0 else "_R"))
        sh = pt("upperArm")
        capsule(amb, (sh[0] * 0.85, sh[1] + 0.01, sh[2]), (sh[0] * 1.02, sh[1] - 0.02, 0), 0.07 * k)
        capsule(amb, sh, pt("lowerArm"), 0.052 * k)
        capsule(amb, pt("lowerArm"), pt("hand"), 0.041 * k)
        h = pt("hand")
        ellipsoid(amb, (h[0], h[1] - 0.07, h[2] + 0.005), (0.024, 0.06, 0.045), stiffness=2.5)
        ellipsoid(amb, (h[0] - s * 0.02, h[1] - 0.04, h[2] + 0.04), (0.015, 0.035, 0.015), stiffness=2.0)
        hip = pt("upperLeg")
        capsule(mb, (hip[0] * 0.9, hip[1] + 0.02, 0), pt("lowerLeg"), 0.085 * k * hips ** 0.5)
        knee = pt("lowerLeg")
        capsule(mb, knee, pt("foot"), 0.058 * k)
        ellipsoid(mb, (knee[0], knee[1] - 0.12, knee[2] - 0.02), (0.055 * k, 0.09, 0.055 * k))  # calf
        f = pt("foot")
        capsule(mb, (f[0], 0.06, f[2] - 0.04), (f[0], 0.04, f[2] + 0.13), 0.045)
        capsule(mb, (f[0], 0.035, f[2] + 0.12), (f[0], 0.03, f[2] + 0.19), 0.035)
    arms = to_mesh(arms)
    group = arms.vertex_groups.new(name=ARMS)
    group.add(list(range(len(arms.data.vertices))), 1.0, "REPLACE")
    body = to_mesh(obj)
    activate(body)
    arms.select_set(True)
    bpy.ops.object.join()
    body = bpy.context.view_layer.objects.active
    body.name = "Body"
    return body


def shell_piece(name, verts_faces):
    me = bpy.data.meshes.new(name)
    me.from_pydata(*verts_faces)
    return link(bpy.data.objects.new(name, me))


def primitive(kind, name, centre, size, rot=(0, 0, 0), segments=24):
    """A UV sphere, cylinder, cone or cube scaled to `size` (game axes, full extents)."""
    if kind == "sphere":
        bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=segments // 2, radius=0.5)
    elif kind == "cylinder":
        bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=0.5, depth=1.0)
    elif kind == "cone":
        bpy.ops.mesh.primitive_cone_add(vertices=segments, radius1=0.5, radius2=0.5 * rot[3] if len(rot) > 3 else 0.25, depth=1.0)
    else:
        bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    # Blender's primitives stand on Z (up): the game's Y.
    obj.scale = (size[0], size[2], size[1])
    q = bquat(rig.euler(rot[0], rot[1], rot[2]))
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = q
    obj.location = bvec(centre)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    return obj


def bevel(obj, width=0.01, segments=2):
    m = obj.modifiers.new("Bevel", "BEVEL")
    m.width = width
    m.segments = segments
    m.limit_method = "ANGLE"
    activate(obj)
    bpy.ops.object.modifier_apply(modifier=m.name)
    return obj


def tag(obj, part, bone=None):
    """Marks every face of a piece with the cloth it shows; `bone` binds it rigidly."""
    obj["part"] = part
    if bone:
        obj["bone"] = bone
    return obj


def nearest_bone(c, arm=None):
    return weights_for(c, arm)[0][0]


def on_arms(bm):
    """Which of a bmesh's faces lie on the arms' surface."""
    layer = bm.verts.layers.deform.active
    index = ARM_INDEX[0]
    if layer is None or index is None:
        return lambda f: None
    return lambda f: all(index in v[layer] for v in f.verts)


ARM_INDEX = [None]


# Faces of a piece that show another cloth than the piece's own (trims, emblems, masks):
# object name -> function of the face's centre (game axes) giving the part, or None.
PAINT = {}
# Layers worn over the body: the body's faces under them are hidden (and cost nothing).
COVERED = []


def shell(body, name, keep, offset, thickness=0.008):
    """A layer worn close over the body: the body's faces that `keep` picks (by their centre,
    game axes) pushed out along the surface by `offset`, with a rim of `thickness`, so it fits
    every build."""
    bm = bmesh.new()
    bm.from_mesh(body.data)
    bm.normal_update()
    arm = on_arms(bm)
    kept = {f for f in bm.faces if keep(game_point(f.calc_center_median()), arm(f))}
    moved = {v: v.co + v.normal * offset for f in kept for v in f.verts}
    for v, co in moved.items():
        v.co = co
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if f not in kept], context="FACES")
    smooth_edges(bm)
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    obj = link(bpy.data.objects.new(name, me))
    if ARMS not in obj.vertex_groups:  # the body's only group, so its index holds
        obj.vertex_groups.new(name=ARMS)
    sol = obj.modifiers.new("Thick", "SOLIDIFY")
    sol.thickness = thickness
    sol.offset = -1.0
    activate(obj)
    bpy.ops.object.modifier_apply(modifier=sol.name)
    if offset > thickness:
        COVERED.append(keep)
    return obj


def smooth_edges(bm, rounds=6):
    """Straightens the saw-tooth border that cutting along faces leaves: each border vertex
    moves toward the middle of its two neighbours along the border."""
    for _ in range(rounds):
        moves = {}
        for v in bm.verts:
            ends = [e.other_vert(v) for e in v.link_edges if e.is_boundary]
            if len(ends) == 2:
                moves[v] = v.co * 0.5 + (ends[0].co + ends[1].co) * 0.25
        for v, co in moves.items():
            v.co = co


def hide_covered(body):
    """Drops the body's faces that lie wholly under a worn layer."""
    if not COVERED:
        return
    bm = bmesh.new()
    bm.from_mesh(body.data)
    arm = on_arms(bm)
    under = {f for f in bm.faces if any(k(game_point(f.calc_center_median()), arm(f)) for k in COVERED)}
    inner = [f for f in under if all(g in under for v in f.verts for g in v.link_faces)]
    bmesh.ops.delete(bm, geom=inner, context="FACES")
    bm.to_mesh(body.data)
    bm.free()


def panel(name, angle, width, top, bottom, radius, flare=0.05, thickness=0.012, cols=12, rows=18):
    """A cloth panel hanging round the hips (a tabard's front, a fauld, a strip of a kilt):
    centred at `angle` degrees round the body from the front, `width` along its top edge,
    from `top` down to `bottom`, on an ellipse of `radius` (x, z) that widens by `flare`."""
    rx, rz = radius
    mean = 0.5 * (rx + rz)
    verts, faces = [], []
    for j in range(rows + 1):
        v = j / rows
        y = top + (bottom - top) * v
        grow = flare * v * v
        for i in range(cols + 1):
            theta = math.radians(angle) + (i / cols - 0.5) * width / mean
            verts.append(bvec((math.sin(theta) * (rx + grow), y, math.cos(theta) * (rz + grow))))
    for j in range(rows):
        for i in range(cols):
            a = j * (cols + 1) + i
            faces.append((a, a + 1, a + cols + 2, a + cols + 1))
    obj = shell_piece(name, (verts, [], faces))
    # Outward normals: the grid above winds toward the body.
    obj.data.flip_normals()
    sol = obj.modifiers.new("Thick", "SOLIDIFY")
    sol.thickness = thickness
    sol.offset = -1.0
    activate(obj)
    bpy.ops.object.modifier_apply(modifier=sol.name)
    obj["cloth"] = top
    return obj


def panel_place(c, angle, mean, top, bottom):
    """Where a point lies on a panel: along its top edge from its middle (metres) and down it
    (0 at the top, 1 at the hem)."""
    theta = math.atan2(c[0], c[2]) - math.radians(angle)
    theta = (theta + math.pi) % (2 * math.pi) - math.pi
    return theta * mean, (top - c[1]) / (top - bottom)


def trimmed(obj, angle, width, top, bottom, radius, border=0.022, emblem=False):
    """Paints a panel's border (and a diamond in its middle) in the look's trim."""
    mean = 0.5 * (radius[0] + radius[1])
    height = top - bottom

    def paint(c):
        u, v = panel_place(c, angle, mean, top, bottom)
        if abs(u) > width * 0.5 - border or v > 1 - border / height:
            return "trim"
        if emblem and abs(u) + abs(v - 0.32) * height < 0.06:
            return "trim"
        return None
    PAINT[obj.name] = paint
    return obj


def band(bones, low, high):
    """Keeps the faces nearest to `bones` between the heights `low` and `high`."""
    return lambda c, arm=None: low < c[1] < high and nearest_bone(c, arm) in bones


HEAD = ("head", "neck")
TORSO = ("spine", "chest", "hips")
SHOULDERS = ("shoulder_L", "shoulder_R")


def eye_slit(c):
    return c[2] > 0.03 and abs(c[1] - 1.722) < 0.025 - 0.25 * max(0.0, abs(c[0]) - 0.05)


def pieces(lk, body):
    out = []
    k = lk["build"]
    metal = lk.get("metal", (0.55, 0.56, 0.6))
    lk["_metal"] = metal
    hips_radius = (0.185 * lk["hips"], 0.14)
    for p in lk["pieces"]:
        if p == "hood":
            # Hood and mask in one, open at the eyes; the mask's cloth below the slit.
            h = shell(body, "Hood", lambda c, arm: c[1] > 1.545 and nearest_bone(c, arm) in HEAD and
                      not eye_slit(c), 0.014, 0.009)
            PAINT[h.name] = lambda c: "mask" if c[2] > 0.02 and c[1] < 1.71 else None
            out.append(tag(h, "hood"))
            knot = primitive("sphere", "HoodKnot", (0, 1.6, -0.1), (0.1, 0.07, 0.07))
            out.append(tag(knot, "hood", "neck"))
        elif p == "headband":
            ring = primitive("cylinder", "Headband", (0, 1.772, 0.012), (0.232, 0.032, 0.262))
            out.append(tag(ring, "sash", "head"))
            out.append(tag(primitive("sphere", "BandKnot", (0, 1.772, -0.122), (0.05, 0.04, 0.035)),
                           "sash", "head"))
            for s in (-1, 1):
                tail = primitive("cube", "BandTail", (s * 0.03, 1.68, -0.13), (0.032, 0.17, 0.006),
                                 (8, 0, s * 12))
                out.append(tag(tail, "sash", "head"))
        elif p == "wraps":
            out.append(tag(shell(body, "ArmWraps", band(("lowerArm_L", "lowerArm_R"), 0.89, 1.11),
                                 0.009, 0.006), "wrap"))
            out.append(tag(shell(body, "ShinWraps", band(("lowerLeg_L", "lowerLeg_R"), 0.12, 0.43),
                                 0.009, 0.006), "wrap"))
        elif p == "sash":
            s = shell(body, "Sash", band(TORSO + ("upperLeg_L", "upperLeg_R"), 0.945, 1.055), 0.016, 0.012)
            out.append(tag(s, "sash"))
            out.append(tag(primitive("sphere", "SashKnot", (-0.07, 0.99, 0.13), (0.07, 0.07, 0.05)),
                           "sash", "hips"))
            for x, ang in ((-0.05, -8), (-0.09, -16)):
                tail = primitive("cube", "SashTail", (x, 0.86, 0.135), (0.05, 0.22, 0.012), (-4, 0, ang))
                out.append(tag(bevel(tail, 0.004), "sash", "hips"))
        elif p == "helmet":
            h = shell(body, "Helmet", lambda c, arm: c[1] > 1.738 and nearest_bone(c, arm) == "head", 0.03, 0.01)
            out.append(tag(h, "metal"))
            if lk.get("brim", True):
                brim = primitive("cylinder", "Brim", (0, 1.742, 0.012), (0.3, 0.016, 0.335))
                out.append(tag(bevel(brim, 0.005), "metal", "head"))
            else:
                # An open helmet: a rim at the brow and plates over the cheeks.
                rim = primitive("cylinder", "Rim", (0, 1.745, 0.008), (0.262, 0.028, 0.295))
                out.append(tag(bevel(rim, 0.005), "metal", "head"))
                for s in (-1, 1):
                    cheek = primitive("cube", "Cheek", (s * 0.112, 1.665, 0.045), (0.014, 0.11, 0.08),
                                      (0, 0, -s * 6))
                    out.append(tag(bevel(cheek, 0.005), "metal", "head"))
            guard = primitive("cube", "NoseGuard", (0, 1.69, 0.15), (0.022, 0.09, 0.012))
            out.append(tag(bevel(guard, 0.004), "metal", "head"))
        elif p == "crest":
            # A blade of horsehair from brow to nape, its lower half sunk in the helmet.
            c = primitive("sphere", "Crest", (0, 1.86, -0.025), (0.05, 0.24, 0.36))
            out.append(tag(c, "crest", "head"))
        elif p == "cuirass":
            c = shell(body, "Cuirass", lambda c, arm: 1.02 < c[1] < 1.5 and abs(c[0]) < 0.165 and
                      nearest_bone(c, arm) in TORSO + SHOULDERS, 0.024, 0.01)
            out.append(tag(c, "plate"))
        elif p == "pauldrons" or p == "pauldron_R":
            for s in ((1,) if p == "pauldron_R" else (-1, 1)):
                side = "_L" if s < 0 else "_R"
                sh = P("upperArm" + side)
                for i, (dy, size) in enumerate(((0.0, 0.18), (-0.055, 0.17))):
                    pd = primitive("sphere", "Pauldron", (sh[0] + s * (0.012 + 0.01 * i), sh[1] + dy, 0),
                                   (size, 0.11, size))
                    out.append(tag(pd, "plate", "shoulder" + side))
        elif p == "greaves":
            g = shell(body, "Greaves", lambda c, arm: 0.13 < c[1] < 0.45 and c[2] > -0.035 and
                      nearest_bone(c, arm) in ("lowerLeg_L", "lowerLeg_R"), 0.014, 0.008)
            out.append(tag(g, "metal"))
        elif p == "bracers":
            out.append(tag(shell(body, "Bracers", band(("lowerArm_L", "lowerArm_R"), 0.9, 1.08),
                                 0.01, 0.007), "leather"))
        elif p == "manica":
            m = shell(body, "Manica", lambda c, arm: c[1] > 0.9 and nearest_bone(c, arm) in
                      ("upperArm_R", "lowerArm_R"), 0.012, 0.008)
            out.append(tag(m, "plate"))
        elif p == "tabard":
            for angle, emblem in ((0, True), (180, False)):
                args = (angle, 0.27, 1.05, 0.58, hips_radius)
                t = panel("Tabard", *args)
                out.append(tag(trimmed(t, *args, emblem=emblem), "tabard"))
        elif p == "kilt":
            for i in range(9):
                args = (i * 40, 0.085, 1.0, 0.7, hips_radius)
                out.append(tag(trimmed(panel("Kilt", *args, flare=0.03, cols=3, rows=10), *args,
                                       border=0.012), "leather"))
        elif p == "cape":
            c = primitive("cube", "Cape", (0, 1.08, -0.205), (0.42, 0.8, 0.02), (7, 0, 0))
            out.append(tag(bevel(c, 0.008), "cape", "chest"))
            clasp = primitive("sphere", "Clasp", (0, 1.46, -0.16), (0.42, 0.05, 0.05))
            out.append(tag(clasp, "trim", "chest"))
        elif p == "belt":
            # A ring round the waist, over whatever the look wears there.
            off = lk.get("belt_offset", 0.018)
            radius = (0.16 * lk["hips"] + off, 0.112 + off)
            mean = 0.5 * (radius[0] + radius[1])
            b = panel("Belt", 0, 2 * math.pi * mean, 1.045, 0.975, radius, flare=0.0, cols=64, rows=2)
            del b["cloth"]
            out.append(tag(b, "belt", "hips"))
            buckle = primitive("cube", "Buckle", (0, 1.01, radius[1] + 0.008), (0.065, 0.055, 0.014))
            out.append(tag(bevel(buckle, 0.004), "trim", "hips"))
        elif p == "skirt":
            s = primitive("cone", "Skirt", (0, 0.72, 0.0), (0.52, 0.6, 0.42), (0, 0, 0, 0.62))
            s["cloth"] = 1.02
            out.append(tag(s, "hips"))
        elif p == "apron":
            args = (0, 0.26, 0.99, 0.56, (0.25, 0.2))
            a = panel("Apron", *args, flare=0.03, thickness=0.008)
            out.append(tag(trimmed(a, *args, border=0.015), "apron"))
        elif p == "robe":
            r = primitive("cone", "Robe", (0, 0.55, 0.0), (0.62, 0.95, 0.5), (0, 0, 0, 0.55))
            r["cloth"] = 1.02
            out.append(tag(r, "torso"))
        elif p == "stole":
            for s in (-1, 1):
                st = primitive("cube", "Stole", (s * 0.07, 1.2, 0.135), (0.05, 0.5, 0.012), (-8, 0, -s * 6))
                out.append(tag(bevel(st, 0.004), "trim", "chest"))
        elif p == "beard":
            b = primitive("sphere", "Beard", (0, 1.6, 0.075), (0.12, 0.11, 0.08))
            out.append(tag(b, "hair", "head"))
        elif p == "rags":
            r = primitive("cylinder", "Rags", (0, 0.88, 0.0), (0.36, 0.22, 0.25), segments=12)
            r["cloth"] = 0.99
            out.append(tag(r, "hips"))
    head = lk["head"]
    if head in ("hair", "long_hair"):
        hair = shell(body, "Hair", lambda c, arm: nearest_bone(c, arm) == "head" and
                     (c[1] > 1.765 - 0.4 * max(0.0, -c[2]) or (c[2] < -0.02 and c[1] > 1.62)), 0.012, 0.01)
        out.append(tag(hair, "hair"))
    if head == "long_hair":
        tail = primitive("sphere", "HairTail", (0, 1.52, -0.11), (0.17, 0.34, 0.09))
        out.append(tag(tail, "hair", "neck"))
    return out


# ---- which cloth covers which part of the body ------------------------------------------------

BODY_ZONES = {
    "hips": "hips", "spine": "torso", "chest": "torso", "neck": "neck", "head": "skin",
    "shoulder_L": "torso", "shoulder_R": "torso", "upperArm_L": "upperArm", "upperArm_R": "upperArm",
    "lowerArm_L": "lowerArm", "lowerArm_R": "lowerArm", "hand_L": "hand", "hand_R": "hand",
    "upperLeg_L": "upperLeg", "upperLeg_R": "upperLeg", "lowerLeg_L": "lowerLeg",
    "lowerLeg_R": "lowerLeg", "foot_L": "foot", "foot_R": "foot", "toes_L": "foot", "toes_R": "foot",
}

# Each bone's segment: from its joint to the next joint along the limb (or a tip of its own).
TIPS = {
    "head": (0, 1.84, 0.01), "hand_L": (-0.2, 0.8, 0.02), "hand_R": (0.2, 0.8, 0.02),
    "toes_L": (-0.1, 0.02, 0.2), "toes_R": (0.1, 0.02, 0.2),
}
NEXT = {"hips": "spine", "spine": "chest", "chest": "neck", "neck": "head",
        "shoulder_L": "upperArm_L", "upperArm_L": "lowerArm_L", "lowerArm_L": "hand_L",
        "shoulder_R": "upperArm_R", "upperArm_R": "lowerArm_R", "lowerArm_R": "hand_R",
        "upperLeg_L": "lowerLeg_L", "lowerLeg_L": "foot_L", "foot_L": "toes_L",
        "upperLeg_R": "lowerLeg_R", "lowerLeg_R": "foot_R", "foot_R": "toes_R"}


def segment(bone):
    a = rig.rest_position(bone)
    b = TIPS.get(bone) or rig.rest_position(NEXT[bone])
    if bone == "hips":
        a = (0, 0.86, 0)
    return a, b


def point_segment_distance(p, a, b):
    ab = rig.sub(b, a)
    t = max(0.0, min(1.0, rig.dot(rig.sub(p, a), ab) / max(rig.dot(ab, ab), 1e-9)))
    return rig.length(rig.sub(p, rig.add(a, rig.scale(ab, t))))


SEGMENTS = {n: segment(n) for n in rig.NAMES}


def side_ok(bone, p):
    """Keeps a side's bones from claiming the other side (the legs meet at the crotch)."""
    if bone.endswith("_L"):
        return p[0] < 0.02
    if bone.endswith("_R"):
        return p[0] > -0.02
    return True


ARMS = "ArmSurface"
ARM_BONES = {"upperArm_L", "lowerArm_L", "hand_L", "upperArm_R", "lowerArm_R", "hand_R"}


def allowed(n, arm):
    """The arms' surface takes the arms' bones (and the shoulders' and chest's where it meets
    them); the rest of the body never takes an arm's bone. `arm` None: any bone."""
    if arm is None:
        return True
    if arm:
        return n in ARM_BONES or n.startswith("shoulder") or n == "chest"
    return n not in ARM_BONES


def weights_for(p, arm=None):
    d = [(point_segment_distance(p, *SEGMENTS[n]), n) for n in rig.NAMES
         if side_ok(n, p) and allowed(n, arm)]
    d.sort()
    nearest = d[0][0]
    out = []
    for dist, n in d[:3]:
        w = math.exp(-(dist - nearest) / 0.025)
        if w > 0.05:
            out.append((n, w))
    total = sum(w for _, w in out)
    return [(n, w / total) for n, w in out]


def game_point(v):
    return (-v.x, v.z, -v.y)


# ---- materials and the baked texture ----------------------------------------------------------

def colour_of(lk, part):
    if part in ("skin",):
        return lk["skin"]
    if part == "hair":
        return lk["hair"]
    if part in ("metal", "plate"):
        return lk["_metal"]
    c = lk["cloth"].get(part)
    if c is None:
        defaults = {"hood": lk["hair"], "mask": lk["hair"], "crest": (0.7, 0.1, 0.08),
                    "tabard": lk["cloth"].get("torso", (0.5, 0.2, 0.1)), "cape": (0.6, 0.08, 0.08),
                    "belt": (0.3, 0.18, 0.08), "apron": (0.85, 0.8, 0.68), "trim": (0.8, 0.6, 0.25),
                    "leather": (0.36, 0.22, 0.11), "mail": (0.5, 0.5, 0.53), "wrap": (0.6, 0.58, 0.52),
                    "lips": [x * 0.62 for x in lk["skin"]]}
        c = defaults.get(part, (0.5, 0.5, 0.5))
    if isinstance(c, str):
        return colour_of(lk, c)
    return c


def linear(colour):
    """The looks give colours as they should show; Blender's bake stores its linear colours
    as sRGB, so they go in linear."""
    return [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in colour]


KINDS = {"metal": "metal", "plate": "plate", "crest": "cloth", "skin": "skin", "lips": "skin", "hair": "hair",
         "mail": "mail", "belt": "leather", "leather": "leather", "wrap": "wrap", "eyes": "flat"}


def kind_of(part):
    return KINDS.get(part, "cloth")


class Nodes:
    """A little language over a material's node tree: every pattern below is a factor near 1
    that the cloth's colour is multiplied by."""

    def __init__(self, mat):
        self.nt = mat.node_tree
        self.coord = self.node("ShaderNodeTexCoord").outputs["Object"]

    def node(self, kind, **inputs):
        n = self.nt.nodes.new(kind)
        for key, value in inputs.items():
            if hasattr(value, "is_linked"):  # a socket
                self.nt.links.new(value, n.inputs[key])
            elif key in n.inputs:
                n.inputs[key].default_value = value
            else:
                setattr(n, key, value)
        return n

    def mapped(self, scale=(1, 1, 1), rotation=(0, 0, 0)):
        return self.node("ShaderNodeMapping", Vector=self.coord, Scale=scale,
                         Rotation=[math.radians(a) for a in rotation]).outputs["Vector"]

    def wave(self, direction, scale, profile="SIN", vector=None, distortion=0.0):
        """Bands across Blender's `direction` axis (X, Y or Z) of period 2π / (20 scale) metres."""
        return self.node("ShaderNodeTexWave", wave_type="BANDS", bands_direction=direction,
                         wave_profile=profile, Vector=vector or self.coord, Scale=scale,
                         Distortion=distortion, Detail=0.0).outputs["Fac"]

    def noise(self, scale, vector=None, detail=4.0):
        return self.node("ShaderNodeTexNoise", Vector=vector or self.coord, Scale=scale,
                         Detail=detail).outputs["Fac"]

    def around(self, fac, low, high):
        """Maps a 0..1 pattern to a factor from `low` to `high`."""
        return self.node("ShaderNodeMapRange", Value=fac, **{"To Min": low, "To Max": high}).outputs[0]

    def times(self, a, b):
        n = self.node("ShaderNodeMath", operation="MULTIPLY")
        for i, v in enumerate((a, b)):
            if hasattr(v, "is_linked"):
                self.nt.links.new(v, n.inputs[i])
            else:
                n.inputs[i].default_value = v
        return n.outputs[0]

    def edges(self, low, high):
        """Bright on convex edges (worn metal, rubbed leather), from the surface's pointiness."""
        p = self.node("ShaderNodeNewGeometry").outputs["Pointiness"]
        return self.node("ShaderNodeMapRange", Value=p, **{"From Min": 0.5, "From Max": 0.58,
                                                           "To Min": low, "To Max": high}).outputs[0]


def pattern(n, kind):
    """The factor of each kind of surface (object coordinates: Blender's, z up)."""
    if kind == "cloth":
        weave = n.times(n.wave("X", 130), n.wave("Z", 130))
        # Folds: long soft streaks down the cloth.
        folds = n.around(n.noise(14, n.mapped((1, 1, 0.12)), 2.0), 0.8, 1.12)
        return n.times(n.times(n.around(weave, 0.9, 1.06), n.around(n.noise(9), 0.86, 1.1)), folds)
    if kind == "wrap":
        # Strips wound round the limb at a slant, each overlapping the last.
        strips = n.wave("Z", 11, "SAW", n.mapped(rotation=(0, 24, 0)))
        return n.times(n.around(strips, 0.62, 1.12), n.around(n.wave("X", 150), 0.92, 1.04))
    if kind == "plate":
        # Overlapping plates: a dark line where each lies over the next, worn bright edges.
        lames = n.around(n.wave("Z", 4.6, "SAW"), 0.72, 1.1)
        brushed = n.around(n.noise(40, n.mapped((1, 1, 0.08))), 0.85, 1.12)
        return n.times(n.times(lames, brushed), n.edges(1.0, 1.3))
    if kind == "metal":
        brushed = n.around(n.noise(40, n.mapped((1, 1, 0.08))), 0.82, 1.12)
        scratches = n.around(n.wave("X", 60, "SIN", n.mapped((1, 3, 1), (30, 0, 40)), 8.0), 0.9, 1.08)
        return n.times(n.times(brushed, scratches), n.edges(1.0, 1.3))
    if kind == "mail":
        rings = n.node("ShaderNodeTexVoronoi", Vector=n.coord, Scale=170.0).outputs["Distance"]
        return n.times(n.around(rings, 1.25, 0.5), n.edges(1.0, 1.3))
    if kind == "leather":
        grain = n.around(n.noise(90), 0.86, 1.1)
        return n.times(n.times(grain, n.around(n.noise(6), 0.75, 1.15)), n.edges(1.0, 1.35))
    if kind == "skin":
        return n.around(n.noise(22), 0.93, 1.05)
    if kind == "hair":
        return n.times(n.around(n.noise(60, n.mapped((1, 1, 0.1))), 0.65, 1.25),
                       n.around(n.noise(5), 0.85, 1.1))
    return 1.0


def cloth_material(name, colour, kind):
    """A material whose colour carries its surface's pattern: cloth weave and wear, wrap
    strips, plate lines and worn edges, mail rings, leather grain, hair strands. Only the
    colour is baked."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    n = Nodes(mat)
    factor = pattern(n, kind)
    shade = n.node("ShaderNodeMixRGB", blend_type="MULTIPLY", Fac=1.0, Color1=(*linear(colour), 1))
    if hasattr(factor, "is_linked"):
        n.nt.links.new(factor, shade.inputs["Color2"])
    else:
        shade.inputs["Color2"].default_value = (factor, factor, factor, 1)
    n.nt.links.new(shade.outputs["Color"], n.nt.nodes["Principled BSDF"].inputs["Base Color"])
    return mat


def lapel(c):
    """The front edge of a wrapped jacket: from the right of the neck down to the left hip."""
    a, b = (0.075, 1.5), (-0.12, 1.06)
    dx, dy = b[0] - a[0], b[1] - a[1]
    along = ((c[0] - a[0]) * dx + (c[1] - a[1]) * dy) / (dx * dx + dy * dy)
    across = abs((c[0] - a[0]) * dy - (c[1] - a[1]) * dx) / math.hypot(dx, dy)
    return c[2] > 0.02 and 0 < along < 1 and across < 0.02


def body_part(lk, c, arm):
    """The cloth the bare body shows at `c` (game axes), by its nearest bone."""
    bone = nearest_bone(c, arm)
    zone = BODY_ZONES[bone]
    # The eyes: two dark spots on the face, brows over them and a mouth.
    if bone == "head" and c[2] > 0.08 and abs(abs(c[0]) - 0.037) < 0.016 and abs(c[1] - 1.718) < 0.012:
        return "eyes"
    if bone == "head" and c[2] > 0.07 and abs(abs(c[0]) - 0.04) < 0.022 and \
            abs(c[1] - 1.745 + 0.1 * abs(c[0])) < 0.006 and lk["head"] != "hood":
        return "hair"
    if bone == "head" and c[2] > 0.08 and abs(c[0]) < 0.024 and abs(c[1] - 1.647) < 0.005:
        return "lips"
    if zone == "skin":
        return "skin"
    if zone == "torso" and lk.get("lapel") and lapel(c):
        return "trim"
    part = lk["cloth"].get(zone, "skin")
    return zone if isinstance(part, tuple) else part


def assign_parts(lk, body, extra):
    """One material per part, the same list on every piece, so joining keeps each face's."""
    bm = bmesh.new()
    bm.from_mesh(body.data)
    arm = on_arms(bm)
    faces = {body.name: [body_part(lk, game_point(f.calc_center_median()), arm(f)) for f in bm.faces]}
    bm.free()
    for obj in extra:
        paint = PAINT.get(obj.name, lambda c: None)
        faces[obj.name] = [paint(game_point(obj.matrix_world @ p.center)) or obj["part"]
                           for p in obj.data.polygons]
    parts = sorted({p for v in faces.values() for p in v})
    mats = []
    for part in parts:
        colour = lk["eyes"] if part == "eyes" else colour_of(lk, part)
        mats.append(cloth_material(part, colour, kind_of(part)))
    for obj in [body] + extra:
        obj.data.materials.clear()
        for m in mats:
            obj.data.materials.append(m)
        for poly, part in zip(obj.data.polygons, faces[obj.name]):
            poly.material_index = parts.index(part)
    return parts


def bake_texture(lk, obj, detail):
    """Bakes the detailed mesh's colours and occlusion into one picture on `obj`'s UVs."""
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 4
    scene.cycles.use_denoising = False
    img = bpy.data.images.new(lk["file"] + "_albedo", TEXTURE_SIZE, TEXTURE_SIZE)
    ao = bpy.data.images.new(lk["file"] + "_ao", TEXTURE_SIZE, TEXTURE_SIZE)
    for mat in obj.data.materials:
        node = mat.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = img
        mat.node_tree.nodes.active = node
    activate(obj)
    detail.select_set(True)
    bake = dict(use_selected_to_active=True, cage_extrusion=0.02, max_ray_distance=0.05, margin=6)
    scene.render.bake.margin = 6
    bpy.ops.object.bake(type="DIFFUSE", pass_filter={"COLOR"}, **bake)
    for mat in obj.data.materials:
        mat.node_tree.nodes.active.image = ao
    scene.cycles.samples = 32
    bpy.ops.object.bake(type="AO", **bake)
    # Ambient occlusion darkens the creases a little, so the shapes read under flat light.
    a = list(img.pixels)
    o = list(ao.pixels)
    for i in range(0, len(a), 4):
        f = 0.5 + 0.5 * o[i]
        a[i] *= f
        a[i + 1] *= f
        a[i + 2] *= f
        a[i + 3] = 1.0
    img.pixels = a
    img.file_format = "PNG"
    # One material with the baked picture.
    used = list(obj.data.materials)
    final = bpy.data.materials.new(lk["file"])
    final.use_nodes = True
    nt = final.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    tex = nt.nodes.new("ShaderNodeTexImage")
    tex.image = img
    nt.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.8
    obj.data.materials.clear()
    obj.data.materials.append(final)
    for poly in obj.data.polygons:
        poly.material_index = 0
    for mat in used:
        bpy.data.materials.remove(mat)
    bpy.data.images.remove(ao)


# ---- props ------------------------------------------------------------------------------------

STEEL, DARK_STEEL = (0.75, 0.77, 0.8), (0.3, 0.32, 0.35)
WOOD, LEATHER, GOLD = (0.45, 0.28, 0.14), (0.3, 0.18, 0.1), (0.9, 0.72, 0.2)
WRAP, FEATHER = (0.12, 0.1, 0.1), (0.85, 0.85, 0.8)


def plain_material(name, colour, metallic=0.0):
    mat = bpy.data.materials.get(name)
    if mat:
        return mat
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*linear(colour), 1)
    bsdf.inputs["Metallic"].default_value = metallic
    return mat


def prop_parts(prop):
    """(kind, material, colour, centre, size, angles) in the prop's own frame (game axes)."""
    if prop == "sword":
        return [("cylinder", "wrap", WRAP, (0, 0, 0.02), (0.032, 0.032, 0.22), (90, 0, 0)),
                ("cube", "gold", GOLD, (0, 0, 0.14), (0.09, 0.025, 0.09), (0, 0, 0)),
                ("cube", "steel", STEEL, (0, 0, 0.54), (0.035, 0.008, 0.74), (0, 0, 0)),
                ("cube", "steel", STEEL, (0, 0, 0.93), (0.024, 0.006, 0.05), (0, 0, 0))]
    if prop == "scabbard":
        return [("cube", "lacquer", (0.25, 0.05, 0.05), (0, 0, 0.54), (0.05, 0.028, 0.76), (0, 0, 0)),
                ("cube", "gold", GOLD, (0, 0, 0.9), (0.055, 0.032, 0.04), (0, 0, 0))]
    if prop == "bow":
        out = [("cube", "leather", LEATHER, (0, 0, 0), (0.035, 0.14, 0.045), (0, 0, 0))]
        for s in (1, -1):
            out.append(("cube", "wood", WOOD, (0, s * 0.22, -0.02), (0.025, 0.32, 0.03), (s * 10, 0, 0)))
            out.append(("cube", "wood", WOOD, (0, s * 0.5, -0.09), (0.02, 0.28, 0.025), (s * 25, 0, 0)))
        out.append(("cube", "string", FEATHER, (0, 0, -0.14), (0.004, 1.22, 0.004), (0, 0, 0)))
        return out
    if prop == "arrow":
        return [("cylinder", "wood", WOOD, (0, 0, 0), (0.01, 0.01, 0.72), (90, 0, 0)),
                ("cube", "darkSteel", DARK_STEEL, (0, 0, 0.39), (0.028, 0.006, 0.07), (0, 0, 0)),
                ("cube", "feather", FEATHER, (0, 0, -0.31), (0.004, 0.04, 0.09), (0, 0, 0)),
                ("cube", "feather", FEATHER, (0, 0, -0.31), (0.04, 0.004, 0.09), (0, 0, 0))]
    if prop == "quiver":
        out = [("cylinder", "leather", LEATHER, (0, 0, 0), (0.12, 0.5, 0.12), (0, 0, 0))]
        for i in range(4):
            x, z = (0.02 if i % 2 else -0.02), (0.02 if i < 2 else -0.02)
            out.append(("cube", "wood", WOOD, (x, 0.32, z), (0.01, 0.16, 0.01), (0, 0, 0)))
            out.append(("cube", "feather", FEATHER, (x, 0.38, z), (0.004, 0.07, 0.03), (0, 0, 0)))
        return out
    if prop == "rifle":
        return [("cube", "wood", WOOD, (0, -0.02, -0.24), (0.045, 0.11, 0.26), (0, 0, 0)),
                ("cube", "darkSteel", DARK_STEEL, (0, 0.02, 0.1), (0.05, 0.07, 0.44), (0, 0, 0)),
                ("cylinder", "darkSteel", DARK_STEEL, (0, 0.03, 0.55), (0.022, 0.022, 0.46), (90, 0, 0)),
                ("cube", "wood", WOOD, (0, -0.05, 0.0), (0.035, 0.1, 0.04), (0, 0, 0))]
    if prop == "pistol":
        return [("cube", "wood", WOOD, (0, -0.04, -0.01), (0.03, 0.1, 0.04), (0, 0, 0)),
                ("cube", "darkSteel", DARK_STEEL, (0, 0.025, 0.06), (0.032, 0.045, 0.19), (0, 0, 0))]
    if prop == "shield":
        return [("cylinder", "wood", WOOD, (0, 0, 0), (0.42, 0.03, 0.42), (0, 0, 90)),
                ("cylinder", "darkSteel", DARK_STEEL, (-0.012, 0, 0), (0.44, 0.02, 0.44), (0, 0, 90)),
                ("sphere", "gold", GOLD, (-0.025, 0, 0), (0.03, 0.09, 0.09), (0, 0, 0))]
    raise ValueError("no prop " + prop)


def make_prop(name, prop):
    objs = []
    for kind, matname, colour, centre, size, angles in prop_parts(prop):
        o = primitive(kind, name + "_part", centre, size, angles, segments=16)
        if kind == "cube":
            bevel(o, min(size) * 0.25, 1)
        o.data.materials.append(plain_material(matname, colour, 0.6 if "teel" in matname else 0.0))
        objs.append(o)
    if prop == "shield":
        # A rim: the wooden disc slightly inside the iron one.
        pass
    activate(objs[0])
    for o in objs:
        o.select_set(True)
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = prop
    for poly in obj.data.polygons:
        poly.use_smooth = False
    return obj


def attach(arm_obj, obj, bone, position, angles):
    """Carries `obj` on `bone` at the given place relative to the bone (game axes)."""
    world = Matrix.Translation(bvec(rig.add(rig.rest_position(bone), position))) @ \
        bquat(rig.euler(*angles)).to_matrix().to_4x4()
    obj.parent = arm_obj
    obj.parent_type = "BONE"
    obj.parent_bone = bone
    obj.matrix_world = world


# ---- clips ------------------------------------------------------------------------------------

def add_actions(arm_obj, clips):
    arm_obj.animation_data_create()
    for clip in clips:
        act = bpy.data.actions.new(clip.name)
        act.use_fake_user = True
        act.id_root = "OBJECT"
        frames = clip.frames
        for bi, bone in enumerate(rig.NAMES):
            prev = None
            values = [[], [], [], []]
            for t, pose in frames:
                q = pose.rot[bi]
                if bi == 0:
                    q = pose.root_rotation()
                q = pose_quat(q)
                if prev is not None and prev.dot(q) < 0:
                    q = -q
                prev = q
                for c in range(4):
                    values[c].append(q[c])
            moving = any(abs(v - values[c][0]) > 1e-6 for c in range(4) for v in values[c]) or \
                any(abs(values[c][0] - (1 if c == 0 else 0)) > 1e-6 for c in range(4))
            if not moving and bi != 0:
                continue
            path = 'pose.bones["%s"].rotation_quaternion' % bone
            for c in range(4):
                fc = act.fcurves.new(path, index=c, action_group=bone)
                fc.keyframe_points.add(len(frames))
                co = []
                for (t, _), v in zip(frames, values[c]):
                    co += [t * cliplib.FPS, v]
                fc.keyframe_points.foreach_set("co", co)
                for kp in fc.keyframe_points:
                    kp.interpolation = "LINEAR"
            if bi == 0:
                path = 'pose.bones["hips"].location'
                for c in range(3):
                    fc = act.fcurves.new(path, index=c, action_group=bone)
                    fc.keyframe_points.add(len(frames))
                    co = []
                    for t, pose in frames:
                        co += [t * cliplib.FPS, pose_vec(pose.root)[c]]
                    fc.keyframe_points.foreach_set("co", co)
                    for kp in fc.keyframe_points:
                        kp.interpolation = "LINEAR"
    arm_obj.animation_data.action = bpy.data.actions[clips[0].name]


# ---- one character ------------------------------------------------------------------------------

def cloth_weights(p, top, follow=0.8):
    """Hanging cloth (tabards, skirts, robes, rags) rides the hips at its top and follows the
    thighs more the lower it hangs, each side its own leg, so no leg passes through it."""
    def step(t):
        t = max(0.0, min(1.0, t))
        return t * t * (3 - 2 * t)
    down = step((top - p[1]) / (top - 0.5))
    right = step((p[0] + 0.07) / 0.14)
    leg = follow * down
    out = [("hips", 1.0 - leg), ("upperLeg_L", leg * (1 - right)), ("upperLeg_R", leg * right)]
    return [(n, w) for n, w in out if w > 1e-3]


def skin_weights(obj):
    """Each vertex's bones: rigid pieces to their bone, hanging cloth by `cloth_weights`, the
    rest by the distance to the bones."""
    surface = obj.vertex_groups.get(ARMS)
    for n in rig.NAMES:
        obj.vertex_groups.new(name=n)
    bone, top = obj.get("bone"), obj.get("cloth")
    for v in obj.data.vertices:
        c = game_point(obj.matrix_world @ v.co)
        if bone:
            ws = [(bone, 1.0)]
        elif top is not None:
            ws = cloth_weights(c, top)
        else:
            ws = weights_for(c, surface is not None and any(g.group == surface.index for g in v.groups))
        for n, w in ws:
            obj.vertex_groups[n].add([v.index], w, "REPLACE")


TRIANGLES = 9000


def build_character(lk, clips, out_dir):
    reset()
    PAINT.clear()
    del COVERED[:]
    arm_obj = make_armature()
    body = body_mesh(lk)
    ARM_INDEX[0] = body.vertex_groups[ARMS].index
    extra = pieces(lk, body)
    hide_covered(body)
    assign_parts(lk, body, extra)
    for obj in [body] + extra:
        skin_weights(obj)
        if ARMS in obj.vertex_groups:
            obj.vertex_groups.remove(obj.vertex_groups[ARMS])
    # One mesh: the body and what it wears.
    activate(body)
    for o in extra:
        o.select_set(True)
    bpy.ops.object.join()
    body = bpy.context.view_layer.objects.active
    body.name = "Body"
    for poly in body.data.polygons:
        poly.use_smooth = True
    # The detailed mesh gives its colours to the shipped one, cut down to the budget.
    detail = body.copy()
    detail.data = body.data.copy()
    link(detail)
    tris = sum(len(p.vertices) - 2 for p in body.data.polygons)
    if tris > TRIANGLES:
        dec = body.modifiers.new("Budget", "DECIMATE")
        dec.ratio = TRIANGLES / tris
        activate(body)
        bpy.ops.object.modifier_apply(modifier=dec.name)
    activate(body)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(angle_limit=math.radians(60), island_margin=0.004)
    bpy.ops.object.mode_set(mode="OBJECT")
    bake_texture(lk, body, detail)
    bpy.data.objects.remove(detail)

    body.parent = arm_obj
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = arm_obj

    for name, prop, bone, position, angles in lk["props"]:
        attach(arm_obj, make_prop(name, prop), bone, position, angles)

    add_actions(arm_obj, clips)
    path = os.path.join(out_dir, lk["file"] + ".glb")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_animations=True, export_force_sampling=True,
        export_frame_range=False, export_nla_strips=True, export_anim_single_armature=True,
        export_def_bones=False, export_skins=True, export_all_influences=False, export_morph=False,
        export_lights=False, export_cameras=False, export_extras=False, export_yup=True,
        export_apply=False, export_texcoords=True, export_normals=True, export_colors=False,
        export_materials="EXPORT", export_image_format="AUTO", export_reset_pose_bones=True,
        export_current_frame=False, export_optimize_animation_size=True)
    glb.finish(path, clips)
    tris = sum(len(p.vertices) - 2 for p in body.data.polygons)
    print("wrote %s: %d triangles, %d clips" % (path, tris, len(clips)))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not argv:
        raise SystemExit("usage: blender -b -P build.py -- OUT_DIR [character ...]")
    out_dir, names = argv[0], set(argv[1:])
    os.makedirs(out_dir, exist_ok=True)
    clips = cliplib.all_clips()
    for lk in looks.LOOKS:
        if names and lk["file"] not in names:
            continue
        build_character(lk, clips, out_dir)


main()
