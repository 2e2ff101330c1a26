#!/usr/bin/env python3
"""Writes the guard and civilian templates of assets/templates: Guard, GuardArmed (weapon
colliders carrying PlayerWeapon on the bones the model poses), CivilianMan, CivilianWoman,
CivilianPriest (with its shield glow), Prisoner and CivilianCheering."""
import json
import os

T = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates") + os.sep

def box(size, center=(0,0,0), enabled=True, trigger=False):
    c = {"type": "BoxCollider", "size": list(size), "center": list(center)}
    if trigger: c["isTrigger"] = True
    if not enabled: c["enabled"] = False
    return c

KINDS = {"LeftHandHit": "Left_Hand", "RightHandHit": "Right_Hand", "LeftLegHit": "Left_Leg",
         "RightLegHit": "Right_Leg", "SwordHit": "Sword", "ShieldHit": "Sheild"}

def weapon(name, size, center=(0,0,0)):
    return {"name": name, "tag": "Weapon",
            "components": [box(size, center, enabled=False),
                           {"type": "PlayerWeapon", "currentWeapon": KINDS[name]}]}

def chain(names, leaf_children):
    # Bones in the skeleton's own order, so the model uses them in place.
    node = {"name": names[-1], "children": leaf_children}
    for n in reversed(names[:-1]):
        node = {"name": n, "children": [node]}
    return node

def merge(a, b):
    # Merges two bone trees by name.
    for cb in b.get("children", []):
        for ca in a.setdefault("children", []):
            if ca["name"] == cb["name"]:
                merge(ca, cb); break
        else:
            a["children"].append(cb)
    return a

ARM_L = ["hips", "spine", "chest", "shoulder_L", "upperArm_L", "lowerArm_L"]
ARM_R = ["hips", "spine", "chest", "shoulder_R", "upperArm_R", "lowerArm_R"]
LEG_L = ["hips", "upperLeg_L", "lowerLeg_L", "foot_L"]
LEG_R = ["hips", "upperLeg_R", "lowerLeg_R", "foot_R"]

def guard(armed):
    # Hit volumes reach on past the fist and foot along the limb, so that a blow struck from
    # the striking distance (1.5 m unarmed, 2.5 m armed) lands.
    fist = (0.2, 0.8, 0.2)
    foot = (0.25, 1.0, 0.45)
    trees = [
        chain(ARM_L + ["hand_L"], [weapon("LeftHandHit", fist, (0, -0.35, 0))]),
        chain(ARM_R + ["hand_R"], [weapon("RightHandHit", fist, (0, -0.35, 0))]),
        chain(LEG_L, [weapon("LeftLegHit", foot, (0, -0.45, 0.15))]),
        chain(LEG_R, [weapon("RightLegHit", foot, (0, -0.45, 0.15))]),
    ]
    paths = {
        "LeftHandHit": "/".join(ARM_L + ["hand_L", "LeftHandHit"]),
        "RightHandHit": "/".join(ARM_R + ["hand_R", "RightHandHit"]),
        "LeftLegHit": "/".join(LEG_L + ["LeftLegHit"]),
        "RightLegHit": "/".join(LEG_R + ["RightLegHit"]),
    }
    weapons = []
    if armed:
        sword = {"name": "sword", "position": [0, -0.07, 0],
                 "children": [weapon("SwordHit", (0.1, 0.1, 1.6), (0, 0, 0.95))]}
        shield = {"name": "shield", "position": [-0.07, -0.12, 0],
                  "children": [weapon("ShieldHit", (0.05, 0.44, 0.36))]}
        trees.append(chain(ARM_R + ["hand_R"], [sword]))
        trees.append(chain(ARM_L, [shield]))
        paths["SwordHit"] = "/".join(ARM_R + ["hand_R", "sword", "SwordHit"])
        paths["ShieldHit"] = "/".join(ARM_L + ["shield", "ShieldHit"])
        weapons = ["/".join(ARM_R + ["hand_R", "sword"]), "/".join(ARM_L + ["shield"])]
    hips = trees[0]
    for t in trees[1:]:
        merge(hips, t)
    name = "GuardArmed" if armed else "Guard"
    root = name
    ai = {"type": "EnemyAI", "hasWeapon": armed,
          "healthBar": {"template": "templates/GuardHealthBar.json"},
          "bloodParticle": {"template": "templates/GuardBlood.json"},
          "weapons": [{"ref": root + "/" + p} for p in weapons],
          "weaponColliders": [{"ref": root + "/" + p} for p in paths.values()]}
    obj = {"name": name, "tag": "Enemy",
           "components": [
               {"type": "Rigidbody", "mass": 60, "freezeRotation": True},
               box((0.6, 1.8, 0.4), (0, 0.9, 0)),
               {"type": "NavMeshAgent", "radius": 0.4, "height": 1.9, "acceleration": 20,
                "angularSpeed": 360},
               {"type": "ClipPlayer",
                "model": "models/guard_armed.glb" if armed else "models/guard_unarmed.glb",
                "defaultClip": "idle"},
               {"type": "SkinnedMeshRenderer"},
               ai,
               # Red on the mini-map; on screen a pin over him while he is in sight and not far,
               # an arrow at the edge toward him while he is near but out of view, until he is
               # dead. Walls and the castle's pieces (layers 0 and 9) hide the pin.
               {"type": "MiniMapMarker", "color": [0.9, 0.12, 0.1, 1], "size": 10},
               {"type": "ObjectiveIndicator", "color": [1, 1, 1, 0.95], "size": 30,
                "icon": "images/hud/guardMarker.png", "arrowIcon": "images/hud/guardArrow.png",
                "maxDistance": 45, "edgeDistance": 14, "hideBehind": (1 << 0) | (1 << 9)}],
           "children": [hips]}
    return {"object": obj}

