#!/usr/bin/env bash
# GIF encoding and decoding side by side, every contender timed the same way: as a whole process
# that reads its input file and writes its output, run several times in interleaved rounds (each
# round runs every contender once), reporting the median wall time and the median CPU time (user
# plus system). The machine's load is printed before and after.
#   Encoders: Lumora (lumora-gif-encode, one slice per processor and on one thread), ffmpeg's
#   global-palette and per-frame-palette paths (on all threads and, with -threads 1 after the input
#   and one filter thread, on one), ImageMagick (all threads and -limit thread 1), gifenc and
#   gif-encoder-2 under node (one thread).
#   Decoders of every encoder's file: Lumora (lumora-gif-decode, on the pool and on one thread), giflib (giflib-gif-decode: DGifSlurp
#   and the usual composition) and ffmpeg, each writing every composed frame as raw RGBA to
#   /dev/null; Lumora's frames are checked against giflib's.
# Needs the bench packages (scripts/setup.sh bench); the npm packages go into bench/work/node.
#   LUMORA_BENCH_RUNS  rounds (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMORA_BENCH_BUILD:-$root/build/bench}
runs=${LUMORA_BENCH_RUNS:-5}
work=$root/bench/work
mkdir -p "$work/decode" "$work/raw"
frames=$work/frames.rgba
size=360
count=60
fps=15

if [ ! -s "$frames" ]; then
  ffmpeg -loglevel error -y -loop 1 -i /usr/share/backgrounds/mate/abstract/Elephants.jpg \
    -vf "zoompan=z='1+0.004*on':x='iw/2-(iw/zoom/2)+on*3':y='ih/2-(ih/zoom/2)':d=$count:s=${size}x$size:fps=$fps" \
    -frames:v $count -f rawvideo -pix_fmt rgba "$frames"
fi
if [ ! -d "$work/node/node_modules/gifenc" ] || [ ! -d "$work/node/node_modules/gif-encoder-2" ]; then
  mkdir -p "$work/node"
  (cd "$work/node" && npm install --silent --no-audit --no-fund gifenc gif-encoder-2 >/dev/null)
fi
magick=$(command -v convert-im6.q16 || command -v convert)

load() { echo "$(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"; }
echo "machine before: $(load)"

# One timed run: appends "name wall_ms cpu_ms" to the given file.
timings=$work/gif_timings.txt
: > "$timings"
timed() {  # name command...
  local name=$1 stats TIMEFORMAT='%3R %3U %3S'
  shift
  # The shell's own clock: wall time, and the user and system time of the command's processes.
  stats=$( { time "$@" >/dev/null 2>"$work/gif_errors.txt"; } 2>&1 )
  awk -v name="$name" '{ printf "%s %.1f %.1f\n", name, $1 * 1000, ($2 + $3) * 1000 }' <<<"$stats" >> "$timings"
}

out=$work/decode
raw=(-f rawvideo -pix_fmt rgba -s ${size}x$size -r $fps -i "$frames")
global="[0]split[a][b];[a]palettegen[p];[b][p]paletteuse"
single="[0]split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1"
node_encode=(node "$root/bench/compare/gif_node_encode.mjs" "$work/node/node_modules")
encoders=(lumora lumora-1t ffmpeg-global ffmpeg-global-1t ffmpeg-single ffmpeg-single-1t imagemagick imagemagick-1t
  gifenc gif-encoder-2)
encode() {  # name
  case $1 in
    lumora) "$build/lumora-gif-encode" $size $size $fps 0 "$frames" "$out/lumora.gif" ;;
    lumora-1t) "$build/lumora-gif-encode" $size $size $fps 1 "$frames" "$out/lumora-1t.gif" ;;
    ffmpeg-global) ffmpeg -loglevel error -y "${raw[@]}" -filter_complex "$global" "$out/ffmpeg-global.gif" ;;
    ffmpeg-global-1t) ffmpeg -loglevel error -y "${raw[@]}" -threads 1 -filter_complex_threads 1 \
      -filter_complex "$global" "$out/ffmpeg-global-1t.gif" ;;
    ffmpeg-single) ffmpeg -loglevel error -y "${raw[@]}" -filter_complex "$single" "$out/ffmpeg-single.gif" ;;
    ffmpeg-single-1t) ffmpeg -loglevel error -y "${raw[@]}" -threads 1 -filter_complex_threads 1 \
      -filter_complex "$single" "$out/ffmpeg-single-1t.gif" ;;
    imagemagick) "$magick" -size ${size}x$size -depth 8 "rgba:$frames" -delay 7 -loop 0 "$out/imagemagick.gif" ;;
    imagemagick-1t) "$magick" -limit thread 1 -size ${size}x$size -depth 8 "rgba:$frames" -delay 7 -loop 0 \
      "$out/imagemagick-1t.gif" ;;
    gifenc | gif-encoder-2) "${node_encode[@]}" "$1" "$frames" $size $size $count $fps "$out/$1.gif" ;;
  esac
}
for _ in $(seq "$runs"); do
  for name in "${encoders[@]}"; do timed "encode $name" encode "$name"; done
done

decoders=(lumora lumora-1t giflib ffmpeg)
decode() {  # decoder file output
  case $1 in
    lumora) "$build/lumora-gif-decode" "$2" "$3" ;;
    lumora-1t) "$build/lumora-gif-decode" --one-thread "$2" "$3" ;;
    giflib) "$build/bench/giflib-gif-decode" "$2" "$3" ;;
    ffmpeg) ffmpeg -loglevel error -y -i "$2" -f rawvideo -pix_fmt rgba "$3" ;;
  esac
}
for _ in $(seq "$runs"); do
  for name in "${encoders[@]}"; do
    for decoder in "${decoders[@]}"; do timed "decode $decoder $name" decode "$decoder" "$out/$name.gif" /dev/null; done
  done
done
echo "machine after:  $(load)"

# Frames compared outside the timing: Lumora's decode of each file against giflib's.
for name in "${encoders[@]}"; do
  decode lumora "$out/$name.gif" "$work/raw/$name.lumora.rgba"
  decode giflib "$out/$name.gif" "$work/raw/$name.giflib.rgba"
done
node "$root/bench/compare/gif_report.mjs" "$timings" "$frames" "$out" "$work/raw" "$runs" "${encoders[@]}"
