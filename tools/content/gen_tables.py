#!/usr/bin/env python3
"""Writes the numeric data tables under assets/Tables/ from the balance rules below.

The CSV files are committed; the build never runs this script. Run it after changing a
rule here and commit the CSVs it rewrites:  python3 tools/content/gen_tables.py
docs/balance.md explains the numbers.
"""

import csv
import os
import sys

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
# Player skills. Attack skills rise in cost, cool time and power; the support
# numbers are the ones the battle treats as support skills of each character.
# (number, cool time, cost, attack element, element, rates, cut-in, defence ignore)

def attack(no, cool, cost, kind, element, rates, cutin=False, ignore=False):
    return dict(no=no, cool=cool, cost=cost, kind=kind, element=element,
                rates=rates, cutin=cutin, ignore=ignore, support=False, recovery=False)


def support(no, cool, cost, recovery=False):
    return dict(no=no, cool=cool, cost=cost, kind=POWER, element=NONE, rates="0",
                cutin=False, ignore=False, support=True, recovery=recovery)


SKILLS = {
    SAMURAI: [
        attack(1, 5.0, 5, POWER, NONE, "1.5"),
        attack(2, 6.0, 8, POWER, NONE, "0.9,1.1"),
        attack(3, 8.0, 12, POWER, FIRE, "0.8,0.8,1.2"),
        attack(4, 10.0, 16, POWER, THUNDER, "0.6,0.6,0.6,1.4"),
        attack(5, 12.0, 20, POWER, WATER, "1.6,1.8"),
        attack(6, 15.0, 26, POWER, NONE, "0.9", ignore=True),
        attack(7, 20.0, 40, POWER, NONE, "0.8,0.8,0.8,0.8,3.0", cutin=True),
        support(8, 15.0, 15, recovery=True),
        support(9, 25.0, 25, recovery=True),
        support(10, 40.0, 18, recovery=True),
        support(11, 10.0, 8),
        support(12, 10.0, 8),
        support(13, 30.0, 15),
        support(14, 30.0, 20),
        support(15, 30.0, 15),
    ],
    NINJA: [
        attack(1, 4.0, 4, POWER, NONE, "0.5,0.5,0.5"),
        attack(2, 5.0, 6, POWER, NONE, "0.4,0.4,0.4,0.4,0.4"),
        attack(3, 7.0, 10, SPIRIT, FIRE, "0.7,0.7,1.0"),
        attack(4, 8.0, 12, SPIRIT, WATER, "0.6,0.6,0.6,1.0"),
        attack(5, 10.0, 15, SPIRIT, THUNDER, "0.5,0.5,0.5,0.5,1.2"),
        attack(6, 12.0, 18, POWER, NONE, "0.3,0.3,0.3", ignore=True),
        attack(7, 13.0, 22, POWER, NONE, "0.7,0.7,0.7,0.7,0.7,0.7"),
        attack(8, 16.0, 30, POWER, NONE, "0.6,0.6,0.6,0.6,0.6,2.0", cutin=True),
        attack(9, 22.0, 42, SPIRIT, NONE, "0.3,0.3,0.3,0.3,1.0", cutin=True, ignore=True),
        support(10, 15.0, 14, recovery=True),
        support(11, 25.0, 24, recovery=True),
        support(12, 40.0, 17, recovery=True),
        support(13, 10.0, 8),
        support(14, 10.0, 8),
        support(15, 30.0, 24),
    ],
    MONK: [
        attack(1, 5.0, 6, SPIRIT, NONE, "1.6"),
        attack(2, 8.0, 10, SPIRIT, FIRE, "1.0,1.2"),
        attack(3, 10.0, 14, SPIRIT, THUNDER, "0.7,0.7,1.4"),
        attack(4, 12.0, 18, SPIRIT, WATER, "1.0,1.0,1.2"),
        attack(5, 16.0, 28, SPIRIT, FIRE, "1.2,1.2,2.2", cutin=True),
        attack(6, 22.0, 40, SPIRIT, NONE, "0.4,0.4,0.4,1.0", cutin=True, ignore=True),
        support(7, 12.0, 12, recovery=True),
        support(8, 20.0, 20, recovery=True),
        support(9, 30.0, 30, recovery=True),
        support(10, 40.0, 16, recovery=True),
        support(11, 8.0, 6),
        support(12, 8.0, 6),
        support(13, 15.0, 12),
        support(14, 30.0, 18),
        support(15, 30.0, 22),
    ],
}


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
    SAMURAI: [(120, 1770), (30, 120), (18, 190), (12, 130), (6, 60), (8, 80)],
    NINJA: [(105, 1550), (36, 160), (14, 140), (9, 100), (10, 100), (9, 95)],
    MONK: [(85, 1200), (45, 220), (6, 50), (7, 75), (18, 190), (12, 140)],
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


