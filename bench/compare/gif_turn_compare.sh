#!/bin/sh
# The preview panel's re-make of a 100-frame 480x480 GIF turned a quarter, as whole processes on the
# same file: lumora-gif-turn (decode, turn, encode with the frames' own colours), ffmpeg (transpose,
# palettegen, paletteuse) and ImageMagick (convert -rotate 90). The source is the GIF the gifcapture
# bench re-makes when it is there, else a 100-frame 480x480 test pattern; wall and CPU time (all
# threads) per run, the load printed beside the figures.
set -e
build=${1:-build/bench}
folder=${TMPDIR:-/tmp}/lumora-gif-turn
mkdir -p "$folder"
gif=${TMPDIR:-/tmp}/lumora-gifcapture-bench/GIF_bench_source.gif
if [ ! -f "$gif" ]; then
  gif="$folder/source_480.gif"
  [ -f "$gif" ] || ffmpeg -loglevel error -y -f lavfi -i testsrc=size=480x480:rate=10 -frames:v 100 "$gif"
fi
runs=${RUNS:-5}

cpu_log="$folder/cpu.log"
# Mean wall time of a command over the runs, in milliseconds; its mean CPU time (user + system,
# all threads) is left in $cpu_log.
time_runs() {
  : > "$cpu_log"
  start=$(date +%s%N)
  i=0
  while [ $i -lt $runs ]; do
    /usr/bin/time -a -o "$cpu_log" -f "%U %S" "$@"
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}
cpu_ms() {
  awk -v runs="$runs" '{ sum += $1 + $2 } END { printf "%d", sum * 1000 / runs }' "$cpu_log"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
lumora=$(time_runs "$build/lumora-gif-turn" "$gif" "$folder/lumora.gif")
echo "lumora-gif-turn:                          $lumora ms per re-make, CPU $(cpu_ms) ms (load $(cut -d' ' -f1 /proc/loadavg))"
ffmpeg=$(time_runs ffmpeg -loglevel error -y -i "$gif" \
  -filter_complex "transpose=1,split[a][b];[a]palettegen[p];[b][p]paletteuse" "$folder/ffmpeg.gif")
echo "ffmpeg transpose+palettegen+paletteuse:   $ffmpeg ms per re-make, CPU $(cpu_ms) ms (load $(cut -d' ' -f1 /proc/loadavg))"
magick=$(time_runs convert "$gif" -rotate 90 "$folder/magick.gif")
echo "convert -rotate 90:                       $magick ms per re-make, CPU $(cpu_ms) ms (load $(cut -d' ' -f1 /proc/loadavg))"
echo "ffmpeg / lumora: $(echo "scale=1; $ffmpeg / $lumora" | bc)x   convert / lumora: $(echo "scale=1; $magick / $lumora" | bc)x"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
