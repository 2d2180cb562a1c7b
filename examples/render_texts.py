#!/usr/bin/env python3
"""Renders every proposal form source (forms/*建议书.form) to texts/<stem>建议书.txt.

With --check nothing is written: the exit status is 1 when a text is not what its
form renders to.

The text is what the converter writes for the document: every paragraph and every
table cell paragraph on a line of its own, in document order, form fields shown as
the form shows them; code page 936, CR LF line ends. See README.md for the format.
"""

import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
FORMS = HERE / "forms"
TEXTS = HERE / "texts"
PROPOSAL_SUFFIX = "建议书.form"

NOT_CHOSEN = "请选择"
FIELD = re.compile(r"\[x\]|\[ \]|\{[^{}]*\}|«[^«»]*»")


class FormError(Exception):
    pass


def render_drop_down(field):
    entries = field[1:-1].split("|")
    chosen = [entry[1:] for entry in entries if entry.startswith("*")]
    if len(chosen) > 1:
        raise FormError(f"drop-down with several chosen entries: {field}")
    return chosen[0] if chosen else NOT_CHOSEN


def render_field(match):
    field = match.group(0)
    if field == "[x]":
        return "1"
    if field == "[ ]":
        return "0"
    if field.startswith("{"):
        return render_drop_down(field)
    return field[1:-1]


def render_paragraph(paragraph):
    text = FIELD.sub(render_field, paragraph)
    leftover = re.search(r"[«»{}]|\[[x ]\]", text)
    if leftover:
        raise FormError(f"unbalanced form field near {leftover.group(0)!r} in {paragraph!r}")
    return text


def paragraphs_of(line):
    """The paragraphs of one source line: a table row's cell paragraphs, or the line."""
    if "\t" not in line:
        return [line]
    return [part for cell in line.split("\t") for part in cell.split("¶")]


def render_form(source):
    lines = []
    for number, line in enumerate(source.lstrip("\ufeff").splitlines(), start=1):
        if line.startswith("#"):
            continue
        try:
            lines.extend(render_paragraph(p) for p in paragraphs_of(line))
        except FormError as error:
            raise FormError(f"line {number}: {error}") from None
    return lines


def encode_text(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp936")


def main(check):
    TEXTS.mkdir(exist_ok=True)
    forms = sorted(FORMS.glob("*" + PROPOSAL_SUFFIX))
    if not forms:
        print(f"no proposal forms in {FORMS}", file=sys.stderr)
        return 1
    stale = 0
    for form in forms:
        target = TEXTS / (form.name[: -len(".form")] + ".txt")
        try:
            data = encode_text(render_form(form.read_text(encoding="utf-8")))
        except (FormError, UnicodeError) as error:
            print(f"{form.name}: {error}", file=sys.stderr)
            return 1
        if check:
            if not target.exists() or target.read_bytes() != data:
                print(f"{target.relative_to(HERE)} is not what {form.name} renders to", file=sys.stderr)
                stale += 1
        else:
            target.write_bytes(data)
            print(target.relative_to(HERE))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
