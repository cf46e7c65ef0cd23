#!/usr/bin/env bash
# Renders the program's icon from src/window/icons/velocity-graph.svg into the PNG sizes, the same
# sizes as raw bytes for the window, and the .ico (32x32 in 2 colors, 32x32 and 16x16 in 16
# colors). Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../src/window/icons"
svg=velocity-graph.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rendered once large and scaled down, so every size comes from the same drawing.
convert -background white -density 384 "$svg" -flatten -resize 256x256 "$work/master.png"
# 8-bit RGB: the drawing is opaque, and Qt reads 16-bit PNGs several times slower at start-up.
for size in 16 32 48 64 128 256; do
    convert "$work/master.png" -filter Box -resize "${size}x${size}" -strip -depth 8 \
        "PNG24:velocity-graph-$size.png"
    # The window takes its icon from raw bytes (blue, green, red, 255: Qt's 32-bit pixels on a
    # little-endian machine), compiled in uncompressed: decoding the six PNGs took a tenth of the
    # time the program needs to show its window.
    convert "velocity-graph-$size.png" -depth 8 "BGRA:velocity-graph-$size.bgra"
done

# The classic 16-color palette, so the 16-color images use the colors every screen has.
convert -size 1x1 xc:black xc:maroon xc:green xc:olive xc:navy xc:purple xc:teal xc:silver \
    xc:gray xc:red xc:lime xc:yellow xc:blue xc:fuchsia xc:aqua xc:white +append \
    "$work/palette16.png"
convert velocity-graph-32.png -colorspace gray -threshold 75% -type bilevel "$work/32-2.bmp"
convert velocity-graph-32.png +dither -remap "$work/palette16.png" -type palette "$work/32-16.bmp"
convert velocity-graph-16.png +dither -remap "$work/palette16.png" -type palette "$work/16-16.bmp"
convert "$work/32-2.bmp" "$work/32-16.bmp" "$work/16-16.bmp" velocity-graph.ico

# The task file's icon, a page carrying the same graph, for the hicolor theme's mimetypes: PNGs
# with their transparent corners, beside its SVG.
cd ../../../packaging/mimetype-icons
convert -background none -density 384 application-x-velocity-graph.svg -resize 256x256 \
    "$work/task.png"
for size in 16 32 48 64 128 256; do
    convert "$work/task.png" -filter Box -resize "${size}x${size}" -strip -depth 8 \
        "PNG32:application-x-velocity-graph-$size.png"
done
