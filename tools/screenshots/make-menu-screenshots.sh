#!/usr/bin/env bash
# Renders the title screen and the level selection into docs/images/ under Xvfb (Mesa's
# software renderer), from the scenarios next to this script.
#   tools/screenshots/make-menu-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
mkdir -p "$root/docs/images"
cd "$root"
for scenario in menu-title menu-levels; do
    xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --scenario "tools/screenshots/$scenario.json"
done
