#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Make the example Word 97-2003 application forms from their readable sources.

Every forms/<stem>.form becomes docs/<stem>.doc: the source is laid out as a flat ODF
text document (tables for row lines, legacy Word form fields for the fields) and the
office engine converts all documents to Word 97 format in one run. The source format
is described in README.md beside this script.

Usage: make_docs.py [--forms DIR] [--out DIR] [--soffice PROGRAM] [FORM...]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unicodedata
from dataclasses import dataclass
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

HERE = Path(__file__).resolve().parent

# A Word drop-down always shows one of its entries; an unchosen list shows this one.
NOTHING_CHOSEN = "请选择"
# A manual line break inside a paragraph.
LINE_BREAK = "↵"
COMPOUND_FILE_SIGNATURE = bytes.fromhex("D0CF11E0A1B11AE1")
CONVERSION_TIMEOUT_SECONDS = 600


class FormError(Exception):
    pass


# ---------------------------------------------------------------------------
# The form source: blocks of paragraphs and tables, paragraphs of text and fields.

@dataclass
class CheckBox:
    checked: bool


@dataclass
class DropDown:
    entries: list
    selected: int


@dataclass
class TextField:
    text: str


@dataclass
class Row:
    cells: list  # a cell is a list of paragraphs
    widths: list  # the widths (cm) the source gives its cells; empty: laid out automatically


@dataclass
class Table:
    rows: list


FIELD_PATTERN = re.compile(r"\[([x ])\]|\{([^{}]*)\}|«([^«»]*)»")


def parse_drop_down(body, where):
    entries = body.split("|")
    chosen = [i for i, entry in enumerate(entries) if entry.startswith("*")]
    if len(chosen) > 1:
        raise FormError(f"{where}: drop-down {{{body}}} marks more than one chosen entry")
    entries = [entry[1:] if i in chosen else entry for i, entry in enumerate(entries)]
    if chosen:
        return DropDown(entries, chosen[0])
    # Word cannot store "no selection" (the .doc export writes index 0), so an unchosen
    # list is written the way Word forms show it: with its placeholder entry selected.
    if NOTHING_CHOSEN not in entries:
        entries.insert(0, NOTHING_CHOSEN)
    return DropDown(entries, entries.index(NOTHING_CHOSEN))


def parse_paragraph(text, where):
    """The runs of one paragraph: plain strings and form fields, in order."""
    runs = []
    position = 0
    for match in FIELD_PATTERN.finditer(text):
        if match.start() > position:
            runs.append(text[position:match.start()])
        box, drop_down, text_field = match.groups()
        if box is not None:
            runs.append(CheckBox(box == "x"))
        elif drop_down is not None:
            runs.append(parse_drop_down(drop_down, where))
        else:
            runs.append(TextField(text_field))
        position = match.end()
    if position < len(text):
        runs.append(text[position:])
    return runs


def parse_cell(text, where):
    return [parse_paragraph(paragraph, where) for paragraph in text.split("¶")]


def parse_widths(text, where):
    try:
        widths = [float(width) for width in text.split()]
    except ValueError:
        raise FormError(f"{where}: cell widths must be numbers of centimetres: {text!r}") from None
    if not widths or min(widths) <= 0:
        raise FormError(f"{where}: cell widths must be positive numbers of centimetres: {text!r}")
    return widths


def parse_row(line, widths, where):
    cells = [parse_cell(cell, where) for cell in line.split("\t")]
    if widths and len(cells) > len(widths) + 1:
        raise FormError(f"{where}: {len(cells)} cells, but widths for only {len(widths) + 1}")
    if widths and sum(widths[:len(cells) - 1]) > TEXT_WIDTH_CM - MIN_CELL_WIDTH_CM:
        raise FormError(f"{where}: the cells are wider than the page's {TEXT_WIDTH_CM} cm")
    return Row(cells, widths[:len(cells) - 1])


