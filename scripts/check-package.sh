#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Tests the Debian package as a distribution and its users meet it, on this machine:
# builds it (scripts/package.sh), checks it with lintian (no error, no warning) and its
# AppStream metainfo with appstreamcli, installs it with apt, checks the installed
# programs' hardening, uses them from a temporary folder (--version, the manual page, a
# run over the installed example batch, check --json through a JSON parser and the
# schema, a run as an ordinary user, the window under a virtual display with
# screenshots, the window listing and running the documents named on its command line),
# removes it with apt and checks that none of its files is left.
#
#   scripts/check-package.sh [BUILD_DIR [SCREENSHOT_DIR]]
#
# BUILD_DIR goes to scripts/package.sh; the screenshots go to SCREENSHOT_DIR (default
# BUILD_DIR/package-check). It installs and removes a package, so it needs root and
# belongs on a throw-away machine (CI) or one whose owner means it; it refuses to start
# when tessaly is installed already, so it never removes an installation it did not make.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-package}
shots=$(realpath -m "${2:-$build_dir/package-check}")
examples=/usr/share/doc/tessaly/examples
schema=/usr/share/doc/tessaly/json-output.schema.json
export DEBIAN_FRONTEND=noninteractive

fail() {
  echo "check-package: $*" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' tessaly 2>/dev/null | grep -q 'install ok installed'; }

[ "$(id -u)" -eq 0 ] || fail "needs root: it installs and removes the package"
! installed || fail "tessaly is installed already; remove it first"

deb=$(scripts/package.sh "$build_dir")
# The programs say the upstream version, without the Debian revision.
version=$(dpkg-deb -f "$deb" Version)
version=${version%-*}
work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  if installed; then apt-get remove -y -qq tessaly >/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"

dpkg-deb -x "$deb" "$work/tree"

echo "== lintian $deb"
# Every override says why, in the comment right above it.
overrides=$work/tree/usr/share/lintian/overrides/tessaly
[ ! -f "$overrides" ] || awk '/^#/ { reason = 1; next } !NF { reason = 0; next }
  !reason { print "lintian override without a reason: " $0; bad = 1 } END { exit bad }' "$overrides" ||
  fail "a lintian override gives no reason"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"

echo "== appstreamcli validate-tree of the package's files"
appstreamcli validate-tree --no-net "$work/tree" || fail "the AppStream metainfo does not validate"

echo "== apt install $deb"
apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L tessaly)

echo "== hardening-check of the installed programs"
# Control-flow protection and branch protection are asked for only where the release's
# own programs have them: the programs are built with the release's flags
# (-fcf-protection on Debian 13), but the x86 note needs every object to carry it, and
# Debian 13's C start files (Scrt1.o, crti.o) do not, so no program there has it.
release_program=$(hardening-check /usr/bin/dpkg || true)
hardening=()
[[ $release_program == *"Control flow integrity: yes"* ]] || hardening+=(--nocfprotection)
[[ $release_program != *"Branch Protection: no"* ]] || hardening+=(--nobranchprotection)
hardening-check "${hardening[@]}" /usr/bin/tessaly /usr/bin/tessaly-gui /usr/lib/tessaly/tessaly-convert-helper ||
  fail "an installed program lacks hardening"

# The office engine's profile and the window's settings go below this home, not root's.
export HOME=$work/home
mkdir "$HOME"

echo "== tessaly --version, man tessaly"
[ "$(command -v tessaly)" = /usr/bin/tessaly ] || fail "tessaly is not /usr/bin/tessaly"
[ "$(tessaly --version)" = "tessaly $version" ] || fail "tessaly --version says: $(tessaly --version)"
[ "$(QT_QPA_PLATFORM=offscreen tessaly-gui --version)" = "tessaly-gui $version" ] || fail "tessaly-gui --version"
man -P cat tessaly 2>/dev/null | grep -q "EXIT STATUS" || fail "man tessaly shows no exit statuses"
man -w tessaly-gui >/dev/null || fail "no manual page for tessaly-gui"
desktop-file-validate /usr/share/applications/tessaly.desktop || fail "the desktop entry does not validate"

