#!/usr/bin/env bash
# Renders the in-level HUD of the "GamePlay" scene into docs/images/ under Xvfb (Mesa's
# software renderer): play with the controls, the objective dialog, the pause dialog and the
# level-complete dialog. Progress is saved in a scratch folder, never in the player's own.
#   tools/screenshots/make-hud-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs/images"
images="$root/docs/images"
cat > "$work/hud.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "GamePlay", "level": 3 },
  "steps": [
    { "at": 1.5, "screenshot": "$images/hud-play.png" },
    { "at": 2.6, "call": "HUD/HUD.LevelObjective" },
    { "at": 3.0, "screenshot": "$images/hud-objective.png" },
    { "at": 3.2, "click": "HUD/Dialogs/ObjectiveDialog/Panel/Close" },
    { "at": 3.5, "click": "HUD/Controls/PauseButton" },
    { "at": 3.8, "screenshot": "$images/hud-pause.png" },
    { "at": 4.0, "click": "HUD/Dialogs/PauseDialog/Panel/Resume" },
    { "at": 4.2, "set": "GameConstants.currentGameState", "value": "LevelCompleted" },
    { "at": 7.0, "screenshot": "$images/hud-level-complete.png" },
    { "at": 7.2, "quit": true } ] }
JSON
cd "$root"
# The software GL driver keeps a few allocations to the end; a sanitizer build must not fail on them.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/hud.json"
