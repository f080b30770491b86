#!/usr/bin/env bash
# Sets up, builds (Release) and runs the lumora program; arguments go to lumora (try --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target lumora
exec "$root/build/release/lumora" "$@"
