#!/usr/bin/env bash
# Renders the pictures that show how the game looks, for a before-and-after comparison, into
# docs/images/compare/<LABEL>-{title,level-start,fight,line-up}.png under Xvfb (Mesa's software
# renderer): the title screen, level 0 once its opening is over and three seconds into its
# first fight, and every character in a row (the "LineUp" scene).
#   tools/screenshots/make-comparison.sh LABEL [path/to/yamikage]
set -euo pipefail
label="${1:?usage: make-comparison.sh LABEL [path/to/yamikage]}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${2:-$root/build/yamikage}"
out="docs/images/compare"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
mkdir -p "$out"
cat > "$work/title.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "MainMenu" },
  "steps": [ { "at": 7.0, "screenshot": "$out/$label-title.png" }, { "at": 7.1, "quit": true } ] }
JSON
cat > "$work/line-up.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "LineUp" },
  "steps": [ { "at": 1.5, "screenshot": "$out/$label-line-up.png" }, { "at": 1.6, "quit": true } ] }
JSON
tools/screenshots/level-scenario.py 0 "$work/level.json" "$out/$label-level-start.png" \
    "$out/$label-fight.png"
for scenario in title line-up level; do
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/$scenario.json"
done
echo "wrote $out/$label-*.png"
