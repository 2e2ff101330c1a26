"""Geometry for the kit, written in the game's axes (+X east, +Y up, +Z north, metres) and
built in Blender's (x = -X, y = -Z, z = Y), which the glTF exporter and the game's loader
turn back into the game's.

Every shape is a mesh object with a material slot per surface. Large faces are cut into
cells of at most CELL metres so that ambient occlusion baked into the vertex colours has
corners to darken.
"""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

CELL = 1.0


def to_blender(p):
    return Vector((-p[0], -p[2], p[1]))


def yaw_matrix(degrees):
    # A turn of the game's yaw (+Z toward +X) is a turn the other way about Blender's up.
    return Matrix.Rotation(math.radians(-degrees), 4, 'Z')


def _wrap_uvs(bm, repeat):
    """Cylindrical coordinates about the shape's own upright axis (Blender z): u around the
    girth in metres, v up the height; the faces keep them through box mapping."""
    bm.normal_update()  # new faces have no normals yet; the caps are told by theirs
    uv = bm.loops.layers.uv.verify()
    keep = bm.faces.layers.int.get("keep_uv") or bm.faces.layers.int.new("keep_uv")
    for f in bm.faces:
        f[keep] = 1
        c = f.calc_center_median()
        centre_angle = math.atan2(c.y, c.x)
        for loop in f.loops:
            p = loop.vert.co
            a = math.atan2(p.y, p.x)
            # Keep a face's corners on one side of the seam.
            while a - centre_angle > math.pi:
                a -= 2 * math.pi
            while centre_angle - a > math.pi:
                a += 2 * math.pi
            r = max(0.05, math.hypot(p.x, p.y))
            if abs(f.normal.z) > 0.9:  # caps: planar
                loop[uv].uv = (p.x / repeat, p.y / repeat)
            else:
                loop[uv].uv = (a * r / repeat, p.z / repeat)


def _object(name, mesh):
    o = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(o)
    return o


def _slots(obj, materials):
    for m in materials:
        obj.data.materials.append(m)


def _grid_box(bm, lo, hi, cell):
    """An axis-aligned box in Blender space, each face a grid of quads no bigger than cell."""
    lo, hi = Vector(lo), Vector(hi)
    size = hi - lo
    counts = [max(1, math.ceil(size[i] / cell - 1e-6)) for i in range(3)]
    verts = {}

    def vert(i, j, k):
        key = (i, j, k)
        if key not in verts:
            verts[key] = bm.verts.new((lo.x + size.x * i / counts[0],
                                       lo.y + size.y * j / counts[1],
                                       lo.z + size.z * k / counts[2]))
        return verts[key]
    nx, ny, nz = counts
    faces = []
    for a in range(ny):
        for b in range(nz):
            faces.append([vert(0, a, b), vert(0, a, b + 1), vert(0, a + 1, b + 1), vert(0, a + 1, b)])
            faces.append([vert(nx, a, b), vert(nx, a + 1, b), vert(nx, a + 1, b + 1), vert(nx, a, b + 1)])
    for a in range(nx):
        for b in range(nz):
            faces.append([vert(a, 0, b), vert(a + 1, 0, b), vert(a + 1, 0, b + 1), vert(a, 0, b + 1)])
            faces.append([vert(a, ny, b), vert(a, ny, b + 1), vert(a + 1, ny, b + 1), vert(a + 1, ny, b)])
    for a in range(nx):
        for b in range(ny):
            faces.append([vert(a, b, 0), vert(a, b + 1, 0), vert(a + 1, b + 1, 0), vert(a + 1, b, 0)])
            faces.append([vert(a, b, nz), vert(a + 1, b, nz), vert(a + 1, b + 1, nz), vert(a, b + 1, nz)])
    return [bm.faces.new(f) for f in faces]


def box(name, center, size, material, bevel=0.03, cell=CELL, yaw=0.0, pitch=0.0, roll=0.0):
    """A bevelled box centred on `center` (game axes), `size` along X, Y, Z before turning
    by roll (about Z), pitch (about X) and yaw (about Y), as the scene files do."""
    c = Vector(center)
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    lo, hi = to_blender((hx, -hy, hz)), to_blender((-hx, hy, -hz))
    lo, hi = Vector([min(a, b) for a, b in zip(lo, hi)]), Vector([max(a, b) for a, b in zip(lo, hi)])
    bm = bmesh.new()
    _grid_box(bm, lo, hi, cell)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    o = _object(name, mesh)
    _slots(o, [material])
    turn = (yaw_matrix(yaw) @ Matrix.Rotation(math.radians(pitch), 4, 'X') @
            Matrix.Rotation(math.radians(roll), 4, 'Y'))
    o.matrix_world = Matrix.Translation(to_blender(c)) @ turn
    if bevel > 0:
        mesh.use_auto_smooth = True
        m = o.modifiers.new("Bevel", 'BEVEL')
        m.width = min(bevel, min(size) * 0.3)
        m.segments = 2
        m.limit_method = 'ANGLE'
        m.harden_normals = True
    return o


