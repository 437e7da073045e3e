#!/usr/bin/env python3
"""check_text_styles.py finds each kind of unnamed text look, and lets the allowed ones be."""

import sys

sys.dont_write_bytecode = True
from check_text_styles import Styles, problems  # noqa: E402

STYLES = Styles({"colors": {"Gold": "#f2c46dff", "Veil": "#000000aa"},
                 "textStyles": {"Title": {"fontSize": 38, "color": "Gold", "outlineWidth": 2, "outlineColor": "Veil"},
                                "ButtonLabel": {"fontSize": 30, "color": "White"},
                                "GaugeLabel": {"fontSize": 30, "color": "white"}}})


def scene(*entries):
    return {"objects": [{"name": f"T{n}", "components": [dict({"type": "Text"}, **e)]} for n, e in enumerate(entries)]}


# (what, the scene's texts, how many problems, a word the first one says)
CASES = [
    ("named style alone", [{"style": "Title"}], 0, None),
    ("a one-off change of a style", [{"style": "Title", "fontSize": 46}, {"style": "Title", "fontSize": 46}], 0, None),
    ("look written out that a style names", [{"fontSize": 38, "color": "#F2C46DFF", "outlineWidth": 2,
                                              "outlineColor": "Veil"}], 1, "Title"),
    ("default colour is the style's white", [{"fontSize": 30}], 1, "ButtonLabel or GaugeLabel"),
    ("two styles share a look: either will do", [{"style": "ButtonLabel"}, {"style": "GaugeLabel"}], 0, None),
    ("a style changed into another one", [{"style": "Title", "fontSize": 30, "color": "white", "outlineWidth": 0}],
     1, "ButtonLabel"),
    ("outline colour without an outline is no look", [{"style": "ButtonLabel", "outlineColor": "Gold"}], 1,
     "ButtonLabel"),
    ("an unnamed look in three texts", [{"fontSize": 20, "color": "Gold"}] * 3, 1, "3 texts"),
    ("an unnamed look in two texts", [{"fontSize": 20, "color": "Gold"}] * 2, 0, None),
]


def main():
    failed = 0
    for what, entries, count, word in CASES:
        found = problems(STYLES, [("Scenes/Case.json", scene(*entries))])
        if len(found) != count or (word and word not in found[0]):
            print(f"{what}: expected {count} problem(s) saying {word!r}, got {found}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
