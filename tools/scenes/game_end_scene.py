#!/usr/bin/env python3
"""Writes assets/Scenes/GameEndScene.json: the summary of a run, lost or won.

    python3 tools/scenes/game_end_scene.py"""

from scene_parts import full, generated, rect, text, write_scene

CHARACTERS = ["Characters/Samurai", "Characters/Ninja", "Characters/Monk"]


def layout(name, heading_key, picture, tint, extra):
    return {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "active": False,
            "children": extra + [
                text(name + "Heading", rect([0.5, 1], [0, -22], [1200, 64], [0.5, 1]), "WindowTitle", heading_key, size=46),
                {"name": picture, "rect": rect([0.27, 0.5], [0, -10], [320, 320]),
                 "components": [{"type": "Image", "sprite": CHARACTERS[0], "color": tint, "raycastTarget": False},
                                {"type": "Animator", "animationSetPath": "CharacterAnimations/CharacterDisplay"}]}]}


def scene():
    shine = {"name": "Shiny", "rect": rect([0.27, 0.5], [0, -10], [480, 480]),
             "components": [{"type": "Image", "sprite": "End/Star", "color": "#fff3b0cc", "raycastTarget": False},
                            {"type": "Animator", "animationSetPath": "CharacterAnimations/GameEndShine"}]}
    end_ui = layout("GameEndUI", "Word_GameEnd", "DownCharacterImage", "#8a8aa0ff", [])
    end_ui["children"][-1]["transform"] = {"rotation": 75}  # fallen over
    clear_ui = layout("GameClearUI", "Word_GameClear", "ClearCharacterImage", "White", [])
    reward = {"name": "BonusPointObjects", "rect": rect([0.7, 0.5], [0, 30], [600, 430]),
              "components": [{"type": "Image", "color": "#12142ae6", "cornerRadius": 24, "borderWidth": 3,
                              "borderColor": "GoldSoft", "raycastTarget": False}],
              "children": [
                  text("RewardTitle", rect([0.5, 1], [0, -20], [560, 50], [0.5, 1]), "PanelTitle", "Word_RewardTitle"),
                  {"name": "RewardScrollView", "rect": rect([0.5, 0.5], [0, 0], [540, 250]),
                   "components": [{"type": "Image", "color": "Shadow", "cornerRadius": 12},
                                  {"type": "ScrollView", "content": "RewardLines", "horizontal": False}],
                   "children": [text("RewardLines", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                      "anchoredPosition": [0, -10], "sizeDelta": [-30, 600]},
                                     "Reading", None, "UpperLeft", "")]},
                  text("RewardSumLabel", rect([0, 0], [30, 24], [200, 50], [0, 0]), "Message", "Word_RewardSum", "MiddleLeft",
                       size=32),
                  text("SumRewardText", rect([1, 0], [-30, 24], [340, 50], [1, 0]), "Message", None, "MiddleRight", "",
                       size=40)]}
    ok = {"name": "OkButton", "rect": rect([0.7, 0], [0, 80], [320, 76], [0.5, 0]), "active": False,
          "components": [{"type": "Image", "color": "Vermilion", "cornerRadius": 24, "borderWidth": 3, "borderColor": "Gold"},
                         {"type": "Button", "onClick": [{"object": "GameEndScene", "component": "GameEndScene",
                                                         "method": "OnGameEndOkButton"}]}],
          "children": [full("Label", [{"type": "Text", "style": "LargeButtonLabel", "alignment": "MiddleCenter", "raycastTarget": False},
                                      {"type": "LocalizeText", "key": "Word_Ok"}])]}
    canvas = {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "Canvas"}],
              "children": [full("Backdrop", [{"type": "Image", "color": "Transparent", "gradient": True,
                                              "gradientColor": "Dimmer", "raycastTarget": False}]),
                           shine, end_ui, clear_ui, reward, ok]}
    controller = {"name": "GameEndScene", "components": [{
        "type": "GameEndScene", "bonusPointObjects": "BonusPointObjects", "shinyAnimator": "Shiny",
        "gameEndUI": "GameEndUI", "gameClearUI": "GameClearUI", "downCharacterImages": CHARACTERS,
        "clearCharacterImages": CHARACTERS, "downCharacterImage": "DownCharacterImage",
        "clearCharacterImage": "ClearCharacterImage", "sumRewardText": "SumRewardText",
        "scrollView": "RewardScrollView", "scrollText": "RewardLines", "okButton": "OkButton"}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "backgroundColor": "#1a1020ff"}]}
    return {"comment": generated(__file__, "A run summed up."), "objects": [camera, canvas, controller]}


if __name__ == "__main__":
    write_scene("GameEndScene", scene())
