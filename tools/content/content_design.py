"""Design data of the game content: how every yokai looks and fights, how the three fighters
move, how each map page looks. tools/content/gen_content.py turns it into assets."""

from gen_tables import FIRE, NONE, THUNDER, WATER

# ---------------------------------------------------------------------------
# Yokai pictures: id -> (emoji, glyph tint or None). Each yokai has a glyph of its own; the
# backing colour follows its element and body, the rim and size its role.

YOKAI_GLYPHS = {
    1: ("🏮", None), 2: ("☂️", None), 3: ("🐝", None), 4: ("🩸", None), 5: ("🪨", None),
    6: ("💨", None), 7: ("🧣", None), 8: ("🦈", None), 9: ("😡", None), 10: ("🐘", "#d8c8ffff"),
    11: ("🦜", None), 12: ("🛞", None), 13: ("😶", None), 14: ("🧟", None), 15: ("🦝", None),
    16: ("🕯️", None), 17: ("🐟", None), 18: ("☀️", None), 19: ("🐛", None), 20: ("👹", None),
    21: ("🐗", None), 22: ("🦡", None), 23: ("🦞", None), 24: ("💀", None), 25: ("👻", "#c8ffd0ff"),
    26: ("🦴", None), 27: ("😈", None), 28: ("👁️", None), 29: ("🦾", None), 30: ("🍶", None),
    31: ("🪭", None), 32: ("🦎", None), 33: ("🍚", None), 34: ("🧶", None), 35: ("🫧", None),
    36: ("👅", None), 37: ("🗿", None), 38: ("🐒", None), 39: ("🕊️", "#ff9080ff"), 40: ("🌋", None),
    41: ("🪶", "#707080ff"), 42: ("🧿", None), 43: ("🐉", None), 44: ("🎭", None), 45: ("🦧", None),
    46: ("🥌", None), 47: ("🔨", None), 48: ("🐡", None), 49: ("🐅", None), 50: ("🐺", "#fff0a0ff"),
    51: ("🗣️", None), 52: ("🪞", None), 53: ("🦶", None), 54: ("🐍", None), 55: ("🐢", None),
    56: ("🕷️", None), 57: ("🐃", None), 58: ("🐸", None), 59: ("🦦", None), 60: ("🪆", None),
    61: ("🧘", "#90b0ffff"), 62: ("🦅", None), 63: ("🪽", None), 64: ("👥", None), 65: ("🪙", None),
    66: ("🌊", None), 67: ("🫠", None), 68: ("🐤", "#9090a0ff"), 69: ("🪓", None), 70: ("🧠", None),
    71: ("♨️", None), 72: ("🏚️", None), 73: ("🌪️", None), 74: ("🥁", None), 75: ("🧞", None),
    76: ("🔥", None), 77: ("👳", None), 78: ("☄️", None), 79: ("🐲", None), 80: ("🐀", None),
    81: ("🐾", None), 82: ("🦏", None), 83: ("🦀", None), 84: ("🌀", None), 85: ("🪣", None),
    86: ("🪖", None), 87: ("🕸️", None), 88: ("👾", None), 89: ("✂️", None), 90: ("🦇", None),
    91: ("🛡️", None), 92: ("🐓", None), 93: ("🏳️", None), 94: ("🌳", None), 95: ("👄", None),
    96: ("👑", None), 97: ("🐈", None), 98: ("🦍", None), 99: ("🎃", None), 100: ("🦊", None),
    101: ("👸", None), 102: ("🌑", None), 103: ("🦑", "#d070ffff"), 104: ("🧌", None), 105: ("🩻", None),
    106: ("🧛", None), 107: ("🍁", None), 108: ("🗡️", None), 109: ("🐊", None), 110: ("🐙", None),
}

# A few dark glyphs need a paler backing to be seen.
BACKING_OVERRIDE = {56: "#8a7a5aff", 87: "#6a7a8aff", 102: "#5a5a78ff"}

# Backing colours: the element decides the hue, the body a little of the shade.
ELEMENT_BACKING = {FIRE: (92, 30, 22), WATER: (20, 58, 92), THUNDER: (82, 70, 16)}
BODY_BACKING = {"ghost": (46, 42, 78), "beast": (60, 44, 26), "oni": (74, 26, 42), "folk": (38, 58, 40),
                "armour": (52, 56, 66), "lord": (30, 10, 34)}
