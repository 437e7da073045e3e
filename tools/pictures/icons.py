#!/usr/bin/env python3
"""The vector pictures the sprite catalogue names, taken from the icon libraries in node_modules.

A catalogue recipe (assets/Sprites/*.json) names its picture source as "set:name", e.g.
"game-icons:katana" or "fluent-emoji-flat:fox". The libraries are npm packages pinned by
package-lock.json and installed by scripts/setup.sh; nothing is fetched here.

  icons.py --out DIR   writes DIR/<set>/<name>.svg for every source the catalogue uses (the
                       build runs it; quick when nothing changed). Without the libraries it says
                       so and writes nothing: the game then draws those pictures' backings only.
  icons.py --check     fails, naming the picture, when a source is malformed or not in its
                       library, when two pictures of one group (items, skills, yokai, ...) share
                       a source, or when an item, skill or yokai of the tables has no picture of
                       its own. Exits 77 (skipped) when the libraries are not installed.
"""

import argparse
import csv
import hashlib
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LIBRARIES = {"game-icons": "@iconify-json/game-icons", "fluent-emoji-flat": "@iconify-json/fluent-emoji-flat"}
SOURCE = re.compile(r"^(game-icons|fluent-emoji-flat):([a-z0-9]+(?:-[a-z0-9]+)*)$")
SKIPPED = 77

# Pictures within one group must each have a source of their own.
GROUPS = ["ItemIcons/", "SkillIcons/", "TreeIcons/", "StateIcons/", "ChoiceIcons/", "Characters/",
          "Enemies/Hard/", "Enemies/", "PickUpEventImages/"]
# Placeholders of a group that are not things of their own.
NOT_THINGS = {"ItemIcons/itemnone", "SkillIcons/skillnone", "SkillIcons/skillslotempty"}


def node_modules():
    return ROOT / "node_modules"


def library_file(icon_set):
    return node_modules() / LIBRARIES[icon_set] / "icons.json"


def libraries_installed():
    return all(library_file(s).is_file() for s in LIBRARIES)


def catalogue_entries():
    """[(file name, picture path or pattern, recipe)] of every catalogue file."""
    entries = []
    for file in sorted((ASSETS / "Sprites").glob("*.json")):
        data = json.loads(file.read_text(encoding="utf-8"))
        for path, recipe in data.get("sprites", {}).items():
            entries.append((file.name, path, recipe))
        for pattern in data.get("patterns", []):
            entries.append((file.name, f"{pattern['prefix']}{pattern['from']}..{pattern['to']}", pattern))
    return entries


def used_sources(entries):
    return sorted({recipe["icon"] for _, _, recipe in entries if "icon" in recipe})


def load_library(icon_set):
    return json.loads(library_file(icon_set).read_text(encoding="utf-8"))


def resolve(library, name):
    """(icon, width, height) of a name, following aliases; None when the library lacks it."""
    icons, aliases = library["icons"], library.get("aliases", {})
    for _ in range(8):
        if name in icons:
            icon = icons[name]
            return icon, icon.get("width", library.get("width", 16)), icon.get("height", library.get("height", 16))
        if name not in aliases:
            return None
        name = aliases[name]["parent"]
    return None


def svg_text(icon, width, height):
    # Single-colour icons draw in white; the catalogue's tint colours them.
    body = icon["body"].replace("currentColor", "#ffffff")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def inputs_key(sources):
    digest = hashlib.sha256("\n".join(sources).encode())
    for icon_set in LIBRARIES:
        stat = library_file(icon_set).stat()
        digest.update(f"{icon_set}:{stat.st_size}:{stat.st_mtime_ns}".encode())
    digest.update(Path(__file__).read_bytes())
    return digest.hexdigest()


def write_icons(out):
    sources = used_sources(catalogue_entries())
    if not libraries_installed():
        print("icons.py: the icon libraries are not installed (scripts/setup.sh runs npm ci); "
              "pictures with a vector source will show their backing only", file=sys.stderr)
        return 0
    stamp = out / ".inputs"
    key = inputs_key(sources)
    if stamp.is_file() and stamp.read_text() == key:
        return 0
    libraries = {s: load_library(s) for s in LIBRARIES}
    wanted = set()
    for source in sources:
        match = SOURCE.match(source)
        if not match:
            continue  # --check names it; the game refuses it
        icon_set, name = match.groups()
        found = resolve(libraries[icon_set], name)
        if found is None:
            continue
        file = out / icon_set / f"{name}.svg"
        wanted.add(file)
        text = svg_text(*found)
        if not file.is_file() or file.read_text(encoding="utf-8") != text:
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text, encoding="utf-8")
    for old in out.glob("*/*.svg"):
        if old not in wanted:
            old.unlink()
    stamp.write_text(key)
    return 0


