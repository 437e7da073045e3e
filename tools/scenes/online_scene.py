#!/usr/bin/env python3
"""Writes assets/Scenes/OnlineScene.json: the online stages, their details, the news, logging in
again, and the edit area.

    python3 tools/scenes/online_scene.py"""

from scene_parts import (button, edit_area, generated, loading_icon, panel, rect, stretch, text, window,
                         write_loading_animations, write_scene)

SCENE = "OnlineScene"


def call(name, r, method, key, arg=None, color="Vermilion"):
    return button(name, r, SCENE, SCENE, method, key, arg, color)


def image(name, r, sprite=None, color="White", raycast=False):
    comp = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        comp["sprite"] = sprite
    return {"name": name, "rect": r, "components": [comp]}


def loading(name, r):
    return loading_icon(name, r)


def scroll_list(name, r, contents, height):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": "VeilLight", "cornerRadius": 12},
                           {"type": "ScrollView", "content": contents, "horizontal": False}],
            "children": [{"name": contents,
                          "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                   "anchoredPosition": [0, -10], "sizeDelta": [-24, height]},
                          "components": [{"type": "LayoutGroup", "direction": "Vertical", "spacing": [0, 10]}]}]}


def scroll_text(name, r, contents, style, height):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": "VeilLight", "cornerRadius": 12},
                           {"type": "ScrollView", "content": contents, "horizontal": False}],
            "children": [text(contents, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                         "anchoredPosition": [0, -10], "sizeDelta": [-30, height]},
                              style, None, "UpperLeft")]}


def list_line(name, method, width):
    """A line of a list as wide as the list; the scene fills its title and binds its button per entry."""
    line = {"name": name, "rect": rect([0.5, 1], [0, 0], [width, 70]), "active": False,
            "components": [{"type": "Image", "color": "#2b3566ff", "cornerRadius": 16, "borderWidth": 2,
                            "borderColor": "GoldFaint"},
                           {"type": "Button", "onClick": []}],
            "children": [text("Title", stretch(20), "PanelButtonLabel", None, "MiddleLeft", outline=2)]}
    return line


def stage_detail():
    slots = [call(f"PickUpItem{k}", rect([0, 1], [0, 0], [120, 120]), "OnStageListDetailPickUpItem",
                  None, k, "NavyDeep") for k in range(3)]
    for k, item in enumerate(slots):
        item["children"].append(image(f"PickUpItemImage{k}", stretch(16)))
    # A centred row: a stage featuring fewer items hides the empty slots.
    items = [{"name": "PickUpItems", "rect": rect([0.5, 0], [0, 120], [420, 120], [0.5, 0]),
              "components": [{"type": "LayoutGroup", "direction": "Horizontal", "spacing": [30, 0]}],
              "children": slots}]
    return window("StageListDetailPanel", [panel("StageListDetail", rect([0.5, 0.5], [0, 32], [1000, 640]), [
        text("StageListDetailTitle", rect([0.5, 1], [0, -24], [940, 60], [0.5, 1]), "WindowTitle"),
        text("StageLvLabel", rect([0, 1], [40, -100], [220, 44], [0, 1]), "Detail", "Word_StageLv", "MiddleLeft"),
        text("StageListDetailStageLv", rect([0, 1], [260, -100], [120, 44], [0, 1]), "OutlinedLabel", None, "MiddleLeft"),
        text("ChallengeLvLabel", rect([0, 1], [420, -100], [260, 44], [0, 1]), "Detail", "Word_ChallengeLv",
             "MiddleLeft"),
        text("StageListDetailChallengeLv", rect([0, 1], [690, -100], [120, 44], [0, 1]), "OutlinedLabel", None,
             "MiddleLeft"),
        scroll_text("StageListDetailScroll", rect([0.5, 1], [0, -160], [920, 170], [0.5, 1]), "StageListDetailBody",
                    "Detail", 400),
        text("PickUpLabel", rect([0, 0], [40, 250], [400, 40], [0, 0]), "PanelTitle", "Word_PickUpItems",
             "MiddleLeft", size=26),
        text("StageListDetailPickUpItemName", rect([0.5, 0], [0, 250], [520, 40], [0.5, 0]), "OutlinedLabel", size=28),
    ] + items + [
        call("StageListDetailDoneButton", rect([1, 0], [-150, 30], [240, 76], [0.5, 0]), "OnStageListDetailDoneButton",
             "Word_StageStart"),
        call("StageListDetailCancelButton", rect([0, 0], [150, 30], [240, 76], [0.5, 0]),
             "OnStageListDetailCancelButton", "Word_Cancel", color="Slate"),
    ])])


def news():
    listing = window("NewsInfoPanel", [panel("NewsPanel", rect([0.5, 0.5], [0, 0], [760, 620]), [
        text("NewsHeading", rect([0.5, 1], [0, -20], [700, 56], [0.5, 1]), "WindowTitle", "Word_News", size=36),
        scroll_list("NewsScroll", rect([0.5, 0.5], [0, 0], [680, 400]), "NewsContents", 900),
        loading("NewsLoading", rect([0.5, 0.5], [0, 0], [96, 96])),
        call("NewsCloseButton", rect([0.5, 0], [0, 24], [240, 76], [0.5, 0]), "OnNewsCloseButton", "Word_Close",
             color="Slate"),
    ])])
    detail = window("NewsInfoDetailWindow", [panel("NewsDetail", rect([0.5, 0.5], [0, 0], [900, 560]), [
        text("NewsDetailTitle", rect([0.5, 1], [0, -24], [840, 56], [0.5, 1]), "WindowTitle", size=34),
        scroll_text("NewsDetailScroll", rect([0.5, 0.5], [0, 0], [820, 300]), "NewsDetailBody", "Reading", 600),
        call("NewsDetailCloseButton", rect([0.5, 0], [0, 24], [240, 76], [0.5, 0]), "OnNewsDetailCloseButton",
             "Word_Close", color="Slate"),
    ])])
    return [listing, detail]


