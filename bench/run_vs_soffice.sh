#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Compares one processing run over a batch of 20 proposals (with their drafts) with
# converting the same proposals by one `soffice --headless --convert-to` process per
# document, and prints the ratio of the two times. Goal: at most 0.2.
#
# usage: bench/run_vs_soffice.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
tessaly="$build_dir/app/tessaly"
[ -x "$tessaly" ] || { echo "build Tessaly first: $tessaly is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/soffice-out"
cp examples/branch.txt "$work/"

source bench/batch.sh
make_batch "$work/batch" 20

start=$(now)
"$tessaly" run --no-cache -C "$work" "$work"/batch/*.doc >/dev/null 2>&1 || true
tessaly_seconds=$(seconds_since "$start")

profile="file://$work/soffice-profile"
soffice -env:UserInstallation="$profile" --headless --convert-to txt --outdir "$work/soffice-out" \
  "$(ls examples/docs/*建议书.doc | head -n 1)" >/dev/null 2>&1  # prepares the profile; not timed
start=$(now)
for proposal in "$work"/batch/*建议书.doc; do
  soffice -env:UserInstallation="$profile" --headless --convert-to txt --outdir "$work/soffice-out" \
    "$proposal" >/dev/null 2>&1
done
soffice_seconds=$(seconds_since "$start")

printf 'tessaly run, 20 proposals:          %6.2f s\n' "$tessaly_seconds"
printf 'soffice --convert-to, one per file: %6.2f s\n' "$soffice_seconds"
awk -v t="$tessaly_seconds" -v s="$soffice_seconds" 'BEGIN { printf "ratio: %.3f (goal: at most 0.200)\n", t / s }'
