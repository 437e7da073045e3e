#!/usr/bin/env python3
"""Writes the game content assets from the data tables and the design in content_design.py:

  assets/BattleAnimations/    the three fighters' animation sets
  assets/CharacterAnimations/ the characters' pictures on the menus (select, character panel, game end)
  assets/EnemyAnimations/     the yokai animation sets (by motion style, sounds and hit count)
  assets/EnemyObjects/        a template per yokai and game level
  assets/StageData/           every stage layout, the route sets and the random stage table
  assets/Scenery/             a background per world-map page and per Disaster, placed by the layouts
  assets/EventObjects/        the five event figures (their animations are the battle's effect set)
  assets/Sprites/content.json the pictures of all of the above
  assets/Scenes/ContactSheet*.json  look-over sheets of every yokai and every background

Run it after changing a table or the design and commit what it writes; re-running changes
nothing. The tables (assets/Tables/*.csv) are the source of every id, rate and wave count.
    python3 tools/content/gen_content.py
"""

import csv
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache folders beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))

import content_design as design  # noqa: E402
import content_report  # noqa: E402
import format_scenes  # noqa: E402
import gen_tables as tables  # noqa: E402

ROOT = tables.ROOT
ASSETS = os.path.join(ROOT, "assets")
GENERATED_DIRS = ["BattleAnimations", "CharacterAnimations", "EnemyAnimations", "EnemyObjects", "StageData", "EventObjects", "Scenery"]
CHARACTERS = {1: "Samurai", 2: "Ninja", 3: "Monk"}
LEVELS = {0: "Normal", 1: "Hard"}

# Enum values as the game numbers them.
STAGE_EVENT = dict(HpUpEvent=0, SpUpEvent=1, HpSpUpEvent=2, DropItemEvent=3, BattleEnemy1=4, BattleEnemy2=5,
                   BattleEnemy3=6, BattleEnemy4=7, BattleEnemy5=8, DamageEvent1=9, DamageEvent2=10)
BGM = dict(Boss1=0, Boss2=1, Boss3=2, DisasterBoss1=5, DisasterBoss2=6, DisasterStage1=8, Online=9,
           Stage1=11, Stage2=12)


def read_table(name):
    with open(os.path.join(ASSETS, "Tables", name + ".csv"), encoding="utf-8", newline="") as source:
        return list(csv.DictReader(source))


def rates_of(text):
    return [piece for piece in text.split(",") if piece.strip()]


def r3(value):
    return round(value, 3)


