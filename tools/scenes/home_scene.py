#!/usr/bin/env python3
"""Writes assets/Scenes/HomeScene.json: the world map, the days, the event, stage info,
edit, options, online and tutorial windows.

    python3 tools/scenes/home_scene.py

The stage points and their requirement lists come from the stage records
(tools/content/records/stages.json): clearing a stage opens exactly the stages the stage result announces."""

import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
import records  # noqa: E402
from scene_parts import (button, edit_area, generated, loading_icon, panel, rect, stretch, text,  # noqa: E402
                         window, write_scene)

PAGE_WIDTH = 13.34  # world units between page centres

# stage number: (page, x, y in page pixels from the page centre, requirement), from the stage records
STAGES = {no: (r["map"]["page"], r["map"]["x"], r["map"]["y"],
               None if r["map"].get("hardAfterLastDisaster") else r["map"]["requires"])
          for no, r in records.stages("world").items()}
LAST_OF_ROUTE = {no for no, r in records.stages("world").items() if r["map"].get("endOfRoute")}
HUD_BAND = 130  # canvas pixels at the top holding the days and the Online, Options and Gear buttons


def call(name, r, method, key=None, arg=None, color="Vermilion", component="HomeScene", target="HomeScene",
         label_style="OutlinedLabel", label=None, label_size=None):
    """A button of the home scene: its label keeps the outline of the map texts."""
    return button(name, r, target, component, method, key, arg, color, label_style, label, label_size)


def stage_point(no):
    page, x, y, need = STAGES[no]
    world = [round((page - 3) * PAGE_WIDTH + x / 100.0, 3), round(y / 100.0, 3), 0]
    info = {"type": "WorldStageInfo", "stageNo": no, "worldPosition": world, "stageSpriteRenderer": f"StagePoint{no:02d}"}
    if need is None:  # opened on Hard by the third Disaster only
        info.update({"enableLevels": [0, 1], "requestClearStageNos2": [203]})
    elif need:
        info.update({"requestClearStageNos1": need, "requestClearStageNos2": need})
    sprite = "Map/Boss" if no in LAST_OF_ROUTE else "Map/Point"
    return {"name": f"StagePoint{no:02d}", "rect": rect([0, 0], [0, 0], [92, 92]),
            "components": [{"type": "Image", "sprite": sprite},
                           {"type": "Button", "onClick": [{"object": "HomeScene", "component": "HomeScene",
                                                            "method": "OnWorldStageButton", "arg": no}]},
                           info],
            "children": [text("Name", rect([0.5, 0], [0, -4], [260, 34], [0.5, 1]), "MapPointName", f"Stage{no:04d}",
                              is_name=True)]}


def map_canvas():
    scenery = {"name": "Scenery", "rect": stretch(),
               "components": [{"type": "WorldMapScenery", "pagePoints": [f"MapPage{i}" for i in range(1, 6)],
                               "raycastTarget": False}]}
    return {"name": "MapCanvas", "rect": stretch(), "components": [{"type": "Canvas", "sortingOrder": -10}],
            "children": [scenery] + [stage_point(no) for no in sorted(STAGES)]}


def hud():
    days = panel("DaysPanel", rect([0, 1], [16, -14], [470, 110], [0, 1]), [
        text("DaysLeftTitle", rect([0, 1], [22, -10], [430, 44], [0, 1]), "SectionTitle", None, "MiddleLeft"),
        text("DaysLeftText", rect([0, 0], [22, 10], [430, 44], [0, 0]), "Detail", None, "MiddleLeft")],
        "#12142acc")
    hard = panel("GameLvInfo", rect([0, 1], [500, -14], [140, 56], [0, 1]), [
        text("GameLvInfoText", stretch(), "Reading", "Word_LvHard", color="#ff9a9aff")], "#5a1420dd")
    hard["active"] = False
    menu = [call("EditButton", rect([1, 1], [-16, -14], [180, 72], [1, 1]), "OnEditButton", "Word_Edit"),
            call("OptionButton", rect([1, 1], [-206, -14], [180, 72], [1, 1]), "OnOptionButton", "Word_Option",
                  color="Slate"),
            call("OnlineButton", rect([1, 1], [-396, -14], [180, 72], [1, 1]), "OnOnlineButton", "Word_OnlineMode",
                   color="Jade")]
    arrows = [call("SelectLeftButton", rect([0, 0.5], [16, 0], [80, 130], [0, 0.5]), "OnMapSelectLeftButton",
                   label="◀", label_size=44, color="PlumVeil"),
              call("SelectRightButton", rect([1, 0.5], [-16, 0], [80, 130], [1, 0.5]), "OnMapSelectRightButton",
                   label="▶", label_size=44, color="PlumVeil")]
    # Which of the map's pages is shown, under the right arrow.
    page = text("MapPageText", rect([1, 0.5], [-16, -84], [80, 32], [1, 1]), "Fine", value="3 / 5")
    return {"name": "HudCanvas", "rect": stretch(), "components": [{"type": "Canvas", "sortingOrder": 0}],
            "children": [days, hard] + menu + arrows + [page]}


