"""Builds the castle kit's models: assets/models/kit/<Piece>.glb, one per piece of pieces.py.
Run through tools/blender/make-kit.sh (Blender, headless):
    blender -b --factory-startup -P tools/blender/kit/build.py -- [--out FOLDER] [Piece ...]
Writes FOLDER/models/kit (default: the repository's assets) and a summary of each model
(triangles, materials, bounds) to models/kit/kit.json, which the suite checks the files
against.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402

import finish  # noqa: E402
import glb  # noqa: E402
import shapes  # noqa: E402
import surfaces  # noqa: E402
import interior  # noqa: E402,F401  (their pieces join PIECES)
import outdoors  # noqa: E402,F401
from pieces import LIGHTS, PIECES  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def arguments():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = os.path.join(ROOT, "assets")
    if "--out" in args:
        i = args.index("--out")
        out = args[i + 1]
        del args[i:i + 2]
    return out, args


def bounds(doc):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            a = doc["accessors"][prim["attributes"]["POSITION"]]
            for i in range(3):
                # glTF is right-handed; the game mirrors x.
                if i == 0:
                    lo[i], hi[i] = min(lo[i], -a["max"][0]), max(hi[i], -a["min"][0])
                else:
                    lo[i], hi[i] = min(lo[i], a["min"][i]), max(hi[i], a["max"][i])
    return [round(v, 2) for v in lo], [round(v, 2) for v in hi]


def build(name, out_dir):
    fn, ground = PIECES[name]
    finish.clear_scene()
    # Textures next to the output when it has its own (a trial run), else the committed ones.
    textures = os.path.join(out_dir, "..", "..", "textures")
    if not os.path.isdir(textures):
        textures = os.path.join(ROOT, "assets", "textures")
    parts = fn(lambda surface: surfaces.material(surface, textures))
    obj = shapes.join(name, parts)
    finish.map_faces(obj)
    finish.bake_occlusion(obj, ground=ground)
    gltf = os.path.join(out_dir, name + ".gltf")
    finish.export([obj], gltf)
    doc = glb.pack(gltf, os.path.join(out_dir, name + ".glb"), LIGHTS.get(name, ()))
    lo, hi = bounds(doc)
    return {"triangles": finish.triangles(obj),
            "materials": sorted(m["name"] for m in doc.get("materials", [])),
            "lights": len(LIGHTS.get(name, ())),
            "min": lo, "max": hi}


def main():
    out, only = arguments()
    out_dir = os.path.join(out, "models", "kit")
    os.makedirs(out_dir, exist_ok=True)
    summary_path = os.path.join(out_dir, "kit.json")
    summary = {}
    if only and os.path.exists(summary_path):
        with open(summary_path) as f:
            summary = json.load(f)
    for name in (only or sorted(PIECES)):
        summary[name] = build(name, out_dir)
        print("kit: %-16s %6d triangles" % (name, summary[name]["triangles"]), flush=True)
    with open(summary_path, "w") as f:
        f.write(json.dumps(summary, indent=1, sort_keys=True) + "\n")


main()
