#!/usr/bin/env bash
# Renders the in-level HUD into docs/images/ under Xvfb (Mesa's software renderer): play with
# the controls, the pause dialog, the objective dialog and the level-complete dialog. The scene
# is the test yard with its own controls swapped for the HUD template, put together in a
# scratch data folder next to the real assets.
#   tools/screenshots/make-hud-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for entry in "$root"/assets/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/"
done
mkdir -p "$work/scenes" "$root/docs/images"
python3 - "$root/assets/scenes/TestYard.json" "$work/scenes/HudYard.json" <<'PY'
import json, sys
yard = json.load(open(sys.argv[1]))
objects = [o for o in yard["objects"] if o.get("name") not in ("Controls", "HUD")]
objects.append({"template": "templates/HUD.json", "set": {"HUD.ninja": {"ref": "Ninja"}}})
json.dump({"objects": objects}, open(sys.argv[2], "w"), indent=1)
PY
cat > "$work/hud.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "HudYard", "level": 3 },
  "steps": [
    { "at": 1.5, "screenshot": "$root/docs/images/hud-play.png" },
    { "at": 1.7, "click": "HUD/Controls/PauseButton" },
    { "at": 2.0, "screenshot": "$root/docs/images/hud-pause.png" },
    { "at": 2.2, "click": "HUD/Dialogs/PauseDialog/Panel/Resume" },
    { "at": 2.4, "call": "HUD/HUD.LevelObjective" },
    { "at": 2.7, "screenshot": "$root/docs/images/hud-objective.png" },
    { "at": 2.9, "click": "HUD/Dialogs/ObjectiveDialog/Panel/Close" },
    { "at": 3.1, "set": "GameConstants.currentGameState", "value": "LevelCompleted" },
    { "at": 6.0, "screenshot": "$root/docs/images/hud-level-complete.png" },
    { "at": 6.2, "quit": true } ] }
JSON
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$work" --save-dir "$work/save" --scenario "$work/hud.json"
