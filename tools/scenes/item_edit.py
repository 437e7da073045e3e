#!/usr/bin/env python3
"""Writes the edit area's files under assets/UI/Edit/: the item panel, its cell and the header."""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from scene_parts import ROOT, generated, rect, stretch, text, write  # noqa: E402

EDIT = ROOT / "assets" / "UI" / "Edit"
CONTROLLER = {"object": "ItemEdit", "component": "ItemEditController"}
TOP_LEFT = [0, 1]


def at(x, y, w, h, anchor=TOP_LEFT, pivot=None):
    return rect(anchor, [x, y], [w, h], pivot or anchor)


def decor(name, r, color, radius=8, children=None, active=True, **extra):
    image = {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": False}
    image.update(extra)
    node = {"name": name, "rect": r, "components": [image]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def command(name, r, method, key=None, arg=None, color="Slate", label_style="PanelButtonLabel", label=None,
            label_size=None):
    call = dict(CONTROLLER, method=method)
    if arg is not None:
        call["arg"] = arg
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": color, "cornerRadius": 16, "borderWidth": 2,
                            "borderColor": "GoldSoft"},
                           {"type": "Button", "onClick": [call]}],
            "children": [text("Label", stretch(), label_style, key, value=label or "", size=label_size)]}


def veil(name, children):
    return {"name": name, "rect": stretch(), "active": False,
            "components": [{"type": "Image", "color": "Veil", "cornerRadius": 18}], "children": children}


def box(name, r, children, color="PanelDeep"):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": color, "cornerRadius": 20, "borderWidth": 3,
                            "borderColor": "GoldSoft"}],
            "children": children}


def cell():
    mark = {"anchor": [0, 0], "pivot": [0, 0]}
    return {"comment": generated(__file__, "One cell of the item grid; ItemEditController places 40 of them."),
            "objects": [{
                "name": "GridItem", "rect": at(0, 0, 76, 92),
                "components": [{"type": "Image", "color": "RowA", "cornerRadius": 12, "borderWidth": 2,
                                "borderColor": "RowB"},
                               {"type": "Button"},
                               {"type": "GridItem", "checkIcon": "Check", "lockIcon": "Lock", "itemImage": "Icon",
                                "buildUpIcon": "BuildUp", "buildUpText": "BuildUpLevel", "itemButton": "GridItem",
                                "shinyImage": "Shine",
                                "shinyEffectAnimator": "Shine"}],
                "children": [
                    # Rank-4 cells glow; the panel sets its alpha and starts the animator.
                    {"name": "Shine", "rect": stretch(),
                     "components": [{"type": "Image", "color": "#fff6c800", "cornerRadius": 12, "raycastTarget": False},
                                    {"type": "Animator", "animationSetPath": "EffectAnimations/ItemEffects"}]},
                    {"name": "Icon", "rect": rect([0.5, 0.5], [0, 4], [64, 64]),
                     "components": [{"type": "Image", "raycastTarget": False}]},
                    decor("Lock", dict(mark, anchoredPosition=[4, 4], sizeDelta=[24, 24]), "Vermilion", 12,
                          [text("Mark", stretch(), "MiniLabel", "Word_LockMark")], active=False),
                    # The build-up level as a badge on the picture's corner (colours: UI/Styles.json).
                    {"name": "BuildUp", "rect": rect([1, 0], [-3, 3], [34, 22], [1, 0]), "active": False,
                     "components": [{"type": "Image", "color": "BuildUpBadge", "cornerRadius": 11, "borderWidth": 1.5,
                                     "borderColor": "BuildUpBadgeRim", "raycastTarget": False}],
                     "children": [{"name": "BuildUpLevel", "rect": stretch(),
                                   "components": [{"type": "Text", "style": "BuildUpBadge", "alignment": "MiddleCenter",
                                                   "raycastTarget": False, "text": "+"}]}]},
                    decor("Check", rect([1, 1], [-4, -4], [26, 26], [1, 1]), "Sky", 13,
                          [decor("Dot", rect([0.5, 0.5], [0, 0], [12, 12]), "White", 6)], active=False),
                ]}]}


