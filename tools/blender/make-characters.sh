#!/usr/bin/env bash
# Remakes the characters and their clips in assets/models/ (or the given folder) with Blender,
# run headless. Installs Blender first when it is missing (tools/blender/install.sh).
# Blender's output is not byte-for-byte repeatable (baked textures, exporter floats); the
# character test checks what the files must hold instead (bones, clips, strides, budgets).
#
#   tools/blender/make-characters.sh [output-dir [character ...]]   (default: assets/models)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/assets/models}"
shift || true
"$root/tools/blender/install.sh"
blender -b --factory-startup -noaudio -P "$root/tools/blender/characters/build.py" -- "$out" "$@" \
    2>&1 | grep -E "^(wrote|Error|Traceback)|Error:" || true
for f in "$out"/*.glb; do [ -s "$f" ] || { echo "missing $f" >&2; exit 1; }; done
