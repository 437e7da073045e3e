#!/usr/bin/env python3
"""Writes the numeric data tables under assets/Tables/ from the balance rules below.

The CSV files are committed; the build never runs this script. Run it after changing a
rule here and commit the CSVs it rewrites:  python3 tools/content/gen_tables.py
docs/balance.md explains the numbers.
"""

import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import records  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLES = os.path.join(ROOT, "assets", "Tables")

POWER, SPIRIT = 0, 1
NONE, FIRE, THUNDER, WATER = 0, 1, 2, 3
SAMURAI, NINJA, MONK = 1, 2, 3


def cell(value):
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if isinstance(value, float):
        return repr(round(value, 4))
    return str(value)


def write_table(name, header, rows):
    path = os.path.join(TABLES, name + ".csv")
    with open(path, "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(header)
        for row in rows:
            writer.writerow([cell(row[column]) for column in header])
    print(f"{path}: {len(rows)} rows")


# ---------------------------------------------------------------------------
# Player skills, from the skill records. Attack skills rise in cost, cool time and power; the
# support numbers are the ones the battle treats as support skills of each character.

def skill_design(record):
    return dict(no=record["id"] % 1000, cool=record["cool"], cost=record["cost"],
                kind=records.KINDS[record.get("kind", "power")], element=records.ELEMENTS[record.get("element", "none")],
                rates=record.get("rates", "0"), cutin=record.get("cutin", False), ignore=record.get("ignore", False),
                support=record.get("support", False), recovery=record.get("recovery", False))


SKILL_RECORDS = records.load("skills")
SKILLS = {character: [skill_design(r) for r in SKILL_RECORDS if r["id"] // 1000 == character]
          for character in (SAMURAI, NINJA, MONK)}

def skill_rows():
    rows = []
    for character, skills in SKILLS.items():
        for skill in skills:
            skill_id = character * 1000 + skill["no"]
            rows.append({
                "NameKey": f"Skill{skill_id}",
                "TextKey": f"SkillText{skill_id}",
                "SkillId": skill_id,
                "CoolTime": skill["cool"],
                "Cost": skill["cost"],
                "IsSupport": skill["support"],
                "IsRecovery": skill["recovery"],
                "IsUseParalysis": skill["element"] == THUNDER,
                "IsCutin": skill["cutin"],
                "IsDefIgnore": skill["ignore"],
                "AttackElement": skill["kind"],
                "Element": skill["element"],
                "DamageRate": skill["rates"],
            })
    return rows


SKILL_HEADER = ["NameKey", "TextKey", "SkillId", "CoolTime", "Cost", "IsSupport", "IsRecovery",
                "IsUseParalysis", "IsCutin", "IsDefIgnore", "AttackElement", "Element", "DamageRate"]



# ---------------------------------------------------------------------------
# Characters: base values at level 1 and at the top level, linear in between.
# Gauges of character select read HP, SP, attack and spirit, in that order.

MAX_LEVEL = 60
LEVEL_STATS = {
    #          Hp          Sp         Atk        Def        SpiritAtk  SpiritDef
    SAMURAI: [(120, 1770), (30, 120), (18, 190), (12, 130), (6, 60), (12, 85)],
    NINJA: [(110, 1650), (36, 160), (14, 140), (9, 100), (10, 100), (9, 95)],
    MONK: [(120, 1550), (45, 220), (6, 50), (7, 75), (21, 190), (12, 140)],
}
STAT_NAMES = ["Hp", "Sp", "Atk", "Def", "SpiritAtk", "SpiritDef"]


def level_value(first, last, level):
    return round(first + (last - first) * (level - 1) / (MAX_LEVEL - 1))


def level_stats(character, level):
    return {name: level_value(first, last, level)
            for name, (first, last) in zip(STAT_NAMES, LEVEL_STATS[character])}


def next_exp(level):
    return -1 if level >= MAX_LEVEL else 24 + 12 * level


def total_exp_to(level):
    return sum(next_exp(lv) for lv in range(1, level))


def lv_rows():
    rows = []
    for character in (SAMURAI, NINJA, MONK):
        for level in range(1, MAX_LEVEL + 1):
            row = {"CharacterLvId": character, "Lv": level, "Next": next_exp(level)}
            row.update(level_stats(character, level))
            rows.append(row)
    return rows


LV_HEADER = ["CharacterLvId", "Lv", "Next"] + STAT_NAMES


# ---------------------------------------------------------------------------
# Items. Every family is a row of tiers; a tier has an item level (the stage
# level where it starts to drop) and a rank 1 to 4.

RANK_SELL = {1: 20, 2: 60, 3: 180, 4: 500}
RANK_BUILD_MAX = {1: 5, 2: 10, 3: 15, 4: 20}
RANK_BUILD_COST = {1: 30, 2: 80, 3: 200, 4: 500}
# Build-up per level as the status rules give it (weapon attack, clothes, gauntlet).
WEAPON_BUILD = {1: 2, 2: 4, 3: 4, 4: 8}
CLOTHES_BUILD = {1: 2, 2: 4, 3: 4, 4: 6}
GAUNTLET_BUILD = {1: 2, 2: 2, 3: 3, 4: 4}

KATANA, TANTOU, TSUE = 0, 1, 2
WEAPON_BASE_SPEED = {KATANA: 1.0, TANTOU: 0.7, TSUE: 1.2}
# Small speed variations within a kind; attack is scaled with the interval so
# a faster blade hits softer and the damage per second of a tier stays put.
WEAPON_SPEED_STEPS = {KATANA: [1.0, 0.95, 1.05, 0.9, 1.1],
                      TANTOU: [0.7, 0.65, 0.75, 0.6, 0.7],
                      TSUE: [1.2, 1.15, 1.3, 1.1, 1.25]}

# Normal options (values of the option enum) by weapon kind and rank, cycled over the tiers.
WEAPON_OPTIONS = {
    KATANA: {1: [0, 0, 1], 2: [1, 3, 0], 3: [5, 8, 4], 4: [17, 9, 7]},
    TANTOU: {1: [0, 3, 0], 2: [1, 2, 3], 3: [5, 6, 8], 4: [17, 18, 9]},
    TSUE: {1: [0, 2, 0], 2: [2, 3, 0], 3: [6, 4, 8], 4: [18, 9, 7]},
}


def weapon_rank(tier):
    if tier <= 7:
        return 1
    if tier <= 14:
        return 2
    if tier <= 20:
        return 3
    return 4


def weapon_item_level(tier):
    return round(1 + (tier - 1) * 2.3)


def weapon_power(item_level):
    """Main attack value of a tier at the base speed of its kind."""
    return 6 + 2.6 * item_level


def weapon_row(item_id):
    kind = (item_id - 1) % 3
    tier = (item_id - 1) // 3 + 1
    rank = weapon_rank(tier)
    item_level = weapon_item_level(tier)
    speed = WEAPON_SPEED_STEPS[kind][(tier - 1) % 5]
    power = weapon_power(item_level) * speed / WEAPON_BASE_SPEED[kind]
    atk = spirit = 0
    if kind == KATANA:
        atk = round(power)
    elif kind == TANTOU:
        atk, spirit = round(power * 0.75), round(power * 0.5)
    else:
        spirit = round(power)
    options = WEAPON_OPTIONS[kind][rank]
    rank_index = tier - {1: 1, 2: 8, 3: 15, 4: 21}[rank]
    return dict(ItemId=item_id, RareLv=rank, ItemType=1, EquipType=kind + 1, Speed=speed,
                Atk=atk, Def=0, SpiritAtk=spirit, SpiritDef=0,
                NormalOption=options[rank_index % len(options)],
                ExOptionTableNo=3 * (rank - 1) + kind + 1, itemLevel=item_level)


# Clothes 76-100 and gauntlets 101-120: (equip type, normal option) per item, from the item records.
# Equip type 9 pieces are balanced; the Samurai's lean on defence, the Monk's on
# spirit defence; pieces made for one character are a tenth stronger.
ARMOUR_STYLE = {1: (1.25, 0.75), 2: (1.0, 1.0), 3: (0.75, 1.25), 9: (1.0, 1.0)}
ITEMS = records.by_id("items")
CLOTHES = {i: (r["equip"], r["option"]) for i, r in ITEMS.items() if 76 <= i <= 100}
GAUNTLETS = {i: (r["equip"], r["option"]) for i, r in ITEMS.items() if 101 <= i <= 120}


def clothes_row(item_id):
    index = item_id - 75
    rank = 1 if index <= 7 else 2 if index <= 14 else 3 if index <= 20 else 4
    item_level = round(1 + (index - 1) * 2.3)
    equip, option = CLOTHES[item_id]
    defence, spirit = ARMOUR_STYLE[equip]
    value = 4 + 1.5 * item_level
    bonus = 1.0 if equip == 9 else 1.1
    return dict(ItemId=item_id, RareLv=rank, ItemType=2, EquipType=equip, Speed=0.0,
                Atk=0, Def=round(value * defence * bonus), SpiritAtk=0,
                SpiritDef=round(value * spirit * bonus), NormalOption=option,
                ExOptionTableNo=12 + rank, itemLevel=item_level)


def gauntlet_row(item_id):
    index = item_id - 100
    rank = 1 + (index - 1) // 5
    item_level = round(1 + (index - 1) * 2.9)
    equip, option = GAUNTLETS[item_id]
    defence, spirit = ARMOUR_STYLE[equip]
    value = 2 + 0.8 * item_level
    bonus = 1.0 if equip == 9 else 1.1
    return dict(ItemId=item_id, RareLv=rank, ItemType=3, EquipType=equip, Speed=0.0,
                Atk=0, Def=round(value * defence * bonus), SpiritAtk=0,
                SpiritDef=round(value * spirit * bonus), NormalOption=option,
                ExOptionTableNo=16 + rank, itemLevel=item_level)


# Souls and pets: options only. (rank, equip type, normal option, item level), from the item records.
SOULS = {i: (r["rank"], r["equip"], r["option"], r["level"]) for i, r in ITEMS.items() if 121 <= i <= 130}
PETS = {i: (r["rank"], r["equip"], r["option"], r["level"]) for i, r in ITEMS.items() if 131 <= i <= 139}


def option_item_row(item_id, design, item_type, table_of_rank):
    rank, equip, option, item_level = design
    return dict(ItemId=item_id, RareLv=rank, ItemType=item_type, EquipType=equip, Speed=0.0,
                Atk=0, Def=0, SpiritAtk=0, SpiritDef=0, NormalOption=option,
                ExOptionTableNo=table_of_rank[rank], itemLevel=item_level)


def item_row(item_id):
    if item_id <= 75:
        row = weapon_row(item_id)
    elif item_id <= 100:
        row = clothes_row(item_id)
    elif item_id <= 120:
        row = gauntlet_row(item_id)
    elif item_id <= 130:
        row = option_item_row(item_id, SOULS[item_id], 4, {1: 21, 2: 21, 3: 22, 4: 23})
    else:
        row = option_item_row(item_id, PETS[item_id], 5, {1: 24, 2: 25, 3: 26, 4: 27})
    rank = row["RareLv"]
    buildable = row["ItemType"] <= 3
    row.update(NameKey=f"Item{item_id:04d}", SellValue=RANK_SELL[rank],
               MaxBuildUp=RANK_BUILD_MAX[rank] if buildable else 0,
               BuildCost=RANK_BUILD_COST[rank] if buildable else 0)
    return row


ITEM_IDS = sorted(ITEMS)
ITEM_HEADER = ["NameKey", "ItemId", "RareLv", "ItemType", "EquipType", "Speed", "Atk", "Def",
               "SpiritAtk", "SpiritDef", "SellValue", "MaxBuildUp", "BuildCost",
               "NormalOption", "ExOptionTableNo"]


# ---------------------------------------------------------------------------
# End-of-run rewards in character points. A run pays every Disaster level it
# reached (0 up to the count cleared) and every random stage it cleared; Hard
# pays double. A row is either a Disaster line (RandomNo -1) or a random stage
# line (DisasterCount -1), so neither lookup can match the other kind.

NORMAL, HARD = 0, 1
DISASTER_REWARD = {NORMAL: [15, 30, 45, 90], HARD: [30, 60, 90, 180]}
RANDOM_REWARD = {NORMAL: [15, 20, 30, 40], HARD: [30, 40, 60, 80, 100]}


def result_reward_rows():
    rows = []
    for game_lv in (NORMAL, HARD):
        lines = [(count, -1, reward) for count, reward in enumerate(DISASTER_REWARD[game_lv])]
        lines += [(-1, number, reward) for number, reward in enumerate(RANDOM_REWARD[game_lv], 1)]
        for disaster_count, random_no, reward in lines:
            no = len(rows) + 1
            rows.append({"No": no, "TextKey": f"ResultReward{no:03d}", "GameLv": game_lv,
                         "DisasterCount": disaster_count, "RandomNo": random_no, "Reward": reward})
    return rows


RESULT_REWARD_HEADER = ["No", "TextKey", "GameLv", "DisasterCount", "RandomNo", "Reward"]


# ---------------------------------------------------------------------------
# Stages, from the stage records. World stage n: (Normal level, Normal waves). Hard levels follow
# HARD_STAGE_LEVEL and every Hard stage has one wave more.

WORLD_STAGES = {no: (r["level"], r["waves"]) for no, r in records.stages("world").items()}


def hard_level(normal_level):
    return round(normal_level * 1.25) + 8


# Disasters, random and online stages: number -> (level, waves) per game level.
def stages_by_level(kind):
    found = records.stages(kind)
    return {game_lv: {no: tuple(r[key]) for no, r in found.items() if key in r}
            for game_lv, key in ((NORMAL, "normal"), (HARD, "hard"))}


DISASTER_STAGES = stages_by_level("disaster")
RANDOM_STAGES = stages_by_level("random")
# The online stages the default title data publishes (numbers 1 and 10 to 13).
ONLINE_STAGES = stages_by_level("online")


def stage_level(kind, number, game_lv):
    if kind == "world":
        normal = WORLD_STAGES[number][0]
        return normal if game_lv == NORMAL else hard_level(normal)
    table = {"disaster": DISASTER_STAGES, "random": RANDOM_STAGES, "online": ONLINE_STAGES}[kind]
    return table[game_lv][number][0]


def stage_waves(kind, number, game_lv):
    if kind == "world":
        return WORLD_STAGES[number][1] + (1 if game_lv == HARD else 0)
    table = {"disaster": DISASTER_STAGES, "random": RANDOM_STAGES, "online": ONLINE_STAGES}[kind]
    return table[game_lv][number][1]


def stage_rows():
    rows = []
    for game_lv in (NORMAL, HARD):
        offset = 1000 if game_lv == NORMAL else 2000
        for number in WORLD_STAGES:
            rows.append(dict(StageId=offset + number, NameKey=f"Stage{number:04d}",
                             Lv=stage_level("world", number, game_lv),
                             Wave=stage_waves("world", number, game_lv)))
    for kind, offsets, key in (("random", (1500, 2500), "RandomStage"),
                               ("disaster", (100, 200), "DisasterStage"),
                               ("online", (10000, 20000), "OnlineStage")):
        table = {"disaster": DISASTER_STAGES, "random": RANDOM_STAGES, "online": ONLINE_STAGES}[kind]
        for game_lv in (NORMAL, HARD):
            for number in table[game_lv]:
                rows.append(dict(StageId=offsets[game_lv] + number, NameKey=f"{key}{number:04d}",
                                 Lv=stage_level(kind, number, game_lv),
                                 Wave=stage_waves(kind, number, game_lv)))
    return rows


STAGE_HEADER = ["StageId", "NameKey", "Lv", "Wave"]


# ---------------------------------------------------------------------------
# Enemies. Each yokai has a body (how its defences lean and how it attacks), an
# element (what it resists and what it fears) and a home: the stage whose level
# it has. Ordinary enemies sit at their home level or one above, bosses two above.

BODIES = {
    # body: (defence factor, spirit defence factor, attack element)
    "beast": (1.2, 0.85, POWER),
    "oni": (1.15, 1.0, POWER),
    "armour": (1.35, 0.9, POWER),
    "ghost": (0.85, 1.2, SPIRIT),
    "folk": (1.0, 1.0, POWER),
    "lord": (1.0, 1.0, SPIRIT),  # the Disaster lords: no side to exploit
}
# Element resistances: own element resisted, its weakness below zero (extra damage).
ELEMENT_RESIST = {
    NONE: (0, 0, 0),
    FIRE: (50, 0, -20),      # (fire, thunder, water): fire fears water
    THUNDER: (-20, 50, 0),   # thunder fears fire
    WATER: (0, -20, 50),     # water fears thunder
}

YOKAI = records.by_id("yokai")
# id: (body, element), from the yokai records
ENEMY_NATURE = {i: (r["body"], records.ELEMENTS[r["element"]]) for i, r in YOKAI.items()}
# Bosses that resist every element a little besides their own profile.
WARDED_BOSSES = {i for i, r in YOKAI.items() if r.get("warded")}

ORDINARY, BOSS, PAIR_BOSS, DISASTER_BOSS, FINAL_BOSS = "ordinary", "boss", "pair", "disaster", "final"
# Seconds the reference player needs with normal attacks alone; skills shorten it.
KILL_SECONDS = {ORDINARY: 10.0, BOSS: 68.0, PAIR_BOSS: 48.0, DISASTER_BOSS: 50.0, FINAL_BOSS: 58.0}
ATTACK_FACTOR = {ORDINARY: 1.0, BOSS: 1.1, PAIR_BOSS: 1.05, DISASTER_BOSS: 0.85, FINAL_BOSS: 0.65}
# The first lord is the wall a fresh save meets: it strikes harder than the later lords, whom
# a player meets with the gear and the tree of earlier runs.
FIRST_LORD_ATTACK = {101: 1.3}
REWARD_FACTOR = {ORDINARY: 1, BOSS: 5, PAIR_BOSS: 4, DISASTER_BOSS: 8, FINAL_BOSS: 12}


def world_roster():
    """World stage -> [(enemy id, role)], from the home of each yokai record."""
    roster = {}
    for enemy_id, record in YOKAI.items():
        kind, number = record["home"].split()
        if kind == "world":
            roster.setdefault(int(number), []).append((enemy_id, record["role"]))
    return dict(sorted(roster.items()))


WORLD_ROSTER = world_roster()
# Bosses of stages outside the world map: Disasters 1-3 and the featured online stage.
SPECIAL_BOSSES = {i: (r["home"].split()[0], int(r["home"].split()[1]), r["role"])
                  for i, r in YOKAI.items() if not r["home"].startswith("world ")}


def enemy_home(enemy_id):
    """(stage kind, number, role, level offset) of an enemy."""
    if enemy_id in SPECIAL_BOSSES:
        kind, number, role = SPECIAL_BOSSES[enemy_id]
        return kind, number, role, 2
    for stage, members in WORLD_ROSTER.items():
        ordinary = [i for i, role in members if role == ORDINARY]
        for i, role in members:
            if i == enemy_id:
                offset = 2 if role != ORDINARY else ordinary.index(i) % 2
                return "world", stage, role, offset
    raise KeyError(enemy_id)


def enemy_level(enemy_id, game_lv):
    kind, number, _, offset = enemy_home(enemy_id)
    return stage_level(kind, number, game_lv) + offset


# --- the reference player: level values plus the gear a player of that level
# is expected to wear, built up half way, no options and no skill tree.

ITEM_ROWS = None


def item_rows():
    global ITEM_ROWS
    if ITEM_ROWS is None:
        ITEM_ROWS = [item_row(i) for i in ITEM_IDS]
    return ITEM_ROWS


# Drops are random and spread over the levels below a stage's, so the pieces a player
# actually wears lag the best ones of their level by a few item levels, more as the ranks
# (and their build-up costs) climb.
GEAR_LAG, GEAR_LAG_GROWTH, GEAR_LAG_FROM_LEVEL = 6, 0.25, 12


def gear_lag(level):
    return round(GEAR_LAG + GEAR_LAG_GROWTH * max(0, level - GEAR_LAG_FROM_LEVEL))


def best_gear(character, level, item_type):
    fitting = [row for row in item_rows() if row["ItemType"] == item_type
               and row["EquipType"] in (character, 9) and row["itemLevel"] <= max(1, level - gear_lag(level))]
    if not fitting:
        return None
    return max(fitting, key=lambda row: (row["Atk"] + row["SpiritAtk"] + row["Def"] + row["SpiritDef"],
                                         row["ItemId"]))


# A fresh character sets out with nothing equipped and finds its first gear in the early
# stages; the reference player grows into full gear over the first levels.
GEAR_FROM_LEVEL, FULL_GEAR_LEVEL = 1, 13


def gear_share(level):
    return min(1.0, max(0.0, (level - GEAR_FROM_LEVEL) / (FULL_GEAR_LEVEL - GEAR_FROM_LEVEL)))


def reference_player(character, level):
    stats = dict(level_stats(character, level))
    share = gear_share(level)
    speed = 0.8 if character == NINJA else 1.0
    weapon = best_gear(character, level, 1)
    if weapon:
        build = RANK_BUILD_MAX[weapon["RareLv"]] // 2
        per_level = WEAPON_BUILD[weapon["RareLv"]] * build
        stats["Atk"] += round(share * (weapon["Atk"] + (per_level if character != MONK else 0)))
        stats["SpiritAtk"] += round(share * (weapon["SpiritAtk"] + (per_level if character != SAMURAI else 0)))
        speed = weapon["Speed"] if share > 0 else speed
    for item_type, per_rank in ((2, CLOTHES_BUILD), (3, GAUNTLET_BUILD)):
        piece = best_gear(character, level, item_type)
        if piece:
            build = RANK_BUILD_MAX[piece["RareLv"]] // 2 * per_rank[piece["RareLv"]]
            stats["Def"] += round(share * (piece["Def"] + build))
            stats["SpiritDef"] += round(share * (piece["SpiritDef"] + build))
    stats["Speed"] = speed
    stats["MainAtk"] = stats["SpiritAtk"] if character == MONK else stats["Atk"]
    return stats


# The swing animation and the hit stop come on top of the weapon's interval (measured with
# the bot: about a second per attack).
ATTACK_OVERHEAD = 1.0


def attack_cycle(player):
    return player["Speed"] + ATTACK_OVERHEAD


def enemy_defence(level):
    """Defence of a neutral body; the bodies lean it towards one side."""
    return 4 + 0.12 * level


def normal_hit(attack, defence):
    return max(1, round(attack * 1.2 / max(1, defence)))


def reference_dps(level, defence_factor=1.0, spirit_factor=1.0):
    total = 0.0
    for character in (SAMURAI, NINJA, MONK):
        player = reference_player(character, level)
        factor = spirit_factor if character == MONK else defence_factor
        defence = round(enemy_defence(level) * factor)
        total += normal_hit(player["MainAtk"], defence) / attack_cycle(player)
    return total / 3


def reference_defences(level):
    players = [reference_player(c, level) for c in (SAMURAI, NINJA, MONK)]
    return (sum(p["Def"] for p in players) / 3, sum(p["SpiritDef"] for p in players) / 3)


# The first stages are where a fresh character learns to fight: yokai below EASE_UNTIL_LEVEL
# are weaker (HP and attack), from EASE_AT_FIRST_LEVEL of the full strength at level 1; the
# stage's level counts, so a boss two levels above its stage is eased like its escorts.
EASE_AT_FIRST_LEVEL, EASE_UNTIL_LEVEL = 0.45, 10


def early_ease(level):
    return min(1.0, EASE_AT_FIRST_LEVEL + (1.0 - EASE_AT_FIRST_LEVEL) * (level - 1) / (EASE_UNTIL_LEVEL - 1))


HARD_STRENGTH = 1.15  # Hard yokai hit harder and last longer than Normal ones of the same level
ENEMY_ATTACK_RATIO = 3.9  # attack / the reference player's defence: a normal hit of about 1.35 x level


def enemy_row(enemy_id, game_lv):
    body, element = ENEMY_NATURE[enemy_id]
    def_factor, spirit_factor, attack_element = BODIES[body]
    kind, number, role, _ = enemy_home(enemy_id)
    level = enemy_level(enemy_id, game_lv)
    hard = HARD_STRENGTH if game_lv == HARD else 1.0
    hard *= early_ease(stage_level(kind, number, game_lv))  # a boss is eased as its stage, not its own level
    hp = KILL_SECONDS[role] * reference_dps(level, def_factor, spirit_factor) * hard
    player_def, player_spirit_def = reference_defences(level)
    strength = ENEMY_ATTACK_RATIO * FIRST_LORD_ATTACK.get(enemy_id, ATTACK_FACTOR[role]) * hard
    atk, spirit_atk = strength * player_def, strength * player_spirit_def
    if attack_element == POWER:
        spirit_atk *= 0.75
    else:
        atk *= 0.75
    fire, thunder, water = ELEMENT_RESIST[element]
    if enemy_id in WARDED_BOSSES:
        fire, thunder, water = fire + 20, thunder + 20, water + 20
    reward = REWARD_FACTOR[role] * (1.25 if game_lv == HARD else 1.0)
    return dict(NameKey=f"Enemy{enemy_id:04d}", EnemyId=enemy_id, GameLv=game_lv, EnemyLv=level,
                AttackElement=attack_element, Hp=round(hp), Atk=round(atk),
                Def=round(enemy_defence(level) * def_factor), SpiritAtk=round(spirit_atk),
                SpiritDef=round(enemy_defence(level) * spirit_factor),
                RgFire=fire, RgThunder=thunder, RgWater=water,
                DropSoul=round((5 + 3 * level) * reward), Exp=round((4 + 2 * level) * reward))


ENEMY_IDS = sorted(YOKAI)
ENEMY_HEADER = ["NameKey", "EnemyId", "GameLv", "EnemyLv", "AttackElement", "Hp", "Atk", "Def",
                "SpiritAtk", "SpiritDef", "RgFire", "RgThunder", "RgWater", "DropSoul", "Exp"]


def enemy_rows():
    return [enemy_row(i, game_lv) for game_lv in (NORMAL, HARD) for i in ENEMY_IDS]


# ---------------------------------------------------------------------------
# Enemy skills, by EnemySkillId (the skill type + 1): attack element, element,
# ailment chances (poison, big poison, paralysis, big paralysis) and the hit
# rates. A skill hit is 5/3 of a normal hit before its rate, so a total rate of
# 1.0 to 1.5 is an ordinary skill and 2.5 or more a special one.

ENEMY_SKILLS = {
    1: (POWER, NONE, (0, 0, 0, 0), "0.6,0.6"),            # splash claw
    2: (POWER, NONE, (0, 0, 0, 0), "1.2"),                # body blow
    3: (SPIRIT, FIRE, (0, 0, 0, 0), "1.2"),               # flame
    4: (SPIRIT, NONE, (0, 0, 15, 0), "0.4,0.4,0.4"),      # ultrasonic
    5: (POWER, NONE, (0, 0, 0, 0), "1.5"),                # power smash
    6: (POWER, FIRE, (0, 0, 0, 0), "1.3"),                # flame attack
    7: (POWER, NONE, (0, 0, 0, 0), "1.1"),                # bite
    8: (POWER, NONE, (30, 0, 0, 0), "0.5,0.5"),           # poison claw
    9: (SPIRIT, NONE, (0, 0, 0, 0), "1.2"),               # spirit attack
    10: (POWER, NONE, (0, 0, 0, 0), "0.7,0.7"),           # twin slash
    11: (SPIRIT, NONE, (0, 0, 20, 0), "1.0"),             # dream bite
    12: (POWER, NONE, (0, 0, 30, 0), "0.5,0.5"),          # paralysis claw
    13: (SPIRIT, WATER, (0, 0, 0, 0), "0.5,0.5,0.5"),     # splash water
    14: (SPIRIT, NONE, (40, 0, 0, 0), "0.8"),             # poison net
    15: (POWER, NONE, (0, 0, 25, 0), "0.4,0.4,0.4"),      # splash net
    16: (POWER, WATER, (0, 0, 0, 0), "1.2"),              # mud attack
    17: (POWER, NONE, (0, 0, 0, 0), "1.6"),               # body press
    18: (POWER, NONE, (0, 0, 0, 0), "1.8"),               # heavy blow
    19: (SPIRIT, THUNDER, (0, 0, 15, 0), "1.3"),          # thunder attack
    20: (SPIRIT, NONE, (0, 0, 20, 0), "0.3,0.3,0.3,0.3"), # howling
    21: (SPIRIT, NONE, (0, 0, 0, 0), "0.6,0.6,0.6"),      # psychic stone
    22: (SPIRIT, NONE, (30, 10, 0, 0), "1.0"),            # curse
    23: (SPIRIT, NONE, (0, 0, 0, 0), "0.5,0.5,0.5,0.5"),  # darkness
    24: (SPIRIT, NONE, (0, 0, 0, 0), "1.4"),              # telekinesis
    25: (POWER, NONE, (0, 0, 0, 0), "1.5"),               # slam
    26: (SPIRIT, WATER, (0, 0, 0, 0), "0.7,0.7"),         # water shot
    27: (SPIRIT, NONE, (45, 0, 0, 0), "0.6,0.6"),         # venom shot
    28: (POWER, FIRE, (0, 0, 0, 0), "0.8,0.8"),           # burning hand
    29: (SPIRIT, THUNDER, (0, 0, 30, 0), "0.5,0.5,0.5"),  # thunder wave
    30: (SPIRIT, NONE, (0, 0, 0, 0), "1.6"),              # spirit blow
    31: (POWER, WATER, (0, 0, 0, 0), "0.6,0.6,0.6"),      # water claw
    32: (POWER, NONE, (0, 0, 0, 0), "0.9,0.9"),           # twin blow
    33: (POWER, NONE, (0, 0, 0, 0), "2.0"),               # ground blow
    34: (POWER, NONE, (0, 0, 0, 0), "0.5,0.5,0.5,0.5"),   # rush attack
    35: (POWER, NONE, (30, 0, 30, 0), "0.8"),             # neurotoxin
    36: (SPIRIT, NONE, (20, 30, 0, 0), "0.7,0.7"),        # venom net
    37: (POWER, NONE, (0, 0, 0, 0), "0.4,0.4,0.4,0.4,0.4"),  # leaf slash
    38: (SPIRIT, NONE, (0, 0, 0, 0), "1.4"),              # wind attack
    39: (SPIRIT, NONE, (0, 0, 0, 0), "0.5,0.5,0.5,0.5"),  # wind wave
    40: (POWER, WATER, (0, 0, 0, 0), "1.8"),              # sea slam
    41: (POWER, WATER, (0, 0, 0, 0), "1.0,1.0"),          # sea blow
    42: (POWER, WATER, (0, 0, 0, 0), "0.6,0.6,0.6"),      # splash attack
    43: (SPIRIT, WATER, (0, 0, 0, 0), "0.6,0.6,0.6,0.6,1.0"),  # dragon fury
    44: (SPIRIT, NONE, (0, 0, 35, 10), "1.0"),            # spirit bind
    45: (POWER, NONE, (0, 0, 0, 0), "0.8,0.8,0.8"),       # ground wave
    46: (SPIRIT, FIRE, (0, 0, 0, 0), "1.0,1.0"),          # spirit fire
    47: (SPIRIT, FIRE, (0, 0, 0, 0), "0.7,0.7,0.7,0.7"),  # hell flame
    48: (POWER, FIRE, (0, 0, 0, 0), "0.6,0.6,0.6,0.6"),   # flame rush
    49: (SPIRIT, NONE, (20, 0, 20, 0), "1.5"),            # darkness of ignorance
    50: (POWER, NONE, (0, 0, 40, 15), "1.0"),             # power bind
    51: (POWER, THUNDER, (0, 0, 0, 0), "2.2"),            # heaven's hammer
    52: (SPIRIT, FIRE, (0, 0, 0, 0), "1.0,1.0,1.0"),      # high flame
    53: (POWER, THUNDER, (0, 0, 20, 0), "0.9,0.9"),       # thunder slash
    54: (SPIRIT, NONE, (0, 0, 0, 0), "0.5,0.5,0.5,0.5,1.0"),  # demon flash
    55: (SPIRIT, NONE, (0, 0, 0, 0), "0.8,0.8"),          # dark shot
    56: (SPIRIT, WATER, (0, 0, 0, 0), "0.9,0.9,0.9"),     # hell ice
    57: (SPIRIT, FIRE, (0, 0, 0, 0), "2.0"),              # blast
    58: (SPIRIT, NONE, (0, 0, 0, 0), "0.6,0.6,0.6,0.6,0.6"),  # angry wind
    59: (SPIRIT, THUNDER, (0, 0, 25, 0), "1.8"),          # lightning
    60: (SPIRIT, THUNDER, (0, 0, 20, 20), "0.6,0.6,0.6,0.6,0.6"),  # angry thunder
    61: (POWER, NONE, (0, 0, 0, 0), "2.5"),               # mega smash
    62: (POWER, NONE, (25, 25, 0, 0), "0.7,0.7,0.7"),     # venom claw
    63: (POWER, NONE, (0, 0, 0, 0), "1.2,1.2"),           # mountain-breaking claw
    64: (POWER, NONE, (0, 0, 0, 0), "0.4,0.4,0.4,0.4,0.4"),  # godspeed cut
    65: (POWER, NONE, (0, 0, 0, 0), "0.5,0.5,0.5,0.5,0.5"),  # rain of cuts: doubled against no defence buff
    66: (SPIRIT, NONE, (0, 0, 0, 0), "1.0,1.0"),          # spirit slash
    67: (POWER, NONE, (0, 0, 0, 0), "1.6,0.8"),           # sword flash
    68: (SPIRIT, WATER, (40, 0, 0, 0), "0.6,0.6"),        # venom ink
}


# Skills each yokai is meant to use (enemy templates hold them): the special skill of
# the bosses and a few signature yokai, the rest chosen by element and attack kind.
SIGNATURE_SPECIALS = {
    5: 17, 10: 11, 15: 46, 20: 18, 22: 64, 25: 22, 26: 63, 29: 53, 30: 52, 31: 38,
    40: 57, 41: 37, 44: 61, 49: 59, 50: 29, 54: 62, 56: 36, 57: 41, 62: 39, 63: 67,
    66: 40, 73: 58, 74: 60, 79: 43, 85: 56, 86: 51, 91: 66, 96: 33, 101: 47, 102: 49,
    103: 54, 104: 61, 107: 48, 108: 65, 110: 68,
}


def skill_total_rate(skill_id):
    return sum(float(rate) for rate in ENEMY_SKILLS[skill_id][3].split(","))


def suggested_skills(enemy_id):
    """(two ordinary skills, special skill) fitting the yokai's element and attack kind.

    Skills that are some boss's signature are left to that boss."""
    body, element = ENEMY_NATURE[enemy_id]
    kind = BODIES[body][2]
    reserved = set(SIGNATURE_SPECIALS.values())

    def pick(candidates, index):
        preferred = [i for i in candidates if ENEMY_SKILLS[i][1] == element] or candidates
        return preferred[index % len(preferred)]

    fitting = [i for i, (k, e, _, _) in ENEMY_SKILLS.items()
               if k == kind and e in (element, NONE) and i not in reserved]
    ordinary = [i for i in fitting if skill_total_rate(i) <= 1.6]
    first = pick(ordinary, enemy_id)
    second = [i for i in ordinary if i != first][(enemy_id * 7) % (len(ordinary) - 1)]
    strong = [i for i in fitting if skill_total_rate(i) >= 1.6 and i not in (first, second)]
    special = SIGNATURE_SPECIALS.get(enemy_id) or pick(strong, enemy_id)
    return [first, second], special


def enemy_skill_rows():
    rows = []
    for skill_id, (kind, element, ailments, rates) in ENEMY_SKILLS.items():
        poison, big_poison, paralysis, big_paralysis = ailments
        rows.append(dict(NameKey=f"EnemySkill{skill_id:04d}", EnemySkillId=skill_id,
                         AttackElement=kind, Element=element, Poison=poison,
                         BigPoison=big_poison, Paralysis=paralysis,
                         BigParalysis=big_paralysis, DamageRate=rates))
    return rows


ENEMY_SKILL_HEADER = ["NameKey", "EnemySkillId", "AttackElement", "Element", "Poison",
                      "BigPoison", "Paralysis", "BigParalysis", "DamageRate"]


# ---------------------------------------------------------------------------
# Skill trees: three pages per character, two lanes per page. The skill lane
# unlocks battle skills, the passive lane adds flat values. Every item needs the
# item before it in its lane; a lane starts on page 2 and 3 after the same
# lane's last item of the page before. Tree item id = character x 100 + position.

HP_UP, SP_UP, ATK_UP, DEF_UP, SPIRIT_ATK_UP, SPIRIT_DEF_UP, VARIOUS_UP, GET_SKILL = range(1, 9)
TREE_FIELDS = {HP_UP: "HpUp", SP_UP: "SpUp", ATK_UP: "AtkUp", DEF_UP: "DefUp",
               SPIRIT_ATK_UP: "SpiritAtkUp", SPIRIT_DEF_UP: "SpiritDefUp"}
SKILL_UNLOCK_ORDER = {
    SAMURAI: [2, 8, 3, 11, 4, 12, 5, 13, 9, 6, 15, 14, 10, 7],
    NINJA: [2, 3, 10, 4, 13, 5, 14, 6, 11, 7, 15, 8, 12, 9],
    MONK: [2, 7, 3, 11, 8, 4, 12, 13, 5, 9, 14, 10, 15, 6],
}
SKILL_UNLOCK_COST = [15, 20, 30, 30, 45, 45, 60, 70, 80, 90, 100, 110, 120, 150]
SKILLS_PER_PAGE = [4, 5, 5]
MAIN_ATTACK = {SAMURAI: ATK_UP, NINJA: ATK_UP, MONK: SPIRIT_ATK_UP}
SECOND_STAT = {SAMURAI: DEF_UP, NINJA: SPIRIT_ATK_UP, MONK: SPIRIT_DEF_UP}
PASSIVE_VALUES = {HP_UP: 60, SP_UP: 8, ATK_UP: 8, DEF_UP: 6, SPIRIT_ATK_UP: 8, SPIRIT_DEF_UP: 6}
PAGE_SCALE = [1, 2, 3]
PASSIVE_COSTS = [[10, 10, 15, 15, 20, 20, 25, 25], [30, 30, 35, 40, 40, 45, 50],
                 [60, 65, 70, 75, 80, 90, 100]]
CHARACTER_LABEL = {SAMURAI: "Samurai", NINJA: "Ninja", MONK: "Monk"}


def passive_types(character, page):
    main = MAIN_ATTACK[character]
    if page == 0:
        return [HP_UP, main, DEF_UP, SP_UP, SPIRIT_DEF_UP, HP_UP, main, VARIOUS_UP]
    return [HP_UP, main, DEF_UP, SP_UP, SPIRIT_DEF_UP, SECOND_STAT[character], VARIOUS_UP]


def passive_bonus(character, item_type, page):
    scale = PAGE_SCALE[page]
    if item_type != VARIOUS_UP:
        return {TREE_FIELDS[item_type]: PASSIVE_VALUES[item_type] * scale}
    main = TREE_FIELDS[MAIN_ATTACK[character]]
    return {"HpUp": 40 * scale, "SpUp": 5 * scale, main: 4 * scale, "DefUp": 4 * scale,
            "SpiritDefUp": 4 * scale}


def skill_tree(character):
    """Tree items of one character: dicts with id, page, type, skill, cost, requires, bonus."""
    items = []
    unlocks = iter(zip(SKILL_UNLOCK_ORDER[character], SKILL_UNLOCK_COST))
    last_in_lane = {"skill": None, "passive": None}
    for page in range(3):
        lanes = [("skill", None) for _ in range(SKILLS_PER_PAGE[page])]
        passives = [("passive", t) for t in passive_types(character, page)]
        # Interleave the two lanes so the page reads left to right.
        order = []
        while lanes or passives:
            if passives:
                order.append(passives.pop(0))
            if lanes:
                order.append(lanes.pop(0))
        passive_costs = iter(PASSIVE_COSTS[page])
        for lane, item_type in order:
            item_id = character * 100 + len(items) + 1
            if lane == "skill":
                skill_no, cost = next(unlocks)
                entry = dict(type=GET_SKILL, skill=skill_no, cost=cost, bonus={})
            else:
                entry = dict(type=item_type, skill=0, cost=next(passive_costs),
                             bonus=passive_bonus(character, item_type, page))
            previous = last_in_lane[lane]
            entry.update(id=item_id, page=page, requires=[previous] if previous else [])
            last_in_lane[lane] = item_id
            items.append(entry)
    return items


def tree_label(character, item):
    name = CHARACTER_LABEL[character]
    if item["type"] == GET_SKILL:
        return f"{name} skill {item['skill']}"
    parts = " ".join(f"{field} +{value}" for field, value in item["bonus"].items())
    return f"{name} {parts}"


def skill_tree_rows():
    rows = []
    for character in (SAMURAI, NINJA, MONK):
        for item in skill_tree(character):
            row = {"Name": tree_label(character, item), "SkillTreeItemId": item["id"]}
            for field in TREE_FIELDS.values():
                row[field] = item["bonus"].get(field, 0)
            rows.append(row)
    return rows


SKILL_TREE_HEADER = ["Name", "SkillTreeItemId", "HpUp", "SpUp", "AtkUp", "DefUp", "SpiritAtkUp",
                     "SpiritDefUp"]


# ---------------------------------------------------------------------------
# The balance report: the generated part of docs/balance.md.

BALANCE_DOC = os.path.join(ROOT, "docs", "balance.md")
REPORT_BEGIN = "<!-- generated by tools/content/gen_tables.py: begin -->"
REPORT_END = "<!-- generated by tools/content/gen_tables.py: end -->"
ITEM_DROP_RATE = 35  # default share of defeats that drop an item instead of soul
BATTLE_SHARE = 0.6  # share of chosen waves that are battles
ENEMIES_PER_BATTLE = 2.5
ESCORTS = 2  # ordinary enemies beside the boss at the end point
DISASTER_ESCORTS = 1  # a lord fights beside one


def escort_count(kind):
    return DISASTER_ESCORTS if kind == "disaster" else ESCORTS


def end_point_escorts(ordinary, game_lv):
    """The strongest yokai of the roster, the second of the other attack kind where the roster has one
    near its level, so no end point strikes only one of the player's defences."""
    by_level = sorted(ordinary, key=lambda i: (-enemy_level(i, game_lv), i))
    first = by_level[0]
    kind = BODIES[ENEMY_NATURE[first][0]][2]
    top = enemy_level(first, game_lv)
    other = [i for i in by_level[1:] if BODIES[ENEMY_NATURE[i][0]][2] != kind and enemy_level(i, game_lv) >= top - 1]
    return [first, other[0] if other else by_level[1]]


def enemy_by_level(game_lv):
    return {i: enemy_row(i, game_lv) for i in ENEMY_IDS}


def stage_roster(kind, number, game_lv):
    """(ordinary ids, boss ids) a stage of this kind draws from."""
    if kind == "world":
        members = WORLD_ROSTER[number]
        ordinary = [i for i, role in members if role == ORDINARY]
        if number in (21, 22):
            ordinary = [105, 106, 109, 110]
        return ordinary, [i for i, role in members if role != ORDINARY]
    level = stage_level(kind, number, game_lv)
    world_ordinary = [i for stage in range(1, 21) for i, role in WORLD_ROSTER[stage] if role == ORDINARY]
    ordinary = []
    spread = 1
    while len(ordinary) < 4:
        ordinary = [i for i in world_ordinary if abs(enemy_level(i, game_lv) - level) <= spread]
        spread += 1
    if kind == "disaster":
        bosses = [100 + number]
    elif kind == "online" and number == 1:
        bosses = [104]
    else:
        world_bosses = [i for stage in range(1, 21) for i, role in WORLD_ROSTER[stage] if role == BOSS]
        bosses = [min(world_bosses, key=lambda i: (abs(enemy_level(i, game_lv) - level - 2), i))]
    return ordinary, bosses


def expected_enemies(waves, kind="world"):
    return 2 + BATTLE_SHARE * ENEMIES_PER_BATTLE * max(0, waves - 2) + escort_count(kind)


def stage_yield(kind, number, game_lv):
    """Expected experience and soul of one cleared stage."""
    ordinary, bosses = stage_roster(kind, number, game_lv)
    rows = enemy_by_level(game_lv)
    count = expected_enemies(stage_waves(kind, number, game_lv), kind)
    exp = count * sum(rows[i]["Exp"] for i in ordinary) / len(ordinary)
    soul = count * sum(rows[i]["DropSoul"] for i in ordinary) / len(ordinary)
    exp += sum(rows[i]["Exp"] for i in bosses)
    soul += sum(rows[i]["DropSoul"] for i in bosses)
    return round(exp), round(soul * (100 - ITEM_DROP_RATE) / 100)


def level_after(exp):
    level = 1
    while level < MAX_LEVEL and exp >= next_exp(level):
        exp -= next_exp(level)
        level += 1
    return level


def kill_hits(character, level, enemy):
    player = reference_player(character, level)
    defence = enemy["SpiritDef"] if character == MONK else enemy["Def"]
    hit = normal_hit(player["MainAtk"], defence)
    hits = -(-enemy["Hp"] // hit)
    return hits, hits * attack_cycle(player)


def enemy_hit_on(character, level, enemy):
    player = reference_player(character, level)
    if enemy["AttackElement"] == POWER:
        raw = round(enemy["EnemyLv"] * 0.3 * enemy["Atk"] / max(1, player["Def"]))
    else:
        raw = round(enemy["EnemyLv"] * 0.3 * enemy["SpiritAtk"] / max(1, player["SpiritDef"]))
    return max(raw, enemy["EnemyLv"])


def markdown_table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def report_levels():
    rows = []
    for level in (1, 5, 10, 15, 20, 25, 30, 40, 50, 60):
        cells = [level, next_exp(level), total_exp_to(level)]
        for character in (SAMURAI, NINJA, MONK):
            stats = level_stats(character, level)
            cells.append("/".join(str(stats[name]) for name in STAT_NAMES))
        rows.append(cells)
    return markdown_table(["Lv", "Next", "Exp from Lv 1", "Samurai Hp/Sp/Atk/Def/SpAtk/SpDef",
                           "Ninja", "Monk"], rows)


def report_weapons():
    rows = []
    for tier in range(1, 26):
        ids = [3 * (tier - 1) + k for k in (1, 2, 3)]
        katana, tantou, tsue = (item_row(i) for i in ids)
        rows.append([tier, f"{ids[0]}-{ids[2]}", katana["RareLv"], katana["itemLevel"],
                     f"{katana['Atk']} @ {katana['Speed']}",
                     f"{tantou['Atk']}/{tantou['SpiritAtk']} @ {tantou['Speed']}",
                     f"{tsue['SpiritAtk']} @ {tsue['Speed']}"])
    return markdown_table(["Tier", "Ids", "Rank", "Item level", "Katana Atk @ s",
                           "Tantou Atk/SpAtk @ s", "Tsue SpAtk @ s"], rows)


def report_item_bands():
    """Items by the level band of the stages that should drop them."""
    bands = [(1, 9), (10, 19), (20, 29), (30, 39), (40, 49), (50, 60)]
    kinds = [("weapons", 1), ("clothes", 2), ("gauntlets", 3), ("souls", 4), ("pets", 5)]
    rows = []
    for low, high in bands:
        cells = [f"{low}-{high}"]
        for _, item_type in kinds:
            ids = [row["ItemId"] for row in item_rows()
                   if row["ItemType"] == item_type and low <= row["itemLevel"] <= high]
            cells.append(f"{ids[0]}-{ids[-1]}" if len(ids) > 1 else (str(ids[0]) if ids else "-"))
        rows.append(cells)
    return markdown_table(["Item level"] + [name for name, _ in kinds], rows)


ELEMENT_NAMES = {NONE: "-", FIRE: "fire", THUNDER: "thunder", WATER: "water"}


def report_yokai():
    rows = []
    for enemy_id in ENEMY_IDS:
        body, element = ENEMY_NATURE[enemy_id]
        kind, number, role, _ = enemy_home(enemy_id)
        skills, special = suggested_skills(enemy_id)
        rows.append([enemy_id, body, ELEMENT_NAMES[element],
                     "Spirit" if BODIES[body][2] == SPIRIT else "Power", f"{kind} {number}", role,
                     enemy_level(enemy_id, NORMAL), enemy_level(enemy_id, HARD),
                     ", ".join(str(i) for i in skills), special])
    return markdown_table(["Id", "Body", "Element", "Attack", "Home", "Role", "Lv Normal", "Lv Hard",
                           "Skills (EnemySkillId)", "Special"], rows)


def report_stages(game_lv):
    rows = []
    enemies = enemy_by_level(game_lv)
    kinds = [("world", n) for n in WORLD_STAGES] + \
            [("random", n) for n in RANDOM_STAGES[game_lv]] + \
            [("disaster", n) for n in DISASTER_STAGES[game_lv]] + \
            [("online", n) for n in ONLINE_STAGES[game_lv]]
    prefix = {"world": "", "random": "R", "disaster": "D", "online": "O"}
    for kind, number in kinds:
        level = stage_level(kind, number, game_lv)
        waves = stage_waves(kind, number, game_lv)
        ordinary, bosses = stage_roster(kind, number, game_lv)
        exp, soul = stage_yield(kind, number, game_lv)
        ordinary_text = ", ".join(f"{i} ({enemies[i]['EnemyLv']})" for i in ordinary)
        boss_text = ", ".join(f"{i} ({enemies[i]['EnemyLv']})" for i in bosses)
        typical = enemies[ordinary[0]]
        boss = enemies[bosses[-1]]
        times = [kill_hits(c, level, typical)[1] for c in (SAMURAI, NINJA, MONK)]
        boss_times = [kill_hits(c, level, boss)[1] for c in (SAMURAI, NINJA, MONK)]
        rows.append([f"{prefix[kind]}{number}", level, waves, ordinary_text, boss_text,
                     round(expected_enemies(waves, kind), 1), exp, soul,
                     " / ".join(f"{t:.1f}" for t in times),
                     " / ".join(f"{t:.0f}" for t in boss_times)])
    return markdown_table(["Stage", "Lv", "Waves", "Ordinary yokai (level)", "Boss (level)",
                           "Enemies", "Exp", "Soul", "Kill s S/N/M", "Boss s S/N/M"], rows)


def report_damage(game_lv):
    rows = []
    enemies = enemy_by_level(game_lv)
    for stage in (1, 3, 6, 10, 14, 17, 20, 22):
        ordinary, bosses = stage_roster("world", stage, game_lv)
        level = stage_level("world", stage, game_lv)
        power = next(enemies[i] for i in ordinary + bosses if enemies[i]["AttackElement"] == POWER)
        cells = [stage, level, power["EnemyId"]]
        for character in (SAMURAI, NINJA, MONK):
            hit = enemy_hit_on(character, level, power)
            hp = reference_player(character, level)["Hp"]
            cells.append(f"{hit} ({hp // hit} hits)")
        rows.append(cells)
    return markdown_table(["Stage", "Lv", "Power yokai", "Hit on Samurai (hits to fall)",
                           "Ninja", "Monk"], rows)


def simulate_run(route, game_lv):
    """Level, waves, enemies and soul after each stage of a route of (kind, number), all cleared,
    and the character points the run pays at its end."""
    exp = soul = waves = enemies = 0
    lines = []
    for kind, number in route:
        gained, souls = stage_yield(kind, number, game_lv)
        exp += gained
        soul += souls
        waves += stage_waves(kind, number, game_lv)
        enemies += expected_enemies(stage_waves(kind, number, game_lv), kind) + len(stage_roster(kind, number, game_lv)[1])
        lines.append(f"{kind} {number} (Lv {stage_level(kind, number, game_lv)}): "
                     f"character Lv {level_after(exp)}, {waves} waves, {enemies:.0f} enemies, soul {soul}")
    disasters = sum(1 for kind, _ in route if kind == "disaster")
    points = sum(DISASTER_REWARD[game_lv][:disasters + 1])
    points += sum(RANDOM_REWARD[game_lv][number - 1] for kind, number in route if kind == "random")
    lines.append(f"character points at the end: {points}")
    return lines


FIRST_RUN = [("world", 1), ("world", 2), ("world", 3), ("disaster", 1)]
NORMAL_RUN = [("world", 4), ("world", 5), ("world", 6), ("disaster", 1),
              ("world", 9), ("random", 2), ("world", 10), ("disaster", 2),
              ("world", 17), ("world", 18), ("world", 19), ("disaster", 3)]
HARD_RUN = [("world", 1), ("random", 1), ("world", 2), ("disaster", 1),
            ("world", 6), ("world", 7), ("world", 9), ("disaster", 2),
            ("world", 10), ("world", 17), ("world", 11), ("disaster", 3)]


TREE_TYPE_NAMES = {HP_UP: "HpUp", SP_UP: "SpUp", ATK_UP: "AtkUp", DEF_UP: "DefUp",
                   SPIRIT_ATK_UP: "SpiritAtkUp", SPIRIT_DEF_UP: "SpiritDefUp",
                   VARIOUS_UP: "VariousUp", GET_SKILL: "GetSkill"}


def report_tree(character):
    rows = []
    positions = {}
    for item in skill_tree(character):
        page = item["page"]
        positions[page] = positions.get(page, 0) + 1
        effect = f"skill {item['skill']}" if item["type"] == GET_SKILL else \
            ", ".join(f"{field} +{value}" for field, value in item["bonus"].items())
        rows.append([item["id"], page, positions[page] - 1, TREE_TYPE_NAMES[item["type"]],
                     "Battle" if item["type"] == GET_SKILL else "Passive", effect, item["cost"],
                     ", ".join(str(r) for r in item["requires"]) or "-"])
    total = sum(item["cost"] for item in skill_tree(character))
    return markdown_table(["Id", "Page", "Index", "Type", "Open type", "Effect", "Cost", "Requires"],
                          rows) + f"\n\nAll items together cost {total} character points."


def all_stages(game_lv):
    return ([("world", n) for n in WORLD_STAGES] + [("random", n) for n in RANDOM_STAGES[game_lv]] +
            [("disaster", n) for n in DISASTER_STAGES[game_lv]] + [("online", n) for n in ONLINE_STAGES[game_lv]])


def spread(values, digits=1):
    values = sorted(values)
    median = values[len(values) // 2]
    return f"{round(values[0], digits)} – {round(values[-1], digits)} (median {round(median, digits)})"


def report_summary():
    """Ranges over every stage of a game level, against the reference player of the stage's level."""
    rows = []
    for game_lv, label in ((NORMAL, "Normal"), (HARD, "Hard")):
        enemies = enemy_by_level(game_lv)
        stage_means, per_character, ratios, bosses, lords = [], {c: [] for c in PLAYER_CHARACTERS}, [], [], []
        falls = {c: [] for c in PLAYER_CHARACTERS}
        for kind, number in all_stages(game_lv):
            level = stage_level(kind, number, game_lv)
            ordinary, boss_ids = stage_roster(kind, number, game_lv)
            times = []
            for character in PLAYER_CHARACTERS:
                hp = reference_player(character, level)["Hp"]
                for i in ordinary:
                    seconds = kill_hits(character, level, enemies[i])[1]
                    times.append(seconds)
                    per_character[character].append(seconds)
                    hit = enemy_hit_on(character, level, enemies[i])
                    falls[character].append(hp // hit)
                    if character == SAMURAI:
                        ratios.append(enemy_hit_on(character, level, enemies[i]) / enemies[i]["EnemyLv"])
            stage_means.append(sum(times) / len(times))
            for i in boss_ids:
                mean = sum(kill_hits(c, level, enemies[i])[1] for c in PLAYER_CHARACTERS) / 3
                (lords if kind == "disaster" else bosses).append(mean)
        rows.append([label, "ordinary yokai, s (stage mean over roster and characters)", spread(stage_means)])
        for character in PLAYER_CHARACTERS:
            rows.append([label, f"ordinary yokai, s ({CHARACTER_LABEL[character]})", spread(per_character[character])])
        rows.append([label, "boss, s (mean of the characters)", spread(bosses, 0)])
        rows.append([label, "Disaster lords 1 / 2 / 3, s", " / ".join(f"{t:.0f}" for t in lords)])
        rows.append([label, "ordinary hit on the Samurai ÷ yokai level", spread(ratios, 2)])
        for character in PLAYER_CHARACTERS:
            rows.append([label, f"ordinary hits until the {CHARACTER_LABEL[character]} falls", spread(falls[character], 0)])
    return markdown_table(["Game level", "Measure", "Range"], rows)


PLAYER_CHARACTERS = (SAMURAI, NINJA, MONK)


def balance_report():
    parts = [
        "### Summary (what the simulator checks)", report_summary(),
        "### Level curves (level table)", report_levels(),
        "### Weapon tiers", report_weapons(),
        "### Items by item level (for drop lists)", report_item_bands(),
        "### Yokai", report_yokai(),
        "### Stages on Normal", report_stages(NORMAL),
        "### Stages on Hard", report_stages(HARD),
        "### Enemy hits on the reference player, Normal", report_damage(NORMAL),
        "### Enemy hits on the reference player, Hard", report_damage(HARD),
        "### Skill tree of the Samurai", report_tree(SAMURAI),
        "### Skill tree of the Ninja", report_tree(NINJA),
        "### Skill tree of the Monk", report_tree(MONK),
        "### Runs", "First run on Normal, every stage cleared (a loss at the Disaster pays 10 points):",
        "\n".join(f"- {line}" for line in simulate_run(FIRST_RUN, NORMAL)),
        "A winning Normal run on an opened map:",
        "\n".join(f"- {line}" for line in simulate_run(NORMAL_RUN, NORMAL)),
        "A winning Hard run:",
        "\n".join(f"- {line}" for line in simulate_run(HARD_RUN, HARD)),
    ]
    return "\n\n".join(parts)


def write_report():
    with open(BALANCE_DOC, encoding="utf-8") as existing:
        text = existing.read()
    if REPORT_BEGIN not in text:
        raise SystemExit(f"{BALANCE_DOC}: markers for the generated part are missing")
    head, rest = text.split(REPORT_BEGIN, 1)
    _, tail = rest.split(REPORT_END, 1)
    report = balance_report()
    with open(BALANCE_DOC, "w", encoding="utf-8") as out:
        out.write(head + REPORT_BEGIN + "\n\n" + report + "\n\n" + REPORT_END + tail)
    print(f"{BALANCE_DOC}: report rewritten")


def main():
    os.makedirs(TABLES, exist_ok=True)
    write_table("Entity_SkillData", SKILL_HEADER, skill_rows())
    write_table("Entity_LvData", LV_HEADER, lv_rows())
    write_table("Entity_ResultReward", RESULT_REWARD_HEADER, result_reward_rows())
    write_table("Entity_StageData", STAGE_HEADER, stage_rows())
    write_table("Entity_EnemyData", ENEMY_HEADER, enemy_rows())
    write_table("Entity_EnemySkillData", ENEMY_SKILL_HEADER, enemy_skill_rows())
    write_table("Entity_SkillTreeItemData", SKILL_TREE_HEADER, skill_tree_rows())
    write_table("Entity_ItemData", ITEM_HEADER, [item_row(i) for i in ITEM_IDS])
    write_report()
    return 0


if __name__ == "__main__":
    sys.exit(main())
