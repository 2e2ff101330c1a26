#!/usr/bin/env bash
# Renders how the game presents itself into docs/images/ under Xvfb (Mesa's software renderer),
# stepping a fixed frame time so that each picture shows its moment however slow the drawing:
#   flight-level-<N>.png  the opening flight of levels 0, 3 and 7, a few seconds in
#   dialog-sliding-in.png the objective dialog a moment after it opened, still sliding in
#   guard-markers.png     play in level 1: pins over the guards in sight, arrows to near ones out of view
#   title-logo.png        the title screen with its turning logo
#   tools/screenshots/make-presentation-screenshots.sh [path/to/yamikage]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${1:-$root/build/yamikage}"
images="$root/docs/images"
mkdir -p "$images"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
play() {  # play NAME SCENARIO-JSON
    echo "$2" > "$work/$1.json"
    # The software GL driver keeps a few allocations to the end; a sanitizer build must not fail on them.
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --fixed-step --data-dir "$root/assets" --save-dir "$work/save" \
        --scenario "$work/$1.json" > "$work/$1.log" 2>&1 || { cat "$work/$1.log"; exit 1; }
}
# Times are from the level's start; its opening flight begins 2 s in.
for shot in "0 7.5 7.8" "3 11 11.3" "7 6 6.3"; do
    set -- $shot
    play "flight-$1" '{ "seed": 3, "frameTime": 0.033333333, "start": { "scene": "GamePlay", "level": '"$1"' },
  "steps": [ { "at": '"$2"', "screenshot": "'"$images/flight-level-$1.png"'" },
             { "at": '"$3"', "quit": true } ] }'
done
play dialog '{ "seed": 3, "frameTime": 0.033333333, "start": { "scene": "GamePlay", "level": 2 },
  "steps": [ { "at": 2.6, "click": "CutSceneController/CutSceneCanvas/SkipButton" },
             { "at": 3.0, "expect": { "HUD/Dialogs/ObjectiveDialog/active": true } },
             { "at": 3.0, "screenshot": "'"$images/dialog-sliding-in.png"'" },
             { "at": 3.3, "quit": true } ] }'
play markers '{ "seed": 3, "frameTime": 0.033333333, "start": { "scene": "GamePlay", "level": 1 },
  "steps": [ { "at": 2.6, "click": "CutSceneController/CutSceneCanvas/SkipButton" },
             { "at": 3.5, "click": "HUD/Dialogs/ObjectiveDialog/Panel/Close" },
             { "at": 5.0, "click": "HUD/MessageOverlay/SkipButton" },
             { "at": 7.5, "screenshot": "'"$images/guard-markers.png"'" },
             { "at": 7.8, "quit": true } ] }'
play title '{ "seed": 3, "frameTime": 0.033333333, "start": { "scene": "MainMenu" },
  "steps": [ { "at": 3.0, "screenshot": "'"$images/title-logo.png"'" }, { "at": 3.3, "quit": true } ] }'
echo "wrote the flight, dialog, marker and title pictures into $images"
