#!/usr/bin/env python3
"""Lays the example proposals out as other machines and users lay them out (families of
layouts: a wider or narrower label column, other font sizes and fonts, a document grid,
one uniform label column, Word's cell margins), makes Word documents of them through
the office engine and runs them through tessaly as a user would. Every proposal must
come out as the example documents themselves do: a correct one with its statement, a
faulty one with its own findings, in every family.

All variants are made in one office run and analysed in one tessaly run.

Usage: layout_families_test.py --program TESSALY --examples DIR
Exit code 77 (skipped) when the office engine is not installed.
"""

import argparse
import importlib.util
import json
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SKIPPED = 77
PROPOSAL = "建议书"
DRAFT = "草案"
# One character of the forms' text at 10.5 pt, in centimetres.
CHARACTER_CM = 10.5 / 72 * 2.54


def load_make_docs(examples):
    module_source = importlib.util.spec_from_file_location("make_docs", examples / "make_docs.py")
    module = importlib.util.module_from_spec(module_source)
    module_source.loader.exec_module(module)
    return module


def families(make_docs):
    layout = make_docs.Layout
    result = {}
    for characters in (0.3, 0.6, 1.5):
        result[f"labels {characters} characters wider"] = layout(label_change_cm=characters * CHARACTER_CM)
        result[f"labels {characters} characters narrower"] = layout(label_change_cm=-characters * CHARACTER_CM)
    result.update({
        "9 pt": layout(font_size_pt=9),
        "12 pt": layout(font_size_pt=12),
        "character grid": layout(grid_characters=40),
        "uniform narrow label column": layout(uniform_label_cm=1.8),
        # wide enough for "*范围和主要技术内容" on one line
        "uniform wide label column": layout(uniform_label_cm=4.0),
        "Word cell margins": layout(word_cell_padding=True),
        "Noto Sans CJK": layout(font="Noto Sans CJK SC"),
        "WenQuanYi Zen Hei": layout(font="WenQuanYi Zen Hei"),
    })
    return result


def comparable(document):
    """What a document must give in every layout: its result, its statement (the drafts'
    list numbers aside) and its findings."""
    statement = re.sub(r"~~draft\d+\.doc~~", "~~draft~~", document.get("statement", ""))
    return document["result"], statement, [finding["text"] for finding in document["findings"]]


class LayoutFamiliesTest(unittest.TestCase):
    def test_every_example_reads_the_same_in_every_layout_family(self):
        soffice = shutil.which("soffice")
        examples = ARGS.examples
        make_docs = load_make_docs(examples)
        layouts = families(make_docs)
        work = Path(tempfile.mkdtemp(prefix="tessaly-layouts-"))
        self.addCleanup(shutil.rmtree, work)
        docs = work / "docs"
        forms = sorted((examples / "forms").glob(f"*{PROPOSAL}.form"))
        prefixes = {name: f"{number:02}-" for number, name in enumerate(layouts)}
        made = make_docs.make_docs(forms, docs, soffice, [(prefixes[name], layouts[name]) for name in layouts])
        stems = [form.stem[:-len(PROPOSAL)] for form in forms]
        # The example documents themselves are the reference; every proposal has its draft.
        documents = list(made)
        for stem in stems:
            for ending in (PROPOSAL, DRAFT):
                documents.append(Path(shutil.copy(examples / "docs" / f"{stem}{ending}.doc", docs)))
            for prefix in prefixes.values():
                documents.append(Path(shutil.copy(examples / "docs" / f"{stem}{DRAFT}.doc",
                                                  docs / f"{prefix}{stem}{DRAFT}.doc")))
        shutil.copy(examples / "branch.txt", work)
        completed = subprocess.run(
            [ARGS.program, "run", "--no-cache", "--json", "-C", str(work), *map(str, documents)],
            capture_output=True, timeout=1200)
        report = json.loads(completed.stdout)
        by_path = {document["path"]: document for document in report["documents"]}
        self.assertEqual(report["counts"]["proposals"], len(stems) * (len(layouts) + 1))

        statements = 0
        for stem in stems:
            reference = comparable(by_path[str(docs / f"{stem}{PROPOSAL}.doc")])
            statements += reference[0] == "statement"
            for name, prefix in prefixes.items():
                with self.subTest(example=stem, family=name):
                    self.assertEqual(comparable(by_path[str(docs / f"{prefix}{stem}{PROPOSAL}.doc")]), reference)
        self.assertEqual(statements, 4)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--examples", required=True, type=Path)
    ARGS, rest = parser.parse_known_args()
    if shutil.which("soffice") is None:
        print("the office engine (soffice) is not installed")
        return SKIPPED
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
