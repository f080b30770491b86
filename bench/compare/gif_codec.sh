#!/usr/bin/env bash
# GIF encoding and decoding side by side: Lumora against ffmpeg (global palette, and one palette
# per frame), ImageMagick, gifenc and gif-encoder-2 (under node) for encoding, and against giflib
# (in-process) and ffmpeg for decoding every encoder's output. Prints wall time, file size and
# PSNR against the source frames, and ratios to Lumora.
# Needs the bench packages (scripts/setup.sh bench); the npm packages go into bench/work/node.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LUMORA_BENCH_BUILD:-$root/build/bench}
work=$root/bench/work
mkdir -p "$work/decode"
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

now() { date +%s%N; }
results=$work/gif_encoders.txt
: > "$results"
timed() {  # name output command...
  local name=$1 out=$2
  shift 2
  local start end
  start=$(now)
  "$@"
  end=$(now)
  echo "$name $(( (end - start) / 1000000 )) $out" >> "$results"
}
raw=(-f rawvideo -pix_fmt rgba -s ${size}x$size -r $fps -i "$frames")
timed ffmpeg-global "$work/decode/ffmpeg-global.gif" ffmpeg -loglevel error -y "${raw[@]}" \
  -filter_complex "[0]split[a][b];[a]palettegen[p];[b][p]paletteuse" "$work/decode/ffmpeg-global.gif"
timed ffmpeg-single "$work/decode/ffmpeg-single.gif" ffmpeg -loglevel error -y "${raw[@]}" \
  -filter_complex "[0]split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1" "$work/decode/ffmpeg-single.gif"
timed imagemagick "$work/decode/imagemagick.gif" convert -size ${size}x$size -depth 8 "rgba:$frames" -delay 7 -loop 0 \
  "$work/decode/imagemagick.gif"
node "$root/bench/compare/gif_node_encode.mjs" "$work/node/node_modules" "$frames" $size $size $count $fps "$work/decode" >> "$results"

# Lumora's encode (processor count slices, quality 20) writes lumora.gif; then every file is
# decoded by Lumora and giflib in the same program.
LUMORA_GIF_FRAMES=$frames LUMORA_BENCH_WORK=$work/decode "$build/bench/gif_codec_bench" \
  --benchmark_filter='BM_LumoraEncode' --benchmark_format=json > "$work/gif_encode.json"
LUMORA_GIF_FRAMES=$frames LUMORA_GIF_DECODE_DIR=$work/decode "$build/bench/gif_codec_bench" \
  --benchmark_filter='Decode' --benchmark_format=json > "$work/gif_decode.json"

ffmpeg_decode=$work/gif_ffmpeg_decode.txt
: > "$ffmpeg_decode"
for gif in "$work"/decode/*.gif; do
  start=$(now)
  ffmpeg -loglevel error -i "$gif" -f rawvideo -pix_fmt rgba -y /dev/null
  end=$(now)
  echo "$(basename "$gif" .gif) $(( (end - start) / 1000000 ))" >> "$ffmpeg_decode"
done

node "$root/bench/compare/gif_report.mjs" "$results" "$work/gif_encode.json" "$work/gif_decode.json" "$ffmpeg_decode"
