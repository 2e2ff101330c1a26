#!/usr/bin/env bash
# Renders every level into docs/images/ under Xvfb (Mesa's software renderer):
# level-<N>-start.png from the player's start pose once the opening (cut scene, objective,
# mission text) is over, and level-<N>-fight.png from the player's camera three seconds into
# the first fight of the level's committed play-through (tests/playtest/levels/level<N>.json;
# the nearest guard with fists where the play has no fight); level-climbing.png,
# level-swimming.png and level-crowd.png from play-throughs that climb, swim and meet a crowd,
# and level-<place>.png of the places the goals stand in (see below).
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

# The traversal, the townsfolk and the goals, each from a committed play-through played up to
# the step that shows it: hanging from level 2's wall walk, swimming in level 8's cistern (its
# swim ended halfway across), level 1's market with its crowd once the first arrows are picked
# up, and the last walk to the ring stopped a few metres short, so the goal object stands ahead:
# the documents in level 3's secret chamber, the spell book in level 5's library, the chest on
# level 7's roof and in level 8's treasure room.
for shot in climbing:2:climb swimming:8:swimTo crowd:1:pickUp secret-chamber:3:ring \
            library:5:ring roof:7:ring treasure-room:8:ring; do
    IFS=: read -r name level kind <<<"$shot"
    python3 - "$level" "$kind" "$name" "$work/$name.json" <<'PY'
import json
import sys

level, kind, name, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
play = json.load(open("tests/playtest/levels/level%d.json" % level))
# The play's own times: its clicks wait for the cut scene.
steps = [dict(s) for s in play["steps"] if not ("dump" in s or "quit" in s or "expect" in s)]
if kind == "ring":
    stop = max(k for k, s in enumerate(steps)
               if s.get("step") == "walkTo" and "Ring" in str(s.get("to")))
    steps[stop]["radius"] = 2.5
else:
    stop = next(k for k, s in enumerate(steps) if s.get("step") == kind)
    if kind == "swimTo":
        steps[stop]["to"] = "Level8/Cistern"
steps = steps[:stop + 1]
skips = any(s.get("click") == "HUD/MessageOverlay/SkipButton" for s in steps)
if level in (0, 1, 2, 3, 4, 9) and not skips:  # the flight's mission texts, skipped as a player does
    i = next(k for k, s in enumerate(steps)
             if s.get("click") == "HUD/Dialogs/ObjectiveDialog/Panel/Close")
    at = steps[i]["at"]
    steps[i + 1:i + 1] = [{"at": at, "step": "waitUntil", "path": "HUD/MessageOverlay/active",
                           "equals": True, "within": 10},
                          {"at": at, "click": "HUD/MessageOverlay/SkipButton"}]
last = steps[-1]["at"]
steps += [{"at": last, "screenshot": "docs/images/level-%s.png" % name}, {"at": last, "quit": True}]
doc = {"seed": play.get("seed", 3), "frameTime": 0.033333333,
       "start": {"scene": "GamePlay", "level": level}, "steps": steps}
json.dump(doc, open(out, "w"), indent=1)
PY
    # A windowed play keeps real time, so a fight or a climb may go wrong: up to three tries.
    for try in 1 2 3; do
        xvfb-run -a -s "-screen 0 1280x720x24" \
            "$game" --data-dir "$root/assets" --save-dir "$work/save" \
            --scenario "$work/$name.json" && break
        [ "$try" -lt 3 ] || echo "make-level-screenshots: no level-$name.png (its play failed)" >&2
    done
done
