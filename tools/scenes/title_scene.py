#!/usr/bin/env python3
"""Writes assets/Scenes/TitleScene.json: the title with its menu, help, credits and quit windows.

    python3 tools/scenes/title_scene.py"""

from scene_parts import button, generated, panel, rect, stretch, text, window, write_scene

HELP_TOPICS = 10


def title_button(name, r, method, key=None, **kw):
    return button(name, r, "TitleScene", "TitleScene", method, key, **kw)


def figure(name, sprite, x, y):
    return {"name": name, "rect": rect([0.5, 0.5], [x, y], [200, 200]), "active": False,
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}]}


def title_canvas():
    return {"name": "Canvas", "rect": stretch(), "components": [{"type": "Canvas"}], "children": [
        {"name": "Background", "rect": stretch(),
         "components": [{"type": "Image", "color": "Dusk", "gradient": True, "gradientColor": "Ink",
                         "raycastTarget": False}]},
        {"name": "Moon", "rect": rect([1, 1], [-70, -110], [110, 110], [1, 1]),
         "components": [{"type": "Image", "sprite": "Title/Moon", "raycastTarget": False}]},
        # Around the emblem and the start button, the moon taking the fourth corner.
        figure("Chara1", "Characters/Samurai", -430, 140), figure("Chara3", "Characters/Monk", 430, -190),
        figure("Chara2", "Characters/Ninja", -430, -190),
        {"name": "Emblem", "rect": rect([0.5, 0.5], [0, 150], [220, 220]),
         "components": [{"type": "Image", "sprite": "Title/Emblem", "raycastTarget": False}]},
        text("TitleText", rect([0.5, 0.5], [0, -10], [1100, 100]), None, "Title_Name", size=76, color="Cream", outline=2),
        # The first frame opens one font per size and outline: the title keeps to a few.
        text("Tagline", rect([0.5, 0.5], [0, -70], [1100, 40]), None, "Title_Tagline", size=24, color="Mist"),
        title_button("StartButton", rect([0.5, 0], [0, 170], [340, 84], [0.5, 0]), "OnStartButton", "Word_TitleStart"),
        text("StatusText", rect([0.5, 0], [0, 112], [1000, 40], [0.5, 0]), None, "Word_TitleTap", size=24, color="Pale"),
        text("VersionText", rect([0, 1], [20, -14], [300, 30], [0, 1]), None, None, "UpperLeft", size=24,
             color="Dim"),
        title_button("TitleOptionButton", rect([1, 1], [-16, -14], [180, 72], [1, 1]), "OnTitleOptionButton",
                     "Word_TitleOption", color="Slate")]}


def option_panel():
    rows = [
        text("SoundLabel", rect([0.5, 1], [-170, -100], [200, 70], [0.5, 1]), "Message", "Word_TitleSound"),
        title_button("SoundOnButton", rect([0.5, 1], [30, -100], [160, 70], [0.5, 1]), "OnSoundOnButton",
                     "Word_SoundOn", color="Jade"),
        title_button("SoundOffButton", rect([0.5, 1], [200, -100], [160, 70], [0.5, 1]), "OnSoundOffButton",
                     "Word_SoundOff", color="Wine"),
        title_button("HelpButton", rect([0.5, 1], [-130, -195], [240, 70], [0.5, 1]), "OnHelpButton", "Word_Help",
                     color="Slate"),
        title_button("CreditButton", rect([0.5, 1], [130, -195], [240, 70], [0.5, 1]), "OnCreditButton",
                     "Word_Credit", color="Slate"),
        title_button("ReviewButton", rect([0.5, 1], [0, -290], [500, 64], [0.5, 1]), "OnReviewButton", "Word_Review",
                     color="Plum", label_style="PanelButtonLabel"),
        title_button("PrivacyPolicyButton", rect([0.5, 1], [0, -364], [500, 64], [0.5, 1]), "OnPrivacyPolicyButton",
                     "Word_Privacy", color="Plum", label_style="PanelButtonLabel"),
        title_button("MoreAppsButton", rect([0.5, 1], [0, -438], [500, 64], [0.5, 1]), "OnMoreAppsButton",
                     "Word_MoreApps", color="Plum", label_style="PanelButtonLabel"),
        # Says so when a link could not be opened (no browser); empty otherwise.
        text("LinkNoticeText", rect([0.5, 1], [0, -504], [560, 30], [0.5, 1]), None, size=20, color="Gold"),
        title_button("TitleOptionCloseButton", rect([0.5, 0], [0, 20], [240, 66], [0.5, 0]), "OnTitleOptionCloseButton",
                     "Word_Close")]
    return window("TitleOptionPanel", [panel("OptionWindow", rect([0.5, 0.5], [0, 30], [600, 620]), [
        text("OptionTitle", rect([0.5, 1], [0, -20], [500, 56], [0.5, 1]), "WindowTitle", "Word_TitleOption")] + rows)])


