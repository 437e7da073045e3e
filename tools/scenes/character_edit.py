#!/usr/bin/env python3
"""Writes the character panel, the skill loadout panel and the skill tree pages:

    assets/UI/Edit/CharacterEdit.json        the character panel (info pages, tree view, detail window)
    assets/UI/Edit/SkillEdit.json            the skill loadout panel
    assets/UI/Edit/SkillTree/<Name><n>.json  one tree page per character and page

    python3 tools/scenes/character_edit.py

The tree pages follow the tree rows of tools/content/gen_tables.py (ids, prerequisites, costs),
so the pages and Entity_SkillTreeItemData always agree."""

import pathlib
import sys

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "content"))

import gen_tables  # noqa: E402
from scene_parts import ROOT, button, generated, panel, rect, stretch, text, window, write  # noqa: E402

EDIT = ROOT / "assets" / "UI" / "Edit"
NAMES = {1: "Samurai", 2: "Ninja", 3: "Monk"}
ICON_PREFIX = {1: "samurai_skill", 2: "ninja_skill", 3: "monk_skill"}
CHAR = {"object": "CharacterEdit", "component": "CharacterEditController"}
SKILL = {"object": "SkillEdit", "component": "SkillEditController"}


def box(anchor_min, anchor_max, left, top, right, bottom):
    """A rectangle inset from its anchors (offsets in pixels, like margins)."""
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


def image(name, r, color="White", sprite=None, **extra):
    comp = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        comp["sprite"] = sprite
        comp["preserveAspect"] = True
    comp.update(extra)
    return {"name": name, "rect": r, "components": [comp]}


def call_button(name, r, target, method, key=None, arg=None, color="Slate", label_style="PanelButtonLabel", label=None):
    return button(name, r, target["object"], target["component"], method, key, arg, color, label_style, label)


def tab_button(name, x, method, key, target=CHAR):
    return call_button(name, rect([1, 1], [x, -14], [150, 54], [1, 1]), target, method, key,
                       label_style="CompactButtonLabel")


# ---- character panel -----------------------------------------------------------------------

def equip_page():
    rows = []
    for slot in range(1, 6):
        y = -10 - (slot - 1) * 72
        rows.append({"name": f"EquipRow{slot}", "rect": rect([0, 1], [0, y], [840, 64], [0, 1]),
                     "components": [{"type": "Image", "color": "RowA" if slot % 2 else "RowB", "cornerRadius": 10,
                                     "raycastTarget": False}],
                     "children": [
                         text("Slot", rect([0, 0.5], [16, 0], [150, 50], [0, 0.5]), "Caption", f"Word_EquipSlot{slot}",
                              "MiddleLeft"),
                         image(f"EquipIcon{slot}", rect([0, 0.5], [176, 0], [56, 56], [0, 0.5]), sprite="ItemIcons/itemnone"),
                         text(f"EquipName{slot}", rect([0, 0.5], [248, 0], [580, 50], [0, 0.5]), "Detail", None,
                              "MiddleLeft")]})
    return {"name": "EquipInfoPage", "rect": stretch(), "children": rows}


def skill_page():
    rows = []
    for slot in range(1, 7):
        column, line = (slot - 1) // 3, (slot - 1) % 3
        rows.append({"name": f"SkillRow{slot}", "rect": rect([0, 1], [column * 424, -10 - line * 104], [412, 94], [0, 1]),
                     "components": [{"type": "Image", "color": "RowA" if line % 2 == 0 else "RowB", "cornerRadius": 10,
                                     "raycastTarget": False}],
                     "children": [
                         text("Slot", rect([0, 0.5], [10, 0], [40, 50], [0, 0.5]), "Highlight", value=str(slot)),
                         image(f"LoadoutIcon{slot}", rect([0, 0.5], [54, 0], [76, 76], [0, 0.5]), sprite="SkillIcons/skillnone"),
                         text(f"LoadoutName{slot}", rect([0, 0.5], [142, 0], [262, 80], [0, 0.5]), "DetailSmall", None,
                              "MiddleLeft")]})
    return {"name": "SkillInfoPage", "rect": stretch(), "active": False, "children": rows}


