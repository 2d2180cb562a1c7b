#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what the build needs (apt), builds the Debian package of Tessaly for /usr on
# the Debian release it runs on (its library names, version 2.00-1~deb12u1 on Debian 12,
# 2.00-1~deb13u1 on Debian 13) and prints the path of the .deb, the only line it writes
# on standard output.
#
#   scripts/package.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-package, a release build without the tests. The programs
# are built with the release's hardening flags from dpkg-buildflags, as Debian builds
# its own packages; an existing build given as BUILD_DIR (the test build, build, which
# scripts/test.sh configures with the same flags) is configured with them too. Install the
# result with
#   sudo apt install ./build-package/package/tessaly_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-package}
scripts/install-deps.sh >&2

source scripts/debian-configure.sh
configure=("${debian_configure[@]}")
# A folder of its own builds for release and leaves the tests out; an existing build
# keeps its type and its tests.
[ -f "$build_dir/CMakeCache.txt" ] || configure+=(-DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF)
cmake -S . -B "$build_dir" "${configure[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >&2
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package" >&2
realpath "$build_dir"/package/tessaly_*.deb