def stage_info():
    return window("StageInfoPanel", [panel("StageInfoWindow", rect([0.5, 0.5], [0, 20], [620, 400]), [
        text("StageInfoTitle", rect([0.5, 1], [0, -30], [560, 60], [0.5, 1]), "WindowTitle", size=40),
        text("StageInfoLv", rect([0.5, 0.5], [0, 30], [560, 44]), "Message"),
        text("StageInfoWave", rect([0.5, 0.5], [0, -20], [560, 44]), "Message"),
        call("StageInfoDoneButton", rect([0.5, 0], [-140, 30], [240, 80], [0.5, 0]), "OnStageInfoDoneButton",
             "Word_StageStart"),
        call("StageInfoCloseButton", rect([0.5, 0], [140, 30], [240, 80], [0.5, 0]), "OnStageInfoCloseButton",
             "Word_Close", color="Slate")])])


def event_window():
    disaster = {"name": "EventType1", "rect": stretch(), "active": False, "children": [
        {"name": "Oni", "rect": rect([0.5, 1], [0, -30], [150, 150], [0.5, 1]),
         "components": [{"type": "Image", "sprite": "Map/Oni", "raycastTarget": False}]},
        text("EventType1Title", rect([0.5, 0.5], [0, -10], [640, 70]), "WindowTitle", size=44, color="#ff8a6aff"),
        call("EventDisasterButton", rect([0.5, 0], [0, 30], [360, 86], [0.5, 0]), "OnEventDoneButton",
             "Word_EventDisaster", arg=1, color="Crimson")]}
    random = {"name": "EventType2", "rect": stretch(), "active": False, "children": [
        text("EventRandomMessage", rect([0.5, 1], [0, -30], [640, 50], [0.5, 1]), "Message", "Word_EventRandom",
             color="#c9a0ffff"),
        text("EventType2StageTitle", rect([0.5, 0.5], [0, 60], [640, 56]), "WindowTitle", size=40),
        text("EventType2StageLv", rect([0.5, 0.5], [0, 5], [640, 44]), "Reading"),
        text("EventType2StageWave", rect([0.5, 0.5], [0, -36], [640, 40]), "Reading"),
        text("EventType2DayCost", rect([0.5, 0.5], [0, -76], [640, 34]), "Caption", "Word_EventRandomCost"),
        call("EventRandomButton", rect([0.5, 0], [-150, 30], [260, 86], [0.5, 0]), "OnEventDoneButton",
               "Word_EventRandomGo", arg=2, color="#5a2a8aff"),
        call("EventCancelButton", rect([0.5, 0], [150, 30], [260, 86], [0.5, 0]), "OnEventCancelButton",
               "Word_EventRandomLater", color="Slate")]}
    # The Disaster cannot be put off: its layer leaves the top band (Online, Options, Gear) free, so
    # the finds of the last stage can still be put on and the run given up before it.
    layer = window("EventWindow", [panel("EventPanel", rect([0.5, 0.5], [0, 20 + HUD_BAND // 2], [720, 440]),
                                         [disaster, random], "#1a0e22ff")])
    layer["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -HUD_BAND],
                     "anchoredPosition": [0, -HUD_BAND // 2]}
    return layer




def option_ui():
    options = {"component": "OptionController", "target": "OptionUI"}
    stats = window("StatisticsUI", [panel("StatisticsPanel", rect([0.5, 0.5], [0, 20], [700, 520]), [
        text("StatisticsTitle", rect([0.5, 1], [0, -24], [600, 50], [0.5, 1]), "WindowTitle", "Word_Statistics",
             size=36),
        text("StatisticsTexts", rect([0.5, 0.5], [0, 10], [620, 330]), "Reading", None, "MiddleLeft"),
        call("StatisticsCloseButton", rect([0.5, 0], [0, 24], [240, 72], [0.5, 0]), "HideStatistics", "Word_Close",
             color="Slate", **options)])])
    give_up = window("GiveUpWindow", [panel("GiveUpPanel", rect([0.5, 0.5], [0, 20], [660, 380]), [
        text("GiveUpQuestion", rect([0.5, 0.5], [0, 60], [600, 160]), "Message", "Word_GiveUpQuestion"),
        call("GiveUpDoneButton", rect([0.5, 0], [-140, 30], [240, 80], [0.5, 0]), "OnGiveUpDoneButton",
             "Word_GiveUpOk", color="Crimson", **options),
        call("GiveUpCancelButton", rect([0.5, 0], [140, 30], [240, 80], [0.5, 0]), "HideGiveUpWindow",
             "Word_Cancel", color="Slate", **options)])])
    menu = panel("OptionPanel", rect([0.5, 0.5], [0, 20], [560, 500]), [
        text("OptionTitle", rect([0.5, 1], [0, -24], [500, 50], [0.5, 1]), "WindowTitle", "Word_Option"),
        call("StatisticsButton", rect([0.5, 1], [0, -100], [420, 76], [0.5, 1]), "ShowStatistics", "Word_Statistics",
             color="Slate", **options),
        call("GiveUpButton", rect([0.5, 1], [0, -190], [420, 76], [0.5, 1]), "ShowGiveUpWindow", "Word_GiveUp",
             color="Crimson", **options),
        call("TitleBackButton", rect([0.5, 1], [0, -280], [420, 76], [0.5, 1]), "OnTitleBackButton",
             "Word_TitleBack", color="Slate", **options),
        call("OptionCloseButton", rect([0.5, 0], [0, 24], [240, 72], [0.5, 0]), "OnCloseOption", "Word_Close")])
    node = window("OptionUI", [menu, stats, give_up])
    node["components"].append({"type": "OptionController", "statisticsUI": "StatisticsUI",
                               "statisticsTexts": "StatisticsTexts", "giveUpWindow": "GiveUpWindow",
                               "homeScene": "HomeScene"})
    return node


def online_panel():
    return window("OnlineMessagePanel", [panel("OnlinePanel", rect([0.5, 0.5], [0, 20], [600, 320]), [
        text("OnlineMessage", rect([0.5, 0.5], [0, 40], [540, 140]), "Message"),
        loading_icon("OnlineLoadingIcon", rect([0.5, 0], [0, 40], [72, 72], [0.5, 0])),
        call("OnlineCloseButton", rect([0.5, 0], [0, 30], [240, 76], [0.5, 0]), "OnOnlineCloseButton",
             "Word_Close", color="Slate")])])


def tutorial():
    pictures = {1: ["Map/Point", "Map/Home", "Map/Oni"], 2: ["Characters/Samurai", "UI/Soul", "Map/Ghost"],
                3: ["ChoiceIcons/choiceicon1", "ChoiceIcons/choiceicon4", "ChoiceIcons/choiceicon5"]}
    pages = []
    for no in (1, 2, 3):
        icons = [{"name": f"Tutorial{no}Icon{i}", "rect": rect([0.5, 1], [(i - 2) * 170, -40], [130, 130], [0.5, 1]),
                  "components": [{"type": "Image", "sprite": s, "raycastTarget": False}]}
                 for i, s in enumerate(pictures[no], 1)]
        page = {"name": f"Tutorial{no}", "rect": stretch(), "children": icons + [
            text(f"Tutorial{no}Text", rect([0.5, 0.5], [0, -40], [900, 220]), "Reading", f"Word_Tutorial{no}",
                 align="MiddleLeft"),
            text(f"Tutorial{no}Page", rect([0.5, 0], [0, 40], [200, 40], [0.5, 0]), "Caption", None,
                 value=f"{no} / 3")]}
        if no != 1:
            page["active"] = False
        pages.append(page)
    next_button = call("TutorialNextButton", rect([1, 0], [-30, 24], [220, 76], [1, 0]), "OnTutorialNextButton",
                         "Word_Next")
    next_button["children"][0]["name"] = "TutorialNextLabel"  # the last page says it starts the game
    buttons = [next_button,
               call("TutorialBackButton", rect([0, 0], [30, 24], [220, 76], [0, 0]), "OnTutorialBackButton",
                      "Word_Back", color="Slate")]
    return {"name": "TutorialCanvas", "rect": stretch(), "components": [{"type": "Canvas", "sortingOrder": 20}],
            "children": [window("TutorialUI", [panel("TutorialPanel", rect([0.5, 0.5], [0, 30], [1000, 560]),
                                                     pages + buttons)])]}


def scene():
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "backgroundColor": "Night"},
                             {"type": "WorldMapCamera", "AttenRate": 1, "target": "WorldPoint"}]}
    pages = [{"name": f"MapPage{i}", "transform": {"position": [round((i - 3) * PAGE_WIDTH, 3), 0, 0]}}
             for i in range(1, 6)]
    windows = {"name": "WindowCanvas", "rect": stretch(), "components": [{"type": "Canvas", "sortingOrder": 10}],
               "children": [stage_info(), event_window(), edit_area(call, "EditCloseButton", "EditPanel"), option_ui(),
                            online_panel()]}
    random_stages = {"type": "RandomStageData", "baseEventRate": 45,
                     "randomEventTableByNormal": [1, 2, 3, 4], "randomEventWeightTableByNormal": [40, 25, 20, 15],
                     "randomEventTableByHard": [1, 2, 3, 4, 5], "randomEventWeightTableByHard": [30, 25, 20, 15, 10]}
    controller = {"name": "HomeScene", "components": [random_stages, {
        "type": "HomeScene", "randomStageData": "HomeScene",
        "gameLvInfo": "GameLvInfo", "daysLeftTitle": "DaysLeftTitle", "daysLeftText": "DaysLeftText",
        "worldMapPoints": [p["name"] for p in pages], "worldPoint": "WorldPoint",
        "worldStagePoints": [f"StagePoint{no:02d}" for no in sorted(STAGES)],
        "selectLeftButton": "SelectLeftButton", "selectRighButton": "SelectRightButton", "mapPageText": "MapPageText",
        "stageInfoPanel": "StageInfoPanel", "stageInfoLv": "StageInfoLv", "stageInfoTitle": "StageInfoTitle",
        "stageInfoWave": "StageInfoWave", "eventWindow": "EventWindow", "eventType1": "EventType1",
        "eventType1Title": "EventType1Title", "eventType2": "EventType2", "eventType2StageLv": "EventType2StageLv",
        "eventType2StageTitle": "EventType2StageTitle", "eventType2StageWave": "EventType2StageWave",
        "tutorialUI": "TutorialUI", "tutorial1": "Tutorial1", "tutorial2": "Tutorial2", "tutorial3": "Tutorial3",
        "tutorialBackButton": "TutorialBackButton", "tutorialNextLabel": "TutorialNextLabel", "editUI": "EditUI",
        "characterUI": "CharacterUI",
        "itemEditUI": "ItemEditUI", "skillEditUI": "SkillEditUI",
        "characterEditController": "CharacterEdit", "skillEditController": "SkillEdit",
        "itemEditController": "ItemEdit", "editParent": "EditHeader", "characterEditButton": "CharacterEditButton",
        "itemEditButton": "ItemEditButton", "skillEditButton": "SkillEditButton", "optionUI": "OptionUI",
        "onlineMessagePanel": "OnlineMessagePanel", "onlineMessage": "OnlineMessage",
        "onlineLoadingIcon": "OnlineLoadingIcon",
        "onlineCloseButton": "OnlineCloseButton"}]}
    return {"comment": generated(__file__, "The hub of a run."),
            "objects": [camera, {"name": "WorldPoint"}] + pages + [map_canvas(), hud(), windows, tutorial(), controller]}


if __name__ == "__main__":
    write_scene("HomeScene", scene())
