#!/usr/bin/env bash
# Renders the render tests' scene at 1280×720 into docs/images/render-test-scene.png.
#   tools/screenshot/make-docs-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target render_test_scene
mkdir -p "$root/docs/images"
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$build/tools/screenshot/render_test_scene" "$root/docs/images/render-test-scene.png" 1280 720
echo "wrote docs/images/render-test-scene.png"
