#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The layer checker on a small source tree: each case adds one file to it and expects
the checker to pass or to name the include that breaks the edges."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

LAYERS = """text:
conversion: text
workflow: text conversion
presentation: workflow
app: presentation workflow
"""

TREE = {
    "text/gbk.h": "#pragma once\nint Gbk();\n",
    "conversion/converter.h": '#pragma once\n#include "text/gbk.h"\nstruct Converter {};\n',
    "workflow/job.h": '#pragma once\n// A job.\n#include "conversion/converter.h"\nint Job(Converter&);\n',
    "workflow/forward.h": '#pragma once\n// Only forwards.\n#include "conversion/converter.h"\n',
    "presentation/shown.h": '#pragma once\n#include "workflow/job.h"\n',
    "workflow/ping.h": '#pragma once\n#include "workflow/pong.h"\n',
    "workflow/pong.h": '#pragma once\n#include "workflow/ping.h"\n',
}

# (file added, its include, what the checker reports or None when it passes)
CASES = [
    ("app/cli/run.cpp", "workflow/job.h", None),
    ("app/cli/run.cpp", "presentation/shown.h", None),
    ("app/cli/run.cpp", "app/cli/own.h", None),
    ("app/cli/run.cpp", "conversion/converter.h", "app may not include conversion"),
    ("app/window/main.cpp", "text/gbk.h", "app may not include text"),
    ("app/cli/run.cpp", "workflow/../text/gbk.h", "app may not include text"),
    ("app/cli/run.cpp", "workflow/forward.h", "app may not include conversion (forwarded by workflow/forward.h)"),
    ("workflow/run.cpp", "workflow/forward.h", None),
    ("app/cli/run.cpp", "workflow/ping.h", None),
    ("conversion/queue.cpp", "workflow/job.h", "conversion may not include workflow"),
    ("text/lines.cpp", "../outside/x.h", "text may not include a path outside the source tree"),
]


def check(added, include):
    with tempfile.TemporaryDirectory() as root:
        root = pathlib.Path(root)
        for name, text in {**TREE, added: f'#include "{include}"\n'}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        (root / "layers.txt").write_text(LAYERS)
        return subprocess.run([sys.executable, CHECKER, root, root / "layers.txt"], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for added, include, expected in CASES:
            with self.subTest(added=added, include=include):
                result = check(added, include)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{added}:1: {expected}\n", result.stdout)


if __name__ == "__main__":
    unittest.main()
