#!/usr/bin/env python3
"""Checks that the game scenes name their shared text looks. A text's look is its size, colour and
outline after its "style" (assets/UI/Styles.json) and its own fields. A text whose look is a
named style must say so with that style alone (two styles may share a look when they stand for
different things: a button label and an advert's line), and a look used by three or more texts
must be named there. A look of one or two texts (a title, one warning) may stay written out.

    python3 tools/scenes/check_text_styles.py

The look-over sheets (Scenes/ContactSheet*) and the widget gallery are not game scenes."""

import collections
import json
import pathlib
import sys

sys.dont_write_bytecode = True
from check_colours import ASSETS, ROOT, SHARED, game_scene_files  # noqa: E402

LOOK = ("fontSize", "color", "outlineWidth", "outlineColor")
# What a Text shows when neither it nor its style says otherwise.
DEFAULT_LOOK = {"fontSize": 28, "color": "#ffffffff", "outlineWidth": 0, "outlineColor": "#000000ff"}
# The colour words the game reads besides the named colours (those scenes use).
COLOUR_WORDS = {"white": "#ffffffff", "black": "#000000ff"}


class Styles:
    def __init__(self, document):
        self.colours = {name: value.lower() for name, value in document["colors"].items()}
        self.text_styles = document.get("textStyles", {})
        self.named_looks = collections.defaultdict(list)  # look -> the styles that have it
        for name, fields in sorted(self.text_styles.items()):
            self.named_looks[self.look(fields)].append(name)

    def colour(self, value):
        if value.startswith("#"):
            return value.lower()
        return self.colours.get(value) or COLOUR_WORDS.get(value.lower(), value)

    def look(self, text):
        """The (size, colour, outline width, outline colour) a Text entry ends up with."""
        fields = dict(DEFAULT_LOOK)
        fields.update({key: value for key, value in self.text_styles.get(text.get("style"), {}).items()})
        fields.update({key: text[key] for key in LOOK if key in text})
        outline = fields["outlineWidth"]
        return (fields["fontSize"], self.colour(fields["color"]), outline,
                self.colour(fields["outlineColor"]) if outline else None)


def texts(node, where):
    """(object path, Text entry) of every Text component below `node`."""
    if isinstance(node, list):
        for child in node:
            yield from texts(child, where)
    elif isinstance(node, dict):
        here = f"{where}/{node['name']}" if "name" in node else where
        for component in node.get("components", []) if isinstance(node.get("components"), list) else []:
            if component.get("type") == "Text":
                yield here, component
        for key in ("objects", "children"):
            yield from texts(node.get(key, []), here)


def problems(styles, documents):
    """What is wrong in `documents`, (file name, parsed scene) pairs."""
    found = []
    unnamed = collections.defaultdict(list)
    for file_name, document in documents:
        for where, entry in texts(document, file_name):
            look = styles.look(entry)
            names = styles.named_looks.get(look)
            if not names:
                unnamed[look].append(where)
            elif entry.get("style") not in names or any(key in entry for key in LOOK):
                found.append(f"{where}: its look is the text style {' or '.join(names)}: write that \"style\" alone")
    for look, where in sorted(unnamed.items(), key=lambda item: item[1][0]):
        if len(where) >= SHARED:
            found.append(f"{where[0]}: the look {look} is used by {len(where)} texts: name it in assets/UI/Styles.json")
    return found


def main():
    styles = Styles(json.loads((ASSETS / "UI" / "Styles.json").read_text(encoding="utf-8")))
    documents = ((path.relative_to(ROOT).as_posix(), json.loads(path.read_text(encoding="utf-8")))
                 for path in game_scene_files())
    found = problems(styles, documents)
    for problem in found:
        print(problem, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
