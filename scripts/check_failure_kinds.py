#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Every way to fail is worded: compiles the presentation's texts, and the JSON report's
names of the failures, once more with a probe failure kind that none of them names. They must build as they are, and fail with the probe,
naming it, since their switches over FailureKind have no default.

    check_failure_kinds.py BUILD_DIR
"""
import json
import shlex
import subprocess
import sys
from pathlib import Path

SOURCES = ("presentation/failure_text.cpp", "presentation/presenter.cpp", "app/cli/json_report.cpp")
PROBE = "TESSALY_FAILURE_KIND_PROBE"


def syntax_check(entry, *extra):
    words = shlex.split(entry["command"])
    output = words.index("-o")
    del words[output:output + 2]
    words = [w for w in words if w != "-c"] + ["-fsyntax-only", "-Werror=switch", *extra]
    return subprocess.run(words, cwd=entry["directory"], capture_output=True, text=True)


def main():
    commands = json.loads((Path(sys.argv[1]) / "compile_commands.json").read_text())
    failures = []
    for source in SOURCES:
        entry = next(e for e in commands if e["file"].endswith(source))
        plain = syntax_check(entry)
        if plain.returncode != 0:
            failures.append(f"{source} does not build:\n{plain.stderr}")
            continue
        probed = syntax_check(entry, f"-D{PROBE}")
        if probed.returncode == 0 or "kProbe" not in probed.stderr:
            failures.append(f"{source} builds with a failure kind it does not word")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