echo "== tessaly run over the installed examples, from a temporary folder"
mkdir "$work/run"
cd "$work/run"
cp "$examples/branch.txt" .
status=0
tessaly run "$examples"/docs/*.doc >whole-batch.txt || status=$?
[ "$status" -eq 1 ] || fail "the run over the whole batch ended with $status, not 1 (four forms fail on purpose)"
grep -q "请改正以下文件中的错误" whole-batch.txt || fail "the run lists no forms to correct"
passing=()
for stem in 电动自行车用锂离子蓄电池安全要求 智能电表通信协议 智能制造数字孪生框架指南 低合金钢光谱分析标准样品; do
  passing+=("$examples/docs/${stem}建议书.doc" "$examples/docs/${stem}草案.doc")
done
tessaly run --quiet --pack "$work/run/上传文件.zip" "${passing[@]}" || fail "the run over the passing forms failed"
[ "$(unzip -Z1 上传文件.zip | wc -l)" -eq 9 ] || fail "the upload archive does not hold 8 documents and the command file"

echo "== tessaly check --json through a JSON parser"
tessaly check --json -C "$examples" "$examples/texts/家用燃气快速热水器安全要求建议书.txt" >check.json || [ $? -eq 1 ]
/usr/bin/python3 - "$schema" check.json <<'PYTHON'
import json, sys, jsonschema
schema, report = (json.load(open(path, encoding="utf-8")) for path in sys.argv[1:])
jsonschema.validate(report, schema)
assert report["documents"][0]["result"] == "check_failed" and report["documents"][0]["findings"], report
PYTHON

echo "== tessaly run as an ordinary user, on a copy of the examples"
cp -r "$examples" "$work/user"
mkdir "$work/user/home"
chown -R nobody:nogroup "$work/user"
runuser -u nobody -- env HOME="$work/user/home" sh -c \
  "cd '$work/user' && tessaly run --json docs/智能电表通信协议*.doc >run.json" || fail "the ordinary user's run failed"
/usr/bin/python3 -c 'import json, sys; assert json.load(open(sys.argv[1]))["outcome"] == "succeeded"' "$work/user/run.json"
cd "$work"

echo "== tessaly-gui under a virtual display; screenshots in $shots"
# Starts the window in a folder with the arguments given, waits for a window of that
# title, then does what `then` says on the display (a shell command run in the folder)
# and takes the screenshot: the virtual screen's frame buffer.
show_window() {
  local name=$1 folder=$2 title=$3 then=$4
  shift 4
  rm -rf "$work/screen" && mkdir "$work/screen"
  xvfb-run -a -s "-screen 0 800x600x24 -fbdir $work/screen" bash -c '
    cd "$1" || exit 1
    title=$2 screen=$3 then=$4
    shift 4
    tessaly-gui "$@" & window=$!
    for _ in $(seq 100); do xwininfo -root -tree | grep -qF "\"$title\"" && break; sleep 0.1; done
    sleep 1
    eval "$then"
    xwininfo -root -tree | grep -qF "\"$title\"" && cp "$screen/Xvfb_screen0" "$screen/shot.xwd"
    kill "$window"
    wait "$window"' _ "$folder" "$title" "$work/screen" "$then" "$@" || true
  [ -f "$work/screen/shot.xwd" ] || fail "tessaly-gui started in $folder showed no window \"$title\""
  xwdtopnm "$work/screen/shot.xwd" 2>/dev/null | pnmtopng >"$shots/$name.png"
}
# From the menu the window starts in the home folder, which has no branch.txt: it says so.
show_window no-branch "$HOME" Information true
# Started in a working folder, the window opens there.
show_window window "$work/run" "Tessaly$version(For Word2003)" true

echo "== tessaly-gui FILE...: the documents are listed, and F5 runs them"
# As the file manager's "Open with" starts it. The run (F5, the key a person presses)
# writes the list it walked into AddList.Txt, which must be the documents given.
mkdir "$work/open-with"
cp "$examples/branch.txt" "$work/open-with"
given=("$examples/docs/智能电表通信协议建议书.doc" "$examples/docs/智能电表通信协议草案.doc")
run_listed='xdotool search --onlyvisible --pid "$window" --name Tessaly windowfocus --sync key F5
  for _ in $(seq 600); do [ -s AddList.Txt ] && break; sleep 0.2; done
  sleep 1'
show_window open-with "$work/open-with" "Tessaly$version(For Word2003)" "$run_listed" "${given[@]}"
[ -f "$work/open-with/AddList.Txt" ] || fail "tessaly-gui FILE... listed nothing the run could walk"
[ "$(iconv -f GBK -t UTF-8 "$work/open-with/AddList.Txt" | tr -d '\r' | sort)" = "$(printf '%s\n' "${given[@]}" | sort)" ] ||
  fail "tessaly-gui FILE... listed: $(iconv -f GBK -t UTF-8 "$work/open-with/AddList.Txt")"

echo "== apt remove tessaly"
apt-get remove -y -qq tessaly >/dev/null
left=()
while IFS= read -r path; do
  [ "$path" = /. ] || [ ! -e "$path" ] && continue
  # A folder other packages share stays.
  [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
  left+=("$path")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "The package installs, works and removes cleanly: $deb"