BODY_SHAPE = {"ghost": "circle", "beast": "rounded", "oni": "rounded", "folk": "circle", "armour": "square",
              "lord": "circle"}
ELEMENT_RIM = {NONE: "#c8c8d8ff", FIRE: "#ff7040ff", WATER: "#50b0ffff", THUNDER: "#ffe040ff"}
# Bosses glow: the rim becomes a wide aura in the colour of their rank.
AURA = {"boss": "#ffd24aff", "pair": "#60ffe0ff", "disaster": "#ff3050ff", "final": "#c040ffff"}
PICTURE_SIZE = {"ordinary": 220, "boss": 320, "pair": 300, "disaster": 380, "final": 420}

# ---------------------------------------------------------------------------
# How a yokai fights. Bodies set the animation style, the wait between actions and the sound of
# a plain attack; roles set the action cycle.

BODY_STYLE = {"ghost": "Float", "beast": "Pounce", "oni": "Stomp", "folk": "Hop", "armour": "Heavy",
              "lord": "Lord"}
BODY_ATTACK_TIME = {"ghost": 1.4, "beast": 1.1, "oni": 1.5, "folk": 1.3, "armour": 1.7, "lord": 1.2}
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
HOVER = {"ghost": 0.35, "lord": 0.3}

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
# (kind, sound on each hit, element colour or None: element arts swell harder on each hit)
SKILL_MOTION = {
    ("Samurai", 1): ("dash", "Slash1", None),
    ("Samurai", 2): ("dash", "Slash2", None),
    ("Samurai", 3): ("dash", "Fire1", "#ff8050ff"),
    ("Samurai", 4): ("dash", "Thunder1", "#fff070ff"),
    ("Samurai", 5): ("leap", "Water1", "#90c8ffff"),
    ("Samurai", 6): ("leap", "Slash5", None),
    ("Samurai", 7): ("spin", "Slash3", "#ffe0a0ff"),
    ("Ninja", 1): ("throw", "Slash3", None),
    ("Ninja", 2): ("throw", "Wind1", None),
    ("Ninja", 3): ("seal", "Fire2", "#ff7040ff"),
    ("Ninja", 4): ("seal", "Water2", "#70b0ffff"),
    ("Ninja", 5): ("seal", "Thunder1", "#fff060ff"),
    ("Ninja", 6): ("vanish", "Slash4", None),
    ("Ninja", 7): ("spin", "Wind2", None),
    ("Ninja", 8): ("vanish", "Slash2", "#c0a0ffff"),
    ("Ninja", 9): ("vanish", "Wind2", "#d0d8ffff"),
    ("Monk", 1): ("prayer", "Wind1", "#fff4c0ff"),
    ("Monk", 2): ("prayer", "Fire1", "#ff9060ff"),
    ("Monk", 3): ("prayer", "Thunder1", "#fff070ff"),
    ("Monk", 4): ("prayer", "Water2", "#80c0ffff"),
    ("Monk", 5): ("circle", "Fire2", "#ff6040ff"),
    ("Monk", 6): ("circle", "Wind2", "#ffffffff"),
}
NORMAL_ATTACK_SOUND = {"Samurai": "Slash1", "Ninja": "Attack3", "Monk": "Attack5"}

# Enemy skill sounds by element; plain skills sound by their kind (power or spirit), poison
# skills hiss.
SKILL_ELEMENT_SOUND = {FIRE: "Fire2", WATER: "Water2", THUNDER: "Thunder1"}
SKILL_KIND_SOUND = {0: "Attack5", 1: "Wind2"}

# ---------------------------------------------------------------------------
# Scenery: one night landscape per world-map page and per Disaster. Colours darken and redden
# as the stages of the pages grow harder (pages 3, 4, 2, 1, 5) and towards the Disasters. Each entry: sky top and bottom, ground, two hill colours, moon colour,
# moon position and radius, mist alpha, and the things standing on the ground.