def help_panel():
    items = []
    for no in range(1, HELP_TOPICS + 1):
        column, row = (no - 1) % 2, (no - 1) // 2
        # Wide enough that the longest English topic keeps a margin to its edges.
        items.append(title_button(f"HelpItem{no:02d}", rect([0.5, 1], [-245 + column * 490, -100 - row * 84],
                                                            [470, 72], [0.5, 1]),
                                  "OnHelpDetailButton", arg=no, color="RowA", label_style="PanelButtonLabel",
                                  label="—"))
        items[-1]["children"][0]["name"] = f"HelpItemTitle{no:02d}"
    close = title_button("HelpCloseButton", rect([0.5, 0], [0, 20], [240, 66], [0.5, 0]), "OnHelpCloseButton",
                         "Word_Close")
    return window("HelpPanel", [panel("HelpWindow", rect([0.5, 0.5], [0, 30], [1040, 620]), [
        text("HelpTitle", rect([0.5, 1], [0, -20], [600, 56], [0.5, 1]), "WindowTitle", "Word_Help")] + items + [close])])


def detail_window(name, text_name, scroll_name, close_name, method):
    return {"name": name, "rect": stretch(), "active": False, "children": [panel(name + "Frame", rect([0.5, 0.5], [0, 30],
                                                                                                     [1100, 620]), [
        {"name": scroll_name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, -130],
                                        "anchoredPosition": [0, 30]},
         "components": [{"type": "Image", "color": "Shadow", "cornerRadius": 12},
                        {"type": "ScrollView", "content": text_name, "horizontal": False}],
         "children": [text(text_name, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                       "anchoredPosition": [0, -14], "sizeDelta": [-40, 1600]},
                           "DetailSmall", None, "UpperLeft")]},
        title_button(close_name, rect([0.5, 0], [0, 18], [240, 64], [0.5, 0]), method, "Word_Close")])]}


def help_detail():
    return window("HelpDetailPanel", [
        detail_window("HelpDetailWindow", "HelpDetailText2", "HelpDetailScroll2", "HelpDetailCloseButton",
                      "OnHelpDetailCloseButton"),
        detail_window("HelpStateDetailWindow", "HelpDetailText1", "HelpDetailScroll1", "HelpStateDetailCloseButton",
                      "OnHelpStateDetailCloseButton")])


def small_window(name, frame, children):
    return window(name, [panel(name + "Frame", rect([0.5, 0.5], [0, 30], frame), children)])


def scene():
    windows = [
        option_panel(), help_panel(), help_detail(),
        small_window("CreditInfoPanel", [760, 560], [
            text("CreditText", rect([0.5, 0.5], [0, 40], [680, 420]), "Reading", "Word_CreditText"),
            title_button("CreditCloseButton", rect([0.5, 0], [0, 20], [240, 66], [0.5, 0]), "OnCreditCloseButton",
                         "Word_Close")]),
        small_window("AppEndPanel", [600, 320], [
            text("AppEndQuestion", rect([0.5, 0.5], [0, 50], [540, 80]), "Message", "Word_AppEnd", size=34),
            title_button("AppEndButton", rect([0.5, 0], [-140, 30], [240, 76], [0.5, 0]), "OnAppEndButton",
                         "Word_AppEndOk", color="Crimson"),
            title_button("AppEndCancelButton", rect([0.5, 0], [140, 30], [240, 76], [0.5, 0]), "OnAppEndCancelButton",
                         "Word_Cancel", color="Slate")]),
        # Room for the longest start notice: three sentences and two file names kept aside.
        small_window("SaveNoticePanel", [980, 560], [
            text("SaveNoticeText", rect([0.5, 0.5], [0, 50], [920, 400]), "Reading"),
            title_button("SaveNoticeCloseButton", rect([0.5, 0], [0, 24], [240, 70], [0.5, 0]),
                         "OnSaveNoticeCloseButton", "Word_SaveNoticeOk")]),
    ]
    canvas = {"name": "WindowCanvas", "rect": stretch(), "components": [{"type": "Canvas", "sortingOrder": 10}],
              "children": windows}
    fields = {"chara1": "Chara1", "chara2": "Chara2", "chara3": "Chara3", "versionText": "VersionText",
              "soundOnButton": "SoundOnButton", "soundOffButton": "SoundOffButton", "linkNoticeText": "LinkNoticeText",
              "helpPanel": "HelpPanel",
              "helpDetailPanel": "HelpDetailPanel", "helpStateDetailWindow": "HelpStateDetailWindow",
              "helpDetailWindow": "HelpDetailWindow",
              "helpItemTitles": [f"HelpItemTitle{no:02d}" for no in range(1, HELP_TOPICS + 1)],
              "helpDetailText1": "HelpDetailText1", "helpDetailText2": "HelpDetailText2",
              "helpDetailScroll1": "HelpDetailScroll1", "helpDetailScroll2": "HelpDetailScroll2",
              "creditInfoPanel": "CreditInfoPanel", "appEndPanel": "AppEndPanel", "titleOptionPanel": "TitleOptionPanel",
              "saveNoticePanel": "SaveNoticePanel", "saveNoticeText": "SaveNoticeText"}
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
              "components": [{"type": "Camera", "backgroundColor": "Night"}]}
    return {"comment": generated(__file__, "The first scene, resuming the run where the save stands."),
            "objects": [camera, title_canvas(), canvas, {"name": "TitleScene",
                                                         "components": [dict({"type": "TitleScene"}, **fields)]}]}


if __name__ == "__main__":
    write_scene("TitleScene", scene())
