#!/usr/bin/env bash
# Renders the pictures the program embeds from their sources in this folder:
#   rule.svg -> rule.png    674 x 274, 8-bit RGB, lossless
#   icon.svg -> zhishi.ico  one 40 x 40 image, 16 colours, transparent by AND mask
# Both results are committed, so a build never needs this script. Running it
# again reproduces them byte for byte (check with `git diff --stat art/`).
#
# Debian packages used:
#   librsvg2-bin       rsvg-convert: SVG to PNG
#   imagemagick        convert: drops the alpha channel, writes a lean PNG
#   fonts-dejavu-core  DejaVu Sans Bold, the face of every letter in rule.svg
#   python3            make_ico.py (standard library only)
set -euo pipefail

cd "$(dirname "$0")"

for tool in rsvg-convert convert fc-match python3; do
    command -v "$tool" >/dev/null || {
        echo "render.sh: $tool is missing (apt-get install librsvg2-bin imagemagick fontconfig python3)" >&2
        exit 1
    }
done
# A substituted face would still render, just with other letter shapes.
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
if [[ $(basename "$font") != DejaVuSans-Bold.ttf ]]; then
    echo "render.sh: DejaVu Sans Bold not found, got '$font' (apt-get install fonts-dejavu-core)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rsvg-convert --width 674 --height 274 rule.svg -o "$tmp/rule.png"
# Every pixel of the drawing is opaque, so dropping alpha loses nothing.
# No dates or other ancillary chunks: the bytes depend on the drawing alone.
# The Sub filter at level 9 packs these flat colours tightest.
convert "$tmp/rule.png" -alpha off -strip \
    -define png:exclude-chunks=all \
    -define png:compression-level=9 \
    -define png:compression-filter=1 \
    -define png:compression-strategy=0 \
    PNG24:rule.png

rsvg-convert --width 40 --height 40 icon.svg -o "$tmp/icon.png"
python3 make_ico.py "$tmp/icon.png" zhishi.ico

echo "rule.png   $(stat -c %s rule.png) bytes"
echo "zhishi.ico $(stat -c %s zhishi.ico) bytes"
