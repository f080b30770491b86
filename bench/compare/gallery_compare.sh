#!/bin/sh
# The gallery's GIF thumbnail beside ffmpeg making the same 180-pixel PNG from the first frame of
# the same 360x360 GIF. ffmpeg is timed as a whole process (its start-up included), Lumora in-process,
# so the figures bound ffmpeg's work from above rather than match it.
set -e
build=${1:-build/bench}
folder=${TMPDIR:-/tmp}/lumora-gallery-thumb
mkdir -p "$folder"
"$build/bench/gallery_bench"
gif="$folder/source_360.gif"
runs=20
start=$(date +%s%N)
i=0
while [ $i -lt $runs ]; do
  ffmpeg -loglevel error -y -i "$gif" -frames:v 1 -vf scale=180:-1 "$folder/ffmpeg_thumb.png"
  i=$((i + 1))
done
end=$(date +%s%N)
echo "ffmpeg -frames:v 1 -vf scale=180:-1: $(( (end - start) / runs / 1000 )) us per thumbnail (whole process)"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
