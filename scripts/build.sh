#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Configures and builds Tessaly into the folder given (default: build).
#
#   scripts/build.sh [BUILD_DIR [CMAKE_SETTING...] [--target TARGET...]]
#
# The settings go to CMake's configure step; without targets everything configured is built.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
configure=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    shift
    targets=("$@")
    break
  fi
  configure+=("$1")
  shift
done
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" ${targets[@]:+--target "${targets[@]}"}
