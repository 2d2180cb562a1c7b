#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Runs examples/make_docs.py on a small form and reads the .doc it makes back through
the office engine's flat ODF export, rendered again in the form source notation: the
document must hold the form's paragraphs, table cells, manual line breaks and form
fields (check-box states, drop-down choices, text-field texts) as the source states
them, and its cells the widths the source gives.

Exit code 77 (skipped) when the office engine is not installed.
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

MAKE_DOCS = Path(__file__).resolve().parents[2] / "examples" / "make_docs.py"
SKIPPED = 77

FORM = """强制性国家标准项目建议书
# a comment is not part of the document

*项目名称\t«纸和纸板 白度的测定»
*制定或修订\t[x] 制定 [ ] 修订
*标准性质\t{强制|*推荐|指导}
*采标程度\t{等同|修改|非等效}
*范围和主要¶技术内容\t本标准规定了¶白度的测定方法。
联系人\t张三\t电话\t«010-12345678»
备注\t«»
说明 [ ] 两个  空格 {*是|否}
% 2.4 5.6 1.8
*技术委员会\t«全国造纸工业标准化技术委员会»\t全国TC/SC号\t«TC 141»
*与有关法律、法规↵和强制性标准的↵关系\t«»
[注1] 带星号的栏目为必填项。
"""

# The document as read back. A drop-down without a choice shows Word's placeholder
# entry; the short row's last cell spans the columns it lacks.
EXPECTED = [
    "强制性国家标准项目建议书",
    "",
    "*项目名称\t«纸和纸板 白度的测定»",
    "*制定或修订\t[x] 制定 [ ] 修订",
    "*标准性质\t{强制|*推荐|指导}",
    "*采标程度\t{*请选择|等同|修改|非等效}",
    "*范围和主要¶技术内容\t本标准规定了¶白度的测定方法。",
    "联系人\t张三\t电话\t«010-12345678»",
    "备注\t«»",
    "说明 [ ] 两个  空格 {*是|否}",
    "*技术委员会\t«全国造纸工业标准化技术委员会»\t全国TC/SC号\t«TC 141»",
    "*与有关法律、法规↵和强制性标准的↵关系\t«»",
    "[注1] 带星号的栏目为必填项。",
]

# The cell widths (cm) of the rows after the width line; each row's last cell reaches
# the right edge of the 17 cm table.
EXPECTED_WIDTHS = [[2.4, 5.6, 1.8, 7.2], [2.4, 14.6]]

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "field": "urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0",
}
FIELD_TYPE = "vnd.oasis.opendocument.field."


def tag(prefix, name):
    return f"{{{NS[prefix]}}}{name}"


def attribute(element, prefix, name, default=None):
    return element.get(tag(prefix, name), default)


def field_params(fieldmark):
    return [(attribute(p, "field", "name"), attribute(p, "field", "value"))
            for p in fieldmark.findall("field:param", NS)]


def render_point_field(fieldmark):
    field_type = attribute(fieldmark, "field", "type")
    params = field_params(fieldmark)
    if field_type == FIELD_TYPE + "FORMCHECKBOX":
        return "[x]" if ("Checkbox_Checked", "true") in params else "[ ]"
    if field_type == FIELD_TYPE + "FORMDROPDOWN":
        entries = [value for name, value in params if name == "Dropdown_ListEntry"]
        selected = [int(value) for name, value in params if name == "Dropdown_Selected"]
        return "{" + "|".join(("*" if [i] == selected else "") + entry
                              for i, entry in enumerate(entries)) + "}"
    raise AssertionError(f"unexpected field {field_type}")


class ParagraphRenderer:
    """The text of one paragraph in form notation; a text field's text must lie
    between its fieldmark's start and end."""

    def __init__(self):
        self.parts = []
        self.open_text_field = False

    def render(self, paragraph):
        self.walk(paragraph)
        assert not self.open_text_field, "text field without end"
        return "".join(self.parts)

    def walk(self, element):
        self.parts.append(element.text or "")
        for child in element:
            self.node(child)
            self.parts.append(child.tail or "")

    def node(self, child):
        if child.tag == tag("text", "s"):
            self.parts.append(" " * int(attribute(child, "text", "c", "1")))
        elif child.tag == tag("text", "line-break"):
            self.parts.append("↵")
        elif child.tag == tag("text", "span"):
            self.walk(child)
        elif child.tag == tag("field", "fieldmark"):
            self.parts.append(render_point_field(child))
        elif child.tag == tag("field", "fieldmark-start"):
            assert attribute(child, "field", "type") == FIELD_TYPE + "FORMTEXT", child.attrib
            self.open_text_field = True
            self.parts.append("«")
        elif child.tag == tag("field", "fieldmark-end"):
            assert self.open_text_field, "fieldmark end without start"
            self.open_text_field = False
            self.parts.append("»")
        elif child.tag not in (tag("field", "fieldmark-separator"), tag("text", "bookmark"),
                               tag("text", "bookmark-start"), tag("text", "bookmark-end"),
                               tag("text", "soft-page-break")):
            raise AssertionError(f"unexpected element {child.tag} in a paragraph")


