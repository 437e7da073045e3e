"""Design data of the game content: how every yokai looks and fights, how the three fighters
move, how each map page looks. tools/content/gen_content.py turns it into assets."""

import gen_tables as tables
from gen_tables import FIRE, NONE, THUNDER, WATER

# ---------------------------------------------------------------------------
# Yokai pictures: id -> (emoji, glyph tint or None), from the yokai records. Each yokai has a
# glyph of its own; the backing colour follows its element and body, the rim and size its role.

YOKAI_GLYPHS = {i: (r["picture"], r.get("tint")) for i, r in tables.YOKAI.items()}

# Grey glyphs (the spider, the web) need a dark backing to be seen, the dark moon a pale one.
BACKING_OVERRIDE = {i: r["backing"] for i, r in tables.YOKAI.items() if "backing" in r}

# Backing colours: the element decides the hue, the body a little of the shade.
ELEMENT_BACKING = {FIRE: (92, 30, 22), WATER: (20, 58, 92), THUNDER: (82, 70, 16)}
BODY_BACKING = {"ghost": (46, 42, 78), "beast": (60, 44, 26), "oni": (74, 26, 42), "folk": (38, 58, 40),
                "armour": (52, 56, 66), "lord": (30, 10, 34)}
BODY_SHAPE = {"ghost": "circle", "beast": "rounded", "oni": "rounded", "folk": "circle", "armour": "square",
              "lord": "circle"}
ELEMENT_RIM = {NONE: "#c8c8d8ff", FIRE: "#ff7040ff", WATER: "#50b0ffff", THUNDER: "#ffe040ff"}
# Bosses glow: the rim becomes a wide aura in the colour of their rank.
AURA = {"boss": "#ffd24aff", "pair": "#60ffe0ff", "disaster": "#ff3050ff", "final": "#c040ffff"}
# Sizes keep the largest lord below the enemy name window at the top of the screen.
PICTURE_SIZE = {"ordinary": 210, "boss": 290, "pair": 270, "disaster": 330, "final": 360}

# ---------------------------------------------------------------------------
# How a yokai fights. Bodies set the animation style, the wait between actions and the sound of
# a plain attack; roles set the action cycle.

BODY_STYLE = {"ghost": "Float", "beast": "Pounce", "oni": "Stomp", "folk": "Hop", "armour": "Heavy",
              "lord": "Lord"}
BODY_ATTACK_TIME = {"ghost": 2.6, "beast": 2.05, "oni": 2.8, "folk": 2.45, "armour": 3.2, "lord": 2.25}
BODY_ATTACK_SOUND = {"ghost": "Wind1", "beast": "Attack2", "oni": "Attack4", "folk": "Attack1",
                     "armour": "Slash4", "lord": "Attack6"}
# Action cycles (1 attack, 2 random skill, 3 special skill): ordinary yokai take one by id;
# bosses use their specials more, the lords most.
ORDINARY_PATTERNS = [[1, 1, 2, 3], [1, 2, 1, 3], [1, 2, 1, 2, 3], [2, 1, 1, 3], [1, 1, 2, 1, 3]]
BOSS_PATTERNS = [[1, 2, 1, 3], [2, 1, 3, 1, 2, 3], [1, 2, 3, 1, 1, 3]]
LORD_PATTERNS = [[1, 3, 2, 1, 3, 2], [2, 3, 1, 3, 2, 3]]
HARD_ATTACK_TIME_CUT = 0.15  # Hard yokai act a little sooner
BOSS_ATTACK_TIME_ADD = 0.2   # bosses wind up longer between their heavier actions

# Where a yokai waits and fights (the player stands on the left); ghosts hover.
GROUND_Y = -1.9
BATTLE_X = 3.2
HOVER = {"ghost": 0.3, "lord": 0.1}