class Output:
    """Collects the generated files; writes only what changed and removes stale ones."""

    def __init__(self):
        self.files = {}

    def json(self, relative, document):  # every file takes the one layout of the scene files
        self.files[relative] = format_scenes.layout(document, "", 0) + "\n"

    def differences(self):
        """(files to write, stale files to remove) against what is on disk."""
        to_write = []
        for relative, text in sorted(self.files.items()):
            path = os.path.join(ASSETS, relative)
            old = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as existing:
                    old = existing.read()
            if old != text:
                to_write.append(relative)
        stale = []
        for folder in GENERATED_DIRS:
            for base, _, names in os.walk(os.path.join(ASSETS, folder)):
                for name in names:
                    relative = os.path.relpath(os.path.join(base, name), ASSETS).replace(os.sep, "/")
                    if relative not in self.files:
                        stale.append(relative)
        return to_write, sorted(stale)

    def write(self):
        to_write, stale = self.differences()
        for relative in to_write:
            path = os.path.join(ASSETS, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as out:
                out.write(self.files[relative])
        for relative in stale:
            os.remove(os.path.join(ASSETS, relative))
        print(f"{len(self.files)} files, {len(to_write)} written, {len(stale)} stale removed")


# ---------------------------------------------------------------------------
# Animation helpers

def key(time, **pose):
    frame = {"time": r3(time)}
    for name, value in pose.items():
        frame[name] = [r3(v) for v in value] if isinstance(value, (list, tuple)) else (
            r3(value) if isinstance(value, float) else value)
    return frame


def event(time, function, **argument):
    entry = {"time": r3(time), "function": function}
    entry.update(argument)
    return entry


def state(name, length, keyframes, events=(), loop=False, loop_start=0.0):
    entry = {"name": name, "length": r3(length)}
    if loop:
        entry["loop"] = True
    if loop_start:
        entry["loopStart"] = r3(loop_start)
    entry["keyframes"] = keyframes
    entry["events"] = list(events)
    return entry


REST = dict(offset=(0, 0), scale=(1, 1), rotation=0.0)


# ---------------------------------------------------------------------------
# The fighters

def fighter_wait(name):
    return state(f"{name}_Wait", 1.2, [key(0, offset=(0, 0)), key(0.6, offset=(0, 0.06)), key(1.2, offset=(0, 0))],
                 loop=True)


def fighter_attack(name):
    sound = design.NORMAL_ATTACK_SOUND[name]
    if name == "Monk":  # a palm push with a burst of spirit
        frames = [key(0, offset=(0, 0), scale=(1, 1)), key(0.14, offset=(-0.1, 0), scale=(0.95, 1.05)),
                  key(0.26, offset=(0.6, 0), scale=(1.12, 1.12)), key(0.48, offset=(0, 0), scale=(1, 1))]
        hit, length = 0.26, 0.48
    else:
        reach, length = (1.1, 0.4) if name == "Ninja" else (0.9, 0.45)
        hit = length * 0.52
        frames = [key(0, offset=(0, 0), rotation=0.0), key(length * 0.25, offset=(-0.15, 0), rotation=6.0),
                  key(hit, offset=(reach, 0), rotation=-14.0), key(length, offset=(0, 0), rotation=0.0)]
    events = [event(hit, "PlayerAttackHit"), event(hit, "SoundEffect", enum=sound), event(length, "AttackAnimeEnd")]
    return state(f"{name}_Attack", length, frames, events)


def fighter_down(name):
    return state(f"{name}_Down", 0.8, [key(0, offset=(0, 0), rotation=0.0), key(0.3, offset=(-0.2, 0.15), rotation=20.0),
                                       key(0.8, offset=(-0.4, -0.45), rotation=80.0)])


MOTION_BEAT = {"dash": 0.14, "leap": 0.18, "spin": 0.15, "throw": 0.13, "seal": 0.2, "vanish": 0.15,
               "prayer": 0.24, "circle": 0.3}


def hit_times(kind, count, cutin):
    windup = (0.55 if cutin else 0.3) + (0.15 if kind in ("leap", "circle") else 0.0)
    beat = MOTION_BEAT[kind]
    times = [windup + i * beat for i in range(count)]
    if count > 1 and kind in ("dash", "spin", "vanish"):  # the finisher lands after a breath
        times[-1] += 0.12
    return windup, times


def skill_keyframes(kind, windup, times, flare):
    """Keyframes of a skill motion: rest, windup, a pose per hit, back to rest. Only offset,
    scale and rotation move: the battle owns the picture's colour. Element arts (`flare`) swell
    harder on each hit."""
    end = times[-1] + 0.35
    pop = 1.22 if flare else 1.12
    frames = [key(0, offset=(0, 0), rotation=0.0, scale=(1, 1))]
    if kind == "dash":
        frames.append(key(windup * 0.6, offset=(-0.3, 0), scale=(1.06, 0.92)))
        frames.append(key(windup, offset=(2.2, 0), scale=(1, 1)))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(2.2 + 0.1 * (i % 2), 0.15 * (i % 2)), rotation=-20.0 if i % 2 == 0 else 16.0,
                              scale=(pop, pop) if flare and i % 2 == 0 else (1, 1)))
    elif kind == "leap":
        frames.append(key(windup * 0.5, offset=(0.8, 1.5), rotation=-25.0))
        frames.append(key(windup, offset=(1.8, 0.6), rotation=-10.0))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(2.1, 0), rotation=18.0 if i % 2 == 0 else -8.0, scale=(1.08, 0.94)))
    elif kind == "spin":
        frames.append(key(windup, offset=(1.4, 0.1), rotation=0.0))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(1.5, 0.1), rotation=-360.0 * (i + 1)))
    elif kind == "throw":
        frames.append(key(windup, offset=(-0.6, 0.2), rotation=8.0))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(-0.5, 0.2), rotation=-12.0 if i % 2 == 0 else 4.0))
    elif kind == "seal":
        frames.append(key(windup, scale=(0.9, 1.08)))
        for i, t in enumerate(times):
            frames.append(key(t, scale=(pop, pop) if i % 2 == 0 else (1.05, 1.05), rotation=4.0 if i % 2 else -4.0))
    elif kind == "vanish":  # shrinks to nothing, strikes from two sides, comes back
        frames.append(key(windup, offset=(0.6, 0), scale=(0.05, 0.05)))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(2.3, 0.35 if i % 2 == 0 else -0.2), rotation=-15.0,
                              scale=(1, 1) if i % 2 == 0 else (0.6, 0.6)))
    elif kind == "prayer":
        frames.append(key(windup, offset=(0, 0.35), scale=(1.05, 1.05)))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(0, 0.4), scale=(pop, pop) if i % 2 == 0 else (1.08, 1.08)))
    elif kind == "circle":
        frames.append(key(windup, offset=(0, 0.3), rotation=-8.0, scale=(1.1, 1.1)))
        for i, t in enumerate(times):
            frames.append(key(t, offset=(0, 0.3), rotation=8.0 if i % 2 == 0 else -8.0, scale=(1.1 + 0.06 * i,) * 2))
    rest = key(end, offset=(0, 0), rotation=0.0, scale=(1, 1))
    if kind == "spin":  # a whole number of turns: the rest pose looks like the start
        rest["rotation"] = -360.0 * len(times)
        frames.append(rest)
        frames.append(key(end + 0.001, rotation=0.0))
        return frames, end + 0.001
    frames.append(rest)
    return frames, end


def fighter_skill(name, number, rates, cutin):
    kind, sound, flare = design.SKILL_MOTION[(name, number)]
    windup, times = hit_times(kind, len(rates), cutin)
    frames, length = skill_keyframes(kind, windup, times, flare)
    events = []
    for n, t in enumerate(times, start=1):
        events.append(event(t, "PlayerSkillHit", int=n))
        events.append(event(t, "SoundEffect", enum=sound))
    events.append(event(length, "SkillAnimeEnd"))
    return state(f"{name}_AttackSkill{number}", length, frames, events)


def fighter_sets(out, skill_rows):
    for character, name in CHARACTERS.items():
        states = [fighter_wait(name), fighter_attack(name)]
        for row in skill_rows:
            skill_id = int(row["SkillId"])
            if skill_id // 1000 != character or row["IsSupport"] == "TRUE":
                continue
            states.append(fighter_skill(name, skill_id % 1000, rates_of(row["DamageRate"]), row["IsCutin"] == "TRUE"))
        states.append(fighter_down(name))
        out.json(f"BattleAnimations/{name}_BattleAnimations.json", {"name": f"{name}_BattleAnimations", "states": states})


# ---------------------------------------------------------------------------
# The characters on the menus: widgets, so offsets are canvas pixels. Each state opens with an
# entrance that plays once (before loopStart), then idles in the character's own manner.

