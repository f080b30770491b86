#!/usr/bin/env bash
# Camera filters at 1280x720 on 8 threads: Lumora's filters_bench against ffmpeg's nearest filters on
# the same frame (a test pattern with grain) repeated 300 times, side by side in one run:
#   gblur (Blur Total), boxblur (Blur), lenscorrection (Fish Eye), eq (Black & White),
#   colorchannelmixer sepia (Old Photo), edgedetect (Golden Power), hue (Hip-hop), pixelize (8-Bits GB).
# ffmpeg gets -threads 8 and -filter_threads 8; its cost per frame is the difference between a run
# through the filter (with its conversions from and back to RGBA, which Lumora's kernels do not
# need) and a plain RGBA run, over the same 300 frames. Lumora's figure is its kernel on 8 threads
# (bands as Graphics::Blit cuts them). The load is printed first: compare runs at like loads.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed; skipped"; exit 0; }
frames=300
size=1280x720

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "testsrc2=size=$size,noise=alls=12:allf=u" \
  -frames:v 1 -f rawvideo -pix_fmt rgba "$work/frame.rgba"

lumora_ms() {
  "$build/bench/filters_bench" --benchmark_filter="^Filter/$1/8/real_time\$" --benchmark_min_time=0.3 \
    --benchmark_format=csv 2>/dev/null | awk -F, -v name="\"Filter/$1/8/real_time\"" '$1 == name { print $3 }'
}

# Wall time in ms of ffmpeg over the frame repeated, through the filter chain given.
ffmpeg_ms() {
  ffmpeg -hide_banner -nostdin -benchmark -threads 8 -filter_threads 8 -stream_loop -1 \
    -f rawvideo -pix_fmt rgba -s "$size" -i "$work/frame.rgba" -frames:v "$frames" -vf "$1" -f null - 2>&1 |
    awk -F'rtime=' '/bench: utime/ { sub(/s.*/, "", $2); print $2 * 1000 }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
while IFS='|' read -r label ours chain; do
  with=$(ffmpeg_ms "$chain,format=rgba")
  base=$(ffmpeg_ms "format=rgba")
  mine=$(lumora_ms "$ours")
  awk -v label="$label" -v ours="$mine" -v frames="$frames" -v with="$with" -v base="$base" 'BEGIN {
    theirs = (with - base) / frames
    if (theirs < 0.001) theirs = 0.001
    printf "%-34s lumora %8.3f ms   ffmpeg %8.3f ms   ffmpeg/lumora %6.2f\n", label, ours, theirs, theirs / ours
  }'
done <<'LIST'
Blur Total / gblur sigma 5.5|BlurTotal|format=gbrp,gblur=sigma=5.5
Blur / boxblur 4:2|Blur|format=gbrp,boxblur=4:2
Fish Eye / lenscorrection|FishEye|format=gbrp,lenscorrection=k1=-0.45:k2=0
Black & White / eq|BlackAndWhite|format=yuv420p,eq=brightness=0.06:saturation=0:contrast=1.23
Old Photo / colorchannelmixer sepia|OldPhoto|format=rgba,colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131
Golden Power / edgedetect|GoldenPower|format=gray,edgedetect
Hip-hop / hue|HipHop|format=yuv420p,hue=h=90:s=1.6
8-Bits GB / pixelize|EightBitsGB|format=gbrp,pixelize=w=5:h=5
LIST