STATUS_COLUMNS = [[0, 1, 2, 3, 4, 5, 6, 7], [8, 9, 10, 11, 12, 13, 14, 15]]


def status_page():
    rows = []
    for column, indices in enumerate(STATUS_COLUMNS):
        for line, index in enumerate(indices):
            children = [text("Label", rect([0, 0.5], [12, 0], [190, 40], [0, 0.5]), "CaptionSmall",
                             f"Word_StatusName{index}", "MiddleLeft"),
                        text(f"StatusValue{index}", rect([0, 0.5], [204, 4 if index == 1 else 0], [214, 34], [0, 0.5]),
                             "Fine", None, "MiddleLeft")]
            if index == 1:  # the level gauge under the experience still needed, clear of the row's edge
                children.append(image("GaugeBack", rect([0, 0], [204, 6], [200, 5], [0, 0]), "Dimmer"))
                children.append(image("NextLvGauge", rect([0, 0], [204, 6], [200, 5], [0, 0]), "Gold", imageType="Filled",
                                      fillMethod="Horizontal"))
            rows.append({"name": f"StatusRow{index}", "rect": rect([0, 1], [column * 428, -6 - line * 45], [420, 42], [0, 1]),
                         "components": [{"type": "Image", "color": "RowA" if line % 2 == 0 else "RowB",
                                         "cornerRadius": 8, "raycastTarget": False}],
                         "children": children})
    return {"name": "StatusInfoPage", "rect": stretch(), "active": False, "children": rows}


def done_button():
    # Its group dims it while the points fall short; it still answers, to say why.
    done = call_button("DetailDoneButton", rect([0.5, 0], [-130, 24], [240, 70], [0.5, 0]), CHAR,
                       "OnSkillTreeItemDetailDoneButton", "Word_TreeOpen", color="Vermilion")
    done["components"].append({"type": "CanvasGroup"})
    return done


def detail_window():
    body = panel("DetailPanel", rect([0.5, 0.5], [0, 0], [620, 400]), [
        image("DetailImage", rect([0, 1], [30, -30], [110, 110], [0, 1]), sprite="TreeIcons/treeicon001"),
        text("DetailName", rect([0, 1], [160, -34], [420, 48], [0, 1]), "PanelTitle", None, "MiddleLeft"),
        text("DetailCostLabel", rect([0, 1], [160, -88], [200, 40], [0, 1]), "Caption", "Word_TreeCost", "MiddleLeft"),
        text("DetailCost", rect([0, 1], [360, -88], [200, 40], [0, 1]), "Reading", None, "MiddleLeft"),
        text("DetailText", rect([0, 1], [30, -160], [560, 110], [0, 1]), "DetailSmall", None, "UpperLeft"),
        text("DetailError", rect([0, 0], [30, 104], [560, 40], [0, 0]), "DetailSmall", None, "MiddleLeft",
             color="#ff7a6aff"),
        {"name": "DetailChecked", "rect": rect([0.5, 0], [-130, 24], [240, 70], [0.5, 0]),
         "components": [{"type": "Image", "color": "Pine", "cornerRadius": 22, "raycastTarget": False}],
         "children": [text("Label", stretch(), "PanelButtonLabel", "Word_TreeOpened")]},
        done_button(),
        call_button("DetailCloseButton", rect([0.5, 0], [130, 24], [240, 70], [0.5, 0]), CHAR,
                    "OnHideSkillTreeItemDetailWindow", "Word_Close")])
    return window("SkillTreeItemDetailWindow", [body])


def character_picture():
    # Pivot at the feet so the states breathe and bob from the ground.
    picture = image("CharacterImage", rect([0, 1], [170, -390], [300, 290], [0.5, 0]), sprite="Characters/Samurai")
    picture["components"].append({"type": "Animator", "animationSetPath": "CharacterAnimations/CharacterDisplay"})
    return picture


