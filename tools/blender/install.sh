#!/usr/bin/env bash
# Installs Blender (Debian's package) for asset work: the scripts in tools/blender/ run it
# headless. Neither ./play nor ./test needs it.
set -euo pipefail

# Blender's glTF exporter needs NumPy, which Debian's blender package only recommends.
if command -v blender >/dev/null 2>&1 && python3 -c "import numpy" >/dev/null 2>&1; then
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Another install may hold the package lock for a while; wait rather than fail.
$sudo apt-get -o DPkg::Lock::Timeout=600 update
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends blender python3-numpy
