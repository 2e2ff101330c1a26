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


def body_mesh(lk):
    """The bare body as one smooth closed surface."""
    k = lk["build"]
    mb = bpy.data.metaballs.new("BodyBalls")
    mb.resolution = 0.022
    mb.render_resolution = 0.022
    mb.threshold = 0.6
    obj = link(bpy.data.objects.new("BodyBalls", mb))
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
        capsule(mb, (sh[0] * 0.85, sh[1] + 0.01, sh[2]), (sh[0] * 1.02, sh[1] - 0.02, 0), 0.07 * k)
        capsule(mb, sh, pt("lowerArm"), 0.052 * k)
        capsule(mb, pt("lowerArm"), pt("hand"), 0.041 * k)
        h = pt("hand")
        ellipsoid(mb, (h[0], h[1] - 0.07, h[2] + 0.005), (0.024, 0.06, 0.045), stiffness=2.5)
        ellipsoid(mb, (h[0] - s * 0.02, h[1] - 0.04, h[2] + 0.04), (0.015, 0.035, 0.015), stiffness=2.0)
        hip = pt("upperLeg")
        capsule(mb, (hip[0] * 0.9, hip[1] + 0.02, 0), pt("lowerLeg"), 0.085 * k * hips ** 0.5)
        knee = pt("lowerLeg")
        capsule(mb, knee, pt("foot"), 0.058 * k)
        ellipsoid(mb, (knee[0], knee[1] - 0.12, knee[2] - 0.02), (0.055 * k, 0.09, 0.055 * k))  # calf
        f = pt("foot")
        capsule(mb, (f[0], 0.06, f[2] - 0.04), (f[0], 0.04, f[2] + 0.13), 0.045)
        capsule(mb, (f[0], 0.035, f[2] + 0.12), (f[0], 0.03, f[2] + 0.19), 0.035)
    activate(obj)
    bpy.ops.object.convert(target="MESH")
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


def smooth(obj, levels=1):
    m = obj.modifiers.new("Smooth", "SUBSURF")
    m.levels = levels
    m.render_levels = levels
    activate(obj)
    bpy.ops.object.modifier_apply(modifier=m.name)
    return obj


def tag(obj, part, bone=None):
    """Marks every face of a piece with the cloth it shows; `bone` binds it rigidly."""
    obj["part"] = part
    if bone:
        obj["bone"] = bone
    return obj