def parse_form(source, name):
    """The blocks of a form source: paragraphs (lists of runs) and tables."""
    blocks = []
    widths = []
    for number, line in enumerate(source.lstrip("\ufeff").splitlines(), start=1):
        where = f"{name}:{number}"
        if line.startswith("#"):
            continue
        if line.startswith("%"):
            widths = parse_widths(line[1:], where)
            continue
        if "\t" not in line:
            blocks.append(parse_paragraph(line, where))
            widths = []
            continue
        row = parse_row(line, widths, where)
        if blocks and isinstance(blocks[-1], Table):  # the line before (comments aside) was a row
            blocks[-1].rows.append(row)
        else:
            blocks.append(Table([row]))
    return blocks


# ---------------------------------------------------------------------------
# Flat ODF text document.

FONT = "Noto Serif CJK SC"
FONT_SIZE_PT = 10.5
TEXT_WIDTH_CM = 17.0
MIN_LABEL_WIDTH_CM = 2.2
MIN_VALUE_WIDTH_CM = 1.5
MIN_CELL_WIDTH_CM = 0.5
CELL_PADDING_CM = 0.1
WORD_CELL_PADDING_CM = 0.19
LABEL_SLACK_CM = 0.2

FIELD_TYPE = "vnd.oasis.opendocument.field."


@dataclass(frozen=True)
class Layout:
    """How a form is laid out: as the agencies lay it out unless a field says otherwise.
    Other layouts show how the same form reads on another machine or after a user
    changed it (tests/examples/layout_families_test.py)."""
    font: str = FONT
    font_size_pt: float = FONT_SIZE_PT
    label_change_cm: float = 0.0  # added to every label cell, taken from the value after it
    uniform_label_cm: float = 0.0  # when set: every label this wide, the values sharing the rest
    word_cell_padding: bool = False  # Word's cell margins: 0.19 cm left and right, none above and below
    grid_characters: int = 0  # when set: a document grid of lines and this many characters a line

    def cell_padding_cm(self):
        return WORD_CELL_PADDING_CM if self.word_cell_padding else CELL_PADDING_CM


AGENCY_LAYOUT = Layout()


# Latin text is English and CJK text Chinese, as in Word forms filled in China: with
# Chinese as the language of Latin text too, the page would wrap an English title at
# any letter instead of at a blank.
def document_head(layout):
    font, size = layout.font, layout.font_size_pt
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:field="urn:openoffice:names:experimental:ooo-ms-interop:xmlns:field:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="{font}" svg:font-family="'{font}'" style:font-family-generic="roman"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:text-properties style:font-name="{font}" style:font-name-asian="{font}"
   fo:font-size="{size}pt" style:font-size-asian="{size}pt"
   fo:language="en" fo:country="US" style:language-asian="zh" style:country-asian="CN"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0cm"/>
 </style:style>
</office:styles>
"""


def page_layout(layout):
    grid = ""
    if layout.grid_characters:
        # Lines and characters snapped to a grid, as Word's document grid does.
        grid = (f' style:layout-grid-mode="both" style:layout-grid-lines="44"'
                f' style:layout-grid-base-height="0.5cm" style:layout-grid-ruby-height="0cm"'
                f' style:layout-grid-base-width="{TEXT_WIDTH_CM / layout.grid_characters:.3f}cm"'
                f' style:layout-grid-snap-to="true" style:layout-grid-standard-mode="true"'
                f' style:layout-grid-display="false" style:layout-grid-print="false"')
    if layout.word_cell_padding:
        padding = (f'fo:padding-left="{WORD_CELL_PADDING_CM}cm" fo:padding-right="{WORD_CELL_PADDING_CM}cm"'
                   ' fo:padding-top="0cm" fo:padding-bottom="0cm"')
    else:
        padding = f'fo:padding="{CELL_PADDING_CM}cm"'
    return f""" <style:page-layout style:name="Page">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
   fo:margin-top="2.5cm" fo:margin-bottom="2.5cm" fo:margin-left="2cm" fo:margin-right="2cm"{grid}/>
 </style:page-layout>
 <style:style style:name="Cell" style:family="table-cell">
  <style:table-cell-properties {padding} fo:border="0.5pt solid #000000"/>
 </style:style>
