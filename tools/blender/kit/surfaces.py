"""The kit's surfaces: one Blender material per surface, its colour and normal images taken
from assets/textures (tools/textures/make-textures.py draws them), and how many metres one
repeat of the image covers when a piece's faces are mapped.

Materials that share a surface share their images, so every piece made of stone draws with
the same two textures and the renderer batches them together.
"""
import os

import bpy

# name: (image, metres per repeat, tint (linear), roughness, emission, extras)
SURFACES = {
    "stone": ("stone", 2.0, (1.0, 1.0, 1.0), 0.85, None, {}),
    "stone_dark": ("stone", 2.0, (0.62, 0.62, 0.68), 0.85, None, {}),
    "cobbles": ("cobbles", 4.0, (1.0, 1.0, 1.0), 0.8, None, {}),
    "wood": ("wood", 1.5, (1.0, 1.0, 1.0), 0.7, None, {}),
    "wood_dark": ("wood", 1.5, (0.45, 0.38, 0.34), 0.7, None, {}),
    "roof": ("roof", 2.0, (1.0, 1.0, 1.0), 0.6, None, {}),
    "cloth": ("cloth", 1.2, (1.0, 1.0, 1.0), 0.9, None, {}),
    "grass": ("grass", 4.0, (1.0, 1.0, 1.0), 0.95, None, {}),
    "earth": ("earth", 3.0, (1.0, 1.0, 1.0), 0.95, None, {}),
    "bark": ("bark", 1.5, (1.0, 1.0, 1.0), 0.9, None, {}),
    "leaves": ("leaves", 1.5, (1.0, 1.0, 1.0), 0.8, None, {}),
    "iron": ("iron", 1.0, (1.0, 1.0, 1.0), 0.45, None, {}),
    "plaster": ("plaster", 3.0, (1.0, 1.0, 1.0), 0.9, None, {}),
    "parchment": ("parchment", 0.6, (1.0, 1.0, 1.0), 0.9, None, {}),
    "gold": ("gold", 0.5, (1.0, 1.0, 1.0), 0.25, None, {}),
    "water": ("water", 3.0, (1.0, 1.0, 1.0), 0.1, None, {"shader": "water"}),
    "flame": (None, 1.0, (1.0, 0.55, 0.18), 1.0, (1.0, 0.6, 0.2), {}),
    "glow": (None, 1.0, (1.0, 0.8, 0.4), 1.0, (1.0, 0.75, 0.35), {}),
    "shadow": (None, 1.0, (0.02, 0.018, 0.015), 1.0, None, {}),
    "seal": (None, 1.0, (0.45, 0.03, 0.03), 0.4, None, {}),
    "leather": ("wood", 0.5, (0.3, 0.12, 0.06), 0.6, None, {}),
    "straw": ("straw", 1.0, (1.0, 1.0, 1.0), 0.95, None, {}),
    "burlap": ("burlap", 0.8, (1.0, 1.0, 1.0), 0.95, None, {}),
    "sand": ("sand", 3.0, (1.0, 1.0, 1.0), 0.95, None, {}),
    "canvas_red": ("canvas", 1.6, (0.75, 0.16, 0.12), 0.9, None, {}),
    "canvas_blue": ("canvas", 1.6, (0.14, 0.28, 0.62), 0.9, None, {}),
    "canvas_gold": ("canvas", 1.6, (0.8, 0.55, 0.16), 0.9, None, {}),
    "fruit": (None, 1.0, (0.7, 0.12, 0.05), 0.4, None, {}),
    "shield_red": ("cloth", 1.0, (0.8, 0.35, 0.3), 0.6, None, {}),
    "flags": ("cobbles", 3.0, (0.45, 0.43, 0.45), 0.8, None, {}),
    "plaster_wall": ("plaster", 3.0, (0.88, 0.74, 0.56), 0.9, None, {}),
    "book_red": ("wood", 0.5, (0.32, 0.04, 0.03), 0.6, None, {}),
    "book_blue": ("wood", 0.5, (0.04, 0.08, 0.22), 0.6, None, {}),
    "book_green": ("wood", 0.5, (0.05, 0.16, 0.05), 0.6, None, {}),
    "book_ochre": ("wood", 0.5, (0.38, 0.22, 0.04), 0.6, None, {}),
    "clay": (None, 1.0, (0.36, 0.12, 0.05), 0.6, None, {}),
    "bread": ("straw", 0.3, (0.8, 0.55, 0.28), 0.8, None, {}),
    "rug": ("cloth", 3.0, (0.75, 0.45, 0.35), 0.95, None, {}),
    "soot": (None, 1.0, (0.015, 0.012, 0.01), 1.0, None, {}),
    "ember": (None, 1.0, (0.2, 0.05, 0.01), 1.0, (1.0, 0.35, 0.08), {}),
    "steel": ("iron", 0.5, (1.6, 1.6, 1.7), 0.3, None, {}),
    "wood_red": ("wood", 1.2, (0.55, 0.16, 0.12), 0.5, None, {}),
    "cushion": ("cloth", 0.6, (0.6, 0.3, 0.25), 0.9, None, {}),
    "altar_cloth": ("canvas", 1.2, (0.95, 0.88, 0.7), 0.9, None, {}),
}

_made = {}


def _image(textures, name):
    path = os.path.join(textures, name + ".png")
    image = bpy.data.images.load(path, check_existing=True)
    return image


def material(name, textures):
    """The Blender material of a surface, made once per run."""
    if name in _made:
        return _made[name]
    image_name, _, tint, roughness, emission, extras = SURFACES[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes, links = m.node_tree.nodes, m.node_tree.links
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*tint, 1)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = 0.0
    if image_name:
        albedo = nodes.new("ShaderNodeTexImage")
        albedo.image = _image(textures, image_name)
        # The tint becomes the glTF base colour factor when the file is packed (glb.py).
        links.new(albedo.outputs["Color"], bsdf.inputs["Base Color"])
        normal_path = os.path.join(textures, image_name + "_n.png")
        if os.path.exists(normal_path):
            normal = nodes.new("ShaderNodeTexImage")
            normal.image = _image(textures, image_name + "_n")
            normal.image.colorspace_settings.name = 'Non-Color'
            bump = nodes.new("ShaderNodeNormalMap")
            links.new(normal.outputs["Color"], bump.inputs["Color"])
            links.new(bump.outputs["Normal"], bsdf.inputs["Normal"])
    if emission:
        bsdf.inputs["Emission"].default_value = (*emission, 1)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    for k, v in extras.items():
        m[k] = v
    _made[name] = m
    return m


def metres_per_repeat(material_name):
    return SURFACES[material_name][1]


def gltf_fields(material_name):
    """What the packed file says of the surface beyond its images: the tint, emission and
    the renderer's extras (a water surface)."""
    _, _, tint, roughness, emission, extras = SURFACES[material_name]
    fields = {"baseColorFactor": [*tint, 1.0], "roughnessFactor": roughness}
    if emission:
        fields["emissiveFactor"] = list(emission)
    if extras:
        fields["extras"] = dict(extras)
    if extras.get("shader") == "water":
        fields["normalScale"] = 0.45  # a calm moat
    return fields


def reset():
    _made.clear()
