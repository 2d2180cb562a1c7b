#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Configures and builds Tessaly into the folder given (default: build).
# Further arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