def relogin():
    return window("ReLoginPanel", [panel("ReLogin", rect([0.5, 0.5], [0, 20], [640, 340]), [
        text("ReLoginMessage", rect([0.5, 0.5], [0, 60], [580, 140]), "Message"),
        loading("ReLoginLoading", rect([0.5, 0], [0, 50], [80, 80], [0.5, 0])),
        call("ReLoginButton", rect([0.5, 0], [-140, 30], [240, 76], [0.5, 0]), "OnReLoginButton", "Word_ReLogin"),
        call("ReLoginCloseButton", rect([0.5, 0], [140, 30], [240, 76], [0.5, 0]), "OnReLoginCloseButton",
             "Word_Close", color="Slate"),
    ])])




def scene():
    pick_up = {"name": "PickUpEventButton", "rect": rect([0.28, 0.5], [0, -20], [540, 480]),
               "components": [{"type": "Image", "color": "#12142ae6", "cornerRadius": 26, "borderWidth": 3,
                               "borderColor": "GoldSoft"},
                              {"type": "Button", "onClick": [{"object": SCENE, "component": SCENE,
                                                              "method": "OnPickUpEventImageButton"}]}],
               "children": [image("PickUpEventImage", stretch(30)),
                            dict(text("PickUpUpdateError", stretch(40), "Message", "Word_PickUpUpdate"), active=False)]}
    stage_list = panel("StageList", rect([0.74, 0.5], [0, -20], [600, 560]), [
        text("StageListHeading", rect([0.5, 1], [0, -16], [560, 50], [0.5, 1]), "PanelTitle", "Word_OnlineStageList"),
        scroll_list("StageListScroll", rect([0.5, 0], [0, 20], [560, 460], [0.5, 0]), "StageListContents", 900),
        loading("StageListLoading", rect([0.5, 0.5], [0, -20], [96, 96])),
    ])
    templates = {"name": "Templates", "rect": stretch(), "active": False,
                 "children": [list_line("StageListItem", "ShowStageListDetailWindow", 536),
                              list_line("NewsItem", "ShowNewsDetailWindow", 656)]}
    canvas = {"name": "Canvas", "rect": stretch(), "components": [{"type": "Canvas"}], "children": [
        {"name": "Backdrop", "rect": stretch(),
         "components": [{"type": "Image", "color": "#141a3aff", "gradient": True, "gradientColor": "#3a1f3aff",
                         "raycastTarget": False}]},
        text("Heading", rect([0.5, 1], [0, -24], [600, 60], [0.5, 1]), "WindowTitle", "Word_OnlineMode", size=44),
        call("MapBackButton", rect([0, 1], [120, -24], [200, 70], [0.5, 1]), "OnMapBackButton", "Word_Back",
             color="Slate"),
        call("NewsButton", rect([1, 1], [-120, -24], [200, 70], [0.5, 1]), "OnNewsButton", "Word_News"),
        call("EditButton", rect([1, 1], [-340, -24], [200, 70], [0.5, 1]), "OnEditButton", "Word_Edit"),
        pick_up, stage_list, templates, stage_detail()] + news() + [
        relogin(), edit_area(call, "CloseEditButton", "EditArea")]}
    controller = {
        "type": SCENE, "onlineVersion": 1,
        "pickUpEventImage": "PickUpEventImage", "pickUpUpdateError": "PickUpUpdateError",
        "stageListItemTemplate": "StageListItem", "stageListContentsParent": "StageListContents",
        "stageListLoadingIcon": "StageListLoading", "stageListDetailPanel": "StageListDetailPanel",
        "stageListDetailScrollRect": "StageListDetailScroll", "stageListDetailTitle": "StageListDetailTitle",
        "stageListDetailBody": "StageListDetailBody", "stageListDetailStageLv": "StageListDetailStageLv",
        "stageListDetailChallengeLv": "StageListDetailChallengeLv",
        "stageListDetailPickUpItemName": "StageListDetailPickUpItemName",
        "stageListDetailPickUpItemImages": [f"PickUpItemImage{k}" for k in range(3)],
        "newsItemTemplate": "NewsItem", "newsInfoPanel": "NewsInfoPanel",
        "newsInfoDetailWindow": "NewsInfoDetailWindow", "newsDetailTitle": "NewsDetailTitle",
        "newsDetailBody": "NewsDetailBody", "newsContentsParent": "NewsContents", "newsLoadingIcon": "NewsLoading",
        "reLoginPanel": "ReLoginPanel", "reLoginMessase": "ReLoginMessage", "reLoginButton": "ReLoginButton",
        "reLoginCloseButton": "ReLoginCloseButton", "reLoginLoadingIcon": "ReLoginLoading", "editUI": "EditUI",
        "characterUI": "CharacterUI", "itemEditUI": "ItemEditUI", "skillEditUI": "SkillEditUI",
        "editParent": "EditHeader", "characterEditController": "CharacterEdit", "itemEditController": "ItemEdit",
        "skillEditController": "SkillEdit", "characterEditButton": "CharacterEditButton",
        "itemEditButton": "ItemEditButton", "skillEditButton": "SkillEditButton",
    }
    return {"comment": generated(__file__, "The online stages, their news and relogin."),
            "objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
                         "components": [{"type": "Camera", "backgroundColor": "#141a3aff"}]},
                        canvas,
                        {"name": SCENE, "components": [controller]}]}


if __name__ == "__main__":
    write_scene(SCENE, scene())
    write_loading_animations()
