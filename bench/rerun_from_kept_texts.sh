#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What the text cache saves a clerk who runs again: a first run over COUNT proposals with
# their drafts (every text converted and kept), a rerun over the unchanged batch (every
# text found, no engine started) and a rerun after one proposal changed (one engine start
# and one conversion), each against the first run. A run that converts everything
# without the cache (--no-cache) shows what keeping the texts costs. Each round starts
# with an empty cache; the result is the median of the rounds. Goal: a rerun over an
# unchanged batch of 60 at most 0.1 of the first run.
#
# The cache lies in a cache folder of the benchmark's own (XDG_CACHE_HOME), whose engine
# profile a run before the rounds prepares. Each proposal is made unique by bytes
# appended to its copy (the office reads a Word file by its own sector table, so they
# change nothing of its text), as the documents of a real batch are.
#
# usage: bench/rerun_from_kept_texts.sh [BUILD_DIR] [ROUNDS] [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
rounds=${2:-3}
count=${3:-60}
tessaly="$build_dir/app/tessaly"
[ -x "$tessaly" ] || { echo "build Tessaly first: $tessaly is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/branch.txt "$work/"
export XDG_CACHE_HOME="$work/cache"
source bench/batch.sh

make_batch "$work/batch" "$count"
for document in "$work"/batch/*.doc; do
  printf '%s' "$document" >>"$document"
done

# The seconds a run over the batch takes; further arguments go to the run.
timed_run() {
  local start
  start=$(now)
  "$tessaly" run "$@" -C "$work" "$work"/batch/*.doc >/dev/null 2>&1 || true
  seconds_since "$start"
}

# One round: "<without cache s> <first s> <unchanged rerun s> <rerun after one change s>".
measure_round() {
  local round=$1 without first unchanged changed
  rm -rf "$XDG_CACHE_HOME/tessaly/texts"
  without=$(timed_run --no-cache)
  first=$(timed_run)
  unchanged=$(timed_run)
  # Another proposal each round, changed as a clerk's edit changes a document.
  printf 'edit %s' "$round" >>"$(ls "$work"/batch/*建议书.doc | sed -n "${round}p")"
  changed=$(timed_run)
  echo "$without $first $unchanged $changed"
}

timed_run --no-cache >/dev/null  # prepares the engine's profile; not counted
for round in $(seq "$rounds"); do measure_round "$round"; done >"$work/rounds"

echo "round  without cache  first run  unchanged rerun  after one change  unchanged/first  changed/first"
awk '{ printf "%5d  %11.2f s  %7.2f s  %13.2f s  %14.2f s  %15.3f  %13.3f\n", NR, $1, $2, $3, $4, $3 / $2, $4 / $2 }' \
  "$work/rounds" | tee "$work/table"
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'unchanged rerun / first run (median of %d rounds): %.3f (goal: at most 0.100)\n' "$rounds" \
  "$(awk '{ print $(NF - 1) }' "$work/table" | median)"
printf 'rerun after one change / first run (median): %.3f\n' "$(awk '{ print $NF }' "$work/table" | median)"
printf 'first run / run without cache (median): %.3f\n' "$(awk '{ print $2 / $1 }' "$work/rounds" | median)"