# Clothes 76-100 and gauntlets 101-120: (equip type, normal option) per item.
# Equip type 9 pieces are balanced; the Samurai's lean on defence, the Monk's on
# spirit defence; pieces made for one character are a tenth stronger.
ARMOUR_STYLE = {1: (1.25, 0.75), 2: (1.0, 1.0), 3: (0.75, 1.25), 9: (1.0, 1.0)}
CLOTHES = {
    76: (9, 0), 77: (1, 0), 78: (3, 0), 79: (2, 0), 80: (9, 0), 81: (3, 0), 82: (1, 12),
    83: (9, 14), 84: (2, 11), 85: (1, 10), 86: (3, 13), 87: (1, 0), 88: (2, 13), 89: (3, 15),
    90: (9, 10), 91: (3, 14), 92: (2, 11), 93: (9, 16), 94: (1, 12), 95: (1, 15),
    96: (2, 13), 97: (9, 16), 98: (1, 15), 99: (2, 16), 100: (3, 16),
}
GAUNTLETS = {
    101: (9, 0), 102: (1, 0), 103: (9, 0), 104: (3, 0), 105: (2, 0), 106: (9, 13),
    107: (3, 15), 108: (1, 10), 109: (9, 11), 110: (1, 15), 111: (1, 16), 112: (3, 12),
    113: (2, 14), 114: (2, 14), 115: (1, 10), 116: (2, 11), 117: (9, 16), 118: (1, 15),
    119: (2, 16), 120: (3, 16),
}


def armour_rank(index, per_rank):
    return min(4, 1 + (index - 1) // per_rank) if per_rank else 1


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


# Souls and pets: options only. (rank, equip type, normal option, item level)
SOULS = {
    121: (1, 1, 1, 1), 122: (1, 2, 3, 1), 123: (1, 3, 2, 1),
    124: (2, 1, 5, 14), 125: (2, 2, 24, 14), 126: (2, 3, 6, 14),
    127: (3, 9, 7, 28), 128: (3, 9, 19, 28), 129: (4, 9, 18, 42), 130: (4, 9, 9, 48),
}
PETS = {
    131: (1, 9, 20, 1), 132: (1, 9, 21, 1), 133: (2, 9, 6, 12), 134: (2, 9, 5, 12),
    135: (2, 9, 24, 16), 136: (3, 9, 22, 26), 137: (3, 9, 19, 30), 138: (3, 9, 8, 34),
    139: (4, 9, 25, 44),
}


def option_item_row(item_id, spec, item_type, table_of_rank):
    rank, equip, option, item_level = spec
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


ITEM_IDS = range(1, 140)
ITEM_HEADER = ["NameKey", "ItemId", "RareLv", "ItemType", "EquipType", "Speed", "Atk", "Def",
               "SpiritAtk", "SpiritDef", "SellValue", "MaxBuildUp", "BuildCost",
               "NormalOption", "ExOptionTableNo"]


def best_item(rows, level, fits):
    """The strongest fitting item a player of this level is expected to wear."""
    candidates = [row for row in rows if fits(row) and row["itemLevel"] <= level]
    return candidates[-1] if candidates else None


# ---------------------------------------------------------------------------
# End-of-run rewards in character points. A run pays every Disaster level it
# reached (0 up to the count cleared) and every random stage it cleared; Hard
# pays double. A row is either a Disaster line (RandomNo -1) or a random stage
# line (DisasterCount -1), so neither lookup can match the other kind.

NORMAL, HARD = 0, 1
DISASTER_REWARD = {NORMAL: [10, 20, 30, 60], HARD: [20, 40, 60, 120]}
RANDOM_REWARD = {NORMAL: [10, 15, 20, 25], HARD: [20, 30, 40, 50, 60]}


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


def main():
    os.makedirs(TABLES, exist_ok=True)
    write_table("Entity_SkillData", SKILL_HEADER, skill_rows())
    write_table("Entity_LvData", LV_HEADER, lv_rows())
    write_table("Entity_ResultReward", RESULT_REWARD_HEADER, result_reward_rows())
    write_table("Entity_ItemData", ITEM_HEADER, [item_row(i) for i in ITEM_IDS])
    return 0


if __name__ == "__main__":
    sys.exit(main())
