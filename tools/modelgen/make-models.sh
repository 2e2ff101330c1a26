#!/usr/bin/env bash
# Remakes the placeholder props in assets/models/props/ (or the given folder)
# with the modelgen tool, building it first. The same code always writes the same bytes; the
# animation tests check that the committed files match.
#
#   tools/modelgen/make-models.sh [output-dir]     (default: assets/models)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/assets/models}"
build="$root/build-modelgen"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DYK_TESTS=OFF -DYK_BENCH=OFF \
    >/dev/null
cmake --build "$build" --target modelgen >/dev/null
"$build/tools/modelgen/modelgen" "$out"
