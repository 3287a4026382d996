#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus for a million inputs or ten
# minutes, whichever comes first, and prints for each the inputs and the
# coverage when the corpus was read and when the run ended.
#
#   scripts/fuzz-coverage.sh [target ...]     (default: every target built)
#
# Needs the fuzz build (see .ci/run): build/fuzz. JOBS targets run at once
# (default 4). New inputs go to a scratch folder, never into the repository;
# the full output of each target stays in build/fuzz/coverage.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${FUZZ_BIN:-$root/build/fuzz/fuzz}"
jobs="${JOBS:-4}"
runs="${FUZZ_RUNS:-1000000}"
seconds="${FUZZ_SECONDS:-600}"
# Each target's whole output stays here for a look afterwards.
out="${FUZZ_LOGS:-$root/build/fuzz/coverage}"
rm -rf "$out"
mkdir -p "$out"

if [ "$#" -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for exe in "$bin"/fuzz_*; do [ -x "$exe" ] && targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

run_one() {
  local target="$1"
  mkdir -p "$out/scratch_$target"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
    "$bin/fuzz_$target" -runs="$runs" -max_total_time="$seconds" -seed=1 -print_final_stats=1 \
    "$out/scratch_$target" "$root/fuzz/corpus/$target" >"$out/$target.log" 2>&1 || echo "FAILED" >>"$out/$target.log"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  run_one "$target" &
done
wait

printf '%-10s %10s %8s %8s %8s %8s  %s\n' target inputs cov0 ft0 cov1 ft1 result
for target in "${targets[@]}"; do
  log="$out/$target.log"
  inited="$(grep -m1 -E 'INITED|INIT ' "$log" || true)"
  done_line="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)"
  cov0="$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$inited")"
  ft0="$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$inited")"
  cov1="$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$done_line")"
  ft1="$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$done_line")"
  inputs="$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$done_line")"
  result=ok
  if grep -q "^FAILED\|^SUMMARY: \|ERROR: libFuzzer" "$log"; then result="FAILED: see $log"; fi
  printf '%-10s %10s %8s %8s %8s %8s  %s\n' "$target" "${inputs:-?}" "${cov0:-?}" "${ft0:-?}" "${cov1:-?}" "${ft1:-?}" "$result"
done