def render_cell(cell):
    return "¶".join(ParagraphRenderer().render(p) for p in cell.findall("text:p", NS))


def render_document(root):
    """Every paragraph and table row of the body as a form source line."""
    lines = []
    for block in root.find("office:body/office:text", NS):
        if block.tag == tag("text", "p"):
            lines.append(ParagraphRenderer().render(block))
        elif block.tag == tag("table", "table"):
            for row in block.iter(tag("table", "table-row")):
                lines.append("\t".join(render_cell(c) for c in row.findall("table:table-cell", NS)))
    return lines


CM_PER_UNIT = {"cm": 1.0, "mm": 0.1, "in": 2.54, "pt": 2.54 / 72}


def length_cm(length):
    for unit, factor in CM_PER_UNIT.items():
        if length.endswith(unit):
            return float(length.removesuffix(unit)) * factor
    raise AssertionError(f"unexpected length {length}")


def column_widths_cm(root, table):
    widths = {}
    for column_style in root.iter(tag("style", "style")):
        properties = column_style.find("style:table-column-properties", NS)
        if properties is not None:
            width = attribute(properties, "style", "column-width")
            widths[attribute(column_style, "style", "name")] = length_cm(width)
    columns = []
    for column in table.findall("table:table-column", NS):
        repeated = int(attribute(column, "table", "number-columns-repeated", "1"))
        columns += [widths[attribute(column, "table", "style-name")]] * repeated
    return columns


def cell_widths_cm(root, table):
    """Per row, the width of each cell: the grid columns it spans, added up."""
    columns = column_widths_cm(root, table)
    rows = []
    for row in table.iter(tag("table", "table-row")):
        widths, column = [], 0
        for cell in row.findall("table:table-cell", NS):
            span = int(attribute(cell, "table", "number-columns-spanned", "1"))
            widths.append(sum(columns[column:column + span]))
            column += span
        rows.append(widths)
    return rows


class MakeDocsTest(unittest.TestCase):
    def test_doc_keeps_the_form_when_read_back(self):
        with tempfile.TemporaryDirectory(prefix="make_docs_test-") as temp:
            temp = Path(temp)
            forms, docs, back = temp / "forms", temp / "docs", temp / "back"
            forms.mkdir()
            (forms / "样例建议书.form").write_text(FORM, encoding="utf-8")

            made = subprocess.run([sys.executable, str(MAKE_DOCS), "--forms", str(forms), "--out", str(docs)],
                                  capture_output=True, text=True)
            self.assertEqual(made.returncode, 0, made.stderr)
            doc = docs / "样例建议书.doc"
            self.assertEqual(doc.read_bytes()[:8], bytes.fromhex("D0CF11E0A1B11AE1"), "not a Word 97 file")

            subprocess.run(["soffice", f"-env:UserInstallation={(temp / 'profile').as_uri()}", "--headless",
                            "--convert-to", "fodt", "--outdir", str(back), str(doc)],
                           capture_output=True, check=True, timeout=300)
            root = ET.parse(back / "样例建议书.fodt").getroot()

            self.assertEqual(render_document(root), EXPECTED)
            automatic, given = root.findall("office:body/office:text/table:table", NS)
            label, value, _, _ = column_widths_cm(root, automatic)
            self.assertLess(label, value, "the label column is the narrower one")
            for row, expected in zip(cell_widths_cm(root, given), EXPECTED_WIDTHS, strict=True):
                self.assertEqual([round(width, 2) for width in row], expected)

    def test_faulty_form_is_refused_naming_its_line(self):
        # The faulty form and the line the refusal names.
        faulty_forms = {
            "drop-down with two choices": ("标题\n*标准性质\t{*强制|*推荐}\n", 2),
            "width that is no number": ("标题\n% 2.5 wide\n*标准性质\t{强制}\n", 2),
            "more cells than widths": ("标题\n% 2.5\n联系人\t张三\t电话\n", 3),
            "cells wider than the page": ("标题\n% 9 8.6\n联系人\t张三\t电话\n", 3),
        }
        for case, (source, line) in faulty_forms.items():
            with self.subTest(case), tempfile.TemporaryDirectory(prefix="make_docs_test-") as temp:
                forms, docs = Path(temp) / "forms", Path(temp) / "docs"
                forms.mkdir()
                (forms / "坏建议书.form").write_text(source, encoding="utf-8")

                made = subprocess.run([sys.executable, str(MAKE_DOCS), "--forms", str(forms), "--out", str(docs)],
                                      capture_output=True, text=True)
                self.assertEqual(made.returncode, 1)
                self.assertIn(f"坏建议书.form:{line}:", made.stderr)
                self.assertFalse(docs.exists(), "nothing is written for a faulty form")


if __name__ == "__main__":
    if shutil.which("soffice") is None:
        print("soffice not installed: skipped")
        sys.exit(SKIPPED)
    unittest.main()
