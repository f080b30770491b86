#!/usr/bin/env bash
# Scaling a 1920x1080 frame to 360x640 and saving a 1080x1920 picture as PNG and as JPEG: Lumora's
# blit_bench against ffmpeg (swscale bilinear, its PNG and MJPEG encoders), on the same pictures
# (a test pattern with grain, roughly a photo's mix of flat parts and noise). ffmpeg runs on one
# thread; Lumora's blit spreads its rows over the engine's thread pool, and so does its PNG encoder
# with bands of rows; its JPEG encoder uses one thread.
# ffmpeg's cost per frame is the difference between a run with the work and a run without it over
# the same frames. ffmpeg's MJPEG at -q:v 3 stands in for quality 90.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed; skipped"; exit 0; }

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
pictures=$(mktemp -d)
trap 'rm -rf "$pictures"' EXIT
for size in 1920x1080 1080x1920; do
  ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "testsrc2=size=$size,noise=alls=12:allf=u" \
    -frames:v 1 -pix_fmt rgba "$pictures/$size.png"
  ffmpeg -hide_banner -nostdin -loglevel error -i "$pictures/$size.png" -f rawvideo -pix_fmt rgba "$pictures/$size.rgba"
done

lumora_ms() {
  LUMORA_BENCH_PICTURES=$pictures "$build/bench/blit_bench" --benchmark_filter="^$1\$" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1\"" '$1 == name { print $3 }'
}

# Wall time in ms of ffmpeg over the picture of that size repeated for the given frames.
ffmpeg_ms() {
  local size=$1 frames=$2
  shift 2
  # -threads 1 after the input: the output's encoder runs on one thread.
  ffmpeg -hide_banner -nostdin -benchmark -filter_threads 1 -stream_loop -1 \
    -f rawvideo -pix_fmt rgba -s "$size" -i "$pictures/$size.rgba" -threads 1 -frames:v "$frames" "$@" -f null - 2>&1 |
    awk -F'rtime=' '/bench: utime/ { sub(/s.*/, "", $2); print $2 * 1000 }'
}

report() {
  local label=$1 ours=$2 frames=$3 with=$4 without=$5
  awk -v label="$label" -v ours="$ours" -v frames="$frames" -v with="$with" -v without="$without" 'BEGIN {
    theirs = (with - without) / frames
    if (theirs < 0.001) theirs = 0.001
    printf "%-28s lumora %8.3f ms   ffmpeg %8.3f ms   ffmpeg/lumora %6.2f\n", label, ours, theirs, theirs / ours
  }'
}

echo "scale: Lumora bilinear; ffmpeg swscale flags=bilinear. JPEG: Lumora 4:2:0 quality 90; ffmpeg yuvj420p mjpeg -q:v 3"
frames=200
plain=$(ffmpeg_ms 1920x1080 $frames)
scaled=$(ffmpeg_ms 1920x1080 $frames -vf scale=360:640:flags=bilinear)
report "scale 1920x1080 -> 360x640" "$(lumora_ms BM_BlitScale1920x1080To360x640)" $frames "$scaled" "$plain"

frames=30
plain=$(ffmpeg_ms 1080x1920 $frames)
png=$(ffmpeg_ms 1080x1920 $frames -c:v png)
report "PNG save 1080x1920" "$(lumora_ms BM_EncodePng1080x1920)" $frames "$png" "$plain"

frames=100
jpeg=$(ffmpeg_ms 1080x1920 $frames -vf format=yuvj420p -c:v mjpeg -q:v 3)
plain=$(ffmpeg_ms 1080x1920 $frames)
report "JPEG q90 save 1080x1920" "$(lumora_ms BM_EncodeJpegQ90_1080x1920)" $frames "$jpeg" "$plain"