def left_column():
    boxes = [command(f"BoxButton{n}", at(8 + (n - 1) * 74, -6, 66, 52), "OnChangeItemBoxNo", f"Word_BoxNo{n}", n)
             for n in (1, 2, 3)]
    # Opaque: it lies over the Sort and Select buttons, whose frames must not show through.
    multi = decor("ItemMultiSelectCommand", at(16, -222, 230, 196), "PanelDeep", 16, [
        text("ItemMultiSelectMessage", at(10, -6, 210, 70), "CaptionSmall", "Word_MultiSelectMessage", "MiddleLeft",
             size=18),
        command("MultiSellButton", at(10, -82, 100, 52), "OnItemMultiSelectSellButton", "Word_CommandSell",
                color="Vermilion"),
        command("MultiMoveButton", at(120, -82, 100, 52), "OnItemMultiSelectMoveButton", "Word_CommandMove"),
        command("MultiCloseButton", at(10, -142, 210, 48), "OnItemMultiSelectCommandCloseButton", "Word_Close",
                color="Plum"),
    ], active=False, borderWidth=2, borderColor="GoldSoft", raycastTarget=True)
    return [
        command("InventoryModeButton", at(16, -12, 230, 60), "OnChangeInventoryMode", "Word_Inventory"),
        command("ItemBoxModeButton", at(16, -82, 230, 60), "OnChangeItemBoxMode", "Word_ItemBox"),
        decor("ItemBoxMenu", at(16, -150, 230, 64), "Shadow", 14, boxes, active=False),
        command("SortButton", at(16, -290, 230, 60), "OnShowItemSortSelectWindow", "Word_ItemSort"),
        command("MultiSelectButton", at(16, -360, 230, 60), "OnShowItemMultiSelectCommandButton", "Word_MultiSelect"),
        multi,
    ]


def grid():
    badges = [decor(f"EquipIcon{k}", at(0, 0, 76, 92), "Clear", 0,
                    [decor("Badge", rect([0, 1], [4, -4], [28, 28], [0, 1]), "Gold", 14,
                           [text("Mark", stretch(), "EquipBadge", f"Word_EquipBadge{k}")])],
                    active=False) for k in range(1, 6)]
    cursor = decor("SelectCursor", at(0, 0, 76, 92), "Gold", 12, active=False, fillCenter=False, borderWidth=4)
    return [
        text("HeaderText", at(262, -8, 360, 36), "SectionTitle", None, "MiddleLeft", "", size=26),
        {"name": "GridScrollView", "rect": at(262, -48, 350, 444),
         "components": [{"type": "Image", "color": "Shadow", "cornerRadius": 12},
                        {"type": "ScrollView", "content": "GridContent", "horizontal": False}],
         "children": [{"name": "GridContent",
                       "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                "anchoredPosition": [8, -6], "sizeDelta": [336, 1000]},
                       "children": badges + [cursor]}]},
    ]


def info_window():
    # Build-up in amber: the dim jade it had read as a disabled button even when it could be used.
    commands = [command("ItemInfoBuildUpButton", at(16, 14, 130, 56, [0, 0]), "OnItemInfoBuildUpButton",
                        "Word_CommandBuild", color="#b7792aff"),
                command("ItemInfoEquipButton", at(156, 14, 130, 56, [0, 0]), "OnItemInfoEquipButton",
                        "Word_CommandEquip", color="Pine"),
                command("ItemInfoSellButton", at(296, 14, 130, 56, [0, 0]), "OnItemInfoSellButton",
                        "Word_CommandSell", color="Vermilion"),
                command("ItemInfoMoveButton", at(436, 14, 130, 56, [0, 0]), "OnItemInfoMoveButton",
                        "Word_CommandMove")]
    return box("ItemInfoWindow", at(630, -8, 590, 486), [
        decor("IconFrame", at(16, -16, 100, 100), "RowA", 14,
              [{"name": "ItemInfoIcon", "rect": rect([0.5, 0.5], [0, 0], [84, 84]),
                "components": [{"type": "Image", "raycastTarget": False}]}]),
        text("ItemInfoRankText", at(128, -14, 200, 32), "DetailSmall", None, "MiddleLeft"),
        text("ItemInfoBuildUpText", at(128, -84, 200, 32), "DetailSmall", None, "MiddleLeft", color="Sky"),
        text("ItemInfoNameText", at(128, -48, 440, 36), "Message", None, "MiddleLeft"),
        {"name": "ItemInfoLockButton", "rect": at(-128, -84, 136, 40, [1, 1]),
         "components": [{"type": "Image", "color": "Slate", "cornerRadius": 14, "borderWidth": 2,
                         "borderColor": "GoldSoft"},
                        {"type": "Button", "onClick": [dict(CONTROLLER, method="OnItemInfoLockButton")]}],
         "children": [{"name": "ItemInfoLockIcon", "rect": at(8, 0, 28, 28, [0, 0.5]),
                       "components": [{"type": "Image", "sprite": "UI/Lock0", "raycastTarget": False}]},
                      text("ItemInfoLockText", rect([0, 0.5], [40, 0], [90, 36], [0, 0.5]), "TinyButtonLabel")]},
        command("ItemInfoCloseButton", at(-14, -84, 104, 40, [1, 1]), "OnCloseItemInfoWindow", "Word_Close",
                color="Plum", label_style="TinyButtonLabel"),
        {"name": "ItemInfoScrollView", "rect": at(16, -128, 558, 272),
         "components": [{"type": "Image", "color": "Shadow", "cornerRadius": 12},
                        {"type": "ScrollView", "content": "ItemInfoDetailText", "horizontal": False}],
         "children": [text("ItemInfoDetailText", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "anchoredPosition": [0, -10], "sizeDelta": [-28, 420]},
                           None, None, "UpperLeft", size=22, color="Pale")]},
    ] + commands)