def shifted(frames, start):
    return [key(start + frame.pop("time"), **frame) for frame in frames]


def display_state(name, entrance, idle, sprite=None):
    """entrance: (length, keyframes) played once; idle: (length, keyframes from 0) looped after it."""
    entrance_length, entrance_frames = entrance
    idle_length, idle_frames = idle
    frames = [dict(frame) for frame in entrance_frames]
    if sprite:
        frames[0]["sprite"] = sprite
    frames += shifted([dict(frame) for frame in idle_frames], entrance_length)
    return state(name, entrance_length + idle_length, frames, loop=True, loop_start=entrance_length)


def still(**pose):
    return dict(offset=(0, 0), scale=(1, 1), rotation=0.0, **pose)


# Samurai: planted and heavy; Ninja: light on the feet; Monk: calm, half floating.
DISPLAY_ENTRANCES = {
    "Samurai": (0.35, [key(0, offset=(0, -14), scale=(0.82, 0.82), rotation=0.0, alpha=0.4),
                       key(0.2, offset=(0, 4), scale=(1.06, 1.06), alpha=1.0), key(0.35, **still(alpha=1.0))]),
    "Ninja": (0.3, [key(0, offset=(-70, 0), scale=(0.9, 0.9), rotation=-10.0, alpha=0.0),
                    key(0.18, offset=(8, 0), scale=(1.02, 1.02), rotation=3.0, alpha=1.0),
                    key(0.3, **still(alpha=1.0))]),
    "Monk": (0.5, [key(0, offset=(0, -24), scale=(0.9, 0.9), rotation=0.0, alpha=0.0),
                   key(0.5, **still(alpha=1.0))]),
}
DISPLAY_IDLES = {
    "Samurai": (2.4, [key(0, **still()), key(1.2, offset=(0, 2), scale=(1.015, 1.035), rotation=-1.5),
                      key(2.4, **still())]),
    "Ninja": (1.2, [key(0, **still()), key(0.2, offset=(0, 10), scale=(0.98, 1.03), rotation=2.0),
                    key(0.4, offset=(0, 0), scale=(1.03, 0.97), rotation=0.0), key(0.55, **still()),
                    key(1.2, **still())]),
    "Monk": (3.2, [key(0, **still()), key(0.8, offset=(0, 6), rotation=1.5), key(1.6, offset=(0, 10), rotation=0.0),
                   key(2.4, offset=(0, 6), rotation=-1.5), key(3.2, **still())]),
}
# Game end: the cleared run cheers, the lost one sags and sways; the pictures come from the scene.
CLEAR_IDLES = {
    "Samurai": (1.4, [key(0, **still()), key(0.25, offset=(0, 26), scale=(0.97, 1.04)),
                      key(0.5, offset=(0, 0), scale=(1.04, 0.96)), key(0.65, **still()), key(1.4, **still())]),
    "Ninja": (1.0, [key(0, **still()), key(0.2, offset=(0, 34), rotation=-8.0), key(0.4, offset=(0, 0), rotation=0.0),
                    key(0.5, offset=(0, 0), scale=(1.04, 0.96)), key(0.6, **still()), key(1.0, **still())]),
    "Monk": (2.0, [key(0, **still()), key(1.0, offset=(0, 18), scale=(1.03, 1.03)), key(2.0, **still())]),
}
DOWN_ENTRANCE = (0.6, [key(0, offset=(0, 30), scale=(1, 1), rotation=0.0, alpha=0.0),
                       key(0.6, offset=(0, -6), scale=(1, 0.97), rotation=-3.0, alpha=1.0)])
DOWN_IDLE = (3.0, [key(0, offset=(0, -6), scale=(1, 0.97), rotation=-3.0),
                   key(1.5, offset=(0, -10), scale=(1, 0.95), rotation=-5.0),
                   key(3.0, offset=(0, -6), scale=(1, 0.97), rotation=-3.0)])
CLEAR_ENTRANCE = (0.4, [key(0, offset=(0, -20), scale=(0.7, 0.7), rotation=0.0, alpha=0.0),
                        key(0.25, offset=(0, 6), scale=(1.08, 1.08), alpha=1.0), key(0.4, **still(alpha=1.0))])


def character_display_sets(out):
    states = []
    for number, name in CHARACTERS.items():
        states.append(display_state(f"Character{number}", DISPLAY_ENTRANCES[name], DISPLAY_IDLES[name],
                                    sprite=f"Characters/{name}"))
    for number, name in CHARACTERS.items():
        states.append(display_state(f"Clear{number}", CLEAR_ENTRANCE, CLEAR_IDLES[name]))
        states.append(display_state(f"Down{number}", DOWN_ENTRANCE, DOWN_IDLE))
    out.json("CharacterAnimations/CharacterDisplay.json", {"name": "CharacterDisplay", "states": states})
    shine = state("Shiny", 2.4, [key(0, scale=(1, 1), rotation=0.0), key(1.2, scale=(1.15, 1.15), rotation=15.0),
                                 key(2.4, scale=(1, 1), rotation=30.0)], loop=True)
    out.json("CharacterAnimations/GameEndShine.json", {"name": "GameEndShine", "states": [shine]})


# ---------------------------------------------------------------------------
# Yokai

def yokai_nature(enemy_id):
    body, element = tables.ENEMY_NATURE[enemy_id]
    _, _, role, _ = tables.enemy_home(enemy_id)
    return body, element, role