def character_panel():
    left = [
        text("CharacterName", rect([0, 1], [20, -12], [300, 48], [0, 1]), "PanelTitle", None, "MiddleLeft", size=34),
        text("CharacterLv", rect([0, 1], [20, -58], [300, 36], [0, 1]), "Detail", None, "MiddleLeft"),
        character_picture(),
        call_button("CharacterInfoButton", rect([0, 0], [20, 14], [150, 62], [0, 0]), CHAR,
                    "OnChangeCharacterInfoButton", "Word_Status", label_style="TinyButtonLabel"),
        call_button("SkillTreeButton", rect([0, 0], [178, 14], [150, 62], [0, 0]), CHAR, "OnChangeSkillTreeButton",
                    "Word_SkillTree", label_style="TinyButtonLabel")]
    tabs = {"name": "InfoTabButtons", "rect": stretch(), "children": [
        tab_button("EquipInfoButton", -340, "OnEquipInfoButton", "Word_CharaInfo1"),
        tab_button("SkillInfoButton", -180, "OnSkillInfoButton", "Word_CharaInfo2"),
        tab_button("StatusInfoButton", -20, "OnStatusInfoButton", "Word_CharaInfo3")]}
    pages = {"name": "SkillTreePageButtons", "rect": stretch(), "active": False, "children": [
        call_button("SkillTreeLeftButton", rect([1, 1], [-120, -14], [90, 54], [1, 1]), CHAR,
                    "OnSkillTreePageLeftButton", label="<", label_style="MenuButtonLabel"),
        call_button("SkillTreeRightButton", rect([1, 1], [-20, -14], [90, 54], [1, 1]), CHAR,
                    "OnSkillTreePageRightButton", label=">", label_style="MenuButtonLabel")]}
    info_view = {"name": "InfoScrollView", "rect": box([0, 0], [1, 1], 350, 84, 20, 14),
                 "components": [{"type": "Image", "color": "#00000044", "cornerRadius": 12},
                                {"type": "ScrollView", "content": "InfoContent", "horizontal": False}],
                 "children": [{"name": "InfoContent",
                               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "anchoredPosition": [0, 0], "sizeDelta": [-24, 390]},
                               "children": [equip_page(), skill_page(), status_page()]}]}
    tree_view = {"name": "SkillTreeScrollView", "rect": box([0, 0], [1, 1], 350, 84, 20, 14), "active": False,
                 "components": [{"type": "Image", "color": "#00000044", "cornerRadius": 12},
                                {"type": "ScrollView", "content": "SkillTreeContent", "horizontal": False}],
                 "children": [{"name": "SkillTreeContent",
                               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                        "anchoredPosition": [0, 0], "sizeDelta": [0, TREE_HEIGHT]}}]}
    header = [text("HeaderText", rect([0, 1], [350, -10], [300, 40], [0, 1]), "SectionTitle", None, "MiddleLeft"),
              text("SubHeaderText", rect([0, 1], [350, -48], [300, 32], [0, 1]), "CaptionSmall", None, "MiddleLeft")]
    refs = {
        "headerText": "HeaderText", "subHeaderText": "SubHeaderText", "characterNameText": "CharacterName",
        "characterLvText": "CharacterLv", "characterImage": "CharacterImage", "characterAnimator": "CharacterImage",
        "characterIconImages": ["Characters/Samurai", "Characters/Ninja", "Characters/Monk"],
        "characterInfoButton": "CharacterInfoButton", "skillTreeButton": "SkillTreeButton",
        "infoTabButtons": "InfoTabButtons", "equipInfoButton": "EquipInfoButton", "skillInfoButton": "SkillInfoButton",
        "statusInfoButton": "StatusInfoButton", "infoScrollView": "InfoScrollView", "equipInfoPage": "EquipInfoPage",
        "skillInfoPage": "SkillInfoPage", "statusInfoPage": "StatusInfoPage",
        "characterEquipIcons": [f"EquipIcon{k}" for k in range(1, 6)],
        "characterEquipTexts": [f"EquipName{k}" for k in range(1, 6)],
        "characterEquipSkillIcons": [f"LoadoutIcon{k}" for k in range(1, 7)],
        "characterEquipSkillTexts": [f"LoadoutName{k}" for k in range(1, 7)],
        "nextLvGauge": "NextLvGauge", "characterStatusTexts": [f"StatusValue{k}" for k in range(16)],
        "skillTreePageButtons": "SkillTreePageButtons", "skillTreeScrollView": "SkillTreeScrollView",
        "skillTreeContent": "SkillTreeContent",
        "samuraiSkillTreePages": tree_page_paths(1), "ninjaSkillTreePages": tree_page_paths(2),
        "monkSkillTreePages": tree_page_paths(3),
        "skillTreeItemDetailWindow": "SkillTreeItemDetailWindow", "skillTreeItemDetailErrorText": "DetailError",
        "skillTreeItemDetailChecked": "DetailChecked", "skillTreeItemDetailImage": "DetailImage",
        "skillTreeItemDetailName": "DetailName", "skillTreeItemDetailCost": "DetailCost",
        "skillTreeItemDetailText": "DetailText", "skillTreeItemDetailDoneButton": "DetailDoneButton"}
    root = {"name": "CharacterEdit", "tag": "CharacterEdit", "rect": stretch(),
            "components": [dict({"type": "CharacterEditController"}, **refs)],
            "children": left + header + [tabs, pages, info_view, tree_view, detail_window()]}
    return {"comment": generated(__file__, "The character panel: info pages, skill tree view and the tree item detail window."),
            "objects": [root]}