def cylinder(name, base, radius, height, material, segments=12, top_radius=None, cap=True,
             bevel=0.0, rings=1, repeat=1.0):
    """An upright cylinder (or cone frustum) standing on `base`, game axes."""
    top_radius = radius if top_radius is None else top_radius
    bm = bmesh.new()
    loops = []
    for r in range(rings + 1):
        t = r / rings
        rad = radius + (top_radius - radius) * t
        loop = [bm.verts.new((rad * math.cos(2 * math.pi * i / segments),
                              rad * math.sin(2 * math.pi * i / segments), height * t))
                for i in range(segments)]
        loops.append(loop)
    for r in range(rings):
        a, b = loops[r], loops[r + 1]
        for i in range(segments):
            j = (i + 1) % segments
            bm.faces.new([a[i], a[j], b[j], b[i]])
    if cap:
        bm.faces.new(list(reversed(loops[0])))
        if top_radius > 0:
            bm.faces.new(loops[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    _wrap_uvs(bm, repeat)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    o = _object(name, mesh)
    _slots(o, [material])
    o.matrix_world = Matrix.Translation(to_blender(base))
    for p in mesh.polygons:
        p.use_smooth = True
    if bevel > 0:
        mesh.use_auto_smooth = True
        m = o.modifiers.new("Bevel", 'BEVEL')
        m.width = bevel
        m.segments = 2
        m.limit_method = 'ANGLE'
        m.harden_normals = True
    return o


def lathe(name, base, profile, material, segments=16, yaw=0.0, repeat=1.0):
    """A surface of revolution about the upright axis through `base`: profile is a list of
    (radius, height) from bottom to top."""
    bm = bmesh.new()
    loops = []
    for rad, h in profile:
        if rad <= 1e-6:
            loops.append([bm.verts.new((0, 0, h))])
            continue
        loops.append([bm.verts.new((rad * math.cos(2 * math.pi * i / segments),
                                    rad * math.sin(2 * math.pi * i / segments), h))
                      for i in range(segments)])
    for a, b in zip(loops, loops[1:]):
        for i in range(segments):
            j = (i + 1) % segments
            if len(a) == 1:
                bm.faces.new([a[0], b[j], b[i]][::-1])
            elif len(b) == 1:
                bm.faces.new([a[i], a[j], b[0]])
            else:
                bm.faces.new([a[i], a[j], b[j], b[i]])
    _wrap_uvs(bm, repeat)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    o = _object(name, mesh)
    _slots(o, [material])
    o.matrix_world = Matrix.Translation(to_blender(base)) @ yaw_matrix(yaw)
    for p in mesh.polygons:
        p.use_smooth = True
    return o


def blob(name, center, size, material, subdivisions=2, seed=0, lumpiness=0.18):
    """A lumpy ball (a tree crown, a bush): an icosphere pushed in and out by a fixed pattern."""
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=0.5)
    for v in bm.verts:
        d = v.co.normalized()
        k = 1 + lumpiness * (math.sin(d.x * 5.1 + seed) * math.sin(d.y * 4.3 + seed * 1.7) +
                             0.5 * math.sin(d.z * 7.7 + seed * 2.3))
        v.co = d * 0.5 * k
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    o = _object(name, mesh)
    _slots(o, [material])
    o.matrix_world = (Matrix.Translation(to_blender(center)) @
                      Matrix.Diagonal((size[0], size[2], size[1], 1)))
    for p in mesh.polygons:
        p.use_smooth = True
    return o


def prism(name, points, depth, material, yaw=0.0, origin=(0, 0, 0), cell=CELL):
    """A flat outline (list of (X, Y) in the game's east-up plane, counter-clockwise seen
    from the south) pushed `depth` metres north from origin's Z."""
    bm = bmesh.new()
    south = [bm.verts.new(to_blender((x, y, 0))) for x, y in points]
    north = [bm.verts.new(to_blender((x, y, depth))) for x, y in points]
    bm.faces.new(south)
    bm.faces.new(list(reversed(north)))
    n = len(points)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new([south[j], south[i], north[i], north[j]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    o = _object(name, mesh)
    _slots(o, [material])
    o.matrix_world = Matrix.Translation(to_blender(origin)) @ yaw_matrix(yaw)
    return o


def join(name, objects):
    """Applies every modifier and turn and joins the objects into one mesh named `name`."""
    for o in objects:
        bpy.context.view_layer.objects.active = o
        for m in list(o.modifiers):
            bpy.ops.object.modifier_apply(modifier=m.name)
    bpy.ops.object.select_all(action='DESELECT')
    for o in objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objects[0]
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    if len(objects) > 1:
        bpy.ops.object.join()
    o = bpy.context.view_layer.objects.active
    # Faces of more than four corners become triangles, so the exporter can give tangents.
    bm = bmesh.new()
    bm.from_mesh(o.data)
    bmesh.ops.triangulate(bm, faces=[f for f in bm.faces if len(f.verts) > 4])
    bm.to_mesh(o.data)
    bm.free()
    o.name = name
    o.data.name = name
    return o
