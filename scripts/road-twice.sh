#!/usr/bin/env bash
# Plays the whole road twice at the same time and checks that both runs give
# the same length and leave the same user files after every leg: headless
# runs depend on the script alone, not on the machine's speed or load.
#
#   scripts/road-twice.sh <build folder> [copies]
#
# <build folder> holds a test build (tests/test_scenario and the data kit).
# `copies` more runs of the road go beside the two as load (4 unless given;
# CI gives 0 and runs the check beside the other playthroughs instead).
set -euo pipefail
build="$(cd "${1:?usage: scripts/road-twice.sh <build folder> [copies]}" && pwd)"
copies="${2:-4}"
program="$build/tests/test_scenario"
[[ -x "$program" ]] || { echo "road-twice: no $program" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run of the road; with a folder name, the user folder is kept there after
# every leg.
road() {
  local name="$1" keep="${2:-}"
  (cd "$build/tests" && env GAME_BACKEND=headless GAME_WHOLE_ROAD=1 ${keep:+GAME_ROAD_SNAPSHOTS="$work/$keep"} \
    "$program" --gtest_filter=Road.PlaysFromANewPlayerToItsEnd) >"$work/$name.out" 2>&1
}

start=$SECONDS
pids=()
for ((i = 1; i <= copies; ++i)); do
  road "load$i" & pids+=($!)
done
road first first & first=$!
road second second & second=$!
failed=0
for run in first second; do
  if ! wait "${!run}"; then
    echo "road-twice: the $run run failed:" >&2
    tail -n 30 "$work/$run.out" >&2
    failed=1
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
[[ $failed -eq 0 ]] || exit 1

length() { grep -m1 '^The road: ' "$work/$1.out" || echo "(no road line)"; }
echo "road-twice: first:  $(length first)"
echo "road-twice: second: $(length second)"
if [[ "$(length first)" != "$(length second)" ]]; then
  echo "road-twice: the two runs differ in length" >&2
  exit 1
fi
if ! diff -r "$work/first" "$work/second" >"$work/diff.txt"; then
  echo "road-twice: the two runs left different user files:" >&2
  head -n 40 "$work/diff.txt" >&2
  exit 1
fi
legs=$(find "$work/first" -mindepth 1 -maxdepth 1 -type d | wc -l)
echo "road-twice: same length and the same user files after each of $legs legs" \
  "($((SECONDS - start)) s, $copies more copies beside)"
