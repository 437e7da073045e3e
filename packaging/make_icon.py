#!/usr/bin/env python3
"""Writes the game's application icon as SVG: the title screen's emblem, its picture on a framed
round backing. Backing, frame, picture and its size come from the emblem's entry in the sprite
catalogue, so the icon is the game's own art; the build rasterises the SVG with rsvg-convert, as
it does the other pictures, into the hicolor sizes (cmake/Packaging.cmake).

The emblem's picture is the SVG the pictures step wrote for its "icon" source (PICTURES/<set>/
<name>.svg); without it (icon libraries not installed) a lantern of our own drawing stands in.

Usage: make_icon.py CATALOG.json OUT.svg [PICTURES_DIR]
"""

import json
import os
import re
import sys

EMBLEM = "Title/Emblem"
GRID = 256  # the SVG's own units; icon themes scale it


def svg_colour(rgba: str) -> tuple[str, float]:
    """#rrggbbaa as the catalogue writes it -> (#rrggbb, opacity)."""
    if len(rgba) == 9:
        return rgba[:7], int(rgba[7:9], 16) / 255
    return rgba, 1.0


def lantern(scale: float) -> str:
    # Drawn for a lantern 170 units tall around the centre, then scaled to the emblem's share.
    ribs = "".join(
        f'<path d="M 74 {y} Q 128 {y + 7} 182 {y}" fill="none" stroke="#8e1414" stroke-width="4" opacity="0.75"/>'
        for y in range(76, 186, 14)
    )
    body = (
        '<defs>'
        '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#ffe27a"/><stop offset="0.45" stop-color="#f6871f"/>'
        '<stop offset="1" stop-color="#c41f1a"/></radialGradient>'
        '<clipPath id="paper"><ellipse cx="128" cy="128" rx="56" ry="66"/></clipPath>'
        '</defs>'
        '<ellipse cx="128" cy="128" rx="56" ry="66" fill="url(#glow)"/>'
        f'<g clip-path="url(#paper)">{ribs}</g>'
        '<rect x="100" y="50" width="56" height="18" rx="4" fill="#3b4045"/>'
        '<rect x="106" y="53" width="12" height="8" rx="2" fill="#3f8f8a"/>'
        '<rect x="100" y="188" width="56" height="18" rx="4" fill="#3b4045"/>'
    )
    factor = scale / 0.66  # drawn at the emblem's usual share of 0.66
    return f'<g transform="translate(128 128) scale({factor:.3f}) translate(-128 -128)">{body}</g>'


def picture(svg_text: str, scale: float) -> str:
    """The picture's own SVG nested in the middle of the grid at the emblem's share of it."""
    match = re.search(r'<svg\b[^>]*\bviewBox="([^"]+)"[^>]*>(.*)</svg>', svg_text, re.S)
    if not match:
        raise ValueError("not an SVG with a viewBox")
    side = GRID * scale
    offset = (GRID - side) / 2
    return (f'<svg x="{offset:.2f}" y="{offset:.2f}" width="{side:.2f}" height="{side:.2f}" '
            f'viewBox="{match.group(1)}">{match.group(2)}</svg>')


def icon_svg(emblem: dict, picture_svg: str | None = None) -> str:
    size = emblem.get("size", GRID)
    backing, backing_alpha = svg_colour(emblem.get("backingColor", "#262d5cff"))
    frame, frame_alpha = svg_colour(emblem.get("frameColor", "#e8c170ff"))
    frame_width = emblem.get("frameWidth", 8) * GRID / size
    scale = emblem.get("emojiScale", 0.66)
    radius = GRID / 2 - 8 - frame_width / 2  # 8 units of margin, as icon themes expect
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" viewBox="0 0 {GRID} {GRID}">\n'
        f'<circle cx="128" cy="128" r="{radius:.2f}" fill="{backing}" fill-opacity="{backing_alpha:.3f}" '
        f'stroke="{frame}" stroke-opacity="{frame_alpha:.3f}" stroke-width="{frame_width:.2f}"/>\n'
        f'{picture(picture_svg, scale) if picture_svg else lantern(scale)}\n'
        '</svg>\n'
    )


def main(argv: list[str]) -> int:
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 1
    with open(argv[1], encoding="utf-8") as catalog_file:
        sprites = json.load(catalog_file).get("sprites", {})
    if EMBLEM not in sprites:
        print(f"make_icon: {argv[1]} has no {EMBLEM} picture to draw the icon from", file=sys.stderr)
        return 1
    emblem = sprites[EMBLEM]
    picture_svg = None
    source = emblem.get("icon")
    if source and len(argv) == 4:
        icon_set, _, name = source.partition(":")
        path = os.path.join(argv[3], icon_set, name + ".svg")
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as picture_file:
                picture_svg = picture_file.read()
        else:
            print(f"make_icon: {path} is missing (icon libraries not installed?); drawing our own lantern",
                  file=sys.stderr)
    with open(argv[2], "w", encoding="utf-8") as out:
        out.write(icon_svg(emblem, picture_svg))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