# ---------------------------------------------------------------------------
# The fighters' skills: each attack skill has a motion of its own. Kinds:
#   dash    run in and strike, alternating high and low cuts
#   leap    jump in an arc and strike on the way down
#   spin    whirl in place, a hit each turn
#   throw   step back and throw, a hit per missile
#   seal    hand seals in place, swelling with the art
#   vanish  shrink to nothing, strike from two sides, reappear
#   prayer  rise, glow and pulse with each hit
#   circle  a prayer circle: slow turn, growing glow
# (kind, sound on each hit, element colour or None: element arts swell harder on each hit), from the
# skill records.
CHARACTER_NAMES = {1: "Samurai", 2: "Ninja", 3: "Monk"}
SKILL_MOTION = {(CHARACTER_NAMES[r["id"] // 1000], r["id"] % 1000): (r["motion"], r["sound"], r.get("glow"))
                for r in tables.SKILL_RECORDS if "motion" in r}

NORMAL_ATTACK_SOUND = {"Samurai": "Slash1", "Ninja": "Attack3", "Monk": "Attack5"}

# Enemy skill sounds by element; plain skills sound by their kind (power or spirit), poison
# skills hiss.
SKILL_ELEMENT_SOUND = {FIRE: "Fire2", WATER: "Water2", THUNDER: "Thunder1"}
SKILL_KIND_SOUND = {0: "Attack5", 1: "Wind2"}

# ---------------------------------------------------------------------------
# Scenery: one night landscape per world-map page and per Disaster, painted by the stage's
# scenery widget from these values. Colours darken and redden as the stages of the pages grow
# harder (pages 3, 4, 2, 1, 5) and towards the Disasters. Positions are fractions of the screen,
# y up from the bottom; `light` puts a pulsing glow where a lantern or a shrine door shines.

SCENERY = {
    "Page3": dict(sky=("#2a2060ff", "#b0607aff"), ground="#1c2a1cff", moon=("moon", "#fff4d0ff", (0.8, 0.8)),
                  ridges=[("#3a4a48ff", 0.24, 0.3, 3), ("#22302cff", 0.14, 0.4, 5)],
                  props=("lanterns", "#2a1a14ff", 7), particles=("fireflies", "#ffe08cff"), fog="#c8b4dc30",
                  light=((0.52, 0.43), "#ffb050ff")),
    "Page4": dict(sky=("#0e2440ff", "#2f6a70ff"), ground="#142418ff", moon=("moon", "#e8fff4ff", (0.22, 0.84)),
                  ridges=[("#1a3a34ff", 0.26, 0.35, 7), ("#12302aff", 0.16, 0.45, 9)],
                  props=("bamboo", "#1e4224ff", 11), particles=("fireflies", "#b0ffb0ff"), fog="#a0d0c040",
                  light=None),
    "Page2": dict(sky=("#0a1440ff", "#3a4a88ff"), ground="#1a1c2cff", moon=("moon", "#f0f4ffff", (0.75, 0.86)),
                  ridges=[("#4a5478ff", 0.45, 0.9, 11), ("#2a3050ff", 0.22, 0.6, 13)],
                  props=("shrine", "#141428ff", 5), particles=("snow", "#f0f4ffff"), fog="#b0b8e030",
                  light=((0.49, 0.33), "#ffc060ff")),
    "Page1": dict(sky=("#081030ff", "#1a3060ff"), ground="#10182aff", moon=("moon", "#ffb0a0ff", (0.18, 0.8)),
                  ridges=[("#14284aff", 0.2, 0.25, 17)],
                  props=("waves", "#4060a0ff", 0), particles=("rain", "#90a8e0ff"), fog="#8090c040",
                  light=None),
    "Page5": dict(sky=("#140a24ff", "#4a1a3aff"), ground="#140e16ff", moon=("moon", "#ff8080ff", (0.8, 0.78)),
                  ridges=[("#2a1a2eff", 0.3, 0.7, 19), ("#1c1220ff", 0.18, 0.5, 23)],
                  props=("graves", "#6a6a80ff", 9), particles=("wisps", "#a0c0ffff"), fog="#a080c040",
                  light=None),
    "Disaster1": dict(sky=("#200812ff", "#7a1e1eff"), ground="#140808ff", moon=("moon", "#ffd0a0ff", (0.5, 0.8)),
                      ridges=[("#3a0e14ff", 0.28, 0.5, 29), ("#26080eff", 0.16, 0.6, 31)],
                      props=("torii", "#100406ff", 8), particles=("embers", "#ff9040ff"), fog="#ff604030",
                      light=None),
    "Disaster2": dict(sky=("#12040aff", "#4a0a14ff"), ground="#0c0406ff", moon=("moon", "#ff7060ff", (0.25, 0.8)),
                      ridges=[("#260810ff", 0.34, 0.8, 37), ("#18040aff", 0.2, 0.7, 41)],
                      props=("lanterns", "#0a0204ff", 6), particles=("embers", "#ff5030ff"), fog="#c0304040",
                      light=None),
    "Disaster3": dict(sky=("#050106ff", "#2a0410ff"), ground="#050203ff", moon=("moon", "#5a0014ff", (0.5, 0.78)),
                      ridges=[("#140408ff", 0.4, 0.95, 43), ("#0c0205ff", 0.24, 0.8, 47)],
                      props=("graves", "#30202aff", 11), particles=("wisps", "#ff3060ff"), fog="#60102050",
                      light=None),
}
GROUND_TOP = 0.3  # of the screen height: the far edge of the ground the fighters stand on
# The home scene's world map pages and the stages on them (page 3 is where a run starts).
MAP_PAGES = {}
for _no, _record in tables.records.stages("world").items():
    MAP_PAGES.setdefault(_record["map"]["page"], []).append(_no)
MAP_PAGES = dict(sorted(MAP_PAGES.items()))
PAGE_OF_WORLD_STAGE = {stage: page for page, stages in MAP_PAGES.items() for stage in stages}