"""


DOCUMENT_TAIL = """</office:text>
</office:body>
</office:document>
"""


def char_width_cm(char, layout):
    """Approximate advance of one character at the form's font size."""
    em_cm = layout.font_size_pt / 72 * 2.54
    return em_cm if unicodedata.east_asian_width(char) in "WF" else em_cm / 2


def paragraph_width_cm(runs, layout):
    """The width of the paragraph's longest line between manual line breaks."""
    text = "".join(shown_text(run) for run in runs)
    return max(sum(char_width_cm(char, layout) for char in line) for line in text.split(LINE_BREAK))


def shown_text(run):
    if isinstance(run, str):
        return run
    if isinstance(run, CheckBox):
        return "口"
    if isinstance(run, DropDown):
        return max(run.entries, key=len, default="")
    return run.text


def is_label(index, count):
    """A row pairs labels with values: a label is every other cell from the first that
    has a cell after it."""
    return index % 2 == 0 and index < count - 1


def label_widths(table, layout):
    """The width of each label place of the rows laid out automatically: just wide
    enough that no label paragraph wraps beyond the line breaks its source gives."""
    widths = {}
    for row in table.rows:
        if row.widths:
            continue
        for index, cell in enumerate(row.cells):
            if is_label(index, len(row.cells)):
                needed = (max(paragraph_width_cm(paragraph, layout) for paragraph in cell)
                          + 2 * layout.cell_padding_cm() + LABEL_SLACK_CM)
                widths[index] = max(widths.get(index, MIN_LABEL_WIDTH_CM), needed)
    return widths


def cell_edges(row, labels, layout):
    """Where a row's cells begin and end, in hundredths of a cm: as wide as the source
    gives them, the last reaching the table's right edge; without widths, labels as
    wide as the table's labels at the same place and values sharing the rest."""
    count = len(row.cells)
    if row.widths:
        widths = row.widths
    else:
        widths = automatic_widths(count, labels)
    edges = [0]
    for width in changed_widths(widths[:count - 1], count, layout):
        edges.append(edges[-1] + round(width * 100))
    return edges + [round(TEXT_WIDTH_CM * 100)]


def changed_widths(widths, count, layout):
    """The widths of a row's cells but the last, as the layout changes them."""
    if layout.uniform_label_cm:
        labels = [index for index in range(count) if is_label(index, count)]
        value = (TEXT_WIDTH_CM - layout.uniform_label_cm * len(labels)) / (count - len(labels))
        return [layout.uniform_label_cm if index in labels else value for index in range(count - 1)]
    changed = list(widths)
    for index in range(len(changed)):
        if is_label(index, count):
            changed[index] += layout.label_change_cm
            if index + 1 < len(changed):
                changed[index + 1] -= layout.label_change_cm
    return changed


def automatic_widths(count, labels):
    label_places = [index for index in range(count) if is_label(index, count)]
    value_width = (TEXT_WIDTH_CM - sum(labels[index] for index in label_places)) / (count - len(label_places))
    if value_width < MIN_VALUE_WIDTH_CM:
        return [TEXT_WIDTH_CM / count] * count
    return [labels[index] if index in label_places else value_width for index in range(count)]


def table_layout(table, layout):
    """The table's column grid (widths in cm) and, per row, how many grid columns each
    cell spans: rows keep their own cell widths, as in a Word table."""
    labels = label_widths(table, layout)
    row_edges = [cell_edges(row, labels, layout) for row in table.rows]
    grid = sorted(set().union(*row_edges))
    columns = [(end - start) / 100 for start, end in zip(grid, grid[1:])]
    spans = [[grid.index(end) - grid.index(start) for start, end in zip(edges, edges[1:])]
             for edges in row_edges]
    return columns, spans


