#!/usr/bin/env bash
# Renders every level into docs/images/ under Xvfb (Mesa's software renderer):
# level-<N>-start.png from the player's start pose once the opening (cut scene, objective,
# mission text) is over, and level-<N>-fight.png from the player's camera three seconds into
# the first fight of the level's committed play-through (tests/playtest/levels/level<N>.json;
# the nearest guard with fists where the play has no fight).
#   tools/screenshots/make-level-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
mkdir -p "$root/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
for level in 0 1 2 3 4 5 6 7 8 9; do
    python3 - "$level" "$work/level-$level.json" <<'PY'
import json
import sys

level, out = int(sys.argv[1]), sys.argv[2]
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
          {"at": 0.5, "screenshot": "docs/images/level-%d-start.png" % level},
          fight,
          {"at": 0.5, "screenshot": "docs/images/level-%d-fight.png" % level},
          {"at": 0.5, "quit": True}]
doc = {"seed": 3, "frameTime": 0.033333333,
       "start": {"scene": "GamePlay", "level": level}, "steps": steps}
json.dump(doc, open(out, "w"), indent=1)
PY
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/level-$level.json"
done
