#!/usr/bin/env bash
# Makes sure the Debian packages Lumora needs are present.
#   scripts/setup.sh run     what building and running the app needs
#   scripts/setup.sh test    that, plus what the tests need
#   scripts/setup.sh bench   that, plus the benchmark library and the tools compared against
#   scripts/setup.sh fuzz    what building and running the app needs, plus clang and its libFuzzer runtime
# As root the missing packages are installed with apt-get; otherwise the apt-get line is printed and
# the script fails, so nothing half-built follows.
set -euo pipefail

run_packages=(g++ cmake ninja-build pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libturbojpeg0-dev libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev
  libfreetype-dev libfontconfig-dev libzxing-dev libssl-dev libv4l-dev
  fonts-dejavu-core fonts-wqy-microhei)
test_packages=(libgtest-dev libgmock-dev libcpp-httplib-dev xvfb xauth)
bench_packages=(libbenchmark-dev ffmpeg imagemagick libgif-dev mate-backgrounds nodejs npm)
fuzz_packages=(clang libclang-rt-14-dev)

wanted=("${run_packages[@]}")
case "${1:-run}" in
  run) ;;
  test) wanted+=("${test_packages[@]}") ;;
  bench) wanted+=("${test_packages[@]}" "${bench_packages[@]}") ;;
  fuzz) wanted+=("${fuzz_packages[@]}") ;;
  *) echo "usage: $0 run|test|bench|fuzz" >&2; exit 2 ;;
esac

# The camera object's test photos are made here, never kept in the sources.
if command -v python3 >/dev/null; then python3 "$(dirname "$0")/../tools/make_test_photos.py" >/dev/null; fi

missing=()
for package in "${wanted[@]}"; do
  # A nodejs package from outside Debian ships npm itself and conflicts with Debian's npm.
  if [ "$package" = npm ] && command -v npm >/dev/null; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Lumora needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