def enemy_wait(style):
    if style == "Float":
        frames = [key(0, offset=(0, 0)), key(0.8, offset=(0, 0.16)), key(1.6, offset=(0, 0))]
    elif style == "Hop":
        frames = [key(0, offset=(0, 0)), key(0.2, offset=(0, 0.12)), key(0.4, offset=(0, 0)), key(1.6, offset=(0, 0))]
    elif style == "Stomp":
        frames = [key(0, rotation=0.0), key(0.4, rotation=3.0), key(1.2, rotation=-3.0), key(1.6, rotation=0.0)]
    elif style == "Lord":
        frames = [key(0, scale=(1, 1), rotation=0.0), key(0.8, scale=(1.05, 1.05), rotation=2.0),
                  key(1.6, scale=(1, 1), rotation=0.0)]
    else:  # Pounce, Heavy: breathing
        frames = [key(0, scale=(1, 1)), key(0.8, scale=(1.03, 0.97)), key(1.6, scale=(1, 1))]
    return state("Wait", 1.6, frames, loop=True)


ENEMY_REACH = {"Float": (-1.2, -0.2), "Pounce": (-1.6, 0.3), "Stomp": (-1.2, 0), "Hop": (-1.3, 0.25),
               "Heavy": (-0.9, 0), "Lord": (-0.8, 0)}


def enemy_attack(style, sound):
    length = 0.9 if style == "Heavy" else 0.7
    hit = length * 0.5
    dx, dy = ENEMY_REACH[style]
    frames = [key(0, offset=(0, 0), rotation=0.0), key(hit * 0.55, offset=(0.3, 0.05), rotation=-6.0),
              key(hit, offset=(dx, dy), rotation=10.0), key(length, offset=(0, 0), rotation=0.0)]
    events = [event(hit, "EnemyAttackHit"), event(hit, "SoundEffect", enum=sound), event(length, "EnemyAttackEnd")]
    return state("Attack", length, frames, events)


def enemy_skill(style, sound, hits):
    windup, beat = 0.55, 0.22
    dx, dy = ENEMY_REACH[style]
    frames = [key(0, offset=(0, 0), rotation=0.0, scale=(1, 1)),
              key(windup * 0.8, offset=(0.4, 0.2), rotation=-8.0, scale=(1.15, 1.15))]
    events = []
    t = windup
    for n in range(1, hits + 1):
        lean = 0.35 if n % 2 == 0 else 0.0
        frames.append(key(t, offset=(dx + lean, dy * 0.5), rotation=10.0 if n % 2 else 4.0, scale=(1.1, 1.1)))
        events.append(event(t, "EnemySkillHit", int=n))
        events.append(event(t, "SoundEffect", enum=sound))
        t += beat
    length = t - beat + 0.4
    frames.append(key(length, offset=(0, 0), rotation=0.0, scale=(1, 1)))
    events.append(event(length, "EnemyAttackEnd"))
    return state("Skill", length, frames, events)


def skill_sound(skill_row):
    if int(skill_row["Poison"]) > 0 or int(skill_row["BigPoison"]) > 0:
        return "Poison"
    element = int(skill_row["Element"])
    return design.SKILL_ELEMENT_SOUND.get(element) or design.SKILL_KIND_SOUND[int(skill_row["AttackElement"])]


def enemy_animation_path(style, attack_sound, special_sound, hits):
    return f"EnemyAnimations/{style}_{attack_sound}_{special_sound}_{hits}"


def enemy_animation_set(out, path, style, attack_sound, special_sound, hits):
    name = path.split("/")[-1]
    states = [enemy_wait(style), enemy_attack(style, attack_sound), enemy_skill(style, special_sound, hits)]
    out.json(path + ".json", {"name": name, "states": states})


def picture_path(enemy_id, game_lv):
    return f"Enemies/enemy{enemy_id:03d}" if game_lv == 0 else f"Enemies/Hard/enemy{enemy_id:03d}"


def hex_colour(rgb, alpha=255):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb) + f"{alpha:02x}"


def yokai_recipe(enemy_id, game_lv):
    body, element, role = yokai_nature(enemy_id)
    glyph, tint = design.YOKAI_GLYPHS[enemy_id]
    base = design.ELEMENT_BACKING.get(element, design.BODY_BACKING[body])
    shade = 0.8 + 0.4 * ((enemy_id * 37) % 11) / 10  # neighbours of one element differ in shade
    backing = [c * shade for c in base]
    if game_lv == 1:
        backing = [c * 0.6 for c in backing]
    if enemy_id in design.BACKING_OVERRIDE:
        override = design.BACKING_OVERRIDE[enemy_id]
        backing = [int(override[i:i + 2], 16) * (0.75 if game_lv == 1 else 1.0) for i in (1, 3, 5)]
    source = "icon" if ":" in glyph else "emoji"  # an icon library name ("fluent-emoji-flat:fox") or an emoji
    recipe = {source: glyph, "size": design.PICTURE_SIZE[role], "backing": design.BODY_SHAPE[body],
              "backingColor": hex_colour(backing), "emojiScale": 0.72}
    if tint:
        recipe["tint"] = tint
    if role in design.AURA:
        recipe["frameColor"] = design.AURA[role]
        recipe["frameWidth"] = 14 if role in ("disaster", "final") else 10
    else:
        recipe["frameColor"] = "#ff4060ff" if game_lv == 1 else design.ELEMENT_RIM[element]
        recipe["frameWidth"] = 4
    return recipe


