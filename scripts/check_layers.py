#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Compares the include lines of every layer with the link edges CMake allows.

Usage: check_layers.py SOURCE_DIR LAYERS_TXT

LAYERS_TXT is written by the build: one "layer: dependency..." line per layer. A
layer may include its own headers and those of the layers it reaches through its
dependencies; the shells (app) only those of the layers they name, so that they see the
core through the workflow and the presentation alone.

Each include is read as a whole path: "workflow/../text/gbk.h" names text/, and a
header of an allowed layer that only includes others (a forwarding header) stands for
what it includes. Prints every include that breaks this and exits 1; exits 0 otherwise.
"""
import pathlib
import posixpath
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
SHELLS = {"app"}


def read_edges(layers_txt):
    edges = {}
    for line in layers_txt.read_text().splitlines():
        name, _, dependencies = line.partition(":")
        edges[name.strip()] = set(dependencies.split())
    return edges


def reachable(edges, layer):
    seen, todo = set(), [layer]
    while todo:
        for dependency in edges.get(todo.pop(), ()):
            if dependency not in seen:
                seen.add(dependency)
                todo.append(dependency)
    return seen


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, posixpath.normpath(match.group(1))


def forwarded(source_dir, include):
    """What a header that holds nothing but includes forwards; empty for any other."""
    header = source_dir / include
    if header.suffix != ".h" or not header.is_file():
        return []
    code = COMMENT.sub("", header.read_text(encoding="utf-8"))
    lines = [line.strip() for line in code.splitlines() if line.strip()]
    if not all(line.startswith(("#pragma once", "#include")) for line in lines):
        return []
    return [target for _, target in includes(header)]


def breach(source_dir, edges, allowed, include, seen=frozenset()):
    """The layer `include` reaches against the edges, or None; `seen`: the forwarding
    headers on the way here, so that two that include each other end the search."""
    layer = include.split("/")[0]
    if include.startswith("../"):
        return "a path outside the source tree"
    if layer not in edges:
        return None
    if layer not in allowed:
        return layer
    if include in seen:
        return None
    for target in forwarded(source_dir, include):
        reached = breach(source_dir, edges, allowed, target, seen | {include})
        if reached:
            return f"{reached} (forwarded by {include})"
    return None


def violations(source_dir, edges):
    for layer in edges:
        allowed = (edges[layer] if layer in SHELLS else reachable(edges, layer)) | {layer}
        if layer in reachable(edges, layer):
            yield f"{layer}: depends on itself through its dependencies"
        for path in sorted((source_dir / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, include in includes(path):
                reached = breach(source_dir, edges, allowed, include)
                if reached:
                    yield f"{path.relative_to(source_dir)}:{number}: {layer} may not include {reached}"


def main():
    source_dir, layers_txt = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    found = list(violations(source_dir, read_edges(layers_txt)))
    for line in found:
        print(line)
    print(f"layers: {len(found)} include(s) against the allowed edges")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
