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
    tools/screenshots/level-scenario.py "$level" "$work/level-$level.json" \
        "docs/images/level-$level-start.png" "docs/images/level-$level-fight.png"
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/level-$level.json"
done
