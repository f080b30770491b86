#!/usr/bin/env bash
# The drawing kit's page (40 filled parts, 200 strokes of 100 points 20 pixels wide, 50 stamps, on
# 1080x1920) and a fill tap on it: Lumora's drawing_bench against ImageMagick drawing the same page
# (the bench's own MVG drawing: polygons and round-capped polylines) and flood-filling the same part
# of the bench's picture. Both are measured as the cost of the work alone: Lumora in-process per
# frame; ImageMagick as the best of five wall times of convert with the work minus convert without
# it (a blank canvas of the size, or the same picture read; nothing written). Lumora's rasteriser spreads its bands over the engine's
# pool; with LUMORA_BENCH_CPUS (default 0-7) both run on those 8 processors. ImageMagick's
# drawing uses one thread.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
convert=/usr/bin/convert
[ -x "$convert" ] || { echo "ImageMagick is not installed; skipped"; exit 0; }
cpus=${LUMORA_BENCH_CPUS:-0-7}
pin() { if command -v taskset >/dev/null; then taskset -c "$cpus" "$@"; else "$@"; fi; }

echo "machine: $(nproc) processors, on $cpus; load average $(cut -d' ' -f1-3 /proc/loadavg)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One benchmark of drawing_bench as CSV (each run alone: the benchmarks count different things).
run() { LUMORA_DRAWING_MVG=$work/page.mvg pin "$build/bench/drawing_bench" --benchmark_filter="^$1(/process_time)?(/real_time)?\$" --benchmark_format=csv 2>/dev/null; }
# A column of a benchmark's CSV row, by the column's name.
field() {
  awk -F, -v want="$2" 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); if ($i == want) col = i } next }
    /^"BM_/ { print $col }' <<<"$1"
}
draw=$(run BM_DrawPage1080x1920)
fill=$(run BM_FillTap)
undo=$(run BM_UndoRedoAmong1000Strokes)
draw_ms=$(field "$draw" real_time)
fill_ms=$(field "$fill" real_time)
undo_us=$(field "$undo" real_time)
tap_x=$(field "$fill" tap_x)
tap_y=$(field "$fill" tap_y)
echo "lumora pool threads: $(field "$draw" threads); load while drawing: $(field "$draw" load1)"
echo "lumora CPU of all its threads per frame: draw $(field "$draw" cpu_time) ms, fill tap $(field "$fill" cpu_time) ms"

# Best of five wall times of a command, in ms.
best_ms() {
  local best=
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    pin "$@" >/dev/null
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

canvas=(-size 1080x1920 xc:'#f7f5eb')
plain=$(best_ms "$convert" "${canvas[@]}" null:)
# The drawing is read through ImageMagick's MVG reader: the usual policy refuses "-draw @file", and
# the page is too long for one argument. The reader makes the canvas from the viewbox.
drawn=$(best_ms "$convert" "mvg:$work/page.mvg" null:)
read_only=$(best_ms "$convert" "$work/page.mvg.png" null:)
filled=$(best_ms "$convert" "$work/page.mvg.png" -fill '#ff0000' -draw "color ${tap_x%.*},${tap_y%.*} floodfill" null:)

report() {
  awk -v label="$1" -v ours="$2" -v with="$3" -v without="$4" 'BEGIN {
    theirs = with - without
    if (theirs < 1) theirs = 1
    printf "%-34s lumora %8.3f ms   imagemagick %8.1f ms   imagemagick/lumora %7.1f\n", label, ours, theirs, theirs / ours
  }'
}
report "page 1080x1920 (draw)" "$draw_ms" "$drawn" "$plain"
report "fill tap (pick + frame vs floodfill)" "$fill_ms" "$filled" "$read_only"
echo "undo + redo among 1000 strokes: lumora ${undo_us} us (no ImageMagick peer)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
