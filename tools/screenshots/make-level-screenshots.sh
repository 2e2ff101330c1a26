#!/usr/bin/env bash
# Renders every level into docs/images/ under Xvfb (Mesa's software renderer): level-<N>-start.png
# from the player's start pose, and level-<N>-fight.png from the player's camera a few seconds
# into the playtest bot's fight with the nearest guard.
#   tools/screenshots/make-level-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
mkdir -p "$root/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
for level in 0 1 2 3 4 5 6 7 8 9; do
    cat > "$work/level-$level.json" <<JSON
{ "seed": 3, "frameTime": 0.033333333, "start": { "scene": "GamePlay", "level": $level },
  "steps": [
    { "at": 1.5, "screenshot": "docs/images/level-$level-start.png" },
    { "at": 1.7, "step": "fight", "weapon": "fists", "seconds": 4.5 },
    { "at": 1.7, "screenshot": "docs/images/level-$level-fight.png" },
    { "at": 1.7, "step": "waitUntil", "path": "Time.unscaledTime", "atLeast": 6.8, "within": 6 },
    { "at": 1.7, "quit": true } ] }
JSON
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/level-$level.json"
done
