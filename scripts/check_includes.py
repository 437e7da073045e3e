#!/usr/bin/env python3
"""Fails when a source file includes a folder its library may not depend on.

The allowed graph is the one CMakeLists.txt declares: `yorunagi_library(NAME DEPS yn_a yn_b ... [HEADLESS])`.
A library may include its own folder and every library it reaches through DEPS. A HEADLESS library
(game rules and records) may in addition not include rendering: the render, widget and text parts
of the engine, nor SDL. Tools are checked against the libraries their LIBRARIES file names.

Usage: check_includes.py [SOURCE_ROOT]   (default: the folder above this script)
"""

import re
import sys
from pathlib import Path

RENDERING = ("platform/render/", "platform/widgets/", "platform/text/")
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARY = re.compile(r"^\s*yorunagi_library\(\s*(\w+)([^)]*)\)", re.MULTILINE)


def read_graph(cmake_lists):
    """{library: (set of direct deps, headless)} from the yorunagi_library calls."""
    graph = {}
    for name, rest in LIBRARY.findall(cmake_lists.read_text()):
        words = rest.split()
        deps, headless, in_deps = set(), False, False
        for word in words:
            if word == "DEPS":
                in_deps = True
            elif word == "HEADLESS":
                headless, in_deps = True, False
            elif in_deps and word.startswith("yn_"):
                deps.add(word[len("yn_"):])
        graph[name] = (deps, headless)
    return graph


def reachable(graph, roots):
    seen, todo = set(), list(roots)
    while todo:
        library = todo.pop()
        if library in seen or library not in graph:
            continue
        seen.add(library)
        todo.extend(graph[library][0])
    return seen


def problems_in(file, root, allowed, headless, libraries):
    found = []
    for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, target = match.groups()
        where = f"{file.relative_to(root)}:{number}"
        if headless and (target.startswith(RENDERING) or (kind == "<" and target.startswith("SDL"))):
            found.append(f'{where}: includes "{target}": rendering, and this library is HEADLESS')
            continue
        folder = target.split("/", 1)[0]
        if kind == '"' and "/" in target and folder in libraries and folder not in allowed:
            found.append(f'{where}: includes "{target}": not among the libraries it depends on '
                         f'({", ".join(sorted(allowed))})')
    return found


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    graph = read_graph(root / "CMakeLists.txt")
    if not graph:
        print("check_includes: no yorunagi_library calls found in CMakeLists.txt")
        return 2
    libraries = set(graph)
    problems = []
    for library in sorted(graph):
        folder = root / "src" / library
        if not folder.is_dir():
            continue
        allowed = reachable(graph, [library])
        for file in sources(folder):
            problems += problems_in(file, root, allowed, graph[library][1], libraries)
    for tool in sorted(p for p in (root / "tools").iterdir() if p.is_dir()):
        names_file = tool / "LIBRARIES"
        names = names_file.read_text().split() if names_file.exists() else ["yn_foundation"]
        allowed = reachable(graph, [n[len("yn_"):] for n in names if n.startswith("yn_")])
        for file in sources(tool):
            problems += problems_in(file, root, allowed, False, libraries)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} include(s) break the library graph declared in CMakeLists.txt")
        return 1
    print(f"check_includes: {len(graph)} libraries, every include within the declared graph")
    return 0


if __name__ == "__main__":
    sys.exit(main())
