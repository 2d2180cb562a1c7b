#!/usr/bin/env bash
# The marginal cost of one proposal in a Tessaly run against a warm office that only loads
# each proposal and stores it as plain text.
#
# Tessaly: runs over 5 and over 25 proposals with their drafts, the median of three each;
# the slope between them is the cost per proposal, so the one engine start per run is left
# out (and reported on its own). The warm office: one office kept running on a UNO pipe,
# timed over the same 25 proposals after a first one that warms it up. Prints the ratio;
# goal: at most 1.0.
#
# usage: bench/layout_lines_vs_warm_office.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
tessaly="$build_dir/app/tessaly"
[ -x "$tessaly" ] || { echo "build Tessaly first: $tessaly is missing" >&2; exit 2; }
dpkg-query -W python3-uno >/dev/null 2>&1 || apt-get install -y -qq python3-uno >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/branch.txt "$work/"

# A batch of COUNT proposals with their drafts, made from the example forms.
make_batch() {
  local folder=$1 count=$2 made=0
  mkdir -p "$folder"
  while [ $made -lt "$count" ]; do
    for proposal in examples/docs/*建议书.doc; do
      [ $made -lt "$count" ] || break
      local stem
      stem=$(basename "$proposal" 建议书.doc)
      cp "$proposal" "$folder/${made}_${stem}建议书.doc"
      cp "examples/docs/${stem}草案.doc" "$folder/${made}_${stem}草案.doc"
      made=$((made + 1))
    done
  done
}
make_batch "$work/small" 5
make_batch "$work/large" 25

now() { date +%s.%N; }
timed_run() {
  local start
  start=$(now)
  "$tessaly" run -C "$work" "$1"/*.doc >/dev/null 2>&1 || true
  awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }'
}

# The median of three runs, so one run disturbed by the machine does not decide.
median_run() {
  local times=()
  for _ in 1 2 3; do times+=("$(timed_run "$1")"); done
  printf '%s\n' "${times[@]}" | sort -g | sed -n 2p
}

timed_run "$work/small" >/dev/null  # prepares the engine's profile; not counted
small=$(median_run "$work/small")
large=$(median_run "$work/large")
per_proposal=$(awk -v s="$small" -v l="$large" 'BEGIN { print (l - s) / 20 }')
start_cost=$(awk -v s="$small" -v p="$per_proposal" 'BEGIN { print s - 5 * p }')

mkdir -p "$work/text-out"
read -r exported export_seconds < <(bench/warm_office_text_export.py "$work/office-profile" "$work/text-out" \
  "$work/small/0_"*建议书.doc "$work"/large/*建议书.doc)
per_export=$(awk -v n="$exported" -v s="$export_seconds" 'BEGIN { print s / n }')

printf 'tessaly run, 5 proposals (median):        %7.3f s\n' "$small"
printf 'tessaly run, 25 proposals (median):       %7.3f s\n' "$large"
printf 'tessaly per proposal (slope):             %7.1f ms\n' "$(awk -v p="$per_proposal" 'BEGIN { print p * 1000 }')"
printf 'tessaly fixed cost per run (engine start): %6.3f s\n' "$start_cost"
printf 'warm office per proposal (load+txt+close): %6.1f ms\n' "$(awk -v p="$per_export" 'BEGIN { print p * 1000 }')"
awk -v t="$per_proposal" -v o="$per_export" 'BEGIN { printf "ratio: %.3f (goal: at most 1.000)\n", t / o }'
