#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is needed, checks the formatting, and builds and runs the whole test
# suite twice, with warnings as errors: built by g++, and built by clang under
# AddressSanitizer and UndefinedBehaviorSanitizer with the fuzz targets, each of which
# runs briefly on its seed corpus; then clang-tidy over every source file. As root (CI's throw-away machine) it then installs,
# uses and removes the Debian package of the g++ build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh

# Configured as the package is built, so the package check below reuses this build.
source scripts/debian-configure.sh
# The tests explicitly: scripts/example.sh may have configured this folder without them.
scripts/build.sh build -DTESSALY_WERROR=ON -DTESSALY_BUILD_TESTS=ON "${debian_configure[@]}"
ctest --test-dir build --output-on-failure -j"$(nproc)"

CC=clang CXX=clang++ scripts/build.sh build-clang -DTESSALY_WERROR=ON -DTESSALY_SANITIZE=ON -DTESSALY_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build-clang --output-on-failure -j"$(nproc)"
# clang-tidy with the project's configuration, on the clang build's compile commands.
scripts/lint.sh build-clang

if [ "$(id -u)" -eq 0 ]; then
  scripts/check-package.sh build
fi
