#!/bin/sh
# Draws the About window's 32 x 32 icon: three rising bars under a magnifier.
# Needs ImageMagick; the result is committed.
set -eu
cd "$(dirname "$0")"
convert -size 32x32 xc:'#16324f' \
  -stroke none -fill '#2f6f9f' -draw "rectangle 3,22 8,29" \
  -fill '#4f93c6' -draw "rectangle 10,17 15,29" \
  -fill '#7fc4ff' -draw "rectangle 17,11 22,29" \
  -fill none -stroke '#ffffff' -strokewidth 2 -draw "circle 20,10 20,4" -draw "line 24,14 29,19" \
  -depth 8 about_icon.png
