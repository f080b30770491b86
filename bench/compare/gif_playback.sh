#!/usr/bin/env bash
# GIF playback as one whole process for 10 s on the real clock: lumora-gif-play (decodes the GIF,
# plays it on a raw image and composes a headless screen of its size 60 times a second) beside
# ffmpeg reading the same file at its own pace and looping it (-re -stream_loop -1, decoding to a
# null output, drawing nothing). The clip is the runtime benchmark's 100-frame 480 x 480 GIF at
# 40 ms a frame. Process CPU (user + system) of each, the load printed beside.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMORA_BENCH_BUILD:-$root/build/bench}
seconds=10
clip=${TMPDIR:-/tmp}/lumora-bench-playback.gif
# The runtime benchmark writes the clip the first time it needs it.
[ -f "$clip" ] || "$build/bench/gif_runtime_bench" --benchmark_filter=GiflibOpenAndFirstImage --benchmark_min_time=0.01 >/dev/null
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
cpu() {  # command... -> "user+system seconds"
  /usr/bin/time -f "%U %S" -o /tmp/lumora-playback-time.$$ "$@" >/dev/null 2>&1
  awk '{printf "%.2f", $1 + $2}' /tmp/lumora-playback-time.$$
  rm -f /tmp/lumora-playback-time.$$
}
ours=$(cpu "$build/lumora-gif-play" "$clip" $seconds)
theirs=$(cpu ffmpeg -hide_banner -loglevel error -re -stream_loop -1 -i "$clip" -t $seconds -f null -)
awk -v o="$ours" -v t="$theirs" -v s=$seconds 'BEGIN {
  printf "playback %d s  lumora %.2f s CPU (%.1f %%)   ffmpeg %.2f s CPU (%.1f %%)   ratio %.2f\n", s, o, 100 * o / s, t, 100 * t / s, (t > 0 ? o / t : 0) }'