SCENERY = {
    "Page3": dict(sky=("#2a2060ff", "#b0607aff"), ground="#1c2a1cff", hills=("#2c3c3aff", "#22302cff"),
                  moon=("#fff4d0ff", (4.2, 2.3), 0.75), mist=0.10,
                  props=[("Torii", -4.6, 1.5, "#301418ff"), ("Pine", -6.0, 1.9, "#0e1812ff"),
                         ("Pine", 5.6, 1.7, "#0e1812ff"), ("Lantern", -3.2, 0.6, None)],
                  light=(-3.2, "#ffb050ff")),
    "Page4": dict(sky=("#0e2440ff", "#2f6a70ff"), ground="#142418ff", hills=("#1a3a34ff", "#12302aff"),
                  moon=("#e8fff4ff", (-3.8, 2.6), 0.55), mist=0.22,
                  props=[("Bamboo", -5.8, 2.6, "#1a3a20ff"), ("Bamboo", -4.9, 2.2, "#1e4224ff"),
                         ("Bamboo", 5.2, 2.5, "#1a3a20ff"), ("Bamboo", 6.1, 2.0, "#1e4224ff")],
                  light=None),
    "Page2": dict(sky=("#0a1440ff", "#3a4a88ff"), ground="#1a1c2cff", hills=("#4a5478ff", "#2a3050ff"),
                  moon=("#f0f4ffff", (3.6, 2.7), 0.6), mist=0.14,
                  props=[("Mountain", -3.6, 3.2, "#b8c0dcff"), ("Pagoda", 5.4, 2.0, "#141428ff"),
                         ("Torii", -5.6, 1.3, "#501a1aff"), ("Lantern", 4.2, 0.6, None)],
                  light=(4.2, "#ffc060ff")),
    "Page1": dict(sky=("#081030ff", "#1a3060ff"), ground="#10182aff", hills=("#14284aff", "#0c1c38ff"),
                  moon=("#ffb0a0ff", (-4.4, 2.4), 0.7), mist=0.12,
                  props=[("Wave", -4.6, 1.0, "#4060a0ff"), ("Wave", 4.8, 1.0, "#4060a0ff"),
                         ("Pine", -6.2, 1.8, "#080c14ff"), ("Pine", 6.1, 2.0, "#080c14ff")],
                  light=None),
    "Page5": dict(sky=("#140a24ff", "#4a1a3aff"), ground="#140e16ff", hills=("#2a1a2eff", "#1c1220ff"),
                  moon=("#ff8080ff", (3.9, 2.4), 0.8), mist=0.18,
                  props=[("Grave", -4.4, 0.8, "#8a8aa0ff"), ("Grave", -5.6, 0.7, "#6a6a80ff"),
                         ("DeadTree", 5.6, 2.4, "#0a060cff"), ("Lantern", -3.0, 0.6, None)],
                  light=(-3.0, "#ff7070ff")),
    "Disaster1": dict(sky=("#200812ff", "#7a1e1eff"), ground="#140808ff", hills=("#3a0e14ff", "#26080eff"),
                      moon=("#ffd0a0ff", (0.0, 2.5), 1.0), mist=0.16,
                      props=[("Torii", -5.0, 1.6, "#100406ff"), ("Torii", 5.0, 1.6, "#100406ff"),
                             ("Lantern", -3.4, 0.6, None), ("Lantern", 3.4, 0.6, None)],
                      light=(-3.4, "#ff6040ff")),
    "Disaster2": dict(sky=("#12040aff", "#4a0a14ff"), ground="#0c0406ff", hills=("#260810ff", "#18040aff"),
                      moon=("#ff7060ff", (-3.6, 2.5), 1.1), mist=0.20,
                      props=[("DeadTree", -5.6, 2.4, "#000000ff"), ("Grave", 4.6, 0.8, "#504048ff"),
                             ("Torii", 5.8, 1.5, "#000000ff")],
                      light=None),
    "Disaster3": dict(sky=("#050106ff", "#2a0410ff"), ground="#050203ff", hills=("#140408ff", "#0c0205ff"),
                      moon=("#400010ff", (0.0, 2.3), 1.3), mist=0.26,
                      props=[("Torii", -5.2, 1.7, "#000000ff"), ("DeadTree", 5.6, 2.6, "#000000ff")],
                      light=(0.0, "#ff2050ff")),
}
# The home scene's world map pages and the stages on them (page 3 is where a run starts).
MAP_PAGES = {1: [17, 18, 19, 20], 2: [9, 10, 11, 12], 3: [1, 2, 3, 4, 5, 6], 4: [7, 8, 13, 14], 5: [15, 16, 21, 22]}
PAGE_OF_WORLD_STAGE = {stage: page for page, stages in MAP_PAGES.items() for stage in stages}
PROP_GLYPHS = {"Torii": "⛩️", "Pine": "🌲", "Bamboo": "🎋", "Lantern": "🏮", "Mountain": "🗻",
               "Pagoda": "🏯", "Wave": "🌊", "Grave": "🪦", "DeadTree": "🌳"}