def attack_patterns(enemy_id, role, game_lv):
    if role in ("disaster", "final"):
        patterns = design.LORD_PATTERNS
    elif role in ("boss", "pair"):
        patterns = design.BOSS_PATTERNS
    else:
        patterns = design.ORDINARY_PATTERNS
    pattern = list(patterns[(enemy_id + game_lv) % len(patterns)])
    if game_lv == 1 and 1 in pattern:  # Hard yokai reach for a skill where Normal ones strike
        pattern[pattern.index(1)] = 2
    return pattern


def rank_cap(level):
    return 1 if level < 15 else 2 if level < 30 else 3 if level < 45 else 4


DROP_WEIGHT = {1: 24, 2: 14, 3: 12, 4: 4, 5: 4}  # weapons, clothes, gauntlets, souls, pets


def drop_list(character, level, role, items):
    """Items of the character (or everyone) near the level where the yokai appears."""
    low, high = level - 8, level + (3 if role != "ordinary" else 1)
    cap = rank_cap(level + (4 if role != "ordinary" else 0))
    chosen = [row for row in items if int(row["EquipType"]) in (character, 9) and row["RareLv"] <= cap
              and low <= row["itemLevel"] <= high]
    if not chosen:
        chosen = [row for row in items if int(row["EquipType"]) in (character, 9) and row["itemLevel"] <= max(level, 1)]
        chosen = sorted(chosen, key=lambda row: -row["itemLevel"])[:4]
    weights, ids = [], []
    for row in sorted(chosen, key=lambda row: row["ItemId"]):
        weight = DROP_WEIGHT[row["ItemType"]]
        if role != "ordinary" and row["itemLevel"] >= level:
            weight *= 2  # bosses drop the better pieces more often
        weights.append(weight)
        ids.append(row["ItemId"])
    return weights, ids


def item_levels():
    return [dict(row) for row in tables.item_rows()]


def enemy_templates(out, enemy_rows, enemy_skill_rows, catalogue):
    skill_by_id = {int(row["EnemySkillId"]): row for row in enemy_skill_rows}
    items = item_levels()
    used_sets = {}
    summary = {}
    for row in enemy_rows:
        enemy_id, game_lv = int(row["EnemyId"]), int(row["GameLv"])
        body, element, role = yokai_nature(enemy_id)
        level = int(row["EnemyLv"])
        ordinary_skills, special = tables.suggested_skills(enemy_id)
        style = design.BODY_STYLE[body]
        attack_sound = design.BODY_ATTACK_SOUND[body]
        special_row = skill_by_id[special]
        special_sound = skill_sound(special_row)
        hits = len(rates_of(special_row["DamageRate"]))
        animation = enemy_animation_path(style, attack_sound, special_sound, hits)
        used_sets[animation] = (style, attack_sound, special_sound, hits)
        recipe = yokai_recipe(enemy_id, game_lv)
        picture = picture_path(enemy_id, game_lv)
        catalogue[picture] = recipe
        height = recipe["size"] / 100.0
        position = [design.BATTLE_X, r3(design.GROUND_Y + height / 2 + design.HOVER.get(body, 0.0)), 0]
        attack_time = design.BODY_ATTACK_TIME[body] + (design.BOSS_ATTACK_TIME_ADD if role != "ordinary" else 0.0)
        attack_time -= design.HARD_ATTACK_TIME_CUT if game_lv == 1 else 0.0
        patterns = attack_patterns(enemy_id, role, game_lv)
        drop = {"type": "EnemyDropData", "itemDropRate": 35 if role == "ordinary" else 50}
        drops = {}
        for character, name in CHARACTERS.items():
            weights, ids = drop_list(character, level, role, items)
            drop[f"dropWeightTableFor{name}"] = weights
            drop[f"dropItemIdTableFor{name}"] = ids
            drops[name] = ids
        name = f"Enemy{enemy_id}"
        # The root slides in by code; the body's animation offsets stay relative to it.
        document = {"objects": [{
            "name": name,
            "transform": {"position": position},
            "components": [
                {"type": "Enemy", "attackPatterns": patterns, "skillList": [s - 1 for s in ordinary_skills],
                 "specialSkill": special - 1, "battlePosition": position, "enemyAttackTime": r3(attack_time)},
                drop,
            ],
            "children": [{"name": "Body", "components": [
                {"type": "SpriteRenderer", "sprite": picture, "sortingOrder": 6},
                {"type": "Animator", "animationSetPath": animation}]}]}]}
        level_name = LEVELS[game_lv]
        out.json(f"EnemyObjects/{level_name}/{level_name}_Enemy{enemy_id}.json", document)
        summary[(enemy_id, game_lv)] = dict(level=level, patterns=patterns, skills=ordinary_skills, special=special,
                                            drops=drops, role=role, body=body)
    for path, motion in sorted(used_sets.items()):
        enemy_animation_set(out, path, *motion)
    return summary


# ---------------------------------------------------------------------------
# Scenery: the stage's scenery widget, filling the screen behind the fight.

VIEW_W, VIEW_H = 13.4, 7.5  # world units the camera shows


def sprite_object(name, sprite, position, scale, colour, order):
    component = {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}
    if colour:
        component["color"] = colour
    return {"name": name, "transform": {"position": [r3(position[0]), r3(position[1]), 0],
                                        "scale": [r3(scale[0]), r3(scale[1])]},
            "components": [component]}


