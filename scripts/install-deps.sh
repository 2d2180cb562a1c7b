#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the packages Tessaly needs, with the names of the Debian release it runs on
# (Debian 12 and 13):
#
#   scripts/install-deps.sh           everything: building, running, testing, linting,
#                                     the package check and the benchmarks
#   scripts/install-deps.sh --build   only what building and running the programs need
set -euo pipefail

# Building the programs (with their manual pages and icons) and running them.
build_packages=(
  cmake g++ make pkg-config
  libcli11-dev nlohmann-json3-dev
  zlib1g-dev libminizip-dev nettle-dev
  libreofficekit-dev libreoffice-dev libreoffice-writer-nogui
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev fonts-noto-cjk
  qt6-translations-l10n  # Qt's own texts (Yes, No, the file dialogs) in Chinese
  fonts-wqy-zenhei  # a second CJK font for the layout families of tests/examples
  python3 librsvg2-bin  # the manual pages from --help, the icons from the SVG
  unzip                 # scripts/example.sh lists the archive it packed
)
# The tests, the checks of the code and of the package, the benchmarks.
test_packages=(
  git libgtest-dev libgmock-dev libsqlite3-dev
  # clang with its sanitizers' runtime (the unversioned names follow the release's clang)
  clang libclang-rt-dev clang-format clang-tidy
  python3-jsonschema xvfb xauth
  openbox  # the window tests' window manager (tests/window/run_under_x.sh)
  python3-uno time  # bench/layout_lines_vs_warm_office.sh: the warm office, peak memory
  # the package: its dependencies and its test (scripts/check-package.sh)
  dpkg-dev desktop-file-utils man-db x11-utils netpbm xdotool
  # the package's checks by Debian's tools: lintian, appstreamcli, hardening-check (devscripts)
  lintian appstream devscripts
)

case "${1:-}" in
  --build) packages=("${build_packages[@]}") ;;
  "") packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [--build]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