def sort_panel():
    keys = ["Word_SortTypeDesc", "Word_SortRankDesc", "Word_SortBuildDesc",
            "Word_SortTypeAsc", "Word_SortRankAsc", "Word_SortBuildAsc"]
    buttons = [command(f"SortButton{n}", at(30 + (n // 3) * 250, -80 - (n % 3) * 70, 230, 58, ),
                       "OnItemSortSelectDoneButton", keys[n], n) for n in range(6)]
    return veil("ItemSortSelectPanel", [box("SortWindow", rect([0.5, 0.5], [0, 0], [540, 380]), [
        text("SortTitle", at(0, -20, 540, 44, [0.5, 1]), "PanelTitle", "Word_SortTitle"),
    ] + buttons + [
        command("SortCloseButton", rect([0.5, 0], [0, 20], [220, 56], [0.5, 0]), "OnItemSortSelectCloseButton",
                "Word_Close", color="Plum"),
    ])])


def item_effects():
    """The cell shine: a slow golden pulse, looping."""
    pulse = [{"time": 0, "alpha": 0.1}, {"time": 0.8, "alpha": 0.7}, {"time": 1.6, "alpha": 0.1}]
    return {"name": "ItemEffects", "states": [{"name": "Shine", "length": 1.6, "loop": True, "keyframes": pulse}]}


def modal():
    steps = [("BuildDown10", "OnItemModalLevelDown10", "-10"),
             ("BuildDown1", "OnItemModalLevelDown1", "-1"),
             ("BuildUp1", "OnItemModalLevelUp1", "+1"),
             ("BuildUp10", "OnItemModalLevelUp10", "+10")]
    build = {"name": "ItemModalInterface1", "rect": stretch(), "children": [
        decor("ModalIconFrame", at(30, -76, 96, 96), "RowA", 14,
              [{"name": "ItemModalIcon", "rect": rect([0.5, 0.5], [0, 0], [80, 80]),
                "components": [{"type": "Image", "raycastTarget": False}]},
               {"name": "ItemModalBuildUpEffect", "rect": rect([0.5, 0.5], [0, 0], [88, 88]), "active": False,
                "components": [{"type": "Image", "sprite": "Effects/sparkle", "raycastTarget": False},
                               {"type": "Animator", "animationSetPath": "EffectAnimations/BattleEffects"},
                               {"type": "BuildUpEffect", "buildUpAnimator": "ItemModalBuildUpEffect"}]}]),
        text("ItemModalItemName", at(142, -76, 470, 40), "Reading", None, "MiddleLeft"),
        text("ItemModalBuildUpNumText", at(142, -124, 470, 40), "Detail", None, "MiddleLeft"),
        text("BuildCostLabel", at(142, -170, 200, 36), "CaptionSmall", "Word_BuildCost", "MiddleLeft"),
        text("ItemModalBuildUpCostText", at(330, -170, 200, 36), "Highlight", None, "MiddleLeft"),
    ] + [command(name, at(110 + i * 110, -222, 96, 52), method, None, None, "Slate", "CompactButtonLabel", label)
         for i, (name, method, label) in enumerate(steps)] + [
        command("ItemModalBuildUpButton", rect([0.5, 0], [0, 70], [240, 58], [0.5, 0]), "OnItemModalBuildUp",
                "Word_CommandBuild", color="Jade"),
    ]}
    sell = {"name": "ItemModalInterface2", "rect": stretch(), "active": False, "children": [
        text("ItemModalSellMessage", at(0, -80, 580, 90, [0.5, 1]), "Detail"),
        text("SellPriceLabel", at(120, -184, 200, 40), "Caption", "Word_SellPrice", "MiddleLeft"),
        text("ItemModalSellGetPointText", at(330, -184, 220, 40), "SectionTitle", None, "MiddleLeft"),
        command("ItemModalSellButton", rect([0.5, 0], [0, 70], [240, 58], [0.5, 0]), "OnItemModalSell",
                "Word_CommandSell", color="Vermilion"),
    ]}
    move = {"name": "ItemModalInterface3", "rect": stretch(), "active": False, "children": [
        text("ItemModalMoveMessage", at(0, -80, 580, 90, [0.5, 1]), "Detail"),
        {"name": "ItemModalMoveType1", "rect": stretch(), "children": [
            command(f"ItemModalMoveSetButton{n}", at(-180 + (n - 1) * 180, 70, 160, 58, [0.5, 0]),
                    "OnItemModalMoveSetButton", f"Word_ToBox{n}", n) for n in (1, 2, 3)]},
        {"name": "ItemModalMoveType2", "rect": stretch(), "active": False, "children": [
            command("ItemModalMoveDoneButton", rect([0.5, 0], [0, 70], [240, 58], [0.5, 0]),
                    "OnItemModalMoveDoneButton", "Word_ToInventory")]},
    ]}
    return veil("ItemModalPanel", [box("ModalWindow", rect([0.5, 0.5], [0, 0], [660, 440]), [
        text("ItemModalHeaderText", at(0, -16, 400, 44, [0.5, 1]), "PanelTitle"),
        command("ModalCloseButton", at(-16, -16, 120, 48, [1, 1]), "OnHideItemModalWindow", "Word_Close",
                color="Plum", label_style="Body"),
        build, sell, move,
        text("ItemModalErrorText", rect([0.5, 0], [0, 14], [600, 44], [0.5, 0]), "Fine", color="HpRed"),
    ])])


def header():
    """The header over the three panels: points, soul, share and the rewarded video."""
    call = {"object": "EditHeader", "component": "EditParent"}

    def icon_button(name, r, method, key, color, size=None):
        return {"name": name, "rect": r,
                "components": [{"type": "Image", "color": color, "cornerRadius": 14, "borderWidth": 2,
                                "borderColor": "GoldSoft"},
                               {"type": "Button", "onClick": [dict(call, method=method)]}],
                "children": [text("Label", stretch(), "MiniLabel", key, size=size)]}

    fields = {"type": "EditParent", "characterPointText": "CharacterPointText", "soulPointText": "HeaderSoulText",
              "movieAdObjects": "MovieAd", "movieAdButton": "MovieAdButton", "movieAdCheckMark": "MovieAdCheckMark",
              "shareToast": "ShareToast", "shareToastText": "ShareToastText"}
    root = {"name": "EditHeader", "tag": "EditParent", "rect": at(0, 0, 310, 70), "components": [fields], "children": [
        {"name": "SoulIcon", "rect": at(0, -2, 30, 30),
         "components": [{"type": "Image", "sprite": "UI/Soul", "raycastTarget": False}]},
        text("HeaderSoulText", at(34, -2, 110, 30), "HighlightSmall", None, "MiddleLeft", "0"),
        {"name": "PointIcon", "rect": at(0, -38, 30, 30),
         "components": [{"type": "Image", "sprite": "UI/Coin", "raycastTarget": False}]},
        text("CharacterPointText", at(34, -38, 110, 30), "HighlightSmall", None, "MiddleLeft", "0", color="Sky"),
        icon_button("ShareButton", at(150, -6, 76, 58), "OnShareButton", "Word_Share", "Slate", size=18),
        {"name": "MovieAd", "rect": at(232, -6, 76, 58), "active": False, "children": [
            # Two lines of text: 18 would touch the button's edges.
            icon_button("MovieAdButton", stretch(), "OnMovieAdButton", "Word_MovieAd", "Jade"),
            decor("MovieAdCheckMark", stretch(), "Pine", 14,
                  [text("Label", stretch(), "MiniLabel", "Word_MovieAdDone")], active=False)]},
        # Under the header's row, clear of soul and points; the scenes place the header after the panels,
        # so the toast draws over them. Wide enough for the folder the picture went to.
        decor("ShareToast", at(-420, -76, 730, 64), "PanelDeep", 12,
              [text("ShareToastText", stretch(), None, size=17, color="Cream")], active=False,
              borderWidth=2, borderColor="Gold"),
    ]}
    return {"comment": generated(__file__, "The header of the edit area."), "objects": [root]}


def panel():
    fields = {
        "type": "ItemEditController", "headerText": "HeaderText", "gridContent": "GridContent",
        "gridScrollView": "GridScrollView", "changeInventoryModeButton": "InventoryModeButton",
        "changeItemBoxModeButton": "ItemBoxModeButton",
        "changeItemBoxButtons": ["BoxButton1", "BoxButton2", "BoxButton3"], "itemBoxMenu": "ItemBoxMenu",
        "equipIcons": [f"EquipIcon{k}" for k in range(1, 6)], "selectCursor": "SelectCursor",
        "itemInfoWindow": "ItemInfoWindow", "itemInfoScrollView": "ItemInfoScrollView",
        "itemInfoIcon": "ItemInfoIcon", "itemInfoLockImage": "ItemInfoLockButton",
        "itemInfoLockIcon": "ItemInfoLockIcon", "itemInfoLockSprites": ["UI/Lock0", "UI/Lock1"],
        "itemInfoLockText": "ItemInfoLockText", "itemInfoRankText": "ItemInfoRankText",
        "itemInfoBuildUpText": "ItemInfoBuildUpText", "itemInfoNameText": "ItemInfoNameText",
        "itemInfoDetailText": "ItemInfoDetailText", "itemInfoBuildUpButton": "ItemInfoBuildUpButton",
        "itemInfoEquipButton": "ItemInfoEquipButton", "itemInfoSellButton": "ItemInfoSellButton",
        "itemInfoMoveButton": "ItemInfoMoveButton", "itemSortSelectPanel": "ItemSortSelectPanel",
        "itemModalPanel": "ItemModalPanel", "itemModalHeaderText": "ItemModalHeaderText",
        "itemModalErrorText": "ItemModalErrorText", "itemModalInterface1": "ItemModalInterface1",
        "itemModalInterface2": "ItemModalInterface2", "itemModalInterface3": "ItemModalInterface3",
        "itemModalIcon": "ItemModalIcon", "itemModalBuildUpEffect": "ItemModalBuildUpEffect",
        "itemModalItemName": "ItemModalItemName",
        "itemModalBuildUpNumText": "ItemModalBuildUpNumText", "itemModalBuildUpCostText": "ItemModalBuildUpCostText",
        "itemModalBuildUpButton": "ItemModalBuildUpButton", "itemModalSellMessage": "ItemModalSellMessage",
        "itemModalSellGetPointText": "ItemModalSellGetPointText", "itemModalMoveMessage": "ItemModalMoveMessage",
        "itemModalMoveType1": "ItemModalMoveType1", "itemModalMoveType2": "ItemModalMoveType2",
        "itemMultiSelectCommand": "ItemMultiSelectCommand", "itemMultiSelectMessage": "ItemMultiSelectMessage"}
    root = {"name": "ItemEdit", "tag": "ItemEdit", "rect": stretch(), "components": [fields],
            "children": left_column() + grid() + [info_window(), sort_panel(), modal()]}
    return {"comment": generated(__file__, "The item panel of the edit area."), "objects": [root]}


if __name__ == "__main__":
    EDIT.mkdir(parents=True, exist_ok=True)
    write(EDIT / "ItemGridCell.json", cell())
    write(EDIT / "ItemEdit.json", panel())
    write(EDIT / "EditHeader.json", header())
    effects = ROOT / "assets" / "EffectAnimations" / "ItemEffects.json"
    effects.write_text(json.dumps(item_effects(), indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
