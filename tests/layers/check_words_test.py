#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The words checker on a small source tree: each case writes one file and expects the
checker to pass or to name the literal worded in the wrong place."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_words.py"

# (file, its text, what the checker reports or None when it passes)
CASES = [
    ("app/window/page.cpp", 'auto* b = Button("取消");\n', 'app/window/page.cpp:1: "取消"'),
    ("app/cli/help.cpp", 'int a;\nconst char* k = "pack into 上传文件";\n', 'app/cli/help.cpp:2: "pack into 上传文件"'),
    ("workflow/name.h", "auto s = R\"x(上传\n文件)x\";\n", 'workflow/name.h:1: "上传\n文件"'),
    ("form/reading.cpp", 'auto s = u8"a\\"读出";\n', 'form/reading.cpp:1: "a\\"读出"'),
    ("app/window/bar.cpp", 'Label("：");\n', 'app/window/bar.cpp:1: "："'),
    ("text/size.cpp", "int n = 1'000;\nauto s = \"几\";\n", 'text/size.cpp:2: "几"'),
    ("app/build_info.h.in", 'const char* t = "版本";\n', 'app/build_info.h.in:1: "版本"'),
    ("app/window/page.cpp", '// Shows "取消".\nauto* b = Button(kCancel);\n', None),
    ("app/window/page.cpp", '/* The caption\n   "取消" */\nint a;\n', None),
    ("app/window/page.cpp", "char quote = '\"'; // 取消\n", None),
    ("app/window/page.cpp", 'auto* b = Button("Cancel");\n', None),
    ("presentation/window_words.h", 'constexpr const char* kCancel = "取消";\n', None),
    ("checking/rule.cpp", 'log.Add(Gbk("过长"));\n', None),
    ("form/form_labels.h", 'std::string remarks = Gbk("备注");\n', None),
    ("form/form_fields.cpp", '.limit = {1000, Gbk("备注过长，请重新输入")},\n', None),
    ("form/document_names.cpp", 'Gbk("草案.doc");\n', None),
    ("tests/window/page_test.cpp", 'Compare("取消");\n', None),
]


def check(name, text):
    with tempfile.TemporaryDirectory() as root:
        root = pathlib.Path(root)
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class CheckWordsTest(unittest.TestCase):
    def test_cases(self):
        for name, text, expected in CASES:
            with self.subTest(name=name, text=text):
                result = check(name, text)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(f"{expected} is worded outside presentation/\n", result.stdout)


if __name__ == "__main__":
    unittest.main()
