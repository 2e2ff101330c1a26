#!/usr/bin/env bash
# tools/soak/kill-saves.sh N [SEED]
# Starts the game N times, each time saving its preferences every frame, kills it with
# SIGKILL at a random moment while it saves, and checks that the file always parses and holds
# either the old or the new values (kill-saves.py). Builds the test build's game first.
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/install-deps
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
if [ ! -f build-test/build.ninja ]; then
  cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DYK_SANITIZE=ON >/dev/null
fi
nice -n 10 cmake --build build-test -j "${YK_JOBS:-3}" --target yamikage >/dev/null
exec python3 tools/soak/kill-saves.py "$@"
