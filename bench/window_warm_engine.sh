#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What the window's warm engine saves a clerk, timed from the click of the run button to
# the run's report on the jobs the button uses (bench/window_runs.cpp), in rounds:
#  - click to results over SMALL proposals with their drafts (8), the engine started at
#    the click (as the window ran before it kept its engine warm) against the engine
#    started in the background once the documents were listed; no text cache. Goal: warm
#    at most 0.25 of cold.
#  - F5 after one of COUNT proposals (60) changed, the engine warm and the template texts
#    kept, against the window's first run over them (engine started at the click, empty
#    cache). Goal: at most 0.2.
# The result is the median of the rounds. The engine's profile and the text cache lie in
# a cache folder of the benchmark's own (XDG_CACHE_HOME), prepared before the rounds.
#
# usage: bench/window_warm_engine.sh [BUILD_DIR] [ROUNDS] [SMALL] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
rounds=${2:-3}
small=${3:-8}
count=${4:-60}
runs="$build_dir/bench/window_runs"
[ -x "$runs" ] || { echo "build Tessaly with its tests first: $runs is missing" >&2; exit 2; }
export TESSALY_CONVERT_HELPER="$build_dir/app/tessaly-convert-helper"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/folder"
cp examples/branch.txt "$work/folder/"
export XDG_CACHE_HOME="$work/cache"
source bench/batch.sh

make_batch "$work/small" "$small"
make_batch "$work/batch" "$count"
for document in "$work"/small/*.doc "$work"/batch/*.doc; do
  printf '%s' "$document" >>"$document"
done

"$runs" click "$work/folder" "$work"/small/*.doc >/dev/null  # prepares the engine's profile; not counted
for round in $(seq "$rounds"); do
  click=$("$runs" click "$work/folder" "$work"/small/*.doc)
  rm -rf "$XDG_CACHE_HOME/tessaly/texts"
  # Another proposal each round.
  changed=$(ls "$work"/batch/*建议书.doc | sed -n "${round}p")
  f5=$("$runs" f5 "$work/folder" "$changed" "$work"/batch/*.doc)
  echo "$click $f5"
done >"$work/rounds"

echo "round  click cold  click warm  engine start  warm/cold  first of $count  F5 after one change  F5/first"
awk '{ printf "%5d  %8.2f s  %8.2f s  %10.2f s  %9.3f  %9.2f s  %17.2f s  %8.3f\n", NR, $1, $2, $3, $2 / $1, $4, $5, $5 / $4 }' \
  "$work/rounds" | tee "$work/table"
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'click to results over %d proposals, warm / cold (median of %d rounds): %.3f (goal: at most 0.250)\n' \
  "$small" "$rounds" "$(awk '{ print $2 / $1 }' "$work/rounds" | median)"
printf 'F5 after one of %d changed, warm and kept / first run (median): %.3f (goal: at most 0.200)\n' \
  "$count" "$(awk '{ print $5 / $4 }' "$work/rounds" | median)"
