#!/usr/bin/env python3
"""Writes assets/Scenes/StoryScene.json: the story scene with its six illustrations.

    python3 tools/scenes/story_scene.py

Each illustration is a sky and a few pictures; they start 300 px to the right and invisible,
and the scene slides them in."""

from scene_parts import full, generated, write_scene



def picture(name, sprite, x, y, size, color="White"):
    return {"name": name, "rect": {"anchor": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [size, size]},
            "components": [{"type": "Image", "sprite": sprite, "color": color, "raycastTarget": False}]}


def illustration(name, top, bottom, pictures):
    return {"name": name, "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [300, -30],
                                   "sizeDelta": [1000, 400]},
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}],
            "children": [full("Sky", [{"type": "Image", "color": top, "gradient": True, "gradientColor": bottom,
                                       "raycastTarget": False}]),
                             full("Frame", [{"type": "Image", "color": "Transparent", "fillCenter": False, "borderWidth": 4,
                                             "borderColor": "GoldGhost", "raycastTarget": False}])]
            + [picture(f"{name}Picture{i}", *p) for i, p in enumerate(pictures, 1)]}


PROLOGUE = [
    ("#1f3470ff", "#d98a4aff", [("Story/FullMoon", 380, 120, 120), ("Story/Castle", 0, -20, 260),
                                ("Story/Rice", -330, -130, 120), ("Story/Rice", -200, -150, 100),
                                ("Story/Rice", 260, -140, 110)]),
    ("#12051fff", "#4a1030ff", [("Story/NewMoon", -380, 120, 110), ("Story/Oni", 0, -10, 280),
                                ("Story/Ghost", -300, -80, 120), ("Story/Ghost", 320, -60, 110),
                                ("Story/Lantern", 200, 120, 90)]),
    ("#2b2050ff", "#8a3b2aff", [("Characters/Samurai", -300, -20, 220), ("Characters/Ninja", 0, 10, 220),
                                ("Characters/Monk", 300, -20, 220), ("Story/FullMoon", 420, 140, 90)]),
]
ENDING = [
    ("#1a0f2eff", "#5a2a6aff", [("Story/Torii", 0, -20, 250), ("Story/Ghost", -320, 40, 120),
                                ("Story/Ghost", 300, 80, 100), ("Story/Lantern", -160, 130, 80),
                                ("Story/Lantern", 180, -120, 80)]),
    ("#24405eff", "#3a7a5aff", [("Story/Mountain", -220, 0, 260), ("Story/Fox", 200, -90, 150),
                                ("Story/Wave", 380, -130, 110), ("Story/Ghost", 60, 130, 80)]),
    ("#f0a060ff", "#f7e0a0ff", [("Story/Sunrise", 0, 0, 280), ("Story/Blossom", -380, 110, 110),
                                ("Story/Blossom", 360, -110, 100), ("Story/Castle", -260, -100, 150)]),
]


def button(name, method, rect, color, label_key):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "color": color, "cornerRadius": 20, "borderWidth": 2, "borderColor": "GoldSoft"},
                           {"type": "Button", "onClick": [{"object": "StoryScene", "component": "StoryScene", "method": method}]}],
            "children": [full("Label", [{"type": "Text", "style": "PanelButtonLabel", "alignment": "MiddleCenter", "raycastTarget": False},
                                        {"type": "LocalizeText", "key": label_key}])]}


def scene():
    prologue = [illustration(f"Prologue{i}", *p) for i, p in enumerate(PROLOGUE, 1)]
    ending = [illustration(f"Ending{i}", *p) for i, p in enumerate(ENDING, 1)]
    page = {"name": "PageButton", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Image", "color": "Transparent"},
                           {"type": "Button", "pressedColor": "White",
                            "onClick": [{"object": "StoryScene", "component": "StoryScene", "method": "OnPageButton"}]}]}
    text_box = {"name": "TextBox", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 84],
                                            "sizeDelta": [1100, 190]},
                "components": [{"type": "Image", "color": "#0a0c1add", "cornerRadius": 24, "borderWidth": 3,
                                "borderColor": "GoldFaint", "raycastTarget": False}],
                "children": [
                    {"name": "StoryText", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -50]},
                     "components": [{"type": "Text", "fontSize": 32, "lineSpacing": 1.25, "alignment": "MiddleCenter",
                                     "color": "Cream", "raycastTarget": False},
                                    {"type": "TypewriterText"}]},
                    {"name": "TapHint", "rect": {"anchor": [1, 0], "pivot": [1, 0], "anchoredPosition": [-24, 10],
                                                 "sizeDelta": [300, 30]},
                     "components": [{"type": "Text", "fontSize": 20, "alignment": "LowerRight", "color": "Mist",
                                     "raycastTarget": False},
                                    {"type": "LocalizeText", "key": "Word_TapNext"}]}]}
    skip = button("SkipButton", "OnSkipButton",
                  {"anchor": [1, 1], "pivot": [1, 1], "anchoredPosition": [-14, -14], "sizeDelta": [150, 56]},
                  "PlumVeil", "Word_Skip")
    canvas = {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "Canvas"}],
              "children": [full("Background", [{"type": "Image", "color": "Night", "raycastTarget": False}])]
              + prologue + ending + [page, text_box, skip]}
    controller = {"name": "StoryScene", "components": [{
        "type": "StoryScene", "prologueImages": [p["name"] for p in prologue],
        "endingImages": [e["name"] for e in ending], "typewriterText": "StoryText", "showText": "StoryText",
        "tapHint": "TapHint"}]}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "backgroundColor": "Night"}]}
    return {"comment": generated(__file__, "The prologue and the ending, typed over illustrations."),
            "objects": [camera, canvas, controller]}


if __name__ == "__main__":
    write_scene("StoryScene", scene())
