#!/usr/bin/env bash
# Sets up, builds every test in Debug with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# them all through CTest. Window tests run inside a virtual X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON -DLUMORA_BUILD_TESTS=ON >/dev/null
cmake --build "$build"
cd "$build"
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" "$@"
