#!/usr/bin/env bash
# Renders the maker's splash video: the name "Tolva" on black, fading in and out.
# Usage: tools/video/make-splash.sh [output]   (default: assets/video/Tolva.mp4)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/assets/video/Tolva.mp4}"
font="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
seconds=3
fade=0.8
fade_out_at=$(awk "BEGIN { print $seconds - $fade }")

command -v ffmpeg >/dev/null || { echo "make-splash: ffmpeg is not installed" >&2; exit 1; }
[ -f "$font" ] || { echo "make-splash: missing font $font (fonts-dejavu-core)" >&2; exit 1; }
mkdir -p "$(dirname "$out")"

# A flat card compresses to a few kilobytes; yuv420p and faststart keep every player happy.
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=black:s=1280x720:r=30:d=${seconds}" \
  -vf "drawtext=fontfile=${font}:text='Tolva':fontcolor=white:fontsize=140:x=(w-text_w)/2:y=(h-text_h)/2,\
fade=t=in:st=0:d=${fade},fade=t=out:st=${fade_out_at}:d=${fade}" \
  -c:v libx264 -preset veryslow -crf 28 -pix_fmt yuv420p -movflags +faststart \
  -map_metadata -1 -fflags +bitexact -flags:v +bitexact \
  "$out"
echo "make-splash: wrote $out ($(stat -c %s "$out") bytes)"
