#!/usr/bin/env bash
# Renders every level into docs/images/ under Xvfb (Mesa's software renderer):
# level-<N>-start.png from the player's start pose once the opening (cut scene, objective,
# mission text) is over, and level-<N>-fight.png from the player's camera three seconds into
# the first fight of the level's committed play-through (tests/playtest/levels/level<N>.json;
# the nearest guard with fists where the play has no fight), and level-climbing.png,
# level-swimming.png and level-crowd.png from play-throughs that climb, swim and meet a crowd.
#   tools/screenshots/make-level-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
mkdir -p "$root/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
for level in 0 1 2 3 4 5 6 7 8 9; do
    tools/screenshots/level-scenario.py "$level" "$work/level-$level.json" \
        "docs/images/level-$level-start.png" "docs/images/level-$level-fight.png"
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/level-$level.json"
done

# The traversal and the townsfolk, each from a committed play-through played up to the step
# that shows it: hanging from level 2's wall walk, swimming in level 8's cistern (its swim
# ended halfway across) and level 1's market with its crowd once the first arrows are picked up.
for shot in climbing:2:climb swimming:8:swimTo crowd:1:pickUp; do
    IFS=: read -r name level kind <<<"$shot"
    python3 - "$level" "$kind" "$name" "$work/$name.json" <<'PY'
import json
import sys

level, kind, name, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
play = json.load(open("tests/playtest/levels/level%d.json" % level))
steps = []
for step in play["steps"]:
    if "dump" in step or "quit" in step or "expect" in step:
        continue
    steps.append(dict(step, at=0.5))
    if step.get("step") == kind:
        if kind == "swimTo":
            steps[-1]["to"] = "Level8/Cistern"
        break
skips = any(s.get("click") == "HUD/MessageOverlay/SkipButton" for s in steps)
if level in (0, 1, 2, 3, 4, 9) and not skips:  # the flight's mission texts, skipped as a player does
    i = next(k for k, s in enumerate(steps)
             if s.get("click") == "HUD/Dialogs/ObjectiveDialog/Panel/Close")
    steps[i + 1:i + 1] = [{"at": 0.5, "step": "waitUntil", "path": "HUD/MessageOverlay/active",
                           "equals": True, "within": 10},
                          {"at": 0.5, "click": "HUD/MessageOverlay/SkipButton"}]
steps += [{"at": 0.5, "screenshot": "docs/images/level-%s.png" % name}, {"at": 0.5, "quit": True}]
doc = {"seed": play.get("seed", 3), "frameTime": 0.033333333,
       "start": {"scene": "GamePlay", "level": level}, "steps": steps}
json.dump(doc, open(out, "w"), indent=1)
PY
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/$name.json"
done
