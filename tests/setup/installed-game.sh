#!/usr/bin/env bash
# Installs the built game into a scratch prefix and starts the installed copy headless with no
# --data-dir: it must find its own data under the prefix (a scene that exists only there).
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/yamikage share/applications/yamikage.desktop \
         share/icons/hicolor/256x256/apps/yamikage.png share/yamikage/scenes/MainMenu.json; do
  [ -e "$prefix/$f" ] || { echo "FAIL: not installed: $f" >&2; exit 1; }
done
grep -q '^Exec=yamikage$' "$prefix/share/applications/yamikage.desktop" ||
  { echo "FAIL: the desktop file does not start yamikage" >&2; exit 1; }

echo '{"objects": [{"name": "OnlyInTheInstall"}]}' >"$prefix/share/yamikage/scenes/Probe.json"
cd "$prefix"
status=0
env -u YK_SOURCE_DIR ./bin/yamikage --headless --scene Probe --seconds 0.5 --save-dir "$prefix/save" \
  --report "$prefix/report.json" >"$prefix/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the installed game exited with $status:" >&2; cat "$prefix/out.txt" >&2; exit 1; }
grep -q '"scene loaded: Probe"' "$prefix/report.json" ||
  { echo "FAIL: the installed game did not load its own data" >&2; cat "$prefix/report.json" >&2; exit 1; }
echo "the installed game finds its data: ok"
