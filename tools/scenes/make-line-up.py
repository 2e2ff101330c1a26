#!/usr/bin/env python3
"""Writes assets/scenes/LineUp.json: every character standing in a row in its idle clip,
under the level's dusk light, for the docs' pictures and for judging the art side by side.

Nothing in the game opens it; a scenario starts there:  "start": {"scene": "LineUp"}
Edit the row here and run it again:  tools/scenes/make-line-up.py
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# "--out FOLDER" writes there instead of assets/ (to compare with the committed file).
ASSETS = (pathlib.Path(sys.argv[sys.argv.index("--out") + 1]) if "--out" in sys.argv
          else ROOT / "assets")
SCENE = ASSETS / "scenes" / "LineUp.json"

# Left to right as the camera sees them (the camera looks along +Z, so +X is to the right).
CHARACTERS = ["ninja", "guard_unarmed", "guard_armed", "guard_captain", "gladiator",
              "civilian_man", "civilian_woman", "priest", "prisoner"]
SPACING = 1.15

# The ninja carries every weapon; the line-up shows him as he starts, with the sword sheathed.
NINJA_HIDDEN = ["bow_Holster", "bow_Quiver", "rifle_Holster", "sword_Hand", "rifle_Hand",
                "pistol_Hand", "bow_Hand", "bow_Arrow", "pistol_Holster"]


def hidden(name):
    return {"name": name, "components": [{"type": "MeshRenderer", "enabled": False}]}


def ninja_skeleton():
    # Attachments are hidden through renderers declared on their objects, in the skeleton's
    # own hierarchy so the model's binding finds them.
    hand_r = {"name": "hand_R", "children": [hidden("sword_Hand"), hidden("rifle_Hand"),
                                             hidden("pistol_Hand")]}
    hand_l = {"name": "hand_L", "children": [hidden("bow_Hand"), hidden("bow_Arrow")]}

    def arm(side, hand):
        return {"name": "shoulder_" + side, "children": [
            {"name": "upperArm_" + side, "children": [
                {"name": "lowerArm_" + side, "children": [hand]}]}]}
    chest = {"name": "chest", "children": [hidden("bow_Holster"), hidden("bow_Quiver"),
                                           hidden("rifle_Holster"), arm("R", hand_r),
                                           arm("L", hand_l)]}
    return [{"name": "hips", "children": [{"name": "spine", "children": [chest]},
                                          hidden("pistol_Holster")]}]


def character(index, model):
    x = (index - (len(CHARACTERS) - 1) / 2) * SPACING
    o = {"name": model, "position": [x, 0, 0], "rotation": [0, 180, 0],
         "components": [{"type": "ClipPlayer", "model": "models/%s.glb" % model,
                         "defaultClip": "idle", "loopClips": ["idle"]},
                        {"type": "SkinnedMeshRenderer"}]}
    if model == "ninja":
        o["children"] = ninja_skeleton()
    return o


def scene():
    horizon = [0.62, 0.38, 0.32]
    return {"objects": [
        {"name": "Environment", "components": [{
            "type": "Environment", "skyTop": [0.10, 0.09, 0.22], "skyHorizon": horizon,
            "fog": True, "fogColor": horizon, "fogStart": 30, "fogEnd": 120}]},
        {"name": "Sun", "rotation": [35, -30, 0], "components": [{
            "type": "DirectionalLight", "color": [1.0, 0.78, 0.58], "intensity": 1.1,
            "shadows": True, "shadowDistance": 20}]},
        {"name": "Main Camera", "position": [0, 1.25, -6.2], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 50}]},
        {"name": "Ground", "position": [0, -0.25, 2], "scale": [30, 0.5, 20],
         "components": [{"type": "MeshRenderer", "primitive": "Box", "material": {
             "color": [0.36, 0.34, 0.31, 1],
             "specular": 0.05}}]},
        {"name": "Characters", "children": [character(i, m) for i, m in enumerate(CHARACTERS)]},
    ]}


if __name__ == "__main__":
    SCENE.parent.mkdir(parents=True, exist_ok=True)
    SCENE.write_text(json.dumps(scene(), indent=1) + "\n")
    print("wrote", SCENE)