def pieces(lk):
    out = []
    k = lk["build"]
    metal = lk.get("metal", (0.55, 0.56, 0.6))
    lk["_metal"] = metal
    for p in lk["pieces"]:
        if p == "hood":
            h = primitive("sphere", "Hood", (0, 1.715, -0.005), (0.215, 0.255, 0.245))
            out.append(tag(h, "hood", "head"))
            # The hood's tail over the nape.
            t = primitive("sphere", "HoodTail", (0, 1.56, -0.08), (0.16, 0.12, 0.1))
            out.append(tag(t, "hood", "neck"))
        elif p == "mask":
            m = primitive("cylinder", "Mask", (0, 1.655, 0.015), (0.205, 0.085, 0.235))
            out.append(tag(smooth(m), "mask", "head"))
        elif p == "sash":
            s = primitive("cylinder", "Sash", (0, 1.0, 0.0), (0.35 * lk["hips"], 0.075, 0.245))
            out.append(tag(smooth(s), "sash", "hips"))
            for x, ang in ((0.06, 8), (0.1, 16)):
                tail = primitive("cube", "SashTail", (x, 0.86, -0.115), (0.05, 0.22, 0.015), (ang, 0, 6))
                out.append(tag(bevel(tail, 0.005), "sash", "hips"))
        elif p == "helmet":
            h = primitive("sphere", "Helmet", (0, 1.745, -0.0), (0.235, 0.21, 0.26))
            bm = bmesh.new()
            bm.from_mesh(h.data)
            # Cut the lower half away: a cap down to the brow.
            bmesh.ops.delete(bm, geom=[v for v in bm.verts if v.co.z < 1.70], context="VERTS")
            bm.to_mesh(h.data)
            bm.free()
            sol = h.modifiers.new("Thick", "SOLIDIFY")
            sol.thickness = 0.012
            activate(h)
            bpy.ops.object.modifier_apply(modifier=sol.name)
            out.append(tag(h, "metal", "head"))
            brim = primitive("cylinder", "Brim", (0, 1.705, 0.0), (0.27, 0.018, 0.3))
            out.append(tag(bevel(brim, 0.006), "metal", "head"))
            guard = primitive("cube", "NoseGuard", (0, 1.68, 0.125), (0.02, 0.08, 0.012))
            out.append(tag(guard, "metal", "head"))
        elif p == "crest":
            c = primitive("cylinder", "Crest", (0, 1.86, -0.01), (0.03, 0.1, 0.26), (0, 0, 90))
            c.scale = (1, 1, 1)
            out.append(tag(smooth(c), "crest", "head"))
        elif p == "cuirass":
            c = primitive("cylinder", "Cuirass", (0, 1.3, 0.01), (0.38 * k, 0.3, 0.255 * k))
            out.append(tag(smooth(c), "metal", "chest"))
        elif p == "pauldrons" or p == "pauldron_R":
            for s in ((1,) if p == "pauldron_R" else (-1, 1)):
                side = "_L" if s < 0 else "_R"
                sh = P("upperArm" + side)
                pd = primitive("sphere", "Pauldron", (sh[0] + s * 0.01, sh[1] + 0.0, 0), (0.17, 0.11, 0.17))
                out.append(tag(pd, "metal", "shoulder" + side))
        elif p == "tabard":
            for z, name in ((0.125, "TabardFront"), (-0.12, "TabardBack")):
                t = primitive("cube", name, (0, 1.02, z), (0.24, 0.42, 0.018), (-6 if z > 0 else 6, 0, 0))
                out.append(tag(bevel(t, 0.006), "tabard", "hips"))
        elif p == "cape":
            c = primitive("cube", "Cape", (0, 1.1, -0.16), (0.38, 0.72, 0.02), (8, 0, 0))
            out.append(tag(bevel(c, 0.008), "cape", "spine"))
        elif p == "belt":
            b = primitive("cylinder", "Belt", (0, 1.0, 0.0), (0.34 * lk["hips"], 0.06, 0.235))
            out.append(tag(smooth(b), "belt", "hips"))
        elif p == "skirt":
            s = primitive("cone", "Skirt", (0, 0.72, 0.0), (0.52, 0.6, 0.42), (0, 0, 0, 0.62))
            out.append(tag(s, "hips"))
        elif p == "apron":
            a = primitive("cube", "Apron", (0, 0.8, 0.185), (0.26, 0.42, 0.012), (-8, 0, 0))
            out.append(tag(bevel(a, 0.005), "apron", "hips"))
        elif p == "robe":
            r = primitive("cone", "Robe", (0, 0.55, 0.0), (0.62, 0.95, 0.5), (0, 0, 0, 0.55))
            out.append(tag(r, "torso"))
        elif p == "stole":
            for s in (-1, 1):
                st = primitive("cube", "Stole", (s * 0.07, 1.2, 0.125), (0.05, 0.5, 0.012), (-8, 0, -s * 6))
                out.append(tag(bevel(st, 0.004), "trim", "chest"))
        elif p == "beard":
            b = primitive("sphere", "Beard", (0, 1.6, 0.075), (0.12, 0.11, 0.08))
            out.append(tag(b, "hair", "head"))
        elif p == "rags":
            r = primitive("cylinder", "Rags", (0, 0.88, 0.0), (0.36, 0.22, 0.25), segments=12)
            out.append(tag(r, "hips"))
    head = lk["head"]
    if head == "hair":
        hair = primitive("sphere", "Hair", (0, 1.745, -0.012), (0.205, 0.2, 0.225))
        out.append(tag(hair, "hair", "head"))
    elif head == "long_hair":
        hair = primitive("sphere", "Hair", (0, 1.74, -0.015), (0.21, 0.21, 0.23))
        out.append(tag(hair, "hair", "head"))
        tail = primitive("sphere", "HairTail", (0, 1.52, -0.1), (0.17, 0.34, 0.09))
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


def weights_for(p):
    d = [(point_segment_distance(p, *SEGMENTS[n]), n) for n in rig.NAMES if side_ok(n, p)]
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
    if part == "metal":
        return lk["_metal"]
    c = lk["cloth"].get(part)
    if c is None:
        defaults = {"hood": lk["hair"], "mask": lk["hair"], "crest": (0.7, 0.1, 0.08),
                    "tabard": lk["cloth"].get("torso", (0.5, 0.2, 0.1)), "cape": (0.6, 0.08, 0.08),
                    "belt": (0.3, 0.18, 0.08), "apron": (0.85, 0.8, 0.68), "trim": (0.8, 0.6, 0.25)}
        c = defaults.get(part, (0.5, 0.5, 0.5))
        if part == "tabard" and "trim" in lk["cloth"] and isinstance(c, str):
            c = (0.5, 0.2, 0.1)
    if isinstance(c, str):
        return colour_of(lk, c)
    return c


