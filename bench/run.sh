#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, then the side-by-side comparisons in bench/compare/
# (each compares Lumora with other tools on the same work, in the same run, and prints ratios).
#   bench/run.sh [filter]    run only the benchmark programs and comparisons whose name contains filter
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" bench
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BUILD_TESTS=OFF -DLUMORA_BUILD_BENCH=ON >/dev/null
cmake --build "$build"
filter=${1:-}
for program in "$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  case "$(basename "$program")" in *"$filter"*) ;; *) continue ;; esac
  echo "== $(basename "$program")"
  "$program"
done
if [ -d "$root/bench/compare" ]; then
  for script in "$root"/bench/compare/*.sh; do
    [ -x "$script" ] || continue
    case "$(basename "$script")" in *"$filter"*) ;; *) continue ;; esac
    echo "== compare: $(basename "$script" .sh)"
    LUMORA_BENCH_BUILD="$build" "$script"
  done
fi
