#!/usr/bin/env bash
# A recorder capture beside ffmpeg's bilinear scaler on the same work: 1280 x 720 frames brought to
# 720 x 1280 and 360 x 640. Lumora's figure is the frame with a capture minus the same frame with
# the recorder paused (gif_runtime_bench, in-process, one thread for the capture); ffmpeg's is a run
# that scales minus the same run without scaling (whole process, -threads 1, one frame at a time).
# Both are per frame, on the same machine in the same run; the load is printed beside them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMORA_BENCH_BUILD:-$root/build/bench}
frames=300
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
lumora=$("$build/bench/gif_runtime_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_filter='BM_(Record|Paused)Frame' --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ {gsub(/_median/, "", $1); gsub(/"/, "", $1); split($1, p, "/"); t[p[1] "/" p[2]] = $4}
           END {for (w in t) if (w ~ /Record/) {n = w; sub("Record", "Paused", n); split(w, q, "/");
                printf "%s %.3f\n", q[2], t[w] - t[n]}}')
ffmpeg_ms() {  # filter chain -> CPU milliseconds per frame
  ffmpeg -hide_banner -loglevel info -nostats -benchmark -threads 1 -filter_threads 1 -f lavfi \
    -i "testsrc2=s=1280x720:r=30" -frames:v $frames -vf "format=rgba$1" -f null - 2>&1 | grep "bench: utime" |
    sed -n 's/.*utime=\([0-9.]*\)s.*/\1/p'
}
base=$(ffmpeg_ms "")
for width in 360 720; do
  height=$((width * 16 / 9))
  scaled=$(ffmpeg_ms ",scale=${width}:${height}:flags=bilinear")
  ours=$(echo "$lumora" | awk -v w=$width '$1 == w {print $2}')
  awk -v w=$width -v h=$height -v s="$scaled" -v b="$base" -v n=$frames -v o="$ours" 'BEGIN {
    f = (s - b) * 1000 / n
    printf "%dx%d  lumora capture %.3f ms CPU   ffmpeg bilinear %.3f ms CPU   ratio %.2f\n", w, h, o, f, (f > 0 ? o / f : 0) }'
done
