#!/usr/bin/env python3
"""Writes assets/scenes/KitYard.json: every model of the castle kit (assets/models/kit, listed
in its kit.json) standing in rows on a lawn under the levels' dusk light, for judging the
pieces side by side (tools/screenshots/make-kit-screenshots.sh photographs them).

Nothing in the game opens it; a scenario starts there:  "start": {"scene": "KitYard"}
Run it again after the kit changes:  tools/scenes/make-kit-yard.py [--out FOLDER]
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = (pathlib.Path(sys.argv[sys.argv.index("--out") + 1]) if "--out" in sys.argv
          else ROOT / "assets")
SCENE = ASSETS / "scenes" / "KitYard.json"
KIT = ROOT / "assets" / "models" / "kit" / "kit.json"
ROW_WIDTH = 60.0
GAP = 3.0


def placements(kit):
    """Each piece's place: left to right in rows running east, each row north of the last."""
    x, z, row_depth = 0.0, 0.0, 0.0
    out = []
    for name in sorted(kit):
        lo, hi = kit[name]["min"], kit[name]["max"]
        width, depth = hi[0] - lo[0], hi[2] - lo[2]
        if x > 0 and x + width > ROW_WIDTH:
            x, z, row_depth = 0.0, z + row_depth + GAP, 0.0
        out.append((name, [round(x - lo[0], 2), 0, round(z - lo[2], 2)]))
        x += width + GAP
        row_depth = max(row_depth, depth)
    return out


def scene(kit):
    placed = placements(kit)
    pieces = [{"name": name, "position": pos,
               "components": [{"type": "MeshRenderer", "mesh": "models/kit/%s.glb" % name}]}
              for name, pos in placed]
    far = max(pos[2] + kit[name]["max"][2] for name, pos in placed)
    lawn = [ROW_WIDTH + 40, 1, far + 40]
    return {"objects": [
        {"name": "Environment", "components": [{
            "type": "Environment", "skyTop": [0.16, 0.18, 0.38], "skyHorizon": [0.95, 0.58, 0.38],
            "skyGround": [0.2, 0.17, 0.16], "ambientSky": [0.42, 0.4, 0.55],
            "ambientGround": [0.25, 0.2, 0.18], "fog": True, "fogColor": [0.62, 0.45, 0.42],
            "fogStart": 35, "fogEnd": 160}]},
        {"name": "Sun", "rotation": [28, -40, 0], "components": [{
            "type": "DirectionalLight", "color": [1.0, 0.78, 0.58], "intensity": 1.15,
            "shadows": True, "shadowDistance": 70}]},
        {"name": "Main Camera", "position": [20, 12, -25], "rotation": [20, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 55}]},
        {"name": "Lawn", "position": [ROW_WIDTH / 2, -0.51, far / 2], "scale": lawn,
         "components": [{"type": "MeshRenderer", "primitive": "Box", "material": {
             "texture": "textures/grass.png", "normalMap": "textures/grass_n.png",
             "worldUv": 4, "specular": 0.02}}]},
        {"name": "Kit", "children": pieces},
    ]}


if __name__ == "__main__":
    kit = json.loads(KIT.read_text())
    SCENE.parent.mkdir(parents=True, exist_ok=True)
    SCENE.write_text(json.dumps(scene(kit), indent=1) + "\n")
    print("wrote", SCENE)
