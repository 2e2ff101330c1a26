#!/usr/bin/env bash
# Builds the castle kit's models (assets/models/kit/*.glb) in Blender, headless, from the
# textures tools/textures/make-textures.py draws. Any arguments go to the build script:
#   tools/blender/make-kit.sh [--out FOLDER] [Piece ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/blender/install.sh"
exec blender -b --factory-startup --python-exit-code 1 -P "$root/tools/blender/kit/build.py" -- "$@"
