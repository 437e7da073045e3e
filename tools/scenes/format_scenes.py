#!/usr/bin/env python3
"""Keeps scene, template and style JSON in one layout: a value that fits on one line (120 columns)
stays on one line; a longer object of small values (a component, a rect) wraps its fields like
words of a text; anything else opens one entry per line, indented by two spaces. Keys keep their
order.

    python3 tools/scenes/format_scenes.py [--check] [FILE_OR_FOLDER ...]

Scene generators in this folder can `import format_scenes` and call format_scenes.write(path, scene).

Without paths it formats assets/Scenes and assets/UI. --check changes nothing and fails (exit 1)
naming every file that is not in the layout, e.g. for the test run."""

import argparse
import json
import pathlib
import sys

WIDTH = 120
INDENT = "  "
ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_FOLDERS = [ROOT / "assets" / "Scenes", ROOT / "assets" / "UI"]


def one_line(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


SMALL = 50  # a value this short (on one line) may share a line with others


def is_small_fields(value):
    return isinstance(value, dict) and all(
        not isinstance(item, (dict, list)) or len(one_line(item)) <= SMALL for item in value.values())


def wrapped(value, prefix_width):
    """{"type": "Text", "text": "…",\n "fontSize": 22}: fields filled up to the width."""
    fields = [f"{json.dumps(key, ensure_ascii=False)}: {one_line(item)}" for key, item in value.items()]
    margin = " " * (prefix_width + 1)
    lines, line, start = [], "{" + fields[0], prefix_width
    for field in fields[1:]:
        if start + len(line) + len(", ") + len(field) + 1 <= WIDTH:
            line += ", " + field
        else:
            lines.append(line + ",")
            line, start = margin + field, 0
    return "\n".join(lines + [line + "}"])


def layout(value, indent, prefix_width):
    """The text of `value` starting at column `prefix_width` of a line indented by `indent`."""
    flat = one_line(value)
    if prefix_width + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    if is_small_fields(value):
        return wrapped(value, prefix_width)
    inner = indent + INDENT
    if isinstance(value, dict):
        lines = []
        for key, item in value.items():
            head = f"{inner}{json.dumps(key, ensure_ascii=False)}: "
            lines.append(head + layout(item, inner, len(head)))
        return "{\n" + ",\n".join(lines) + "\n" + indent + "}"
    lines = [inner + layout(item, inner, len(inner)) for item in value]
    return "[\n" + ",\n".join(lines) + "\n" + indent + "]"


def formatted(text):
    return layout(json.loads(text), "", 0) + "\n"


def write(path, value):
    """For scene generators: writes `value` as a file already in the layout."""
    pathlib.Path(path).write_text(layout(value, "", 0) + "\n", encoding="utf-8")


def json_files(paths):
    for path in paths:
        if not path.exists():
            continue
        if path.is_dir():
            yield from sorted(path.rglob("*.json"))
        else:
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="change nothing; fail when a file needs formatting")
    parser.add_argument("paths", nargs="*", type=pathlib.Path)
    args = parser.parse_args()
    untidy = []
    for path in json_files(args.paths or DEFAULT_FOLDERS):
        text = path.read_text(encoding="utf-8")
        try:
            tidy = formatted(text)
        except json.JSONDecodeError as error:
            sys.exit(f"{path}: not valid JSON ({error})")
        if tidy == text:
            continue
        if args.check:
            untidy.append(path)
        else:
            path.write_text(tidy, encoding="utf-8")
            print(f"formatted {path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}")
    if untidy:
        for path in untidy:
            print(f"{path}: not in the scene layout", file=sys.stderr)
        print("run: python3 tools/scenes/format_scenes.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
