#!/usr/bin/env bash
# Saving a 1080x1920 photo as JPEG quality 90: Lumora's album save (media_bench: encode, album name,
# write through a temporary file flushed to disk, media index) and its bare encode, against
# ImageMagick's convert on the same picture. convert's cost per picture is the difference between
# runs that write the JPEG and runs that only read the picture (process start and reading cancel
# out), so both sides count the encode and the write, not the start of a program.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
convert=$(command -v convert || true)
[ -x /usr/bin/convert ] && convert=/usr/bin/convert
if [ -z "$convert" ] || ! "$convert" -version 2>/dev/null | grep -q ImageMagick; then
  echo "ImageMagick's convert is not installed; skipped (scripts/setup.sh bench installs it)"
  exit 0
fi

pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
"$convert" -size 1080x1920 gradient:'#204080-#e0c060' -attenuate 0.3 +noise Uniform -depth 8 "$pictures/1080x1920.png"
"$convert" "$pictures/1080x1920.png" -depth 8 "rgba:$pictures/1080x1920.rgba"

lumora_ms() {
  LUMORA_BENCH_PICTURES=$pictures "$build/bench/media_bench" --benchmark_filter="^$1" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1" 'index($1, name) == 1 { print $3; exit }'
}

# Wall time in ms of n runs of convert with the given output.
convert_ms() {
  local runs=$1 output=$2 start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    "$convert" -size 1080x1920 -depth 8 "rgba:$pictures/1080x1920.rgba" -quality 90 "$output" >/dev/null
  done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

runs=20
with=$(convert_ms $runs "$pictures/out.jpg")
without=$(convert_ms $runs null:)
save=$(lumora_ms BM_MedialoomSaveImageJpgQ90_1080x1920)
bare=$(lumora_ms BM_EncodeJpegQ90Bare1080x1920)
awk -v save="$save" -v bare="$bare" -v with="$with" -v without="$without" -v runs=$runs -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  theirs = (with - without) / runs
  if (theirs < 0.001) theirs = 0.001
  printf "JPEG q90 1080x1920 (load %s)\n", load
  printf "  lumora album save %8.3f ms   bare encode %8.3f ms   save - encode %8.3f ms\n", save, bare, save - bare
  printf "  convert           %8.3f ms   convert/lumora save %6.2f\n", theirs, theirs / save
}'
