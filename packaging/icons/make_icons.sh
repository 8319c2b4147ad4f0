#!/bin/sh
# Renders the program's icon, hicolor/scalable/apps/<app id>.svg, to the PNG
# sizes of the hicolor theme beside it. Needs rsvg-convert (librsvg2-bin, which
# scripts/install-deps installs); the results are committed. Run it again after
# changing the SVG.
set -eu
cd "$(dirname "$0")/hicolor"
source=$(ls scalable/apps/*.svg)
name=$(basename "$source" .svg)
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --format png "$source" \
    --output "${size}x${size}/apps/$name.png"
done