def table_ids(table, column):
    with open(ASSETS / "Tables" / table, encoding="utf-8") as f:
        return [int(row[column]) for row in csv.DictReader(f)]


def pictures_the_game_names():
    """Picture paths the game asks for by the rows of its tables."""
    names = [f"ItemIcons/item{i:03d}" for i in table_ids("Entity_ItemData.csv", "ItemId")]
    who = {1: "samurai", 2: "ninja", 3: "monk"}
    names += [f"SkillIcons/{who[i // 1000]}_skill{i % 1000:03d}" for i in table_ids("Entity_SkillData.csv", "SkillId")]
    enemies = sorted(set(table_ids("Entity_EnemyData.csv", "EnemyId")))
    names += [f"Enemies/enemy{i:03d}" for i in enemies] + [f"Enemies/Hard/enemy{i:03d}" for i in enemies]
    return names


def item_ranks():
    with open(ASSETS / "Tables" / "Entity_ItemData.csv", encoding="utf-8") as f:
        return {int(row["ItemId"]): int(row["RareLv"]) for row in csv.DictReader(f)}


def picture_frames():
    return json.loads((ASSETS / "UI" / "Styles.json").read_text(encoding="utf-8")).get("pictureFrames", {})


def group_of(path):
    return next((g for g in GROUPS if path.startswith(g) and "/" not in path[len(g):]), None)


def check():
    if not libraries_installed():
        print("icons.py --check: skipped, the icon libraries are not installed (run scripts/setup.sh)")
        return SKIPPED
    entries = catalogue_entries()
    libraries = {s: load_library(s) for s in LIBRARIES}
    problems = []
    owners = {}
    exact = {}
    for file, path, recipe in entries:
        exact[path] = recipe
        group = group_of(path)
        if group is not None and path not in NOT_THINGS and ("icon" in recipe or "emoji" in recipe):
            owners.setdefault((group, recipe.get("icon") or "emoji " + recipe["emoji"]), []).append(path)
        source = recipe.get("icon")
        if source is None:
            continue
        match = SOURCE.match(source)
        if not match:
            problems.append(f"{file}: {path}: \"{source}\" is not a picture source (set:name of "
                            f"{', '.join(LIBRARIES)})")
            continue
        if resolve(libraries[match.group(1)], match.group(2)) is None:
            problems.append(f"{file}: {path}: {source} is not in its library")
    for (group, source), paths in sorted(owners.items()):
        if len(paths) > 1:
            problems.append(f"{group}: {', '.join(sorted(paths))} share the source {source}")
    for path in pictures_the_game_names():
        recipe = exact.get(path)
        if recipe is None:
            problems.append(f"{path}: no picture of its own in the catalogue")
        elif "icon" not in recipe and "emoji" not in recipe:
            problems.append(f"{path}: no picture source")
    # An item shows its rank by its frame.
    frames = picture_frames()
    for item_id, rank in sorted(item_ranks().items()):
        path = f"ItemIcons/item{item_id:03d}"
        style = exact.get(path, {}).get("frameStyle")
        if style != f"ItemRank{rank}":
            problems.append(f"{path}: frameStyle {style} where its rank {rank} wants ItemRank{rank}")
    for file, path, recipe in entries:
        if "frameStyle" in recipe and recipe["frameStyle"] not in frames:
            problems.append(f"{file}: {path}: no picture frame \"{recipe['frameStyle']}\" in UI/Styles.json")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"icons.py --check: {len(used_sources(entries))} sources, every picture its own")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, help="icon folder to write")
    parser.add_argument("--check", action="store_true", help="check the catalogue's sources")
    args = parser.parse_args()
    if args.check:
        return check()
    if args.out is None:
        parser.error("--out or --check")
    args.out.mkdir(parents=True, exist_ok=True)
    return write_icons(args.out)


if __name__ == "__main__":
    sys.exit(main())