# ---- skill tree pages ----------------------------------------------------------------------

TREE_HEIGHT = 390
TREE_WIDTH = 864
ITEM = 84
LANE_Y = {"skill": -90, "passive": -260}  # item centres from the top of the page


def tree_page_paths(character):
    pages = sorted({item["page"] for item in gen_tables.skill_tree(character)})
    return [f"UI/Edit/SkillTree/{NAMES[character]}{page + 1}" for page in pages]


def lane_of(item):
    return "skill" if item["type"] == gen_tables.GET_SKILL else "passive"


def line_segment(name, x1, x2, y):
    left, right = min(x1, x2), max(x1, x2)
    return image(name, rect([0, 1], [left, y + 3], [right - left, 6], [0, 1]), "Ash")


def tree_page(character, page, items):
    """Items in two lanes (battle skills above, passive bonuses below), each lane's chain joined by lines."""
    lanes = {"skill": [], "passive": []}
    for item in items:
        lanes[lane_of(item)].append(item)
    centres = {}
    for lane, members in lanes.items():
        pitch = TREE_WIDTH / len(members)
        for n, item in enumerate(members):
            centres[item["id"]] = (pitch * (n + 0.5), LANE_Y[lane])
    lines, nodes = [], []
    line_names = {item["id"]: [] for item in items}
    for item in items:
        x, y = centres[item["id"]]
        for required in item["requires"]:
            name = f"Line{required}_{item['id']}"
            # A prerequisite on an earlier page comes in from the page's left edge.
            start = centres[required][0] + ITEM / 2 if required in centres else 0
            lines.append(line_segment(name, start, x - ITEM / 2, y))
            line_names[item["id"]].append(name)
    for index, item in enumerate(items):
        x, y = centres[item["id"]]
        is_skill = item["type"] == gen_tables.GET_SKILL
        picture = (f"SkillIcons/{ICON_PREFIX[character]}{item['skill']:03d}" if is_skill
                   else f"TreeIcons/treeicon{item['type']:03d}")
        values = {"type": "SkillTreeItem", "skillTreeItemIndex": index, "treeItemType": item["type"],
                  "skillTreeItemId": item["id"], "button": f"Item{item['id']}", "requestSkillTreeIds": item["requires"],
                  "openType": "Battle" if is_skill else "Passive", "openSkillId": item["skill"],
                  "openCost": item["cost"], "requestLines": line_names[item["id"]]}
        nodes.append({"name": f"Item{item['id']}", "rect": rect([0, 1], [x - ITEM / 2, y + ITEM / 2], [ITEM, ITEM], [0, 1]),
                      "components": [{"type": "Image", "sprite": picture, "preserveAspect": True,
                                      "color": "Grey"},
                                     {"type": "Button"}, values],
                      "children": [text("Cost", rect([0.5, 0], [0, -30], [120, 28], [0.5, 0]), "TreeItemCost",
                                        value=f"{item['cost']} CP"),
                                   # Shown round an item that can be opened next.
                                   {"name": "NextRing", "rect": stretch(-10), "active": False,
                                    "components": [{"type": "Image", "fillCenter": False, "borderWidth": 3,
                                                    "borderColor": "Gold", "raycastTarget": False,
                                                    "cornerRadius": 18 if is_skill else ITEM / 2 + 5}]}]})
    root = {"name": f"{NAMES[character]}Page{page + 1}",
            "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                     "sizeDelta": [TREE_WIDTH, TREE_HEIGHT]},
            "components": [{"type": "SkillTreeBase", "skillTreeNo": page,
                            "skillTreeItems": [f"Item{item['id']}" for item in items]}],
            "children": lines + nodes}
    return {"comment": generated(__file__, f"Skill tree page {page + 1} of the {NAMES[character]}, from the tree rows."), "objects": [root]}


