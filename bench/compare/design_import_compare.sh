#!/usr/bin/env bash
# A 4032x3024 JPEG imported as the design toolbar's picture item (decoded, shrunk to at most 1200
# pixels on its longest side, 1200x900 here) beside ImageMagick's `convert -resize 1200x1200` of
# the same file, whole process against whole process: both write the result as raw RGBA, so that
# neither pays for an encoder the import does not run. The photo is a test pattern with grain
# (roughly a photo's mix of flat parts and noise) from ffmpeg at MJPEG -q:v 3. Each figure is the
# mean over the runs of wall time and of CPU time (user + system, all threads); the load is printed
# beside them.
#   RUNS=10 bench/compare/design_import_compare.sh      (through bench/run.sh, or with
#   LUMORA_BENCH_BUILD=build/bench)
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed; skipped"; exit 0; }
magick=$(command -v convert-im6.q16 || command -v magick || true)
[ -n "$magick" ] || { echo "ImageMagick is not installed; skipped"; exit 0; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed; skipped"; exit 0; }
runs=${RUNS:-10}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
photo="$folder/photo_4032x3024.jpg"
ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "testsrc2=size=4032x3024,noise=alls=12:allf=u" \
  -frames:v 1 -q:v 3 "$photo"

# Mean wall and CPU milliseconds of a command over the runs: "wall cpu".
measure() {
  local i
  : >"$folder/times"
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -a -o "$folder/times" -f "%e %U %S" "$@" >/dev/null
  done
  awk '{ wall += $1; cpu += $2 + $3; n++ } END { printf "%.0f %.0f\n", wall * 1000 / n, cpu * 1000 / n }' "$folder/times"
}

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg), $runs runs each"
read -r ours_wall ours_cpu < <(measure "$build/lumora-picture-import" "$photo" "$folder/ours.rgba")
read -r im_wall im_cpu < <(measure "$magick" "$photo" -resize 1200x1200 "rgba:$folder/theirs.rgba")
echo "sizes: lumora $(stat -c %s "$folder/ours.rgba") bytes, ImageMagick $(stat -c %s "$folder/theirs.rgba") bytes (1200x900x4 = 4320000)"
printf "%-40s wall %6d ms   cpu %6d ms\n" "lumora-picture-import" "$ours_wall" "$ours_cpu"
printf "%-40s wall %6d ms   cpu %6d ms\n" "convert -resize 1200x1200" "$im_wall" "$im_cpu"
awk -v a="$ours_wall" -v b="$im_wall" 'BEGIN { printf "ImageMagick/lumora wall %.2f (goal: at least 1)\n", b / a }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
