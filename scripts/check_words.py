#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Checks that the program's words are worded in presentation/ alone.

Usage: check_words.py SOURCE_DIR

Every text the user sees is worded in presentation/; the rules' own findings are spelt
beside the rules in checking/. Anywhere else in the program's sources a string literal
holding Chinese is a text worded in the wrong place, except in the few data tables
that hold what the forms and the file names spell (ALLOWED). Comments do not count.
Prints every such literal and exits 1; exits 0 otherwise.
"""
import pathlib
import re
import sys

LAYERS = ("text", "form", "conversion", "checking", "statements", "packaging", "workflow", "presentation", "app")
WORDING_LAYERS = ("presentation", "checking")
# The data tables: what the forms print and the file names the receiving side takes.
ALLOWED = {
    "form/form_labels.h",  # the forms' labels, options and drop-down entries
    "form/form_fields.cpp",  # the field table, with each field's length-limit finding
    "form/document_names.cpp",  # the naming rules of documents and upload archives
}
SUFFIXES = (".h", ".cpp", ".h.in")
# CJK punctuation, ideographs and full-width forms: Chinese however short.
CHINESE = re.compile("[\u3000-\u303f\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")
RAW_STRING = re.compile(r'R"([^(\s]*)\(')
ENCODING_PREFIXES = ("", "u8", "u", "U", "L")


def token_before(code, i):
    """The identifier or number that ends right before position i."""
    start = i
    while start > 0 and (code[start - 1].isalnum() or code[start - 1] == "_"):
        start -= 1
    return code[start:i]


def is_digit_separator(code, i):
    """A quote inside a number, as in 1'000'000."""
    before = token_before(code, i)
    return before[:1].isdigit() and i + 1 < len(code) and code[i + 1].isalnum()


def literals(code):
    """(line number, text) of each string literal in C++ source, comments skipped."""
    found, i, line = [], 0, 1
    while i < len(code):
        if code.startswith("//", i):
            end = code.find("\n", i)
            i = len(code) if end < 0 else end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            end = len(code) if end < 0 else end + 2
            line += code.count("\n", i, end)
            i = end
        elif (raw := RAW_STRING.match(code, i)) and token_before(code, i) in ENCODING_PREFIXES:
            close = ")" + raw.group(1) + '"'
            end = code.find(close, raw.end())
            end = len(code) if end < 0 else end
            found.append((line, code[raw.end() : end]))
            line += code.count("\n", i, end)
            i = end + len(close)
        elif code[i] == '"' or (code[i] == "'" and not is_digit_separator(code, i)):
            end = i + 1
            while end < len(code) and code[end] not in (code[i], "\n"):
                end += 2 if code[end] == "\\" else 1
            if code[i] == '"':
                found.append((line, code[i + 1 : end]))
            i = end + 1
        else:
            if code[i] == "\n":
                line += 1
            i += 1
    return found


def misplaced(source_dir):
    for layer in LAYERS:
        if layer in WORDING_LAYERS:
            continue
        for path in sorted((source_dir / layer).rglob("*")):
            relative = path.relative_to(source_dir).as_posix()
            if not path.name.endswith(SUFFIXES) or relative in ALLOWED:
                continue
            for number, text in literals(path.read_text(encoding="utf-8")):
                if CHINESE.search(text):
                    yield f'{relative}:{number}: "{text}" is worded outside presentation/'


def main():
    found = list(misplaced(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    print(f"words: {len(found)} Chinese string literal(s) outside presentation/, checking/ and the data tables")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
