#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The tessaly command as its users meet it: the version, the help of every command,
--quiet, and the --json reports, read with Python's own JSON parser and checked against
the schema in docs/.

Usage: cli_test.py --program TESSALY --version VERSION --schema SCHEMA --examples DIR [TEST...]

CommandTest needs no office engine; RunTest runs the office engine over example documents.
"""

import argparse
import fcntl
import json
import os
import pty
import re
import select
import shutil
import subprocess
import struct
import sys
import tempfile
import termios
import unittest
from pathlib import Path

import jsonschema

ARGS = None

PASSING = "智能电表通信协议"  # passes every check
FAILING = "家用燃气快速热水器安全要求"  # shows typical mistakes
PASSING_BATCH = ("电动自行车用锂离子蓄电池安全要求", PASSING, "智能制造数字孪生框架指南", "低合金钢光谱分析标准样品")
TIME_STAMP = re.compile(rb"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d")


def tessaly(*arguments, cwd=None, env=None):
    return subprocess.run([ARGS.program, *map(str, arguments)], capture_output=True, cwd=cwd, env=env, timeout=600)


def parse_report(completed):
    """The report on standard output: one JSON document and nothing else."""
    text = completed.stdout.decode("utf-8")
    report = json.loads(text)
    jsonschema.validate(report, SCHEMA)
    return report


class CommandTest(unittest.TestCase):
    def setUp(self):
        self.texts = ARGS.examples / "texts"
        self.work = Path(tempfile.mkdtemp(prefix="tessaly-cli-"))
        self.addCleanup(shutil.rmtree, self.work)
        shutil.copy(ARGS.examples / "branch.txt", self.work)

    def text(self, stem):
        return self.texts / f"{stem}建议书.txt"

    def test_version_is_the_projects(self):
        completed = tessaly("--version")
        self.assertEqual(completed.returncode, 0)
        self.assertEqual(completed.stdout.decode(), f"tessaly {ARGS.version}\n")

    def test_every_command_has_help_with_an_example_and_the_exit_statuses(self):
        for command in ("check", "analyse", "run", "pack"):
            with self.subTest(command=command):
                completed = tessaly(command, "--help")
                self.assertEqual(completed.returncode, 0)
                help_text = completed.stdout.decode()
                self.assertIn(f"Usage: tessaly {command}", help_text)
                examples = help_text.split("Examples:\n", 1)[1].split("\n\n", 1)[0]
                self.assertRegex(examples, rf"^  (.* && )?tessaly {command} ")
                for status in ("0", "1", "2"):
                    self.assertRegex(help_text, rf"\n  {status}  \w")
        program_help = tessaly("--help").stdout.decode()
        for command in ("check", "analyse", "run", "pack"):
            self.assertRegex(program_help, rf"\n  (.* && )?tessaly {command} ")

    def test_check_json_of_a_passing_and_a_failing_text(self):
        passing = tessaly("check", "--json", "-C", self.work, self.text(PASSING))
        self.assertEqual(passing.returncode, 0, passing.stderr.decode())
        report = parse_report(passing)
        self.assertEqual((report["command"], report["version"], report["exit_status"]), ("check", ARGS.version, 0))
        [document] = report["documents"]
        self.assertEqual(document["path"], str(self.text(PASSING)))
        self.assertEqual((document["kind"], document["result"], document["findings"]), ("推荐", "passed", []))

        failing = tessaly("check", "--json", "-C", self.work, self.text(FAILING))
        self.assertEqual(failing.returncode, 1)
        [document] = parse_report(failing)["documents"]
        self.assertEqual(document["result"], "check_failed")
        findings = document["findings"]
        self.assertGreater(len(findings), 0)
        self.assertEqual([finding["number"] for finding in findings], list(range(1, len(findings) + 1)))
        # The findings are the numbered information lines, as the plain command prints them.
        plain = tessaly("check", "-C", self.work, self.text(FAILING)).stdout.decode().splitlines()
        self.assertEqual([f" {f['number']}:  {f['text']}" for f in findings], plain)

    def test_check_and_analyse_read_labels_wherever_the_page_wraps_them(self):
        text = self.text(PASSING).read_bytes()
        for label, page in (("*范围和主要\r\n技术内容", "*范围和主\r\n要技术内容"), ("*完成年限", "*完成年\r\n限")):
            label_lines = f"\r\n{label}\r\n".encode("cp936")
            self.assertIn(label_lines, text)
            text = text.replace(label_lines, f"\r\n{page}\r\n".encode("cp936"))
        wrapped = self.work / f"{PASSING}建议书.txt"
        wrapped.write_bytes(text)
        for command in ("check", "analyse"):
            with self.subTest(command=command):
                self.assertEqual(tessaly(command, "-C", self.work, wrapped).stdout,
                                 tessaly(command, "-C", self.work, self.text(PASSING)).stdout)

    def test_analyse_json_gives_the_statement_or_says_why_not(self):
        built = tessaly("analyse", "--json", "-C", self.work, self.text(PASSING))
        self.assertEqual(built.returncode, 0, built.stderr.decode())
        [document] = parse_report(built)["documents"]
        self.assertEqual(document["result"], "statement")
        plain = tessaly("analyse", "-C", self.work, self.text(PASSING)).stdout.decode().splitlines()
        self.assertEqual(document["statement"], plain[-1])
        self.assertEqual(document["information"], ["           OK!文件格式正确！"])

        not_template = self.work / "申请书100200.txt"
        not_template.write_bytes("申请书\r\n".encode("gbk"))
        refused = tessaly("analyse", "--json", "-C", self.work, not_template)
        self.assertEqual(refused.returncode, 1)
        [document] = parse_report(refused)["documents"]
        self.assertEqual((document["kind"], document["result"]), (None, "not_template"))
        self.assertNotIn("statement", document)
        self.assertEqual(len(document["information"]), 3)

    def test_a_file_name_that_is_no_utf8_still_gives_valid_json(self):
        name = self.work / os.fsdecode(b"\xb2\xe2\xca\xd4.txt")  # GBK bytes, not UTF-8
        shutil.copy(self.text(PASSING), name)
        completed = tessaly("check", "--json", "-C", self.work, name)
        self.assertEqual(completed.returncode, 0, completed.stderr.decode())
        [document] = parse_report(completed)["documents"]
        self.assertRegex(document["path"], "^" + re.escape(str(self.work)) + "/\ufffd+\\.txt$")

    def test_quiet_prints_nothing_but_what_the_command_is_for(self):
        checked = tessaly("check", "--quiet", "-C", self.work, self.text(FAILING))
        self.assertEqual((checked.returncode, checked.stdout, checked.stderr), (1, b"", b""))
        analysed = tessaly("analyse", "-q", "-C", self.work, self.text(PASSING))
        self.assertEqual(analysed.returncode, 0)
        [statement] = analysed.stdout.decode().splitlines()
        self.assertTrue(statement.startswith("insert into t_item_Plan_temp("), statement)

    def test_usage_errors_write_no_json(self):
        completed = tessaly("check", "--json", "-C", self.work, self.work / "none.txt")
        self.assertEqual(completed.returncode, 2)
        self.assertEqual(completed.stdout, b"")
        self.assertIn(b"none.txt", completed.stderr)


class RunTest(unittest.TestCase):
    """Runs over copies of example documents, as a user's batch."""

    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="tessaly-run-"))
        self.addCleanup(shutil.rmtree, self.work)
        shutil.copy(ARGS.examples / "branch.txt", self.work)
        self.docs = self.work / "docs"
        self.docs.mkdir()

    def pair(self, stem):
        documents = []
        for ending in ("建议书.doc", "草案.doc"):
            source = ARGS.examples / "docs" / f"{stem}{ending}"
            if not source.exists():
                self.skipTest("the example documents have not been made")
            documents.append(Path(shutil.copy(source, self.docs)))
        return documents

    def test_run_json_reports_every_proposal_and_the_result_files(self):
        documents = self.pair(PASSING) + self.pair(FAILING)
        completed = tessaly("run", "--json", "-C", self.work, *documents)
        self.assertEqual(completed.returncode, 1, completed.stderr.decode())
        report = parse_report(completed)
        self.assertEqual((report["command"], report["outcome"]), ("run", "failed"))
        self.assertEqual(report["counts"], {"listed": 4, "proposals": 2, "statements": 1, "failed": 1})
        by_path = {document["path"]: document for document in report["documents"]}
        passing = by_path[str(self.docs / f"{PASSING}建议书.doc")]
        failing = by_path[str(self.docs / f"{FAILING}建议书.doc")]
        self.assertEqual((passing["kind"], passing["result"]), ("推荐", "statement"))
        self.assertIn("~~draft", passing["statement"])
        # Each document has its own lines: the passing one none of the other's findings.
        self.assertEqual(passing["findings"], [])
        self.assertEqual(passing["information"], ["【文件“" + passing["path"] + "”】", "           OK!文件格式正确！"])
        self.assertEqual(failing["result"], "check_failed")
        self.assertGreater(len(failing["findings"]), 0)
        self.assertNotIn("statement", failing)
        # A failed run keeps only the list; its command file is gone.
        self.assertEqual(report["result_files"],
                         {"command_file": None, "file_list": str(self.work / "AddList.Txt"), "archive": None})
        self.assertIn("    ERROR::数据处理有错误发生!未完成!", report["information"])
        self.assertIn({"kind": "error", "text": "数据处理有错误发生!\n\n\n 请查看【信息提示】！"}, report["messages"])
        # Not a terminal: no progress on standard error.
        self.assertNotIn(b"\r", completed.stderr)

    def test_a_packing_run_reports_the_archive(self):
        archive = self.work / "上传文件.zip"
        completed = tessaly("run", "--json", "-C", self.work, "--pack", archive, *self.pair(PASSING))
        self.assertEqual(completed.returncode, 0, completed.stderr.decode())
        report = parse_report(completed)
        self.assertEqual((report["outcome"], report["counts"]["statements"]), ("succeeded", 1))
        self.assertEqual(report["result_files"], {"command_file": None, "file_list": None, "archive": str(archive)})
        self.assertTrue(archive.exists())

    def test_a_run_without_locale_or_home_reads_chinese_names(self):
        # As cron or `env -i` start it: no LANG, no LC_*, no HOME.
        completed = subprocess.run([ARGS.program, "run", "-C", str(self.work), *map(str, self.pair(PASSING))],
                                   capture_output=True, timeout=600, env={"PATH": os.environ["PATH"]})
        self.assertEqual(completed.returncode, 0, completed.stdout.decode())
        self.assertTrue((self.work / "SQLCommand.SQL").exists())

    def test_progress_shows_on_a_terminal_with_the_current_document(self):
        documents = self.pair(PASSING)
        controller, terminal = pty.openpty()
        # A terminal 200 columns wide has room for the whole label.
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
        process = subprocess.Popen([ARGS.program, "run", "-C", str(self.work), *map(str, documents)],
                                   stdout=subprocess.PIPE, stderr=terminal)
        os.close(terminal)
        shown = b""
        while True:
            ready, _, _ = select.select([controller], [], [], 600)
            try:
                chunk = os.read(controller, 4096) if ready else b""
            except OSError:  # the program has closed its end
                chunk = b""
            if not chunk:
                break
            shown += chunk
        os.close(controller)
        output, _ = process.communicate(timeout=600)
        self.assertEqual(process.returncode, 0)
        shown = shown.decode("utf-8")
        self.assertRegex(shown, r"\r\x1b\[K\[#*-*\] +\d+% 分析" + re.escape(str(documents[0])) + "文件")
        # The bar leaves the line before every message, and the terminal ends without it.
        self.assertEqual(shown.count("Question:"), shown.count("\r\x1b[KQuestion:"))
        self.assertFalse(shown.rsplit("\x1b[K", 1)[1].startswith("["), repr(shown[-100:]))
        self.assertIn("数据处理,完成!", output.decode("utf-8"))

    def test_two_jobs_report_and_write_every_byte_one_job_does(self):
        """The example batch converted on two office engines at once, and the forms of it
        that pass: the same information list, report, messages, exit status and files."""
        stems = sorted({path.name.removesuffix("建议书.doc") for path in ARGS.examples.glob("docs/*建议书.doc")})
        batch = [document for stem in stems for document in self.pair(stem)]
        passing = [self.docs / f"{stem}{ending}" for stem in PASSING_BATCH for ending in ("建议书.doc", "草案.doc")]
        for documents, options in ((batch, []), (batch, ["--json"]), (passing, [])):
            with self.subTest(documents=len(documents), options=options):
                on_one, on_two = (self.run_and_see(jobs, options, documents) for jobs in ("1", "2"))
                self.assertEqual(on_two, on_one)

    def test_kept_texts_give_every_byte_converted_ones_give(self):
        """Runs that find the template texts of earlier runs in their cache: the same
        information list, report, messages, exit status and files as runs that convert
        every document, for a batch with a statement, failed checks and a document that
        does not convert, and for a batch that passes."""
        cache = Path(tempfile.mkdtemp(prefix="tessaly-cache-"))
        self.addCleanup(shutil.rmtree, cache)
        kept = dict(os.environ, XDG_CACHE_HOME=str(cache))
        passing = self.pair(PASSING)
        broken = [self.docs / f"损坏{ending}" for ending in ("建议书.doc", "草案.doc")]
        for document in broken:
            document.write_bytes(b"no Word document")
        every_outcome = passing + self.pair(FAILING) + broken
        for documents, options in ((every_outcome, []), (every_outcome, ["--json"]), (passing, [])):
            with self.subTest(documents=len(documents), options=options):
                # The same user's cache folder for both, and so the same key marks their run records.
                converted = self.see(["--no-cache", *options], documents, env=kept)
                self.assertEqual(self.see(options, documents, env=kept), converted)
        # The two proposals that converted, each kept once; the broken one is tried again each time.
        self.assertEqual(len(list((cache / "tessaly" / "texts").iterdir())), 2)

    def run_and_see(self, jobs, options, documents):
        return self.see(["--no-cache", "--jobs", jobs, *options], documents)

    def see(self, options, documents, env=None):
        """What a run shows and leaves in the working folder; the time stamp masked."""
        completed = tessaly("run", *options, "-C", self.work, *documents, env=env)
        files = {path.name: path.read_bytes() for path in self.work.iterdir() if path.is_file()}
        return (completed.returncode, TIME_STAMP.sub(b"<time>", completed.stdout), completed.stderr, files)


def main():
    global ARGS, SCHEMA
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--schema", type=Path, required=True)
    parser.add_argument("--examples", type=Path, required=True)
    ARGS, rest = parser.parse_known_args()
    SCHEMA = json.loads(ARGS.schema.read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(SCHEMA)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
