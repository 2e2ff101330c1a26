#!/usr/bin/env bash
# Renders level 0's first fight from the player's camera into docs/images/ under Xvfb (Mesa's
# software renderer), as a first-time player fights it: fight-level-0-<k>.png, a picture every
# three seconds or so of the fight.
#   tools/screenshots/make-fight-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
mkdir -p "$root/docs/images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"
tools/screenshots/fight-scenario.py 0 "$work/fight.json" \
    docs/images/fight-level-0-1.png docs/images/fight-level-0-2.png docs/images/fight-level-0-3.png
xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data-dir "$root/assets" --save-dir "$work/save" --scenario "$work/fight.json"