def full_rect():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def scenery_object(key_name, rect=None):
    look = design.SCENERY[key_name]
    celestial, celestial_colour, position = look["moon"]
    props, prop_colour, prop_count = look["props"]
    particles, particle_colour = look["particles"]
    widget = {"type": "StageScenery", "skyTop": look["sky"][0], "skyBottom": look["sky"][1],
              "groundColor": look["ground"], "groundTop": design.GROUND_TOP, "celestial": celestial,
              "celestialColor": celestial_colour, "celestialPos": list(position),
              "ridges": [{"color": c, "height": h, "roughness": r, "seed": seed} for c, h, r, seed in look["ridges"]],
              "props": props, "propColor": prop_colour, "propCount": prop_count,
              "particles": particles, "particleColor": particle_colour, "fogColor": look["fog"]}
    scenery = {"name": "Scenery", "rect": rect or full_rect(), "components": [widget]}
    if look["light"]:
        (x, y), colour = look["light"]
        scenery["children"] = [{"name": "StageLight",
                                "rect": {"anchor": [x, y], "sizeDelta": [180, 180]},
                                "components": [{"type": "StageLight", "color": colour[:7] + "c0"}]}]
    return scenery


def scenery_templates(out):
    for key_name in design.SCENERY:
        out.json(f"Scenery/{key_name}.json", {"objects": [scenery_object(key_name)]})


def scenery_of_stage(kind, number, game_lv):
    if kind == "disaster":
        return f"Disaster{number}"
    if kind == "world":
        return f"Page{design.PAGE_OF_WORLD_STAGE[number]}"
    level = tables.stage_level(kind, number, game_lv)
    nearest = min(design.PAGE_OF_WORLD_STAGE, key=lambda s: (abs(tables.stage_level("world", s, game_lv) - level), s))
    return f"Page{design.PAGE_OF_WORLD_STAGE[nearest]}"


# ---------------------------------------------------------------------------
# Stage layouts

E = STAGE_EVENT
ROUTE_SETS = {
    1: ("BattleEnemy2", "HpUpEvent", "BattleEnemy1"),
    2: ("BattleEnemy1", "SpUpEvent", "BattleEnemy3"),
    3: ("BattleEnemy2", "DropItemEvent", "BattleEnemy2"),
    4: ("BattleEnemy3", "HpSpUpEvent", "BattleEnemy2"),
    5: ("BattleEnemy2", "DamageEvent1", "BattleEnemy3"),
    6: ("BattleEnemy3", "BattleEnemy4", "HpUpEvent"),
    7: ("BattleEnemy4", "DropItemEvent", "BattleEnemy2"),
    8: ("BattleEnemy3", "DamageEvent2", "BattleEnemy5"),
    9: ("BattleEnemy5", "HpSpUpEvent", "BattleEnemy4"),
    10: ("BattleEnemy4", "DamageEvent1", "DropItemEvent"),
    11: ("SpUpEvent", "BattleEnemy3", "DamageEvent2"),
    12: ("BattleEnemy5", "BattleEnemy3", "HpSpUpEvent"),
}
ROUTE_TIERS = {"gentle": [1, 2, 3, 4], "middle": [3, 4, 5, 6, 7, 11], "hard": [5, 6, 7, 8, 9, 10, 12]}


def route_tier(kind, level, game_lv):
    if kind in ("disaster", "online") or level >= 25 or game_lv == 1 and level >= 20:
        return "hard"
    return "gentle" if level < 10 else "middle"


def route_set_path(number):
    return f"StageData/RootChoice/RootChoice{number:02d}"


def route_sets(out):
    for number, choices in ROUTE_SETS.items():  # a route set is a small data file of its three choices
        out.json(route_set_path(number) + ".json", {f"choice{i}": E[choice] for i, choice in enumerate(choices, start=1)})


STAGE_KINDS = {"world": "Stage", "random": "Random", "disaster": "Disaster", "online": "Online"}


def stage_of_id(stage_id):
    """(kind, number, game level) of a stage id."""
    for kind, (normal, hard) in (("online", (10000, 20000)), ("random", (1500, 2500)), ("world", (1000, 2000)),
                                 ("disaster", (100, 200))):
        for game_lv, offset in ((1, hard), (0, normal)):
            if offset < stage_id < offset + 100:
                return kind, stage_id - offset, game_lv
    raise ValueError(stage_id)


def music(kind, number):
    if kind == "world":  # the first pages of a run (3 and 4) sound lighter than the later ones
        step = [3, 4, 2, 1, 5].index(design.PAGE_OF_WORLD_STAGE[number])
        stage = BGM["Stage1"] if step <= 1 else BGM["Stage2"]
        boss = BGM["Boss1"] if step <= 1 else BGM["Boss2"] if step <= 3 else BGM["Boss3"]
    elif kind == "random":
        stage, boss = BGM["Stage2"], BGM["Boss2"]
    elif kind == "online":
        stage, boss = BGM["Online"], BGM["Boss3"]
    else:
        stage = BGM["DisasterStage1"]
        boss = BGM["DisasterBoss2"] if number == 3 else BGM["DisasterBoss1"]
    return stage, boss


def enemy_tables(ordinary, game_lv):
    """Table 1 leans to the weaker yokai of the roster, table 2 (the harder second half) to the stronger."""
    levels = {i: tables.enemy_level(i, game_lv) for i in ordinary}
    low = min(levels.values())
    first = [35 if levels[i] == low else 25 for i in ordinary]
    second = [20 if levels[i] == low else 35 for i in ordinary]
    return first, second


def event_items(level, items):
    cap = rank_cap(level)
    chosen = [row for row in items if row["RareLv"] <= cap and level - 10 <= row["itemLevel"] <= level]
    if not chosen:
        chosen = [row for row in items if row["itemLevel"] <= max(level, 1)]
    weights = [{1: 40, 2: 25, 3: 12, 4: 5}[row["RareLv"]] for row in chosen]
    return weights, [row["ItemId"] for row in chosen]


