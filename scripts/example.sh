#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the bundled example batch.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build

status=0
for text in examples/texts/*.txt; do
  echo "== $text"
  build/app/tessaly check -C examples "$text" || status=$?
done
exit $status
