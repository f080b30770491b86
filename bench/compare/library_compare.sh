#!/usr/bin/env bash
# The GIF library against its peers, whole process against whole process, on the same fake GIF
# service (lumora-fake-gif-service --https on 127.0.0.1, its media made before the first timed run):
#  - a search to 48 cells showing their first frames (lumora-library-first-frames, which also
#    builds the screen and shows the trending page first) against curl --parallel fetching the same
#    48 previews plus giflib decoding them in one process (giflib-gif-decode-files);
#  - the share bar's upload of a 20 MB file (lumora-gif-upload) against curl -F file=@... with the
#    same form fields to the same address.
# Each figure is the median of the interleaved runs (LUMORA_COMPARE_RUNS, 7 by default): wall time,
# and CPU time (user + system, threads and children included); the load is printed beside.
set -euo pipefail
build=${LUMORA_BENCH_BUILD:?run through bench/run.sh}
runs=${LUMORA_COMPARE_RUNS:-7}
command -v curl >/dev/null || { echo "curl is not installed; skipped"; exit 0; }

work=$(mktemp -d)
service=
cleanup() {
  if [ -n "$service" ]; then kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$build/lumora-fake-gif-service" --https >"$work/settings" &
service=$!
for _ in $(seq 100); do grep -q '^# certificate:' "$work/settings" && break; sleep 0.1; done
while IFS='=' read -r name value; do
  case "$name" in LUMORA_*) export "$name=$value" ;; esac
done <"$work/settings"
certificate=$(sed -n 's/^# certificate: //p' "$work/settings")
[ -n "$certificate" ] || { echo "the fake GIF service did not start"; exit 1; }

load() { cut -d' ' -f1 /proc/loadavg; }
# Runs the command, appending "wall cpu" in ms to the file; its standard output goes to $work/out.
timed() {
  local file=$1
  shift
  local TIMEFORMAT='%R %U %S'
  { time "$@" >"$work/out" 2>"$work/err"; } 2>"$work/time"
  awk '{ printf "%.1f %.1f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time" >>"$file"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v c="$2" '{ print $c }' "$1" | median; }
line() {
  printf '%-44s wall %8.1f ms   CPU %8.1f ms\n' "$1" "$(column_median "$2" 1)" "$(column_median "$2" 2)"
}

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each"

# Search to 48 first frames. The first run makes the service's media and names the 48 files.
"$build/lumora-library-first-frames" "$certificate" "$work/urls" >/dev/null 2>&1
mkdir -p "$work/files"
curl_args=(--parallel --silent --show-error --fail --cacert "$certificate" --output-dir "$work/files")
n=0
while read -r url; do
  n=$((n + 1))
  curl_args+=(-o "$n.gif" "$url")
done <"$work/urls"
files=()
for i in $(seq "$n"); do files+=("$work/files/$i.gif"); done
# The peer as one script: curl, then giflib over what it fetched.
{
  printf 'curl'; printf ' %q' "${curl_args[@]}"
  printf ' && %q' "$build/bench/giflib-gif-decode-files"; printf ' %q' "${files[@]}"; echo
} >"$work/peer.sh"
loads=()
for _ in $(seq "$runs"); do
  loads+=("$(load)")
  timed "$work/lumora_cells" "$build/lumora-library-first-frames" "$certificate"
  awk '/^search to 48 first frames/ { print $(NF - 1) }' "$work/out" >>"$work/lumora_stage"
  awk '/^reply to 48 first frames/ { print $(NF - 1) }' "$work/out" >>"$work/lumora_reply_stage"
  rm -f "$work/files"/*.gif
  timed "$work/peer_cells" bash "$work/peer.sh"
  [ "$(ls "$work/files" | wc -l)" -eq "$n" ] || { echo "curl fetched $(ls "$work/files" | wc -l) of $n files"; exit 1; }
done
echo "-- search to $n cells showing a first frame (loads ${loads[*]})"
line "lumora-library-first-frames (whole process)" "$work/lumora_cells"
printf '%-44s      %8.1f ms\n' "  of which search to $n first frames" "$(median <"$work/lumora_stage")"
printf '%-44s      %8.1f ms\n' "  of which reply to $n first frames" "$(median <"$work/lumora_reply_stage")"
line "curl --parallel + giflib (whole processes)" "$work/peer_cells"
awk -v ours="$(median <"$work/lumora_stage")" -v theirs="$(column_median "$work/peer_cells" 1)" \
  'BEGIN { printf "search to first frames / peer wall: %.2fx (goal: within 1.5x)\n", ours / theirs }'

# The 20 MB upload: a GIF header and random bytes (the upload reads no further than the header).
gif="$work/upload.gif"
{ printf 'GIF89a'; head -c $((20 * 1024 * 1024 - 6)) /dev/urandom; } >"$gif"
upload_url="$LUMORA_GIF_UPLOAD_URL/v1/gifs?api_key=$LUMORA_GIF_UPLOAD_KEY"
loads=()
for _ in $(seq "$runs"); do
  loads+=("$(load)")
  timed "$work/lumora_upload" "$build/lumora-gif-upload" "$certificate" "$gif"
  awk '/^uploaded/ { print $(NF - 1) }' "$work/out" >>"$work/lumora_upload_stage"
  timed "$work/curl_upload" curl --silent --show-error --fail --cacert "$certificate" \
    -F "file=@$gif;type=image/gif" -F "api_key=$LUMORA_GIF_UPLOAD_KEY" -F "username=$LUMORA_GIF_USER" "$upload_url"
  grep -q '"id"' "$work/out" || { echo "curl's upload got no id"; exit 1; }
done
echo "-- 20 MB upload (loads ${loads[*]})"
line "lumora-gif-upload (whole process)" "$work/lumora_upload"
printf '%-44s      %8.1f ms\n' "  of which request to reply" "$(median <"$work/lumora_upload_stage")"
line "curl -F file=@... (whole process)" "$work/curl_upload"
awk -v ours="$(column_median "$work/lumora_upload" 1)" -v theirs="$(column_median "$work/curl_upload" 1)" \
  'BEGIN { printf "upload wall, lumora / curl: %.2fx (goal: within 1.2x)\n", ours / theirs }'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
