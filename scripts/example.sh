#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what building and running need, builds the programs (not the tests), and runs
# the main job on the bundled example batch: a processing run over every example form,
# then a run over the forms that pass, which packs the upload archive. The working folder
# is build/example-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --build
# A build folder of its own leaves the tests out; one configured already (by
# scripts/test.sh) keeps its settings and its tests, and only the programs are brought up
# to date.
configure=()
[ -f build/CMakeCache.txt ] || configure=(-DTESSALY_BUILD_TESTS=OFF)
scripts/build.sh build "${configure[@]}" --target tessaly tessaly-convert-helper tessaly-gui

work=build/example-run
rm -rf "$work"
mkdir -p "$work"
cp examples/branch.txt "$work/"

echo "== The whole batch (four forms show typical mistakes on purpose)"
status=0
build/app/tessaly run -C "$work" examples/docs/*.doc || status=$?
[ "$status" -le 1 ] || exit "$status"

echo
echo "== The forms that pass, packed into $work/上传文件.zip"
passing=()
for stem in 电动自行车用锂离子蓄电池安全要求 智能电表通信协议 智能制造数字孪生框架指南 低合金钢光谱分析标准样品; do
  passing+=("examples/docs/${stem}建议书.doc" "examples/docs/${stem}草案.doc")
done
build/app/tessaly run -C "$work" --pack "$work/上传文件.zip" "${passing[@]}"
unzip -l "$work/上传文件.zip"
