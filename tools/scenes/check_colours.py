#!/usr/bin/env python3
"""Checks that the game scenes name their shared colours: a colour written as "#rrggbbaa" in a
scene, template or battle part file must not be one that assets/UI/Styles.json names (use the
name), and a colour used in three or more places must be named there. A colour of one or two
objects (a patch of an illustration, one effect) may stay as it is.

    python3 tools/scenes/check_colours.py

The look-over sheets (Scenes/ContactSheet*) and the widget gallery are not game scenes."""

import collections
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
SHARED = 3  # places that make a colour shared
COLOUR_FIELD = re.compile(r'"(\w*[cC]olor)": "(#[0-9a-fA-F]{8})"')


def game_scene_files():
    for folder in ("Scenes", "UI", "BattleParts"):
        for path in sorted((ASSETS / folder).rglob("*.json")):
            if path.name.startswith(("ContactSheet", "WidgetGallery")) or path.name == "Styles.json":
                continue
            yield path


def main():
    named = {value.lower(): name for name, value in json.loads((ASSETS / "UI" / "Styles.json").read_text())["colors"].items()}
    places = collections.defaultdict(list)
    problems = []
    for path in game_scene_files():
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for field, value in COLOUR_FIELD.findall(line):
                where = f"{path.relative_to(ROOT)}:{number}"
                if value.lower() in named:
                    problems.append(f'{where}: "{field}": "{value}" is the named colour "{named[value.lower()]}": use the name')
                places[value.lower()].append(where)
    for value, where in sorted(places.items()):
        if len(where) >= SHARED and value not in named:
            problems.append(f"{where[0]}: {value} is used in {len(where)} places: name it in assets/UI/Styles.json")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
