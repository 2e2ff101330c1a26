#!/usr/bin/env python3
"""Writes a windowed scenario that screenshots a level once its opening (cut scene, objective,
mission text) is over, then three seconds into the first fight of the level's committed
play-through (tests/playtest/levels/level<N>.json; the nearest guard with fists where the play
has no fight).
    tools/screenshots/level-scenario.py LEVEL SCENARIO.json START.png FIGHT.png
"""
import json
import sys

level, out, start_png, fight_png = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
play = json.load(open("tests/playtest/levels/level%d.json" % level))
fight = next((dict(s) for s in play["steps"] if s.get("step") == "fight"),
             {"step": "fight", "weapon": "fists", "radius": 40})
fight.update({"at": 0.5, "seconds": 3, "within": 60})
fight.pop("count", None)


def wait(path, equals, within):
    return {"at": 0.5, "step": "waitUntil", "path": path, "equals": equals, "within": within}


# Windowed runs keep real time, so every move waits for what it answers instead of a clock.
steps = []
if level in (0, 1, 2, 3, 4, 9):  # levels that open with a camera flight and mission texts
    steps += [wait("CutSceneController/CutSceneCanvas/SkipButton/active", True, 20),
              {"at": 0.5, "click": "CutSceneController/CutSceneCanvas/SkipButton"}]
steps += [wait("HUD/Dialogs/ObjectiveDialog/active", True, 30),
          {"at": 0.5, "click": "HUD/Dialogs/ObjectiveDialog/Panel/Close"}]
if level in (0, 1, 2, 3, 4, 9):
    steps += [wait("HUD/MessageOverlay/active", True, 10),
              {"at": 0.5, "click": "HUD/MessageOverlay/SkipButton"}]
steps += [wait("HUD/Controls/active", True, 10),
          {"at": 0.5, "screenshot": start_png},
          fight,
          {"at": 0.5, "screenshot": fight_png},
          {"at": 0.5, "quit": True}]
doc = {"seed": 3, "frameTime": 0.033333333,
       "start": {"scene": "GamePlay", "level": level}, "steps": steps}
json.dump(doc, open(out, "w"), indent=1)
