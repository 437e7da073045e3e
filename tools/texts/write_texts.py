#!/usr/bin/env python3
"""Writes the four text tables under assets/Tables/ from the texts in this folder.

    python3 tools/texts/write_texts.py

Skill descriptions and end-of-run reward lines follow the rows of Entity_SkillData.csv and
Entity_ResultReward.csv, so run this again after changing those tables."""

import csv
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import character_panel_words  # noqa: E402
import edit_panels  # noqa: E402
import help_pages  # noqa: E402
import names  # noqa: E402
import save_texts  # noqa: E402
import scenes  # noqa: E402
import skills  # noqa: E402
import story  # noqa: E402
import words  # noqa: E402

TABLES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Tables"

ELEMENTS_JP = {0: "", 1: "火", 2: "雷", 3: "水"}
ELEMENTS_EN = {0: "", 1: "Fire", 2: "Thunder", 3: "Water"}


def read_rows(table):
    path = TABLES / f"{table}.csv"
    if not path.exists():
        print(f"note: {path.name} is missing; its keys are skipped", file=sys.stderr)
        return []
    with path.open(encoding="utf-8-sig", newline="") as handle:
        return list(csv.DictReader(handle))


def write_table(table, header, rows):
    path = TABLES / f"{table}.csv"
    with path.open("w", encoding="utf-8", newline="") as handle:
        writer = csv.writer(handle, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def is_true(cell):
    return cell.strip().upper() in ("TRUE", "1")


def attack_line(row):
    """The hits and element of an attack skill, in both languages."""
    hits = len(row["DamageRate"].split(","))
    spirit = row["AttackElement"].strip() == "1"
    element = int(row["Element"] or 0)
    jp = ["霊" if spirit else "物理"]
    en = ["Spirit" if spirit else "Physical"]
    if ELEMENTS_JP.get(element):
        jp.append(ELEMENTS_JP[element] + "属性")
        en.append(ELEMENTS_EN[element])
    jp.append(f"{hits}回攻撃")
    en.append("1 hit" if hits == 1 else f"{hits} hits")
    if is_true(row["IsDefIgnore"]):
        jp.append("防御無視")
        en.append("ignores most defense")
    return "【" + "・".join(jp) + "】", " / ".join(en)


def skill_rows():
    names_out, texts_out = [], []
    for row in read_rows("Entity_SkillData"):
        skill_id = int(row["SkillId"])
        name_jp, name_en, text_jp, text_en = skills.SKILLS[skill_id]
        if not is_true(row["IsSupport"]):
            line_jp, line_en = attack_line(row)
            text_jp = f"{text_jp}\n{line_jp}"
            text_en = f"{text_en}\n{line_en}"
        names_out.append((row["NameKey"], name_jp, name_en))
        texts_out.append((row["TextKey"], text_jp, text_en))
    return names_out, texts_out


def reward_rows():
    """One line per end-of-run reward row: a Night Parade level or a random stage."""
    disaster_jp = ["旅の労い", "百鬼夜行・壱を退けた", "百鬼夜行・弐を退けた", "大百鬼夜行を鎮めた"]
    disaster_en = ["For your efforts", "Repelled Night Parade I", "Repelled Night Parade II",
                   "Quelled the Great Night Parade"]
    out = []
    for row in read_rows("Entity_ResultReward"):
        hard = row["GameLv"].strip() == "1"
        random_no = int(row["RandomNo"] or 0)
        if random_no > 0:
            stage_jp, stage_en = names.RANDOM_STAGES[random_no]
            jp, en = f"{stage_jp}を踏破", f"Cleared {stage_en}"
        else:
            count = int(row["DisasterCount"] or 0)
            jp, en = disaster_jp[count], disaster_en[count]
        if hard:
            jp, en = "［ハード］" + jp, "[Hard] " + en
        out.append((row["TextKey"], jp, en))
    return out


def name_rows(skill_names):
    rows = list(names.CHARACTERS)
    rows += [(f"Item{item_id:04d}", *name) for item_id, name in names.ITEMS.items()]
    rows += [(f"Enemy{enemy_id:04d}", *name) for enemy_id, name in names.ENEMIES.items()]
    rows += [(f"EnemySkill{no:04d}", jp, en) for no, (jp, en) in enumerate(names.ENEMY_SKILLS, 1)]
    rows += skill_names
    rows += [(f"Stage{no:04d}", jp, en) for no, (jp, en) in names.WORLD_STAGES.items()]
    rows += [(f"RandomStage{no:04d}", jp, en) for no, (jp, en) in names.RANDOM_STAGES.items()]
    rows += [(f"DisasterStage{no:04d}", jp, en) for no, (jp, en) in names.DISASTER_STAGES.items()]
    rows += [(f"OnlineStage{no:04d}", jp, en) for no, (jp, en) in names.ONLINE_STAGES.items()]
    rows += names.DISASTER_TITLES
    return rows


def text_rows(skill_texts):
    rows = list(words.WORDS)
    rows += [(f"NormalOptionText{no:03d}", jp, en)
             for no, (jp, en) in enumerate(words.NORMAL_OPTION_TEXTS, 1)]
    rows += [(f"OptionText{no:03d}", jp, en) for no, (jp, en) in enumerate(words.EX_OPTION_TEXTS)]
    rows += skill_texts
    rows += reward_rows()
    rows += [(f"OnlineStageText{no:04d}", jp, en) for no, (jp, en) in words.ONLINE_STAGE_TEXTS.items()]
    rows += scenes.SCENE_WORDS
    rows += save_texts.SAVE_WORDS
    rows += character_panel_words.CHARACTER_PANEL_WORDS
    rows += edit_panels.EDIT_WORDS
    return rows


def check_unique(table, rows):
    seen = set()
    for key, *_ in rows:
        if key in seen:
            sys.exit(f"{table}: key {key} twice")
        seen.add(key)


def main():
    assert len(names.ENEMY_SKILLS) == 68
    skill_names, skill_texts = skill_rows()
    localize_names = name_rows(skill_names)
    localize_texts = text_rows(skill_texts)
    check_unique("names", localize_names)
    check_unique("texts", localize_texts)
    write_table("Entity_LocalizeNameData", ["Key", "Japanese", "English"], localize_names)
    write_table("Entity_LocalizeTextData", ["Key", "Japanese", "English"], localize_texts)
    write_table("Entity_HelpData", ["HelpId", "HelpTitleJp", "HelpTextJp", "HelpTitleEn", "HelpTextEn"],
                [(no, *page) for no, page in enumerate(help_pages.HELP, 1)])
    write_table("Entity_EventTextData", ["StoryID", "Jpn", "Eng"],
                [(no, "|".join(jp), "|".join(en)) for no, (jp, en) in enumerate(story.STORIES)])


if __name__ == "__main__":
    main()
