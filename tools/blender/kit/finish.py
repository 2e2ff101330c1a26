"""What every finished piece goes through: texture coordinates from the faces' places,
ambient occlusion baked into the vertex colours, and the glTF export."""
import math

import bmesh
import bpy
from mathutils import Vector

import surfaces

# Occlusion is kept from going black: fully hidden corners still see the sky's bounce.
AO_FLOOR = 0.3
AO_SAMPLES = 48


def _game(co):
    return Vector((-co.x, co.z, -co.y))


def map_faces(obj):
    """Box mapping in the game's axes: each face takes the plane of its strongest normal axis,
    scaled by its surface's metres per repeat, so the images tile at the same size on every
    piece however large it is. Faces that already carry coordinates ("keep_uv") stay."""
    mesh = obj.data
    bm = bmesh.new()
    bm.from_mesh(mesh)
    uv = bm.loops.layers.uv.verify()
    keep = bm.faces.layers.int.get("keep_uv")
    for f in bm.faces:
        if keep is not None and f[keep]:
            continue
        name = mesh.materials[f.material_index].name if mesh.materials else "stone"
        scale = 1.0 / surfaces.metres_per_repeat(name.split(".")[0])
        n = _game(f.normal)
        ax, ay, az = abs(n.x), abs(n.y), abs(n.z)
        for loop in f.loops:
            p = _game(loop.vert.co)
            if ay >= ax and ay >= az:
                u, v = p.x, (p.z if n.y > 0 else -p.z)
            elif ax >= az:
                u, v = (-p.z if n.x > 0 else p.z), -p.y
            else:
                u, v = (p.x if n.z > 0 else -p.x), -p.y
            # Blender's v runs up the image; the export flips it to glTF's.
            loop[uv].uv = (u * scale, -v * scale)
    bm.to_mesh(mesh)
    bm.free()


def bake_occlusion(obj, ground=True):
    """Cycles' ambient occlusion into the vertex colours, with a ground plane under the piece
    while it bakes so that its foot darkens where it meets the floor."""
    scene = bpy.context.scene
    scene.render.engine = 'CYCLES'
    scene.cycles.device = 'CPU'
    scene.cycles.samples = AO_SAMPLES
    scene.cycles.seed = 1
    scene.render.bake.target = 'VERTEX_COLORS'
    scene.world = scene.world or bpy.data.worlds.new("World")
    scene.world.light_settings.distance = 2.0
    floor = None
    if ground:
        mesh = bpy.data.meshes.new("BakeFloor")
        bm = bmesh.new()
        bmesh.ops.create_grid(bm, x_segments=1, y_segments=1, size=40)
        bm.to_mesh(mesh)
        bm.free()
        floor = bpy.data.objects.new("BakeFloor", mesh)
        scene.collection.objects.link(floor)
    attr = obj.data.color_attributes.new("Col", 'BYTE_COLOR', 'POINT')
    obj.data.color_attributes.active_color = attr
    bpy.ops.object.select_all(action='DESELECT')
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.bake(type='AO')
    # Lift the floor and keep the colour grey; water mirrors the sky whatever stands by it.
    mesh = obj.data
    wet = set()
    for p in mesh.polygons:
        if mesh.materials and mesh.materials[p.material_index].get("shader") == "water":
            wet.update(p.vertices)
    for i, item in enumerate(attr.data):
        a = 1.0 if i in wet else AO_FLOOR + (1 - AO_FLOOR) * item.color[0]
        item.color = (a, a, a, 1.0)
    if floor:
        bpy.data.objects.remove(floor)


def export(obj_list, path):
    """The objects into a .gltf (plus .bin) at path; images keep their place on disk."""
    bpy.ops.object.select_all(action='DESELECT')
    for o in obj_list:
        o.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format='GLTF_SEPARATE', use_selection=True, export_apply=True,
        export_texcoords=True, export_normals=True, export_tangents=True, export_colors=True,
        export_materials='EXPORT', export_keep_originals=True, export_extras=True,
        export_yup=True, export_animations=False, export_skins=False, export_morph=False,
        export_cameras=False, export_lights=False)


def clear_scene():
    for o in list(bpy.data.objects):
        bpy.data.objects.remove(o)
    for m in list(bpy.data.meshes):
        bpy.data.meshes.remove(m)


def triangles(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def check_normals_point_out(obj):
    """True when the mesh's faces, on the whole, face away from its centre."""
    c = sum((Vector(v.co) for v in obj.data.vertices), Vector()) / max(1, len(obj.data.vertices))
    score = 0.0
    for p in obj.data.polygons:
        score += (Vector(p.center) - c).dot(p.normal) * p.area
    return score > 0 or math.isclose(score, 0.0)
