#!/usr/bin/env bash
# Builds the renderer for OpenGL ES 3.0 alone (-DYK_GLES_ONLY=ON: the ES 3.0 headers and
# library, no desktop GL) and runs the pixel tests (renderer, interface, mini-map) on ES
# contexts under a virtual X display (Mesa's software rasteriser). Usage: tools/gles/check.sh
# Builds in build-gles (YK_GLES_BUILD to change), with YK_JOBS jobs (3).
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps
build=${YK_GLES_BUILD:-build-gles}
jobs=${YK_JOBS:-3}
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYK_GLES_ONLY=ON -DYK_BENCH=OFF \
    >/dev/null
fi
targets=(tests_render_pixels tests_ui_pixels tests_packages_pixels)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 -R '^(render_pixels|ui_pixels|packages_pixels)$'