def cloth_material(name, colour, kind):
    """A Principled material with a little procedural grain: cloth weave, metal scratches,
    skin mottling. Only its colour is baked."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nt = mat.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    noise = nt.nodes.new("ShaderNodeTexNoise")
    noise.inputs["Scale"].default_value = {"metal": 60.0, "skin": 25.0}.get(kind, 140.0)
    noise.inputs["Detail"].default_value = 6.0
    ramp = nt.nodes.new("ShaderNodeValToRGB")
    dark = [c * (0.72 if kind != "skin" else 0.88) for c in colour]
    light = [min(1.0, c * (1.15 if kind != "metal" else 1.35)) for c in colour]
    ramp.color_ramp.elements[0].color = (*dark, 1)
    ramp.color_ramp.elements[1].color = (*light, 1)
    nt.links.new(noise.outputs["Fac"], ramp.inputs["Fac"])
    nt.links.new(ramp.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


def kind_of(part):
    if part in ("metal", "crest"):
        return "metal"
    if part in ("skin",):
        return "skin"
    return "cloth"


def body_part(lk, c):
    """The cloth the bare body shows at `c` (game axes), by its nearest bone."""
    bone = weights_for(c)[0][0]
    zone = BODY_ZONES[bone]
    # The eyes: two dark spots on the face.
    if bone == "head" and c[2] > 0.08 and abs(abs(c[0]) - 0.037) < 0.016 and abs(c[1] - 1.718) < 0.012:
        return "eyes"
    if zone == "skin":
        return "skin"
    part = lk["cloth"].get(zone, "skin")
    return zone if isinstance(part, tuple) else part


def assign_parts(lk, body, extra):
    """One material per part, the same list on every piece, so joining keeps each face's."""
    faces = {body.name: [body_part(lk, game_point(body.matrix_world @ p.center))
                         for p in body.data.polygons]}
    for obj in extra:
        faces[obj.name] = [obj["part"]] * len(obj.data.polygons)
    parts = sorted({p for v in faces.values() for p in v})
    mats = []
    for part in parts:
        colour = (0.04, 0.035, 0.035) if part == "eyes" else colour_of(lk, part)
        mats.append(cloth_material(part, colour, kind_of(part)))
    for obj in [body] + extra:
        obj.data.materials.clear()
        for m in mats:
            obj.data.materials.append(m)
        for poly, part in zip(obj.data.polygons, faces[obj.name]):
            poly.material_index = parts.index(part)
    return parts


def bake_texture(lk, obj, parts):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 1
    scene.cycles.use_denoising = False
    img = bpy.data.images.new(lk["file"] + "_albedo", TEXTURE_SIZE, TEXTURE_SIZE)
    ao = bpy.data.images.new(lk["file"] + "_ao", TEXTURE_SIZE, TEXTURE_SIZE)
    for mat in obj.data.materials:
        node = mat.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = img
        mat.node_tree.nodes.active = node
    activate(obj)
    scene.render.bake.margin = 6
    bpy.ops.object.bake(type="DIFFUSE", pass_filter={"COLOR"}, margin=6)
    for mat in obj.data.materials:
        mat.node_tree.nodes.active.image = ao
    scene.cycles.samples = 32
    bpy.ops.object.bake(type="AO", margin=6)
    # Ambient occlusion darkens the creases a little, so the shapes read under flat light.
    a = list(img.pixels)
    o = list(ao.pixels)
    for i in range(0, len(a), 4):
        f = 0.55 + 0.45 * o[i]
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
    bsdf.inputs["Base Color"].default_value = (*colour, 1)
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

def build_character(lk, clips, out_dir):
    reset()
    arm_obj = make_armature()
    body = body_mesh(lk)
    extra = pieces(lk)
    parts = assign_parts(lk, body, extra)
    # One mesh: the body and what it wears, each vertex weighted to its bones.
    rigid = {}
    for obj in extra:
        for v in obj.data.vertices:
            pass
        rigid[obj.name] = obj.get("bone")
    mesh_objs = [body] + extra
    groups = {}
    for obj in mesh_objs:
        for n in rig.NAMES:
            obj.vertex_groups.new(name=n)
        bone = obj.get("bone")
        for v in obj.data.vertices:
            if bone:
                ws = [(bone, 1.0)]
            else:
                ws = weights_for(game_point(obj.matrix_world @ v.co))
            for n, w in ws:
                obj.vertex_groups[n].add([v.index], w, "REPLACE")
    activate(body)
    for o in extra:
        o.select_set(True)
    bpy.ops.object.join()
    body = bpy.context.view_layer.objects.active
    body.name = "Body"
    for poly in body.data.polygons:
        poly.use_smooth = True
    # Weld coincident vertices and tidy the metaball surface, then cut it to budget.
    dec = body.modifiers.new("Budget", "DECIMATE")
    dec.ratio = 1.0
    tris = sum(len(p.vertices) - 2 for p in body.data.polygons)
    target = 8000
    if tris > target:
        dec.ratio = target / tris
        activate(body)
        bpy.ops.object.modifier_apply(modifier=dec.name)
    else:
        body.modifiers.remove(dec)
    activate(body)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(angle_limit=math.radians(60), island_margin=0.004)
    bpy.ops.object.mode_set(mode="OBJECT")
    bake_texture(lk, body, parts)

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