# ---- skill loadout panel -------------------------------------------------------------------

CELL_W, CELL_H = 104, 90


def skill_cell(name, first):
    # Names are unique in the file: a reference resolves to the first object of its name.
    picture = name + "Image"
    children = [image(picture, rect([0.5, 0.5], [0, 0], [84, 84]), sprite="SkillIcons/skillnone")]
    components = [{"type": "Image", "color": "Shadow", "cornerRadius": 10},
                  {"type": "Button"},
                  {"type": "GridSkill", "skillImage": picture, "skillButton": name}]
    if first:
        for slot in range(1, 7):
            children.append({"name": f"EquipSkillIcon{slot}", "rect": rect([1, 1], [4, 4], [34, 34], [1, 1]),
                             "active": False,
                             "components": [{"type": "Image", "color": "Vermilion", "cornerRadius": 17, "borderWidth": 2,
                                             "borderColor": "Gold", "raycastTarget": False}],
                             "children": [text("Label", stretch(), "TinyButtonLabel", value=str(slot))]})
        children.append({"name": "SkillSelectCursor", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                 "sizeDelta": [10, 10]},
                         "active": False,
                         "components": [{"type": "Image", "color": "Gold", "cornerRadius": 12, "borderWidth": 4,
                                         "borderColor": "Gold", "fillCenter": False, "raycastTarget": False}]})
        components.append({"type": "GridSkillIcons",
                           "equipSkillIcons": [f"EquipSkillIcon{slot}" for slot in range(1, 7)],
                           "skillSelectCursor": "SkillSelectCursor"})
    return {"name": name, "rect": rect([0, 1], [40, -24], [CELL_W, CELL_H], [0, 1]), "active": False,
            "components": components, "children": children}


def loadout_row():
    slots = []
    for slot in range(1, 7):
        children = [image(f"UseSkillPicture{slot}", rect([0.5, 0.5], [0, 0], [72, 72]), sprite="SkillIcons/skillnone")]
        if slot >= 4:
            children.append({"name": f"SkillIconLimit{slot}", "rect": stretch(),
                             "components": [{"type": "Image", "color": "VeilDense", "cornerRadius": 10,
                                             "raycastTarget": False}],
                             "children": [text("Label", rect([0.5, 0], [0, 4], [84, 26], [0.5, 0]), "CaptionTiny",
                                               "Word_SlotLocked")]})
        # The slot number stays readable over the lock mark.
        children.append(text("No", rect([0, 1], [-6, 8], [30, 30], [0, 1]), "HighlightSmall", value=str(slot)))
        slots.append({"name": f"UseSkill{slot}", "rect": rect([0, 0], [40 + (slot - 1) * 96, 16], [84, 84], [0, 0]),
                      "components": [{"type": "Image", "color": "Shadow", "cornerRadius": 10,
                                      "raycastTarget": False}],
                      "children": children})
    title = text("LoadoutTitle", rect([0, 0], [40, 104], [560, 34], [0, 0]), "Caption", "Word_SkillLoadout",
                 "MiddleLeft")
    return [title] + slots