class FodtWriter:
    def __init__(self, layout=AGENCY_LAYOUT):
        self.layout = layout
        self.field_counts = {}
        self.table_count = 0
        self.column_styles = []
        self.body = []

    def field_name(self, kind):
        self.field_counts[kind] = self.field_counts.get(kind, 0) + 1
        return f"{kind}{self.field_counts[kind]}"

    def document(self, blocks):
        for block in blocks:
            if isinstance(block, Table):
                self.table(block)
            else:
                self.body.append(f"<text:p text:style-name=\"Standard\">{self.runs(block)}</text:p>\n")
        return (document_head(self.layout) + "<office:automatic-styles>\n" + page_layout(self.layout)
                + "".join(self.column_styles) + "</office:automatic-styles>\n"
                + "<office:master-styles>\n"
                + " <style:master-page style:name=\"Standard\" style:page-layout-name=\"Page\"/>\n"
                + "</office:master-styles>\n<office:body>\n<office:text>\n"
                + "".join(self.body) + DOCUMENT_TAIL)

    def table(self, table):
        self.table_count += 1
        name = f"Table{self.table_count}"
        widths, spans = table_layout(table, self.layout)
        self.column_styles.append(
            f' <style:style style:name="{name}" style:family="table">\n'
            f'  <style:table-properties style:width="{TEXT_WIDTH_CM}cm" table:align="left"/>\n'
            " </style:style>\n")
        self.body.append(f'<table:table table:name="{name}" table:style-name="{name}">\n')
        for column, width in enumerate(widths):
            style = f"{name}.C{column + 1}"
            self.column_styles.append(
                f' <style:style style:name="{style}" style:family="table-column">\n'
                f'  <style:table-column-properties style:column-width="{width:.2f}cm"/>\n'
                " </style:style>\n")
            self.body.append(f'<table:table-column table:style-name="{style}"/>\n')
        for row, row_spans in zip(table.rows, spans):
            self.row(row.cells, row_spans)
        self.body.append("</table:table>\n")

    def row(self, cells, spans):
        self.body.append("<table:table-row>\n")
        for cell, span in zip(cells, spans):
            spanned = f' table:number-columns-spanned="{span}"' if span > 1 else ""
            self.body.append(f'<table:table-cell table:style-name="Cell" office:value-type="string"{spanned}>')
            for paragraph in cell:
                self.body.append(f'<text:p text:style-name="Standard">{self.runs(paragraph)}</text:p>')
            self.body.append("</table:table-cell>\n")
            self.body.extend(["<table:covered-table-cell/>\n"] * (span - 1))
        self.body.append("</table:table-row>\n")

    def runs(self, runs):
        return "".join(self.run(run) for run in runs)

    def run(self, run):
        if isinstance(run, str):
            return text_content(run)
        if isinstance(run, CheckBox):
            checked = '<field:param field:name="Checkbox_Checked" field:value="true"/>' if run.checked else ""
            return self.point_field("Check", "FORMCHECKBOX", checked)
        if isinstance(run, DropDown):
            params = "".join(f'<field:param field:name="Dropdown_ListEntry" field:value={quoteattr(entry)}/>'
                             for entry in run.entries)
            params += f'<field:param field:name="Dropdown_Selected" field:value="{run.selected}"/>'
            return self.point_field("Dropdown", "FORMDROPDOWN", params)
        name = quoteattr(self.field_name("Text"))
        return (f'<field:fieldmark-start text:name={name} field:type="{FIELD_TYPE}FORMTEXT"/>'
                f"<field:fieldmark-separator/>{text_content(run.text)}<field:fieldmark-end/>")

    def point_field(self, kind, field_type, params):
        # Check boxes and drop-downs must be collapsed fieldmarks: written as start and
        # end they are lost on the way to .doc. The importer renames them regardless.
        name = quoteattr(self.field_name(kind))
        return f'<field:fieldmark text:name={name} field:type="{FIELD_TYPE}{field_type}">{params}</field:fieldmark>'


