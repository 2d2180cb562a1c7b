#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs every package Tessaly needs to build, test and run, with the names of the
# Debian release it runs on (Debian 12 and 13).
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  libgtest-dev libgmock-dev libcli11-dev nlohmann-json3-dev
  zlib1g-dev libminizip-dev libsqlite3-dev nettle-dev
  libreofficekit-dev libreoffice-dev libreoffice-writer-nogui
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev fonts-noto-cjk
  fonts-wqy-zenhei  # a second CJK font for the layout families of tests/examples
  # clang with its sanitizers' runtime (the unversioned names follow the release's clang)
  clang libclang-rt-dev clang-format clang-tidy
  python3 python3-jsonschema unzip xvfb xauth
  openbox  # the window tests' window manager (tests/window/run_under_x.sh)
  python3-uno time  # bench/layout_lines_vs_warm_office.sh: the warm office, peak memory
  # the package: icons, its dependencies, and its test (scripts/check-package.sh)
  librsvg2-bin dpkg-dev desktop-file-utils man-db x11-utils netpbm xdotool
  # the package's checks by Debian's tools: lintian, appstreamcli, hardening-check (devscripts)
  lintian appstream devscripts
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
