#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The marginal cost of one proposal in a Tessaly run against a warm office that only loads
# each proposal and stores it as plain text.
#
# Tessaly: runs over SMALL and over LARGE proposals (5 and 25 unless given) with their
# drafts; the slope between them is the cost per proposal, so the engine start of a run is
# left out (and reported on its own). A further converter starts once the first is ready
# and takes part from then on: its share shows only in batches that outlast its start. The
# warm office: one office kept running on a UNO pipe, timed over the LARGE proposals
# after a first one that warms it up. Each round measures both back to back, so
# a machine that speeds up or slows down between rounds moves both sides of the ratio
# alike; the result is the median of the rounds' ratios. Goal: at most 0.5.
#
# Tessaly runs with as many converters as it keeps busy by default (one per core, at most
# four), or JOBS. The peak memory is the largest resident set of any one process of the
# LARGE runs, which is a helper's (its office engine), from /usr/bin/time.
#
# usage: bench/layout_lines_vs_warm_office.sh [BUILD_DIR] [ROUNDS] [JOBS] [SMALL LARGE]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
rounds=${2:-5}
jobs=(${3:+--jobs "$3"})
small_count=${4:-5}
large_count=${5:-25}
tessaly="$build_dir/app/tessaly"
[ -x "$tessaly" ] || { echo "build Tessaly first: $tessaly is missing" >&2; exit 2; }
for package in python3-uno time; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    apt-get install -y -qq "$package" >/dev/null
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/branch.txt "$work/"
source bench/batch.sh

make_batch "$work/small" "$small_count"
make_batch "$work/large" "$large_count"

# Prints "<seconds> <largest resident set of one process, kB>".
timed_run() {
  local start
  start=$(now)
  /usr/bin/time -f "%M" -o "$work/peak" "$tessaly" run --no-cache "${jobs[@]}" -C "$work" "$1"/*.doc >/dev/null 2>&1 || true
  echo "$(seconds_since "$start") $(tail -n 1 "$work/peak")"
}

# One round: "<small run s> <large run s> <warm office s per proposal> <peak kB>".
measure_round() {
  local small large peak exported export_seconds
  read -r small _ < <(timed_run "$work/small")
  read -r large peak < <(timed_run "$work/large")
  # Debian's interpreter: the office's Python bridge (python3-uno) is installed for it.
  read -r exported export_seconds < <(/usr/bin/python3 bench/warm_office_text_export.py "$work/office-profile" \
    "$work/text-out" "$work/small/0_"*建议书.doc "$work"/large/*建议书.doc)
  echo "$small $large $(awk -v n="$exported" -v s="$export_seconds" 'BEGIN { print s / n }') $peak"
}

timed_run "$work/large" >/dev/null  # prepares the engines' profiles; not counted
mkdir -p "$work/text-out"
for _ in $(seq "$rounds"); do measure_round; done >"$work/rounds"

echo "round  $small_count proposals  $large_count proposals  per proposal  engine start  warm office  peak memory  ratio"
awk -v small="$small_count" -v large="$large_count" '{
  slope = ($2 - $1) / (large - small)
  printf "%5d  %9.3f s  %10.3f s  %9.1f ms  %10.3f s  %8.1f ms  %8.0f MB  %5.3f\n", NR, $1, $2, slope * 1000, $1 - small * slope, $3 * 1000, $4 / 1024, slope / $3
}' "$work/rounds" | tee "$work/table"
awk '{ print $NF }' "$work/table" | sort -g | awk '
  { ratio[NR] = $1 }
  END { printf "ratio (median of %d rounds): %.3f (goal: at most 0.500)\n", NR, NR % 2 ? ratio[(NR + 1) / 2] : (ratio[NR / 2] + ratio[NR / 2 + 1]) / 2 }'
awk '$4 > peak { peak = $4 } END { printf "peak memory of one process: %.0f MB (goal: at most 250 MB a helper)\n", peak / 1024 }' "$work/rounds"
