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


def main():
    os.makedirs(TABLES, exist_ok=True)
    write_table("Entity_SkillData", SKILL_HEADER, skill_rows())
    return 0


if __name__ == "__main__":
    sys.exit(main())
