#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Writes the manual page of a program from its own --help and --version, so that the
page says what the program says.

Usage: make_manpage.py PROGRAM NAME SUMMARY OUTPUT

NAME is the program's name on the page, SUMMARY the one line after it. The help is read
as CLI11 and Qt's QCommandLineParser write it: blocks apart by blank lines; a "Usage:"
line; sections under a "Heading:" line whose rows are indented by two blanks, a term
and its meaning two or more blanks apart. Commands listed under "Subcommands:" get
their own --help read, each into a subsection of COMMANDS. The sections "Examples",
"Exit status", "Files" and "Environment" become the page's sections of those names.
"""

import re
import subprocess
import sys

ROW = re.compile(r"^(\S(?:.*?\S)?)\s{2,}(\S.*)$")
HEADING = re.compile(r"^(\S[^:]*):$")
PAGE_SECTIONS = {"Examples": "EXAMPLES", "Exit status": "EXIT STATUS", "Files": "FILES",
                 "Environment": "ENVIRONMENT"}


def run(*arguments):
    return subprocess.run(arguments, check=True, capture_output=True, text=True, encoding="utf-8").stdout


class Help:
    """One --help text: the usage, the description paragraphs and the titled sections."""

    def __init__(self, text, name):
        self.usage = ""
        self.paragraphs = []
        self.sections = {}
        for block in text.strip("\n").split("\n\n"):
            lines = []
            for line in block.splitlines():
                if line.startswith("Usage: "):
                    # The program as it was started (Qt gives its path) becomes its name.
                    self.usage = " ".join([name] + line.split()[2:])
                else:
                    lines.append(line)
            heading = HEADING.match(lines[0]) if lines else None
            if heading and len(lines) > 1 and all(line.startswith("  ") for line in lines[1:]):
                self.sections[heading.group(1)] = [line[2:] for line in lines[1:]]
            elif lines:
                self.paragraphs.append(" ".join(line.strip() for line in lines))

    def rows(self, heading):
        result = []
        for line in self.sections.get(heading, []):
            match = ROW.match(line)
            if match:
                result.append((match.group(1), match.group(2)))
            elif line.startswith(" ") and result:  # a meaning wrapped onto the next line
                result[-1] = (result[-1][0], result[-1][1] + " " + line.strip())
            else:
                raise ValueError(f"{heading}: a row without a term and its meaning: {line!r}")
        return result


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def rows_roff(rows, skip=()):
    return "".join(f".TP\n.B {escape(term)}\n{escape(meaning)}\n" for term, meaning in rows if term not in skip)


def verbatim(lines):
    return ".PP\n.RS\n.nf\n" + "".join(escape(line) + "\n" for line in lines) + ".fi\n.RE\n"


def command_roff(name, command, top):
    """The subsection of one command, without what the program's own sections say."""
    help_text = Help(run(top.program, command, "--help"), name)
    out = f'.SS "{escape(help_text.usage)}"\n'
    out += "".join(f".PP\n{escape(paragraph)}\n" for paragraph in help_text.paragraphs)
    top_options = [term for term, _ in top.help.rows("Options")]
    for heading, lines in help_text.sections.items():
        if heading in PAGE_SECTIONS and heading != "Examples":
            continue
        out += f".PP\n.B {escape(heading)}:\n"
        out += verbatim(lines) if heading == "Examples" else rows_roff(help_text.rows(heading), skip=top_options)
    return out


class Page:
    def __init__(self, program, name, summary):
        self.program, self.name, self.summary = program, name, summary
        self.version = run(program, "--version").splitlines()[0]
        self.help = Help(run(program, "--help"), name)

    def roff(self):
        out = f'.TH "{self.name.upper()}" "1" "" "{escape(self.version)}" "User Commands"\n'
        out += f".SH NAME\n{escape(self.name)} \\- {escape(self.summary)}\n"
        out += f".SH SYNOPSIS\n.B {escape(self.help.usage)}\n"
        out += ".SH DESCRIPTION\n" + "".join(f".PP\n{escape(p)}\n" for p in self.help.paragraphs)
        out += ".SH OPTIONS\n" + rows_roff(self.help.rows("Options"))
        commands = [term for term, _ in self.help.rows("Subcommands")]
        if commands:
            out += ".SH COMMANDS\n" + "".join(command_roff(self.name, command, self) for command in commands)
        for heading, title in PAGE_SECTIONS.items():
            if heading not in self.help.sections:
                continue
            out += f'.SH "{title}"\n'
            out += verbatim(self.help.sections[heading]) if heading == "Examples" else rows_roff(self.help.rows(heading))
        return out


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    program, name, summary, output = sys.argv[1:]
    with open(output, "w", encoding="utf-8") as page:
        page.write(Page(program, name, summary).roff())


if __name__ == "__main__":
    main()