def civilian(name, model, fields):
    ai = {"type": "CivillionAI"}
    ai.update(fields)
    return {"object": {"name": name, "tag": "Civillion", "components": [
        {"type": "Rigidbody", "mass": 60, "freezeRotation": True},
        box((0.5, 1.8, 0.4), (0, 0.9, 0)),
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.9, 0], "radius": 2.5},
        {"type": "NavMeshAgent", "radius": 0.35, "height": 1.8, "acceleration": 12,
         "angularSpeed": 360},
        {"type": "ClipPlayer", "model": model, "defaultClip": "idle"},
        {"type": "SkinnedMeshRenderer"},
        ai]}}

def write(name, doc):
    with open(T + name, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")

write("Guard.json", guard(False))
write("GuardArmed.json", guard(True))
write("CivilianMan.json", civilian("CivilianMan", "models/civilian_man.glb", {"isMale": True}))
write("CivilianWoman.json", civilian("CivilianWoman", "models/civilian_woman.glb", {}))
write("CivilianPriest.json", civilian("CivilianPriest", "models/priest.glb",
      {"isPriest": True, "isMale": True,
       "shieldParticleEffect": {"template": "templates/CivilianShieldGlow.json"}}))
write("Prisoner.json", civilian("Prisoner", "models/prisoner.glb", {"isPrisoner": True, "isMale": True}))
write("CivilianShieldGlow.json", {"object": {"name": "CivilianShieldGlow", "components": [
    {"type": "ParticleSystem", "playOnEnable": True, "loop": False, "duration": 2.0, "rate": 30,
     "lifetime": 1.2, "startSpeed": 0.6, "spreadAngle": 80, "gravity": -0.5,
     "startSize": 0.15, "endSize": 0.02, "startColor": [0.6, 0.8, 1.0, 0.9],
     "endColor": [0.3, 0.5, 1.0, 0.0], "maxParticles": 64}]}})
write("CivilianCheering.json", {"object": {"name": "CivilianCheering", "components": [
    {"type": "ClipPlayer", "model": "models/civilian_woman.glb", "defaultClip": "Clapping"},
    {"type": "SkinnedMeshRenderer"},
    {"type": "ChangeCivillionAnimations"}]}})
