# SPDX-License-Identifier: Apache-2.0
# Shared by the benchmarks; source it from the source tree's root.

# A batch of COUNT proposals, each with its draft, copied from the example documents.
make_batch() {
  local folder=$1 count=$2 made=0 proposal stem
  mkdir -p "$folder"
  while [ $made -lt "$count" ]; do
    for proposal in examples/docs/*建议书.doc; do
      [ $made -lt "$count" ] || break
      stem=$(basename "$proposal" 建议书.doc)
      cp "$proposal" "$folder/${made}_${stem}建议书.doc"
      cp "examples/docs/${stem}草案.doc" "$folder/${made}_${stem}草案.doc"
      made=$((made + 1))
    done
  done
}

now() { date +%s.%N; }

# The seconds since START, a time from `now`.
seconds_since() { awk -v a="$(now)" -v b="$1" 'BEGIN { print a - b }'; }
