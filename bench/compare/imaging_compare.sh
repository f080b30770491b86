#!/usr/bin/env bash
# The image toolbox against ImageMagick and ffmpeg on the same pictures: CPU bilinear resize
# 1920x1080 -> 360x640 and 3024x4032 -> 1440x1920, and saving a 1080x1920 photo as JPEG q90 and
# as PNG. Each peer's cost is the difference between a run with the work and the same run
# without it (reading and writing raw RGBA), so start-up and raw I/O drop out. ImageMagick uses
# its Triangle (bilinear) filter and its own threads; ffmpeg runs swscale's bilinear and its
# encoders on one thread. Lumora's resize spreads rows over the engine's thread pool; its PNG
# encoder deflates bands of rows on that pool too, its JPEG encoder uses one thread. A save is the
# encode and a write that is on disk before it returns; the lines "of which encoding" give the
# engine's encoders alone, as the peers' figures are (ffmpeg writes nothing). The last line gives
# the three PNG files' sizes and the pool's thread count. ffmpeg's MJPEG at -q:v 3 stands in for
# quality 90. ImageMagick would keep full chroma (4:4:4) at quality 90 and above; it is asked for
# 4:2:0, as Lumora and ffmpeg's yuvj420p encode.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed; skipped"; exit 0; }
# The ImageMagick program itself (Debian names it convert-im6.q16), not some wrapper on the path.
magick=$(command -v convert-im6.q16 || command -v magick || command -v convert || true)
[ -n "$magick" ] || { echo "ImageMagick is not installed; skipped"; exit 0; }

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
for size in 1920x1080 3024x4032 1080x1920; do
  ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "testsrc2=size=$size,noise=alls=12:allf=u" \
    -frames:v 1 -pix_fmt rgba "$pictures/$size.png"
  ffmpeg -hide_banner -nostdin -loglevel error -i "$pictures/$size.png" -f rawvideo -pix_fmt rgba "$pictures/$size.rgba"
done

lumora_ms() {
  LUMORA_BENCH_PICTURES=$pictures "$build/bench/imaging_toolbox_bench" --benchmark_filter="^$1" \
    --benchmark_format=csv 2>/dev/null | awk -F, -v name="\"$1/real_time\"" '$1 == name { print $3 }'
}

# The engine's encoders alone (blit_bench), to set beside the peers' encode-only figures.
encode_ms() {
  LUMORA_BENCH_PICTURES=$pictures "$build/bench/blit_bench" --benchmark_filter="^$1\$" \
    --benchmark_format=csv 2>/dev/null | awk -F, -v name="\"$1\"" '$1 == name { print $3 }'
}

now_ms() { date +%s%N | awk '{ printf "%.3f", $1 / 1e6 }'; }

# Mean wall time in ms of one ImageMagick run over `runs` runs.
magick_ms() {
  local runs=$1
  shift
  local start end
  start=$(now_ms)
  for _ in $(seq "$runs"); do "$magick" "$@"; done
  end=$(now_ms)
  awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { print (e - s) / n }'
}

ffmpeg_ms() {
  local size=$1 frames=$2
  shift 2
  # -threads 1 after the input: the output's encoder runs on one thread.
  ffmpeg -hide_banner -nostdin -benchmark -filter_threads 1 -stream_loop -1 \
    -f rawvideo -pix_fmt rgba -s "$size" -i "$pictures/$size.rgba" -threads 1 -frames:v "$frames" "$@" -f null - 2>&1 |
    awk -F'rtime=' '/bench: utime/ { sub(/s.*/, "", $2); print $2 * 1000 }'
}

report() {
  local label=$1 ours=$2 im_with=$3 im_without=$4 ff_frames=$5 ff_with=$6 ff_without=$7
  awk -v label="$label" -v ours="$ours" -v iw="$im_with" -v io="$im_without" -v n="$ff_frames" \
      -v fw="$ff_with" -v fo="$ff_without" 'BEGIN {
    im = iw - io; if (im < 0.001) im = 0.001
    ff = (fw - fo) / n; if (ff < 0.001) ff = 0.001
    best = im < ff ? im : ff
    printf "%-28s lumora %8.3f ms   imagemagick %8.3f ms   ffmpeg %8.3f ms   best-peer/lumora %6.2f\n",
           label, ours, im, ff, best / ours
  }'
}

raw() { echo "-size $1 -depth 8 rgba:$pictures/$1.rgba"; }
out="$pictures/out"

