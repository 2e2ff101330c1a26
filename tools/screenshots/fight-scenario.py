#!/usr/bin/env python3
"""Writes a windowed scenario that screenshots a level's first fight from the player's camera
as a first-time player fights it (the playtest bot's novice): SHOTS pictures, one every few
seconds of the fight of the level's committed play-through (tests/playtest/levels/level<N>.json).
    tools/screenshots/fight-scenario.py LEVEL SCENARIO.json SHOT.png...
"""
import json
import sys

level, out, shots = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
play = json.load(open("tests/playtest/levels/level%d.json" % level))
fight = next((dict(s) for s in play["steps"] if s.get("step") == "fight"),
             {"step": "fight", "weapon": "fists", "radius": 40})
fight.update({"at": 0.5, "profile": "novice", "within": 60})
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
steps += [wait("HUD/Controls/active", True, 10)]
for k, shot in enumerate(shots):
    steps += [dict(fight, seconds=4 if k == 0 else 3), {"at": 0.5, "screenshot": shot}]
steps += [{"at": 0.5, "quit": True}]
doc = {"seed": 3, "frameTime": 0.033333333,
       "start": {"scene": "GamePlay", "level": level}, "steps": steps}
json.dump(doc, open(out, "w"), indent=1)
