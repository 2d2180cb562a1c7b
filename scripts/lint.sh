#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs clang-tidy with the project's configuration (.clang-tidy) over every source file
# of the project, headers included, using the compile commands of a configured build:
#
#   scripts/lint.sh [BUILD_DIR]     (default: build-clang, the clang build of scripts/test.sh)
#
# Fails on any finding: the configuration makes every warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-clang}
[ -f "$build_dir/compile_commands.json" ] || {
  echo "lint: no $build_dir/compile_commands.json; build there first (scripts/build.sh $build_dir)" >&2
  exit 2
}
layers='text|form|conversion|checking|statements|packaging|workflow|presentation|app|tests|fuzz'
run-clang-tidy -quiet -j "$(nproc)" -p "$build_dir" "^$PWD/($layers)/.*\.cpp$"
