#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs one libFuzzer target for SECONDS on its seed corpus; what it finds new goes to a
# scratch folder, so the committed corpus changes only by hand. A crash input is kept
# as crash-* in the current folder, to be added to the seed corpus once fixed.
#
# usage: scripts/fuzz.sh FUZZER SECONDS SEED_DIR [JOBS]
#   A long campaign: scripts/fuzz.sh build-fuzz/fuzz/analysis_fuzzer 3600 fuzz/corpus/analysis_fuzzer 2
set -euo pipefail
fuzzer=$1 seconds=$2 seeds=$3 jobs=${4:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "$jobs" -gt 1 ]; then
  exec_args=(-jobs="$jobs" -workers="$jobs")
else
  exec_args=()
fi
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  "${exec_args[@]}" "$scratch" "$seeds" 2>&1 | grep -E 'stat::number_of_executed_units|SUMMARY|ERROR|Done|crash-' || true
exit "${PIPESTATUS[0]}"