def skill_set_window():
    buttons = []
    for n in range(3, 6):  # what a closed slot shows in place of its button
        buttons.append({"name": f"SkillSetLocked{n + 1}", "rect": rect([0.5, 0.5], [-250 + n * 100, -10], [84, 84]),
                        "components": [{"type": "Image", "color": "Dimmer", "cornerRadius": 22, "borderWidth": 3,
                                        "borderColor": "Ash", "raycastTarget": False}],
                        "children": [text("Label", rect([0.5, 0.5], [0, 0], [84, 30]), "CaptionTiny", "Word_SlotLocked")]})
    for n in range(6):
        buttons.append(call_button(f"SkillSetButton{n + 1}", rect([0.5, 0.5], [-250 + n * 100, -10], [84, 84]), SKILL,
                                   "OnSkillSetButton", arg=n, label=str(n + 1), label_style="ButtonLabel",
                                   color="Vermilion"))
    body = panel("SkillSetPanelBody", rect([0.5, 0.5], [0, 0], [700, 340]), [
        text("SkillSetName", rect([0.5, 1], [0, -24], [640, 44], [0.5, 1]), "SectionTitle"),
        text("SkillSetQuestion", rect([0.5, 1], [0, -72], [640, 36], [0.5, 1]), "DetailSmall", "Word_SkillSetQuestion"),
        *buttons,
        call_button("SkillSetCloseButton", rect([0.5, 0], [0, 20], [240, 64], [0.5, 0]), SKILL,
                    "OnHideSkillSetWindow", "Word_Close")])
    return window("SkillSetPanel", [body])


def skill_panel():
    info = panel("SkillInfo", box([0, 0], [1, 1], 640, 14, 20, 14), [
        text("SkillInfoName", rect([0, 1], [24, -20], [520, 46], [0, 1]), "PanelTitle", None, "MiddleLeft"),
        text("SkillInfoDescription", rect([0, 1], [24, -78], [520, 170], [0, 1]), "DetailSmall", None, "UpperLeft",
             size=23),
        text("SkillInfoCost", rect([0, 0], [24, 150], [520, 36], [0, 0]), "DetailSmall", None, "MiddleLeft"),
        text("SkillInfoCoolTime", rect([0, 0], [24, 110], [520, 36], [0, 0]), "DetailSmall", None, "MiddleLeft"),
        call_button("SkillInfoSetButton", rect([0.5, 0], [0, 22], [260, 70], [0.5, 0]), SKILL, "OnShowSkillSetWindow",
                    "Word_SkillSet", color="Vermilion")], color="#1c1626ee")
    grid = {"name": "SkillGridContent", "rect": box([0, 0], [0, 1], 0, 0, -620, 150), "children": [
        skill_cell("FirstSkillCell", True), skill_cell("SkillCell", False)]}
    refs = {"useSkillIcons": [f"UseSkillPicture{slot}" for slot in range(1, 7)],
            "firstSkillCell": "FirstSkillCell", "skillCell": "SkillCell", "skillGridContent": "SkillGridContent",
            "skillGridOneX": 116, "skillGridOneY": -100,
            "skillInfoName": "SkillInfoName", "skillInfoDescription": "SkillInfoDescription",
            "skillInfoCost": "SkillInfoCost", "skillInfoCoolTime": "SkillInfoCoolTime",
            "skillInfoSetButton": "SkillInfoSetButton", "skillSetPanel": "SkillSetPanel", "skillSetName": "SkillSetName",
            "skillIconLimit4": "SkillIconLimit4", "skillIconLimit5": "SkillIconLimit5",
            "skillIconLimit6": "SkillIconLimit6", "skillSetButtonLimit4": "SkillSetButton4",
            "skillSetButtonLimit5": "SkillSetButton5", "skillSetButtonLimit6": "SkillSetButton6"}
    root = {"name": "SkillEdit", "tag": "SkillEdit", "rect": stretch(),
            "components": [dict({"type": "SkillEditController"}, **refs)],
            "children": [grid, *loadout_row(), info, skill_set_window()]}
    return {"comment": generated(__file__, "The skill loadout panel: the fifteen skills, the six slots and the slot choice."),
            "objects": [root]}


def main():
    (EDIT / "SkillTree").mkdir(parents=True, exist_ok=True)
    write(EDIT / "CharacterEdit.json", character_panel())
    write(EDIT / "SkillEdit.json", skill_panel())
    for character in NAMES:
        items = gen_tables.skill_tree(character)
        for page in sorted({item["page"] for item in items}):
            on_page = [item for item in items if item["page"] == page]
            write(EDIT / "SkillTree" / f"{NAMES[character]}{page + 1}.json",
                                tree_page(character, page, on_page))


if __name__ == "__main__":
    main()