def layout_root(name, component, children_names, scenery):
    children = [{"name": child} for child in children_names]
    children.append({"template": f"Scenery/{scenery}", "name": "Scenery"})
    return {"objects": [{"name": name, "components": [component], "children": children}]}


def stage_layouts(out, stage_rows):
    items = item_levels()
    rosters = {}
    for row in stage_rows:
        stage_id, waves = int(row["StageId"]), int(row["Wave"])
        kind, number, game_lv = stage_of_id(stage_id)
        level = int(row["Lv"])
        ordinary, bosses = tables.stage_roster(kind, number, game_lv)
        stage_bgm, boss_bgm = music(kind, number)
        scenery_key = scenery_of_stage(kind, number, game_lv)
        scenery = scenery_key
        base = f"{LEVELS[game_lv]}_{STAGE_KINDS[kind]}{number}"
        folder = f"StageData/{LEVELS[game_lv]}/"
        first, second = enemy_tables(ordinary, game_lv)
        change = waves // 2 + 1 if waves >= 6 else 0
        tier = route_tier(kind, level, game_lv)
        battle = {"type": "StageBattleDataController", "enemyObjectsParent": "Enemies", "stageBGM": stage_bgm,
                  "rootChoiceEvents": [route_set_path(n) for n in ROUTE_TIERS[tier]],
                  "enemyAppearChangeWaveNo": change, "enemyWeightTable1": first, "enemyIdTable1": ordinary,
                  "enemyWeightTable2": second if change else [], "enemyIdTable2": ordinary if change else []}
        out.json(folder + base + "_Battle.json", layout_root(base + "_Battle", battle, ["Enemies"], scenery))
        escorts = tables.end_point_escorts(ordinary, game_lv)[:tables.escort_count(kind)]
        end_point = {"type": "StageEndPointDataController", "enemyObjectsParent": "Enemies", "bossBGM": boss_bgm,
                     "isBossLogo": True, "enemyAppearTable": escorts + bosses}
        out.json(folder + base + "_EndPoint.json", layout_root(base + "_EndPoint", end_point, ["Enemies"], scenery))
        weights, ids = event_items(level, items)
        event_layout = {"type": "StageEventDataController", "eventObjectParent": "EventObjects",
                        "eventDropWeightTable": weights, "eventDropItemIdTable": ids}
        out.json(folder + base + "_Event.json", layout_root(base + "_Event", event_layout, ["EventObjects"], scenery))
        rosters[stage_id] = dict(kind=kind, number=number, game_lv=game_lv, level=level, waves=waves,
                                 ordinary=ordinary, weights=first, change=change, second=second,
                                 end=escorts + bosses, tier=tier, scenery=scenery_key, event_items=ids)
    return rosters


def random_stage_data(out):
    normal = {1: 40, 2: 25, 3: 20, 4: 15}
    hard = {1: 30, 2: 25, 3: 20, 4: 15, 5: 10}
    component = {"type": "RandomStageData", "baseEventRate": 45,
                 "randomEventWeightTableByNormal": list(normal.values()), "randomEventTableByNormal": list(normal),
                 "randomEventWeightTableByHard": list(hard.values()), "randomEventTableByHard": list(hard)}
    out.json("StageData/RandomStageData.json", {"objects": [{"name": "RandomStageData", "components": [component]}]})


# ---------------------------------------------------------------------------
# Event figures and effects

EVENT_FIGURES = [("HpUpEvent", "fluent-emoji-flat:red-heart", "#5c2635ff"),
                 ("SpUpEvent", "fluent-emoji-flat:droplet", "#263a5cff"),
                 ("HpSpUpEvent", "fluent-emoji-flat:sparkling-heart", "#4a2a5cff"),
                 ("DropItemEvent", "fluent-emoji-flat:wrapped-gift", "#4a3a1cff")]


BATTLE_EFFECTS = "EffectAnimations/BattleEffects"  # the battle's effect states, "DamageEventEffect" among them


def event_figures(out, catalogue):
    for name, source, backing in EVENT_FIGURES:
        sprite = f"EventObjects/{name}"
        catalogue[sprite] = {"icon": source, "size": 180, "backing": "circle", "backingColor": backing,
                             "frameColor": "#ffffffa0", "frameWidth": 5}
        picture = sprite_object("Picture", sprite, (0, design.GROUND_Y + 1.4), (1, 1), None, 20)
        out.json(f"EventObjects/{name}.json", {"objects": [{
            "name": name, "components": [{"type": "EventEffect", "eventEffect": "Picture"}], "children": [picture]}]})
    catalogue["EventObjects/DamageEvent"] = {"icon": "fluent-emoji-flat:mouse-trap", "size": 200}
    out.json("EventObjects/DamageEvent.json", {"objects": [{
        "name": "DamageEvent", "transform": {"position": [0, r3(design.GROUND_Y + 1.0), 0]},
        "components": [{"type": "SpriteRenderer", "sprite": "EventObjects/DamageEvent", "sortingOrder": 20},
                       {"type": "Animator", "animationSetPath": BATTLE_EFFECTS},
                       {"type": "DamageEventEffect", "damageEventAnimator": "DamageEvent"}]}]})


# ---------------------------------------------------------------------------
# Contact sheets: every Normal yokai as it fights, and every background, for a look-over.

def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "backgroundColor": "#101018ff"}]}


def label(name, text, x_px, y_px):
    return {"name": name, "rect": {"anchor": [0, 0], "anchoredPosition": [round(x_px), round(y_px)],
                                   "sizeDelta": [130, 24]},
            "components": [{"type": "Text", "text": text, "fontSize": 16, "alignment": "MiddleCenter",
                            "color": "#f0f0f0ff", "outlineWidth": 2, "outlineColor": "#000000ff",
                            "raycastTarget": False}]}


