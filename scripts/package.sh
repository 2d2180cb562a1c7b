#!/usr/bin/env bash
# Installs what the build needs (apt), builds the Debian package of Tessaly for /usr and
# prints the path of the .deb, the only line it writes on standard output.
#
#   scripts/package.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-package, a release build without the tests; give the
# test build (build) to package what was just tested. Install the result with
#   sudo apt install ./build-package/package/tessaly_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-package}
scripts/install-deps.sh >&2
configure=(-DCMAKE_INSTALL_PREFIX=/usr)
# A folder of its own builds for release and leaves the tests out; an existing build
# keeps its type and its tests.
[ -f "$build_dir/CMakeCache.txt" ] || configure+=(-DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF)
cmake -S . -B "$build_dir" "${configure[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >&2
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package" >&2
realpath "$build_dir"/package/tessaly_*.deb
