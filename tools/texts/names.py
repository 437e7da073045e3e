"""Short names (the name table): characters, items, enemies, skills, stages."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
import records  # noqa: E402

CHARACTERS = [
    ("Character1", "侍", "Samurai"),
    ("Character2", "忍", "Ninja"),
    ("Character3", "僧", "Monk"),
]

# Items and yokai by id, from their records.
ITEMS = {i: (r["name"]["ja"], r["name"]["en"]) for i, r in records.by_id("items").items()}
ENEMIES = {i: (r["name"]["ja"], r["name"]["en"]) for i, r in records.by_id("yokai").items()}

ENEMY_SKILLS = [
    ("飛沫爪", "Splash Claw"), ("体当たり", "Body Blow"), ("火炎", "Flame"),
    ("超音波", "Ultrasonic Cry"), ("剛撃", "Power Smash"), ("炎の一撃", "Flame Strike"),
    ("噛みつき", "Bite"), ("毒爪", "Poison Claw"), ("霊撃", "Spirit Attack"),
    ("二連斬り", "Twin Slash"), ("夢喰い", "Dream Bite"), ("痺れ爪", "Numbing Claw"),
    ("水しぶき", "Splash Water"), ("毒網", "Poison Net"), ("投網", "Splash Net"),
    ("泥投げ", "Mud Attack"), ("のしかかり", "Body Press"), ("重撃", "Heavy Blow"),
    ("雷撃", "Thunder Strike"), ("咆哮", "Howl"), ("念石", "Psychic Stone"), ("呪詛", "Curse"),
    ("暗黒", "Darkness"), ("念動力", "Telekinesis"), ("叩きつけ", "Slam"), ("水弾", "Water Shot"),
    ("毒弾", "Venom Shot"), ("焦熱掌", "Burning Hand"), ("雷波", "Thunder Wave"),
    ("霊打", "Spirit Blow"), ("水爪", "Water Claw"), ("二連打", "Twin Blow"),
    ("地砕き", "Ground Blow"), ("突進", "Rush Attack"), ("神経毒", "Neurotoxin"),
    ("猛毒網", "Venom Net"), ("木の葉斬り", "Leaf Slash"), ("風撃", "Wind Strike"),
    ("烈風波", "Wind Wave"), ("荒波叩き", "Sea Slam"), ("潮打ち", "Tide Blow"),
    ("飛沫撃", "Splash Attack"), ("竜の怒り", "Dragon Fury"), ("霊縛", "Spirit Bind"),
    ("地走り", "Ground Wave"), ("霊火", "Spirit Fire"), ("地獄の業火", "Hellfire"),
    ("炎の突撃", "Flame Rush"), ("無明", "Mumyo"), ("金縛り", "Power Bind"), ("天槌", "Heaven's Hammer"),
    ("大火炎", "Great Flame"), ("雷斬", "Thunder Slash"), ("妖魔閃", "Youmasen"),
    ("闇弾", "Dark Shot"), ("地獄の氷", "Hell Ice"), ("爆風", "Blast"), ("怒風", "Raging Wind"),
    ("稲妻", "Lightning"), ("怒雷", "Raging Thunder"), ("大激震", "Mega Smash"),
    ("猛毒爪", "Venom Claw"), ("破山爪", "Mountain-Breaker Claw"), ("神速斬り", "Godspeed Cut"),
    ("五月雨斬り", "Samidare Cut"), ("霊斬", "Spirit Slash"), ("剣閃", "Sword Flash"),
    ("毒墨", "Venom Ink"),
]

# Stages by number, from their records.
def stage_names(kind):
    return {no: (r["name"]["ja"], r["name"]["en"]) for no, r in records.stages(kind).items()}


WORLD_STAGES = stage_names("world")
RANDOM_STAGES = stage_names("random")
DISASTER_STAGES = stage_names("disaster")
# Online stages by stage number (the numbers of their featured pictures).
ONLINE_STAGES = stage_names("online")

# The Night Parade window's title (looked up as a name).
DISASTER_TITLES = [
    ("HyakkiCome1", "百鬼夜行、来たる", "The Night Parade Comes"),
    ("HyakkiCome2", "最後の百鬼夜行、来たる", "The Final Night Parade Comes"),
]