def text_content(text):
    """Paragraph text with every blank written as <text:s/>: the importer drops plain
    blanks at the start of a paragraph and after a field, and folds runs of them."""
    blanks = re.sub(r" +", lambda m: f'<text:s text:c="{len(m.group())}"/>', escape(text))
    return blanks.replace(LINE_BREAK, "<text:line-break/>")


# ---------------------------------------------------------------------------
# Conversion through the office engine.

def convert_to_doc(soffice, fodt_paths, work_dir):
    """Converts all documents in one office run; returns the folder holding the .doc files."""
    out_dir = work_dir / "doc"
    profile = (work_dir / "profile").as_uri()
    command = [soffice, f"-env:UserInstallation={profile}", "--headless",
               "--convert-to", "doc:MS Word 97", "--outdir", str(out_dir), *map(str, fodt_paths)]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               start_new_session=True)
    try:
        output, _ = process.communicate(timeout=CONVERSION_TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise FormError(f"{soffice} did not finish within {CONVERSION_TIMEOUT_SECONDS} s")
    for fodt in fodt_paths:
        doc = out_dir / (fodt.stem + ".doc")
        # soffice reports success even when an export fails; check each result.
        if not doc.is_file() or doc.read_bytes()[:8] != COMPOUND_FILE_SIGNATURE:
            raise FormError(f"{soffice} made no Word 97 document of {fodt.stem}:\n"
                            + output.decode("utf-8", "replace"))
    return out_dir


def install(doc, out_dir):
    """Copies a finished document into place without leaving a half-written file."""
    target = out_dir / doc.name
    partial = out_dir / f".{doc.name}.partial"
    shutil.copyfile(doc, partial)
    os.replace(partial, target)


def make_docs(forms, out_dir, soffice, layouts=(("", AGENCY_LAYOUT),)):
    """Lays every form out in every layout, each (prefix, layout) giving the documents
    prefix + the form's stem + ".doc", and converts them all in one office run."""
    with tempfile.TemporaryDirectory(prefix="make_docs-") as temp:
        work_dir = Path(temp)
        fodt_paths = []
        for form in forms:
            blocks = parse_form(form.read_text(encoding="utf-8"), form.name)
            for prefix, layout in layouts:
                fodt = work_dir / (prefix + form.stem + ".fodt")
                fodt.write_text(FodtWriter(layout).document(blocks), encoding="utf-8")
                fodt_paths.append(fodt)
        doc_dir = convert_to_doc(soffice, fodt_paths, work_dir)
        out_dir.mkdir(parents=True, exist_ok=True)
        for fodt in fodt_paths:
            install(doc_dir / (fodt.stem + ".doc"), out_dir)
    return [out_dir / (fodt.stem + ".doc") for fodt in fodt_paths]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--forms", type=Path, default=HERE / "forms", help="folder of .form sources")
    parser.add_argument("--out", type=Path, default=HERE / "docs", help="folder for the .doc files")
    parser.add_argument("--soffice", default="soffice", help="the office engine's program")
    # The office engine names its fields afresh in every run, so a document whose form
    # did not change is best left alone: name the changed forms.
    parser.add_argument("form", nargs="*", type=Path, help="forms to convert (default: all in --forms)")
    args = parser.parse_args()
    forms = args.form or sorted(args.forms.glob("*.form"))
    if not forms:
        print(f"make_docs: no .form files in {args.forms}", file=sys.stderr)
        return 1
    try:
        for doc in make_docs(forms, args.out, args.soffice):
            print(doc)
    except (FormError, OSError) as error:
        print(f"make_docs: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
