#!/usr/bin/env bash
# Renders the icon's PNG sizes from icons/fplogo.svg. The PNGs are committed,
# so a build needs no converter: run this after changing the SVG.
#
# The 32 x 32 picture is also the window's icon and holds 16 colours at most
# (an indexed PNG); the larger ones are full colour for the desktop's menu.
# fplogo.ico, the Windows program's icon, holds 16, 32, 48 and 256 px.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
source "$(dirname "$0")/../scripts/require.sh"
require icons rsvg-convert convert identify
cd "$(dirname "$0")/icons"

for size in 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" fplogo.svg -o "fplogo-$size.png"
done
# Sixteen colours, no dithering: the flat areas of the picture stay flat.
convert fplogo-32.png +dither -colors 16 -strip PNG8:fplogo-32.png
small=$(mktemp --suffix=.png)
trap 'rm -f "$small"' EXIT
rsvg-convert -w 16 -h 16 fplogo.svg -o "$small"
convert "$small" fplogo-32.png fplogo-48.png fplogo-256.png fplogo.ico
identify -format '%f: %wx%h, %k colours\n' fplogo-*.png
