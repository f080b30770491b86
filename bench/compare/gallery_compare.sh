#!/bin/sh
# The gallery's GIF thumbnail beside ffmpeg making the same 180-pixel PNG from the first frame of
# the same 360x360 GIF. The bench times Lumora in-process; lumora-gif-thumbnail makes the same
# thumbnail as a whole process, which is what compares like with like to ffmpeg's process.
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
echo "ffmpeg -frames:v 1 -vf scale=180:-1: $(( (end - start) / runs / 1000 )) us per thumbnail (whole process, load $(cut -d' ' -f1 /proc/loadavg))"
start=$(date +%s%N)
i=0
while [ $i -lt $runs ]; do
  "$build/lumora-gif-thumbnail" "$gif" >/dev/null
  i=$((i + 1))
done
end=$(date +%s%N)
echo "lumora-gif-thumbnail:                $(( (end - start) / runs / 1000 )) us per thumbnail (whole process, load $(cut -d' ' -f1 /proc/loadavg))"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
