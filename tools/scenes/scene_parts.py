"""Small builders shared by the scene writers in this folder."""

import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "Scenes"


def rect(anchor, pos, size, pivot=None):
    r = {"anchor": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]}


def text(name, r, size, key=None, color="Cream", align="MiddleCenter", value="", is_name=False, outline=2):
    comps = [{"type": "Text", "fontSize": size, "alignment": align, "color": color, "raycastTarget": False, "text": value}]
    if outline:
        comps[0].update({"outlineWidth": outline, "outlineColor": "Veil"})
    if key:
        keyed = {"type": "LocalizeText", "key": key}
        if is_name:
            keyed["isName"] = True
        comps.append(keyed)
    return {"name": name, "rect": r, "components": comps}


def button(name, r, target, component, method, key=None, arg=None, color="Vermilion", size=30, label=None):
    call = {"object": target, "component": component, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": color, "cornerRadius": 22, "borderWidth": 3, "borderColor": "Gold"},
                           {"type": "Button", "onClick": [call]}],
            "children": [text("Label", stretch(), size, key, "#ffffffff", value=label or "", outline=0)]}


def panel(name, r, children, color="PanelDeep"):
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "color": color, "cornerRadius": 26, "borderWidth": 3, "borderColor": "GoldSoft"}],
            "children": children}


def window(name, children, active=False):
    """A full-screen dimmed layer that keeps taps off what lies under it."""
    node = {"name": name, "rect": stretch(), "components": [{"type": "Image", "color": "Veil"}], "children": children}
    if not active:
        node["active"] = False
    return node


def write_scene(name, scene):
    path = SCENES / f"{name}.json"
    path.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    formatter = ROOT / "tools" / "scenes" / "format_scenes.py"
    if formatter.exists():  # the one layout every scene file keeps
        subprocess.run([sys.executable, str(formatter), str(path)], check=True)
