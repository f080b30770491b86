#!/usr/bin/env bash
# The camera screen's figures side by side in one run:
#  - in-process (camera_screen_bench, canvas_bench, and the rig's own capture-and-save in
#    rig_bench): one 1080x1920 frame plain, with the start effect and with the chroma key, beside a
#    memcpy of one frame; the shutter tap to the saved q90 JPG; the screen's load, and the lobby's
#    camera button, to the first live frame;
#  - whole process: `lumora --headless --scene Camera` from the process start to each stage's log
#    line (main reached, labels read, sound opened, permission asked on the built screen, started
#    camera preview; the synthetic camera's 0.1 s start latency and the screen's 0.2 s wait included; the
#    data folder is not a first install), and ImageMagick and ffmpeg each writing a
#    q90 JPEG of a 1080x1920 picture from raw RGBA, beside Lumora's JPEG encoder in blit_bench.
# Whole-process figures are medians of LUMORA_COMPARE_RUNS runs (7 by default); the load is printed.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
runs=${LUMORA_COMPARE_RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/camera_screen_bench" --benchmark_counters_tabular=true
"$build/bench/canvas_bench" --benchmark_counters_tabular=true
"$build/bench/rig_bench" --benchmark_filter=BM_RigCaptureAndSaveJpg --benchmark_counters_tabular=true

# Process start to the started preview. The first run makes the data folder (a first install
# waits a second longer before the camera starts).
export LUMORA_DATA_DIR="$work/data" LUMORA_GALLERY_DIR="$work/gallery"
unset LUMORA_CONFIG_URL
"$build/lumora" --headless --scene Camera --frames 60 >/dev/null 2>&1
# The stages of the start are the log lines that mark them, each timed from the process start as it
# arrives; the last one is the started preview.
stages=("[Lumora] version" "[CSVManager] no configuration address" "[AudioEngine]" "[PermissionPolicy] Asked for camera"
        "Started camera preview")
loads=()
for _ in $(seq "$runs"); do
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  start=$EPOCHREALTIME
  "$build/lumora" --headless --scene Camera --frames 90 2>&1 >/dev/null |
    while IFS= read -r text; do
      for stage in "${!stages[@]}"; do
        case $text in *"${stages[$stage]}"*) echo "$stage $EPOCHREALTIME" ;; esac
      done
    done >"$work/marks"
  grep -q "^$((${#stages[@]} - 1)) " "$work/marks" || { echo "lumora did not start the camera preview"; exit 1; }
  for stage in "${!stages[@]}"; do
    awk -v stage="$stage" -v start="$start" '$1 == stage { printf "%.1f\n", ($2 - start) * 1000; exit }' \
      "$work/marks" >>"$work/stage$stage"
  done
done
echo "-- lumora --headless --scene Camera, process start to each stage, medians (loads ${loads[*]})"
for stage in "${!stages[@]}"; do
  printf '  %-40s %7.1f ms\n' "${stages[$stage]}" "$(median <"$work/stage$stage")"
done
echo "  (the started preview includes the camera's 0.1 s latency and the screen's 0.2 s wait)"

# q90 JPEG of one 1080x1920 picture, whole process, from raw RGBA as the screen holds it.
if command -v ffmpeg >/dev/null; then
  ffmpeg -hide_banner -nostdin -loglevel error -f lavfi -i "testsrc2=size=1080x1920,noise=alls=12:allf=u" \
    -frames:v 1 -pix_fmt rgba "$work/1080x1920.png"
  ffmpeg -hide_banner -nostdin -loglevel error -i "$work/1080x1920.png" -f rawvideo -pix_fmt rgba "$work/picture.rgba"
  TIMEFORMAT='%R %U %S'
  for tool in magick ffmpeg; do
    for _ in $(seq "$runs"); do
      case $tool in
        # ImageMagick itself, not the stand-in some machines put first on the path.
        magick) { time /usr/bin/convert -size 1080x1920 -depth 8 "rgba:$work/picture.rgba" -quality 90 \
                    "$work/magick.jpg"; } 2>"$work/time" ;;
        ffmpeg) { time ffmpeg -hide_banner -nostdin -loglevel error -y -f rawvideo -pix_fmt rgba -s 1080x1920 \
                    -i "$work/picture.rgba" -threads 1 -pix_fmt yuvj420p -q:v 3 "$work/ffmpeg.jpg"; } 2>"$work/time" ;;
      esac
      awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time" >>"$work/$tool"
    done
    printf '%-44s wall %7.1f ms   CPU %7.1f ms   (load %s)\n' "$tool q90 JPEG 1080x1920 (whole process)" \
      "$(awk '{ print $1 }' "$work/$tool" | median)" "$(awk '{ print $2 }' "$work/$tool" | median)" \
      "$(cut -d' ' -f1 /proc/loadavg)"
  done
  LUMORA_BENCH_PICTURES=$work "$build/bench/blit_bench" --benchmark_filter=BM_EncodeJpegQ90_1080x1920
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
