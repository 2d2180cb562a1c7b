#!/usr/bin/env bash
# Installs what is needed, builds, and runs the main job on the bundled example batch.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build

# Some examples show typical mistakes on purpose: their findings (exit status 1) are the
# expected result; only a failing run of the program fails the script.
status=0
for text in examples/texts/*.txt; do
  echo "== $text"
  build/app/tessaly check -C examples "$text" || { rc=$?; [ "$rc" -eq 1 ] || status=$rc; }
done
exit $status
