#!/usr/bin/env python3
"""Writes assets/scenes/GuardYard.json: the test yard's ninja, camera, controls and HUD on a
walled yard with a navigation mesh and guards of every variant. The patrolling guard walks
across the ninja's run lane; the sentry and the always-chasing guard stand in closed pens
so that they neither fail the level nor join a fight unless the player goes to them."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")


def plain_box(name, position, size, color):
    # The box primitive is 1 m; the object's scale sizes both the mesh and the collider.
    return {"name": name, "position": list(position), "scale": list(size),
            "components": [{"type": "BoxCollider"},
                           {"type": "MeshRenderer", "primitive": "Box",
                            "material": {"color": list(color), "specular": 0.1}}]}


def pen(name, centre, half):
    x, z = centre
    walls = []
    for i, (dx, dz, sx, sz) in enumerate([(0, half, 2 * half + 0.4, 0.4), (0, -half, 2 * half + 0.4, 0.4),
                                          (half, 0, 0.4, 2 * half), (-half, 0, 0.4, 2 * half)]):
        walls.append(plain_box(f"{name}Wall{i}", (x + dx, 1, z + dz), (sx, 2, sz), (0.55, 0.5, 0.45)))
    return walls


def guard(name, position, fields, armed=False, rotation=None):
    o = {"name": name, "template": "templates/GuardArmed.json" if armed else "templates/Guard.json",
         "position": list(position),
         "set": {f"EnemyAI.{k}": v for k, v in fields.items()}}
    if rotation is not None:
        o["rotation"] = [0, rotation, 0]
    return o


def main():
    with open(os.path.join(SCENES, "TestYard.json")) as f:
        yard = json.load(f)
    keep = {o.get("name"): o for o in yard["objects"] if "name" in o}
    sound = [o for o in yard["objects"] if o.get("template") == "templates/SoundManager.json"]

    ninja = keep["Ninja"]
    ninja["position"] = [0, 0, -6]
    camera = keep["Main Camera"]
    camera["position"] = [0, 3, -12]

    level = {"name": "Yard", "components": [{"type": "NavMeshSurface"}],
             "children": [plain_box("Ground", (0, -0.5, 0), (40, 1, 40), (0.36, 0.5, 0.3))]
             + pen("SentryPen", (14, 14), 4) + pen("ChaserPen", (-14, 14), 4)
             + [plain_box("Wall", (-9, 1, -2), (0.4, 2, 6), (0.62, 0.6, 0.55))]}

    points = [{"name": "WayPointWest", "position": [-6, 0, 5]},
              {"name": "WayPointEast", "position": [6, 0, 5]}]
    guards = [
        guard("Patroller", (-6, 0, 5), {
            "patrolWayPoints": [{"ref": "WayPointWest"}, {"ref": "WayPointEast"}],
            "rangeDistance": 6, "isDelayedRequired": True, "atTargetWaitTime": 1}),
        guard("Talker", (-16, 0, -4), {"isTalking": True}, rotation=90),
        guard("Idler", (-16, 0, -8), {}, rotation=90),
        guard("Sitter", (-16, 0, -12), {"isSitting": True}, rotation=90),
        guard("Shielded", (16, 0, -8), {"currentHealth": 150}, armed=True, rotation=-90),
        guard("Sentry", (14, 0, 14), {"isLevelFailWhenCaught": True}, rotation=180),
        guard("Chaser", (-14, 0, 14), {"isAlwaysTracking": True}, armed=True),
    ]

    objects = [keep["Environment"], keep["Sun"], camera, level] + points + guards + \
        [keep["Controls"], keep["HUD"]] + sound + [ninja]
    with open(os.path.join(SCENES, "GuardYard.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
