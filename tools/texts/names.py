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

WORLD_STAGES = [
    ("宵の村", "Dusk Village"), ("提灯横丁", "Lantern Alley"), ("竹林の小径", "Bamboo Path"),
    ("古寺", "Old Temple"), ("河童淵", "Kappa Pool"), ("狐火の野", "Foxfire Moor"),
    ("霧の峠", "Misty Pass"), ("鬼ヶ岩屋", "Ogre's Grotto"), ("天狗の森", "Tengu Forest"),
    ("朧の城下町", "Hazy Castle Town"), ("雷鳴の谷", "Thunder Valley"),
    ("墓場の丘", "Graveyard Hill"), ("大滝の渓谷", "Great Falls Gorge"), ("鞍馬山", "Mount Kurama"),
    ("荒波の浜", "Wild Wave Shore"), ("蜘蛛の巣窟", "Spider Den"), ("灼熱の火口", "Scorching Crater"),
    ("常夜の都", "Evernight Capital"), ("大江山", "Mount Oe"), ("黄泉比良坂", "Yomotsu Hirasaka"),
    ("常闇の門", "Gate of Endless Night"), ("常闇の玉座", "Throne of Endless Night"),
]

RANDOM_STAGES = [
    ("迷い家", "Mayoiga, the Lost House"), ("狸囃子の森", "Tanuki Drum Woods"),
    ("隠れ里", "Hidden Village"), ("鏡の池", "Mirror Pond"), ("逢魔が辻", "Crossroads of Dusk"),
]

DISASTER_STAGES = [
    ("百鬼夜行・壱", "Night Parade I"), ("百鬼夜行・弐", "Night Parade II"),
    ("大百鬼夜行", "The Great Night Parade"),
]

# Online stages by stage number (the numbers of their featured pictures).
ONLINE_STAGES = {
    1: ("月下の試練", "Trial Under the Moon"),
    10: ("妖狐の宴", "Feast of the Fox"),
    11: ("海坊主の夜", "Night of the Umibozu"),
    12: ("鬼の酒宴", "The Ogres' Banquet"),
    13: ("雷神降臨", "Descent of the Thunder God"),
}

# The Night Parade window's title (looked up as a name).
DISASTER_TITLES = [
    ("HyakkiCome1", "百鬼夜行、来たる", "The Night Parade Comes"),
    ("HyakkiCome2", "最後の百鬼夜行、来たる", "The Final Night Parade Comes"),
]
