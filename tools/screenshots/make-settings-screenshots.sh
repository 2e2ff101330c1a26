#!/usr/bin/env bash
# Renders the settings dialog (over the title screen) and the frame overlay (F2, in level 3)
# into docs/images/ under Xvfb (Mesa's software renderer). Progress and settings are kept in a
# scratch folder, never in the player's own.
#   tools/screenshots/make-settings-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
images="$root/docs/images"
mkdir -p "$images"
cat > "$work/settings.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "MainMenu" },
  "steps": [
    { "at": 7.0, "click": "MainMenus/Canvas/Title/Settings" },
    { "at": 7.5, "screenshot": "$images/settings-dialog.png" },
    { "at": 7.6, "quit": true } ] }
JSON
cat > "$work/overlay.json" <<JSON
{ "seed": 7, "frameTime": 0.016666667, "start": { "scene": "GamePlay", "level": 3 },
  "steps": [
    { "at": 0.5, "click": "HUD/Controls/MapButton" },
    { "at": 0.5, "key": "F2" },
    { "at": 1.8, "screenshot": "$images/frame-overlay.png" },
    { "at": 1.9, "quit": true } ] }
JSON
cd "$root"
# The software GL driver keeps a few allocations to the end; a sanitizer build must not fail on them.
for scenario in settings overlay; do
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --data-dir "$root/assets" --save-dir "$work/save-$scenario" \
        --scenario "$work/$scenario.json"
done