def contact_sheets(out, catalogue):
    ids = sorted(design.YOKAI_GLYPHS)
    columns, rows = 10, 6
    cell_w, cell_h = VIEW_W / columns, VIEW_H / rows
    for game_lv, prefix in ((0, "ContactSheetYokai"), (1, "ContactSheetHardYokai")):
        for sheet, chunk in enumerate((ids[:55], ids[55:]), start=1):
            sprites, labels = [], []
            for index, enemy_id in enumerate(chunk):
                cx = -VIEW_W / 2 + cell_w * (index % columns + 0.5)
                cy = VIEW_H / 2 - cell_h * (index // columns + 0.5) + 0.1
                sprites.append(sprite_object(f"Yokai{enemy_id}", picture_path(enemy_id, game_lv), (cx, cy),
                                             (0.4, 0.4), None, 1))
                px = (cx + VIEW_W / 2) / VIEW_W * 1334
                py = (cy - 0.55 + VIEW_H / 2) / VIEW_H * 750
                labels.append(label(f"Label{enemy_id}", str(enemy_id), px, py))
            canvas = {"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Canvas"}], "children": labels}
            out.json(f"Scenes/{prefix}{sheet}.json",
                     {"comment": f"Look-over sheet of the {LEVELS[game_lv]} yokai "
                                 "(generated by tools/content/gen_content.py).",
                      "objects": [camera()] + sprites + [canvas]})
    keys = [f"Page{n}" for n in range(1, 6)] + [f"Disaster{n}" for n in range(1, 4)]
    thumbs = []
    for index, key_name in enumerate(keys):
        column, row = index % 3, index // 3
        rect = {"anchorMin": [round(column / 3 + 0.004, 3), round(1 - (row + 1) / 3 + 0.004, 3)],
                "anchorMax": [round((column + 1) / 3 - 0.004, 3), round(1 - row / 3 - 0.004, 3)], "sizeDelta": [0, 0]}
        thumb = scenery_object(key_name, rect)
        thumb["name"] = key_name
        thumb.setdefault("children", []).append({
            "name": "Label", "rect": {"anchor": [0.5, 0.08], "sizeDelta": [300, 26]},
            "components": [{"type": "Text", "text": key_name, "fontSize": 18, "alignment": "MiddleCenter",
                            "color": "#f0f0f0ff", "outlineWidth": 2, "outlineColor": "#000000ff",
                            "raycastTarget": False}]})
        thumbs.append(thumb)
    canvas = {"name": "Canvas", "rect": full_rect(), "components": [{"type": "Canvas"}], "children": thumbs}
    out.json("Scenes/ContactSheetScenery.json",
             {"comment": "Look-over sheet of the backgrounds (generated by tools/content/gen_content.py).",
              "objects": [camera(), canvas]})


def icon_recipe(record, backing):
    """The sprite recipe of a record's picture: an icon library name ("game-icons:katana") or an emoji,
    128 px on a backing, with the record's look (tint, scale, frame, backing colour)."""
    source = "icon" if ":" in record["picture"] else "emoji"
    recipe = {source: record["picture"], "size": 128, "backing": backing}
    recipe.update(record.get("look", {}))
    return recipe


def item_icons(catalogue):
    """Every item's icon, "ItemIcons/item<id>", from its record."""
    for row in tables.item_rows():
        item_id = row["ItemId"]
        recipe = icon_recipe(tables.ITEMS[item_id], "rounded")
        recipe["frameStyle"] = f"ItemRank{row['RareLv']}"  # the rank shows as its frame (UI/Styles.json)
        catalogue[f"ItemIcons/item{item_id:03d}"] = recipe


def skill_icons(catalogue):
    """Every skill's icon, "SkillIcons/<character>_skill<number>", from its record."""
    for record in tables.SKILL_RECORDS:
        character, number = divmod(record["id"], 1000)
        catalogue[f"SkillIcons/{CHARACTERS[character].lower()}_skill{number:03d}"] = icon_recipe(record, "rounded")


def tree_icons(catalogue):
    """Every tree item type's icon, "TreeIcons/treeicon<type>", from its record."""
    for record in tables.records.load("tree"):
        catalogue[f"TreeIcons/treeicon{record['type']:03d}"] = icon_recipe(record, "circle")


# ---------------------------------------------------------------------------

def main():
    out = Output()
    catalogue = {}
    skill_rows = read_table("Entity_SkillData")
    fighter_sets(out, skill_rows)
    character_display_sets(out)
    summary = enemy_templates(out, read_table("Entity_EnemyData"), read_table("Entity_EnemySkillData"), catalogue)
    scenery_templates(out)
    route_sets(out)
    rosters = stage_layouts(out, read_table("Entity_StageData"))
    random_stage_data(out)
    event_figures(out, catalogue)
    contact_sheets(out, catalogue)
    item_icons(catalogue)
    skill_icons(catalogue)
    tree_icons(catalogue)
    out.json("Sprites/content.json", {"sprites": dict(sorted(catalogue.items()))})
    if "--check" in sys.argv[1:]:  # for the test run: is everything committed as the generator makes it?
        to_write, stale = out.differences()
        behind = to_write + stale + ([] if content_report.is_current(summary, rosters) else ["docs/balance.md"])
        for relative in behind:
            print(f"out of date: {relative}")
        if behind:
            print("run python3 tools/content/gen_content.py and commit what it writes")
        return 1 if behind else 0
    out.write()
    content_report.write(summary, rosters)
    return 0


if __name__ == "__main__":
    sys.exit(main())
