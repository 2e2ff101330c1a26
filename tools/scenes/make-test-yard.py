#!/usr/bin/env python3
"""Writes the test yard, assets/scenes/TestYard.json: a lit yard for trying the player.

Edit the layout here and run it again:  tools/scenes/make-test-yard.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "scenes", "TestYard.json")

def mat(rgb, shine=0.1):
    return {"color": rgb, "specular": shine}

def box(name, pos, size, rgb, rot=None, layer=None):
    o = {"name": name, "position": pos, "scale": size,
         "components": [{"type": "BoxCollider"},
                        {"type": "MeshRenderer", "primitive": "Box", "material": mat(rgb)}]}
    if rot: o["rotation"] = rot
    if layer is not None: o["layer"] = layer
    return o

grass, stone, wood, slope = [0.36, 0.5, 0.3], [0.55, 0.55, 0.58], [0.6, 0.42, 0.25], [0.62, 0.56, 0.45]
objs = [
    {"name": "Environment", "components": [{"type": "Environment"}]},
    {"name": "Sun", "rotation": [50, -35, 0],
     "components": [{"type": "DirectionalLight", "intensity": 1.1, "shadows": True,
                     "shadowDistance": 60}]},
    {"name": "Main Camera", "position": [0, 3, -6], "rotation": [15, 0, 0],
     "components": [{"type": "Camera", "isMain": True, "fieldOfView": 70, "farClipPlane": 300}]},
    box("Ground", [0, -0.5, 20], [80, 1, 100], grass),
    # A run lane straight ahead is kept clear (x from -3 to 3).
    box("GentleSlope", [-8, 0.9, 12], [5, 0.4, 10], slope, rot=[-10, 0, 0]),
    box("SteepSlope", [-15, 1.8, 12], [5, 0.4, 10], slope, rot=[-22, 0, 0]),
]
# Steps of 0.2 m going up along +Z, beside the lane.
for i in range(5):
    h = 0.2 * (i + 1)
    objs.append(box("Step%d" % (i + 1), [8, h / 2, 6 + i * 0.8], [4, h, 0.8], stone))
objs.append(box("StepTop", [8, 0.5, 12], [4, 1.0, 4], stone))
# A long flight east of the lane, as the castle's wall stairs: sixteen steps of 0.25 m, 0.5 m
# deep and 2 m wide, rising along +Z (z = 20..28) to a landing 4 m up (z = 28..32).
for i in range(16):
    h = 0.25 * (i + 1)
    objs.append(box("FlightStep%d" % (i + 1), [20, h / 2, 20.25 + i * 0.5], [2, h, 0.5], stone))
objs.append(box("FlightLanding", [20, 2, 30], [2, 4, 4], stone))
# A low plank to balance on (layer 9), and a crate on layer 9 beside it.
objs.append(box("BalancePlank", [4, 0.075, 8], [0.8, 0.15, 8], wood, layer=9))
objs.append(box("Crate", [4, 0.5, -4], [1.5, 1, 1.5], wood, layer=9))

# ---- Climbing, wall runs and water, west of the lane ----
# A climbable object's pivot lies on its edge, its x axis runs along the edge (scaled so that
# the usable edge spans local -0.5..0.5) and its z axis points into the wall.
def climbable(name, pivot, width, collider_size, collider_center, yaw=0):
    return {"name": name, "layer": 9, "position": pivot, "rotation": [0, yaw, 0],
            "scale": [width, 1, 1],
            "components": [{"type": "BoxCollider", "size": collider_size,
                            "center": collider_center}]}

# A 3 m wall with a ledge that can be climbed over (its front face at z = 20), and beside it
# one with a plain ledge to hang from and let go at its ends.
objs.append(box("LedgeWall", [-6, 1.5, 21], [4, 3, 2], stone))
objs.append(climbable("climbObjectTop", [-6, 3, 20], 4, [1, 0.1, 0.3], [0, -0.05, 0.15]))
objs.append(box("HangWall", [-11, 1.5, 21], [4, 3, 2], stone))
objs.append(climbable("climbObject", [-11, 3, 20], 4, [1, 0.1, 0.3], [0, -0.05, 0.15]))
# A climbing wall on a tower: the climbable panel starts above head height and ends at the
# top (8 m); its face stands 2 cm proud of the tower.
objs.append(box("ClimbTower", [-16, 4, 21.5], [3, 8, 3], stone))
objs.append(climbable("climbWall", [-16, 8, 20], 3, [1, 5.3, 0.2], [0, -2.65, 0.08]))
# A long wall to run along: run beside it (x = -21.5) and jump.
objs.append(box("RunWall", [-22.25, 2, 30], [0.5, 4, 16], stone))
# For the playtest bot's traversal: a 3 m house (x -14..-10, z 42..46) whose south and east
# faces carry ledges that meet at its south-east corner, an overhang on its north face, and a
# roof to pull up onto; a climbing
# area on the tower's west face; a beam on layer 9 from the steps' 1 m landing up to a 2 m one.
objs.append({"name": "CornerHouse", "children": [
    box("House", [-12, 1.5, 44], [4, 3, 4], stone),
    climbable("climbObjectTop", [-12, 3, 42], 4, [1, 0.1, 0.3], [0, -0.05, 0.15]),
    climbable("climbObjectTop", [-10, 3, 44], 4, [1, 0.1, 0.3], [0, -0.05, 0.15], yaw=-90),
    # The north face: an overhang, the feet hanging free.
    climbable("climbObjectTopOh", [-12, 3, 46], 4, [1, 0.1, 0.3], [0, -0.05, 0.15], yaw=180)]})
# The house stands in a "Climb" volume, which shows a level HUD's Climb button.
objs.append({"name": "Climb", "position": [-12, 2, 44], "scale": [7, 4, 7],
             "components": [{"type": "BoxCollider", "isTrigger": True}]})
objs.append(climbable("climbArea", [-17.5, 8, 21.5], 3, [1, 5.3, 0.2], [0, -2.65, 0.08], yaw=90))
# A ledge 7 m up the tower's north face, out of reach from the ground.
objs.append({"name": "HighLedge", "children": [
    climbable("climbObject", [-16, 7, 23], 3, [1, 0.1, 0.3], [0, -0.05, 0.15], yaw=180)]})
objs.append({"name": "BeamLanding", "children": [
    box("Landing", [8, 1, 23], [3, 2, 4], stone),
    box("Beam", [8, 1.425, 17.5], [0.4, 0.15, 7.071], wood, rot=[-8.13, 0, 0], layer=9)]})

# A target high on a pillar beside the lane, its board's middle 6 m up at (5, 6, 12): shot at
# from the yard's start with the camera tilted up.
objs.append(box("TargetPillar", [5, 2.7, 12], [0.5, 5.4, 0.5], stone))
objs.append(box("HighTarget", [5, 6, 12], [1.2, 1.2, 0.2], [0.75, 0.2, 0.15], rot=[0, 22.6, 0]))

# A 12 m drop tower east of the lane with a climbing wall up its south face: off its top the
# fall is long enough for the ragdoll (some 8 m of falling), onto open grass to the north.
objs.append({"name": "DropTower", "children": [
    box("Tower", [30, 6, 0], [3, 12, 3], stone),
    climbable("climbWall", [30, 12, -1.5], 3, [1, 9.3, 0.2], [0, -4.65, 0.08])]})

# A sunken pool east of the yard: a ramp down into 3 m of water.
water = [0.25, 0.42, 0.6]
objs.append(box("PoolFloor", [46, -3.5, 20], [12, 1, 20], stone))
objs.append(box("PoolRamp", [43, -1.5, 20], [6.8, 0.3, 6], stone, rot=[0, 0, -26]))
objs.append(box("PoolWallN", [46, -1.5, 30.25], [12, 5, 0.5], stone))
objs.append(box("PoolWallS", [46, -1.5, 9.75], [12, 5, 0.5], stone))
objs.append(box("PoolWallE", [52.25, -1.5, 20], [0.5, 5, 20], stone))
objs.append({"name": "WaterTrigger", "position": [46, -1.6, 20], "scale": [12, 2.8, 20],
             "components": [{"type": "BoxCollider", "isTrigger": True},
                            {"type": "MeshRenderer", "primitive": "Box",
                             "material": {"color": water + [0.55], "specular": 0.4}}]})

def widget(name, rect, components=(), children=()):
    r = dict(rect)
    r["type"] = "RectTransform"
    return {"name": name, "components": [r] + list(components), "children": list(children)}

def label(text):
    return widget("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  [{"type": "Text", "text": text, "fontSize": 22, "color": [1, 1, 1, 0.95],
                    "alignment": "MiddleCenter", "raycastTarget": False}])

def button(name, control, text, pos, size=110):
    # Anchored to the bottom-right corner.
    return widget(name, {"anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [size, size],
                         "anchoredPosition": pos},
                  [{"type": "Image", "color": [0.1, 0.1, 0.14, 0.55]}, {"type": "Button"},
                   {"type": "VirtualButton", "buttonName": control}],
                  [label(text)])

# The on-screen controls: the stick bottom left, the camera's touchpad over the right half,
# and the action buttons bottom right. Keys and a gamepad drive the same controls.
controls = {"name": "Controls", "components": [
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
    "children": [
        widget("TouchPad", {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               [{"type": "TouchPad"}]),
        widget("Joystick", {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [220, 220],
                            "anchoredPosition": [190, 190]},
               [{"type": "Image", "color": [0.1, 0.1, 0.14, 0.45]},
                {"type": "Joystick", "handle": {"ref": "Controls/Joystick/Handle"}}],
               [widget("Handle", {"sizeDelta": [80, 80]},
                       [{"type": "Image", "color": [0.9, 0.9, 0.95, 0.7]}])]),
        button("JumpButton", "Jump", "Jump", [-110, 110], 130),
        button("PunchButton", "Punch", "Punch", [-250, 90]),
        button("KickButton", "Kick", "Kick", [-120, 250]),
        button("ThrowButton", "Throw", "Throw", [-380, 80], 90),
        button("ClimbButton", "Climb", "Climb", [-250, 230], 90),
        button("WeaponButton", "SelectWeapon", "Weapon", [-110, 390], 90),
        button("CameraButton", "CamControl", "View", [-70, -70], 80),
    ]}
controls["children"][-1]["components"][0].update({"anchorMin": [1, 1], "anchorMax": [1, 1]})
objs.append(controls)
objs.append({"name": "HUD", "tag": "HUD",
             "components": [{"type": "HUD", "ninja": {"ref": "Ninja"},
                             "leftStick": {"ref": "Controls/Joystick"}}]})
objs.append({"template": "templates/SoundManager.json"})

ninja = {
    # Layer 0: layer 8 is for the ragdoll bones, which must pass through climbables.
    "name": "Ninja", "tag": "Player", "position": [0, 0, 0],
    "components": [
        {"type": "Rigidbody", "mass": 3, "freezeRotation": True},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
        {"type": "Animator", "model": "models/ninja.glb",
         "controller": "controllers/NinjaOnFoot.json", "applyRootMotion": False},
        # Bodies, colliders and joints on the skeleton's bones, passive until a long fall.
        {"type": "Ragdoll"},
        {"type": "SkinnedMeshRenderer"},
        {"type": "NavMeshAgent", "radius": 0.3, "height": 1.8},
        # The camera's wall test looks past the ninja's own ragdoll (layer 8); it looks up 35
        # degrees at most, enough to aim a shot at a tower's top: steeper, the ground behind
        # him would bring the lens in under his chin.
        {"type": "HeroCamera", "hero": {"ref": "Ninja"}, "cam": {"ref": "Main Camera"},
         "collisionLayers": 0xFFFFFFFF & ~(1 << 8), "minAngleY": -35},
        # The ground ray reaches 0.5 m below the feet: a 0.25 m step down stays on the ground
        # (a shorter ray lets the capsule's round bottom perch on the step's edge, airborne),
        # while a jump still reads as airborne from 0.16 s after take-off.
        {"type": "HeroCtrl",
         "groundedDistance": 1.4,
         "animCtrl": {"baseC": "controllers/NinjaOnFoot.json",
                      "climb": "controllers/NinjaClimb.json",
                      "swim": "controllers/NinjaSwim.json"},
         "rootBone": {"ref": "Ninja/hips"},
         "cam": {"ref": "Main Camera"},
         "mHUD": {"ref": "HUD"}}],
    "children": [{"name": "hips"}],
}


# The ninja's weapons: the model's attachment objects, declared in the skeleton's hierarchy so
# that each has a renderer to hide it by (poses as in models/ninja.glb, in the game's axes).
# The sword's holster hangs inside its scabbard; the arrow leaves from `ArrowPosition` at the
# bow, the shuriken from `SurrikenHandPosition` in the right hand.
def weapon(name, pos=(0, 0, 0), rot=(0, 0, 0, 1), components=(), children=(), shown=True):
    renderer = {"type": "MeshRenderer"}
    if not shown:
        renderer["enabled"] = False
    return {"name": name, "position": list(pos), "rotation": list(rot),
            "components": [renderer] + list(components),
            "children": list(children)}


# The model also carries a rifle and a pistol, which no attack of the game uses: their objects
# stay hidden and out of the ninja's weapons, so the weapon cycle is fists, sword and bow.
def unused_weapon(name, pos, rot):
    return weapon(name, pos, rot, shown=False)


def chain(names, leaf_children):
    node = {"name": names[-1], "children": leaf_children}
    for n in reversed(names[:-1]):
        node = {"name": n, "children": [node]}
    return node


HALF = 0.707107
sword_hand = weapon("sword_Hand", (0, -0.07, 0), components=[
    {"type": "BoxCollider", "center": [0, -0.45, 0], "size": [0.06, 0.8, 0.03]},
    {"type": "PlayerWeapon", "currentWeapon": "Sword"}],
    children=[{"name": "SwordTrail", "position": [0, -0.75, 0],
               "components": [{"type": "TrailRenderer", "time": 0.3, "startWidth": 0.12,
                               "startColor": [0.85, 0.9, 1.0, 0.7]},
                              {"type": "TrailEffectManager"}]}])
sword_hand["tag"] = "Weapon"
# Shots leave from the hands (and fly toward the camera's aim): the shuriken from the right
# hand, the arrow from the bow in the left, where the nocked arrow sits.
right_hand = chain(["shoulder_R", "upperArm_R", "lowerArm_R", "hand_R"], [
    sword_hand,
    unused_weapon("rifle_Hand", (0, -0.07, 0), (HALF, 0, 0, HALF)),
    unused_weapon("pistol_Hand", (0, -0.07, 0), (HALF, 0, 0, HALF)),
    {"name": "SurrikenHandPosition", "position": [0, -0.08, 0]}])
left_hand = chain(["shoulder_L", "upperArm_L", "lowerArm_L", "hand_L"], [
    weapon("bow_Hand", (0, -0.07, 0), (HALF, 0, 0, HALF)),
    weapon("bow_Arrow", (0, -0.07, 0.02), (HALF, 0, 0, HALF)),
    {"name": "ArrowPosition", "position": [0, -0.07, 0.02], "rotation": [HALF, 0, 0, HALF],
     "children": [{"name": "ArrowAtBow", "active": False,
                   "components": [{"type": "MeshRenderer", "mesh": "models/props/arrow.glb"}]}]}])
chest = {"name": "chest", "children": [
    weapon("scabbard", (0.16, 0.2, -0.15), (0.683013, 0.183013, -0.183013, 0.683013),
           children=[weapon("sword_Holster")]),
    weapon("bow_Holster", (0, 0.05, -0.18), (0, 0, 0.34202, 0.939693)),
    weapon("bow_Quiver", (-0.12, 0.05, -0.17), (0, 0, -0.173648, 0.984808)),
    unused_weapon("rifle_Holster", (0, 0, -0.2), (-0.353553, 0.353553, 0.612372, 0.612372)),
    right_hand, left_hand]}
ninja["children"] = [
    {"name": "hips",
     "children": [
        {"name": "spine", "children": [chest]},
        unused_weapon("pistol_Holster", (0.19, -0.04, 0), (HALF, 0, 0, HALF))]},
]
BONES = "Ninja/hips/spine/chest/"
ninja["components"][-1].update({
    "weapons": {
        "sword_Hand": {"ref": BONES + "shoulder_R/upperArm_R/lowerArm_R/hand_R/sword_Hand"},
        "sword_Holster": {"ref": BONES + "scabbard/sword_Holster"},
        "bow_Hand": {"ref": BONES + "shoulder_L/upperArm_L/lowerArm_L/hand_L/bow_Hand"},
        "bow_Holster": {"ref": BONES + "bow_Holster"},
        "bow_Quiver": {"ref": BONES + "bow_Quiver"},
        "bow_Arrow": {"ref": BONES + "shoulder_L/upperArm_L/lowerArm_L/hand_L/bow_Arrow"},
        "surrikens": {"template": "templates/Surriken.json"}},
    "Arrow": {"template": "templates/Arrow.json"},
    "ArrowPosition": {"ref": BONES + "shoulder_L/upperArm_L/lowerArm_L/hand_L/ArrowPosition"},
    "surrikenHandPosition": {
        "ref": BONES + "shoulder_R/upperArm_R/lowerArm_R/hand_R/SurrikenHandPosition"},
})
# The aim marker, on the point the camera's sight line meets while a shot can be made.
ninja["components"].append({"type": "AimIndicator",
                            "marker": {"template": "templates/AimMarker.json"}})
objs.append(ninja)

# The same ninja as a template for other scenes, without the links to this yard's camera and
# HUD: a scene sets them on its instance ("set": {"HeroCtrl.mHUD": {"ref": "HUD"}, ...}).
if len(sys.argv) <= 1:
    import copy
    template = copy.deepcopy(ninja)
    for c in template["components"]:
        for link in ("cam", "mHUD"):
            c.pop(link, None)
    open(os.path.join(ROOT, "assets", "templates", "Ninja.json"), "w").write(
        json.dumps({"object": template}, indent=1) + "\n")
open(sys.argv[1] if len(sys.argv) > 1 else OUT, "w").write(json.dumps({"objects": objs}, indent=1) + "\n")
