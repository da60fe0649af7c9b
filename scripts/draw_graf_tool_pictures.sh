#!/usr/bin/env bash
# Draws the 16 x 16 tool-bar pictures of the measurement window into
# resources/pictures (graf_*.png). The pictures are kept in the repository;
# this script (ImageMagick's convert) is only needed to change them.
set -euo pipefail
out=${1:-$(cd "$(dirname "$0")/.." && pwd)/resources/pictures}
mkdir -p "$out"

# One picture from MVG drawing primitives on a transparent 16 x 16 canvas.
draw() {
  local name=$1
  shift
  convert -size 16x16 xc:none -strokewidth 1 "$@" -define png:exclude-chunks=date,time -strip \
    "PNG32:$out/graf_$name.png"
}

frame='fill white stroke #404040 rectangle 1,2 14,13'
curves='fill none stroke-width 1.4 stroke #d02020 polyline 3,11 6,7 9,9 13,4 stroke #2040d0 polyline 3,6 6,9 10,6 13,10'
table_lines='stroke #8090a0 line 2,5 14,5 line 2,8 14,8 line 2,11 14,11 line 5,3 5,13 line 10,3 10,13'
magnifier='fill #e4f0ff stroke #303030 stroke-width 1.4 circle 6,6 6,2 stroke #705030 stroke-width 2.6 line 9.8,9.8 14,14'

draw diagram -draw "$frame" -draw "$curves"
draw diagram_table \
  -draw "fill white stroke #404040 rectangle 0,2 8,13" \
  -draw "fill none stroke-width 1.2 stroke #d02020 polyline 1,11 3,7 5,9 7,5" \
  -draw "fill white stroke #404040 rectangle 9,2 15,13" \
  -draw "fill #c8d8f0 stroke none rectangle 10,3 15,5" \
  -draw "stroke #8090a0 line 10,5 15,5 line 10,8 15,8 line 10,11 15,11 line 12,3 12,13"
draw diagram_table_updown \
  -draw "fill white stroke #404040 rectangle 1,0 14,7" \
  -draw "fill none stroke-width 1.2 stroke #d02020 polyline 3,6 6,3 9,5 13,2" \
  -draw "fill white stroke #404040 rectangle 1,8 14,15" \
  -draw "fill #c8d8f0 stroke none rectangle 2,9 14,10.8" \
  -draw "stroke #8090a0 line 2,11 14,11 line 2,13 14,13 line 6,9 6,15 line 10,9 10,15"
draw table -draw "$frame" -draw "fill #c8d8f0 stroke none rectangle 2,3 14,5" -draw "$table_lines"
draw print \
  -draw "fill white stroke #505050 rectangle 4,1 11,6" \
  -draw "fill #b8b8b8 stroke #404040 roundrectangle 1,5 14,11 1,1" \
  -draw "fill #40c040 stroke none rectangle 12,7 13,8" \
  -draw "fill white stroke #505050 rectangle 4,9 11,14" \
  -draw "stroke #8090a0 line 6,11 10,11 line 6,13 10,13"
draw legend \
  -draw "fill white stroke #404040 rectangle 1,1 14,14" \
  -draw "fill white stroke #404040 rectangle 3,3 5,5 rectangle 3,7 5,9 rectangle 3,10 5,12" \
  -draw "stroke-width 1.6 stroke #d02020 line 7,4 13,4 stroke #2040d0 line 7,8 13,8 stroke #20a020 line 7,11 13,11"
draw grid_horizontal -draw "$frame" \
  -draw "stroke #7890b0 stroke-dasharray 1 1 line 2,5 14,5 line 2,8 14,8 line 2,11 14,11"
draw grid_vertical -draw "$frame" \
  -draw "stroke #7890b0 stroke-dasharray 1 1 line 5,3 5,13 line 8,3 8,13 line 11,3 11,13"
draw 3d \
  -draw "fill #a8c8f0 stroke #303060 polygon 1,5 5,1 14,1 10,5" \
  -draw "fill #4070b0 stroke #303060 polygon 10,5 14,1 14,10 10,14" \
  -draw "fill #6a9ad8 stroke #303060 rectangle 1,5 10,14"
draw zoom_off -draw "$magnifier" -draw "fill none stroke #2040d0 stroke-width 1 rectangle 4,4 8,8"
draw zoom_in -draw "$magnifier" -draw "stroke #103080 stroke-width 1.6 line 4,6 9,6 line 6,4 6,9"
draw zoom_out -draw "$magnifier" -draw "stroke #103080 stroke-width 1.6 line 4,6 9,6"
draw settings \
  -draw "stroke #505050 stroke-width 1.4 line 1,3 14,3 line 1,8 14,8 line 1,12 14,12" \
  -draw "fill #3070d0 stroke #203060 rectangle 9,1 11,5 rectangle 3,6 5,10 rectangle 7,10 9,14"
draw limits -draw "$frame" \
  -draw "stroke #d02020 stroke-width 1.2 stroke-dasharray 2 1 line 2,5 14,5 line 2,10 14,10" \
  -draw "fill none stroke #2040d0 stroke-width 1.4 polyline 3,9 6,7 9,8 13,7"
draw mark_table -draw "$frame" -draw "fill #c8d8f0 stroke none rectangle 2,3 14,5" \
  -draw "fill #ffe060 stroke none rectangle 2,6 14,11" -draw "$table_lines"
draw info \
  -draw "fill #2a6fd0 stroke #1a4a90 circle 8,8 8,1" \
  -draw "fill white stroke none circle 8,4.6 8,3.4 rectangle 7,7 9,12"
draw notes \
  -draw "fill #fff8c8 stroke #806020 rectangle 2,1 11,14" \
  -draw "stroke #a09060 line 4,4 10,4 line 4,7 10,7 line 4,9 8,9 line 4,12 7,12" \
  -draw "stroke #304080 stroke-width 2.2 line 14,6 9,13" \
  -draw "fill #f0c080 stroke none polygon 8.2,12.2 9.8,13.6 7.8,15"
draw auto_update \
  -draw "fill none stroke #20a040 stroke-width 1.8 arc 2,2 13,13 200,330 arc 2,2 13,13 20,150" \
  -draw "fill #20a040 stroke none polygon 11,1 15,5 10,6.2 polygon 4,14 1,10 6,9.8"
