#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs them all, or the
# ones named: scripts/bench.sh [name ...]   (name = file name in bench/ without .cpp;
# JOBS limits the build's jobs, REPS sets the repetitions)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DGAME_BENCH=ON -DGAME_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
export GAME_BACKEND="${GAME_BACKEND:-headless}"
if [[ $# -eq 0 ]]; then
  set -- $(cd "$build/bench" && ls bench_* 2>/dev/null | sed 's/^bench_//')
fi
for name in "$@"; do
  echo "== $name"
  "$build/bench/bench_$name" --benchmark_repetitions="${REPS:-3}" --benchmark_report_aggregates_only=true
done
