#!/usr/bin/env python3
"""Writes the look-over sheets of the pictures: every item in its rank frame, every skill, tree
item, battle state and choice, and the fighters with the other large pictures, each under its
name in the game's language (`yorunagi --scene ContactSheetItems1 --lang ja`). The yokai sheets
come from tools/content/gen_content.py.

Usage: python3 tools/scenes/contact_sheets.py"""

import csv
import pathlib

from scene_parts import generated, write_scene

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "assets" / "Tables"
CANVAS_W, CANVAS_H = 1334, 750


def table(name, column):
    with open(TABLES / f"{name}.csv", encoding="utf-8") as f:
        return [row for row in csv.DictReader(f)]


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "backgroundColor": "#101018ff"}]}


def top_left(x, y, w, h):
    return {"anchor": [0, 1], "pivot": [0, 1], "anchoredPosition": [round(x), -round(y)], "sizeDelta": [w, h]}


def picture(name, sprite, x, y, side):
    return {"name": name, "rect": top_left(x, y, side, side),
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]}


def caption(name, x, y, w, h, size, name_key=None, value=""):
    components = [{"type": "Text", "text": value, "fontSize": size, "alignment": "UpperCenter", "color": "Pale",
                   "outlineWidth": 1, "outlineColor": "Outline", "lineSpacing": 0.9, "raycastTarget": False}]
    if name_key:
        components.append({"type": "LocalizeText", "key": name_key, "isName": True})
    return {"name": name, "rect": top_left(x, y, w, h), "components": components}


def heading(text):
    return {"name": "Heading", "rect": top_left(0, 2, CANVAS_W, 24),
            "components": [{"type": "Text", "text": text, "fontSize": 16, "alignment": "MiddleCenter",
                            "color": "Gold", "raycastTarget": False}]}


def grid(entries, columns, top, cell_w, cell_h, side, text_size):
    """entries: (object name, sprite, name key or None, plain label) in reading order."""
    children = []
    left = (CANVAS_W - columns * cell_w) / 2
    for index, (name, sprite, key, label) in enumerate(entries):
        x = left + cell_w * (index % columns)
        y = top + cell_h * (index // columns)
        children.append(picture(name, sprite, x + (cell_w - side) / 2, y, side))
        children.append(caption(f"{name}Name", x + 2, y + side + 2, cell_w - 4, cell_h - side - 4, text_size, key,
                                label))
    return children


def sheet(path, comment, title, children):
    canvas = {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "Canvas"}], "children": [heading(title)] + children}
    write_scene(path, {"comment": generated(__file__, comment), "objects": [camera(), canvas]})


def item_sheets():
    items = [(f"Item{int(r['ItemId'])}", f"ItemIcons/item{int(r['ItemId']):03d}", r["NameKey"], "")
             for r in table("Entity_ItemData", "ItemId")]
    half = (len(items) + 1) // 2
    for number, chunk in enumerate((items[:half], items[half:]), start=1):
        first, last = chunk[0][0][4:], chunk[-1][0][4:]
        sheet(f"ContactSheetItems{number}", f"Look-over sheet of items {first}-{last} in their rank frames.",
              f"Items {first}–{last}", grid(chunk, 10, 28, 132, 103, 62, 13))


def skill_sheet():
    entries = [(f"Skill{r['SkillId']}",
                f"SkillIcons/{ {'1': 'samurai', '2': 'ninja', '3': 'monk'}[r['SkillId'][0]] }_skill{r['SkillId'][1:]}",
                r["NameKey"], "") for r in table("Entity_SkillData", "SkillId")]
    entries += [(f"Tree{n}", f"TreeIcons/treeicon{n:03d}", None, f"tree {n}") for n in range(1, 9)]
    states = ["atkup", "defup", "spiritatkup", "spiritdefup", "meikyo", "poison", "bigpoison", "paralysis",
              "bigparalysis"]
    entries += [(f"State{s}", f"StateIcons/state{s}", None, s) for s in states]
    entries += [(f"Choice{n}", f"ChoiceIcons/choiceicon{n}", None, f"choice {n}") for n in range(1, 7)]
    entries += [("ChoiceUnknown", "ChoiceIcons/choiceunknown", None, "choice ?")]
    entries += [(f"Drop{n}", f"Effects/drop{n}", None, f"drop rank {n}") for n in range(1, 5)]
    sheet("ContactSheetSkills", "Look-over sheet of the skills (a row of 15 per character), tree items, battle "
          "states, route choices and the drops of each rank.", "Skills · tree items · states · choices · drops",
          grid(entries, 15, 28, 88, 101, 60, 12))


def fighter_sheet():
    children = grid([(f"Fighter{n}", f"Characters/{who}", f"Character{n}", "")
                     for n, who in enumerate(["Samurai", "Ninja", "Monk"], start=1)], 3, 28, 250, 240, 210, 18)
    children += grid([(f"PickUp{n}", f"PickUpEventImages/pickupeventimage{n}", None, f"pick-up {n}")
                      for n in (1, 10, 11, 12, 13)] + [("EndStar", "End/Star", None, "game end")], 6, 272, 200, 170,
                     140, 14)
    story = ["Castle", "Rice", "FullMoon", "NewMoon", "Oni", "Ghost", "Lantern", "Fox", "Mountain", "Wave",
             "Sunrise", "Blossom", "Torii"]
    children += grid([(f"Story{s}", f"Story/{s}", None, s) for s in story], 13, 448, 100, 100, 76, 12)
    children += grid([(f"Event{e}", f"EventObjects/{e}", None, e.replace("Event", ""))
                      for e in ("HpUpEvent", "SpUpEvent", "HpSpUpEvent", "DropItemEvent", "DamageEvent")] +
                     [(f"Stage{s}", f"Stage/{s}", None, s.replace("Event", "")) for s in
                      ("BossMask", "EventHpSpring", "EventSpSpring", "EventHpSpSpring", "EventItem", "EventTrap")],
                     11, 560, 110, 100, 76, 12)
    sheet("ContactSheetFighters", "Look-over sheet of the fighters and the large pictures: online pick-ups, game "
          "end, story, event figures.", "Fighters · pick-ups · game end · story · events", children)


def main():
    item_sheets()
    skill_sheet()
    fighter_sheet()


if __name__ == "__main__":
    main()