echo "resize: Lumora bilinear; ImageMagick -filter Triangle (bilinear); ffmpeg swscale flags=bilinear"
echo "JPEG: Lumora 4:2:0 quality 90; ImageMagick -sampling-factor 4:2:0 -quality 90; ffmpeg yuvj420p mjpeg -q:v 3"
runs=10
# shellcheck disable=SC2046
im_plain=$(magick_ms $runs $(raw 1920x1080) "rgba:$out")
# shellcheck disable=SC2046
im_scaled=$(magick_ms $runs $(raw 1920x1080) -filter Triangle -resize '360x640!' "rgba:$out")
ff_plain=$(ffmpeg_ms 1920x1080 200)
ff_scaled=$(ffmpeg_ms 1920x1080 200 -vf scale=360:640:flags=bilinear)
report "resize 1920x1080 -> 360x640" "$(lumora_ms BM_ImagingResize1920x1080To360x640)" \
  "$im_scaled" "$im_plain" 200 "$ff_scaled" "$ff_plain"

# shellcheck disable=SC2046
im_plain=$(magick_ms 5 $(raw 3024x4032) "rgba:$out")
# shellcheck disable=SC2046
im_scaled=$(magick_ms 5 $(raw 3024x4032) -filter Triangle -resize '1440x1920!' "rgba:$out")
ff_plain=$(ffmpeg_ms 3024x4032 30)
ff_scaled=$(ffmpeg_ms 3024x4032 30 -vf scale=1440:1920:flags=bilinear)
report "resize 3024x4032 -> 1440x1920" "$(lumora_ms BM_ImagingResize3024x4032To1440x1920)" \
  "$im_scaled" "$im_plain" 30 "$ff_scaled" "$ff_plain"

# shellcheck disable=SC2046
im_plain=$(magick_ms $runs $(raw 1080x1920) "rgba:$out")
# shellcheck disable=SC2046
im_jpeg=$(magick_ms $runs $(raw 1080x1920) -quality 90 -sampling-factor 4:2:0 "jpg:$out")
ff_plain=$(ffmpeg_ms 1080x1920 100)
ff_jpeg=$(ffmpeg_ms 1080x1920 100 -vf format=yuvj420p -c:v mjpeg -q:v 3)
report "JPEG q90 save 1080x1920" "$(lumora_ms BM_ImagingSaveJpegQ90_1080x1920)" \
  "$im_jpeg" "$im_plain" 100 "$ff_jpeg" "$ff_plain"
report "  of which encoding" "$(encode_ms BM_EncodeJpegQ90_1080x1920)" "$im_jpeg" "$im_plain" 100 "$ff_jpeg" "$ff_plain"

# shellcheck disable=SC2046
im_png=$(magick_ms 5 $(raw 1080x1920) "png:$out")
# shellcheck disable=SC2046
im_plain=$(magick_ms 5 $(raw 1080x1920) "rgba:$out")
ff_png=$(ffmpeg_ms 1080x1920 30 -c:v png)
ff_plain=$(ffmpeg_ms 1080x1920 30)
report "PNG save 1080x1920" "$(lumora_ms BM_ImagingSavePng1080x1920)" "$im_png" "$im_plain" 30 "$ff_png" "$ff_plain"
# The engine's PNG encode alone, with the file's size and the pool's thread count it reports.
png_csv=$(LUMORA_BENCH_PICTURES=$pictures "$build/bench/blit_bench" --benchmark_filter='^BM_EncodePng1080x1920$' \
  --benchmark_format=csv 2>/dev/null)
png_column() {
  awk -F, -v want="$1" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == want) c = i } NR == 2 { print $c }' <<<"$png_csv"
}
report "  of which encoding" "$(png_column real_time)" "$im_png" "$im_plain" 30 "$ff_png" "$ff_plain"

# shellcheck disable=SC2046
"$magick" $(raw 1080x1920) "png:$out"
im_bytes=$(stat -c %s "$out")
ffmpeg -hide_banner -nostdin -loglevel error -y -threads 1 -f rawvideo -pix_fmt rgba -s 1080x1920 \
  -i "$pictures/1080x1920.rgba" -frames:v 1 -c:v png -f image2 "$out.png"
ff_bytes=$(stat -c %s "$out.png")
awk -v ours="$(png_column '"bytes"')" -v im="$im_bytes" -v ff="$ff_bytes" -v threads="$(png_column '"threads"')" 'BEGIN {
  printf "%-28s lumora %8.3f MB   imagemagick %8.3f MB   ffmpeg %8.3f MB   lumora threads %d\n",
         "PNG file 1080x1920", ours / 1e6, im / 1e6, ff / 1e6, threads
}'
