#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Checks that the form's labels are spelt in one place only.

Usage: check_form_labels.py SOURCE_DIR

form/form_labels.h holds every label, option text and drop-down entry that the checks
and the statement builders look for, one member each. This script fails when a member
has no text, when two members hold the same text, or when a string literal anywhere
else in the program's sources (comments aside) spells a label again. The table of
printed labels (form/printed_labels.cpp) is made of those members only, so it must
hold no string literal at all. The converter (conversion/) is searched too: the texts
it writes for check boxes and drop-downs are the ones the checks look for.
"""
import pathlib
import re
import sys

TABLE = pathlib.Path("form/form_labels.h")
PRINTED_LABELS = pathlib.Path("form/printed_labels.cpp")
LAYERS = ("text", "form", "conversion", "checking", "statements", "packaging", "workflow", "presentation", "app")
MEMBER = re.compile(r'^\s*std::string\s+(\w+)\s*(?:=\s*(?:Gbk\()?"([^"]*)"\)?)?\s*;')


def read_table(source_dir):
    members, problems = {}, []
    for number, line in enumerate((source_dir / TABLE).read_text(encoding="utf-8").splitlines(), 1):
        match = MEMBER.match(line)
        if not match:
            continue
        name, text = match.groups()
        if not text:
            problems.append(f"{TABLE}:{number}: {name} has no text")
        elif text in members.values():
            problems.append(f"{TABLE}:{number}: {name} repeats the text of another label: {text}")
        members[name] = text
    return members, problems


def literals(line):
    """The string literals of a source line, up to a line comment."""
    found, current, in_string, escaped = [], None, False, False
    for i, char in enumerate(line):
        if in_string:
            if escaped:
                current += char
                escaped = False
            elif char == "\\":
                escaped = True
            elif char == '"':
                found.append(current)
                in_string = False
            else:
                current += char
        elif char == '"':
            in_string, current = True, ""
        elif line.startswith("//", i):
            break
    return found


def repeats(source_dir, labels):
    for layer in LAYERS:
        for path in sorted((source_dir / layer).rglob("*")):
            relative = path.relative_to(source_dir)
            if path.suffix not in (".h", ".cpp") or relative == TABLE:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                if line.lstrip().startswith("#include"):
                    continue
                for literal in literals(line):
                    if literal in labels:
                        yield f"{relative}:{number}: spells the label {literal!r}; use Labels()"
                    elif relative == PRINTED_LABELS:
                        yield f"{relative}:{number}: spells {literal!r}; make it a member of FormLabels"


def main():
    source_dir = pathlib.Path(sys.argv[1])
    members, problems = read_table(source_dir)
    problems += repeats(source_dir, set(members.values()))
    for problem in problems:
        print(problem)
    print(f"form labels: {len(members)} in the table, {len(problems)} problem(s)")
    return 1 if problems or not members else 0


if __name__ == "__main__":
    sys.exit(main())
