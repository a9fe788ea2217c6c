"""The stage table: the figures every stage must have, and the catalogue's game-wide figures.

The per-stage columns (words, cells, pre-revealed cells, extra crossings) were chosen so that
together they give every total, spread and shelf figure of the catalogue; the generator asserts
all of them again on the finished content (checks.py).
"""

STAGES = 72

# Words per stage (the table has positions 1..N).
WORDS = {
    1: 5, 2: 8, 3: 7, 4: 7, 5: 7, 6: 8, 7: 8, 8: 8, 9: 8, 10: 13, 11: 8, 12: 9,
    13: 9, 14: 8, 15: 9, 16: 10, 17: 9, 18: 10, 19: 8, 20: 10, 21: 11, 22: 9, 23: 10, 24: 9,
    25: 8, 26: 9, 27: 10, 28: 11, 29: 8, 30: 10, 31: 11, 32: 9, 33: 10, 34: 8, 35: 10, 36: 9,
    37: 9, 38: 10, 39: 11, 40: 8, 41: 12, 42: 9, 43: 10, 44: 8, 45: 11, 46: 8, 47: 9, 48: 8,
    49: 10, 50: 11, 51: 13, 52: 12, 53: 9, 54: 11, 55: 12, 56: 10, 57: 11, 58: 10, 59: 7, 60: 9,
    61: 10, 62: 8, 63: 7, 64: 11, 65: 10, 66: 12, 67: 10, 68: 12, 69: 10, 70: 11, 71: 7, 72: 9,
}

# Placed grid cells per stage (stage 44 counts its one cell that is in no word).
CELLS = {
    1: 18, 2: 32, 3: 26, 4: 26, 5: 21, 6: 30, 7: 31, 8: 32, 9: 32, 10: 53, 11: 34, 12: 36,
    13: 48, 14: 29, 15: 33, 16: 35, 17: 33, 18: 36, 19: 29, 20: 42, 21: 40, 22: 32, 23: 35, 24: 34,
    25: 29, 26: 33, 27: 36, 28: 45, 29: 30, 30: 36, 31: 40, 32: 36, 33: 37, 34: 30, 35: 38, 36: 36,
    37: 33, 38: 36, 39: 40, 40: 30, 41: 44, 42: 33, 43: 36, 44: 32, 45: 41, 46: 30, 47: 33, 48: 30,
    49: 38, 50: 42, 51: 41, 52: 45, 53: 34, 54: 42, 55: 45, 56: 40, 57: 42, 58: 38, 59: 23, 60: 36,
    61: 38, 62: 32, 63: 29, 64: 42, 65: 38, 66: 46, 67: 40, 68: 46, 69: 40, 70: 43, 71: 28, 72: 38,
}

# Cells that start revealed on a first opening.
PRE = {
    1: 4, 2: 10, 3: 6, 4: 7, 5: 6, 6: 8, 7: 8, 8: 9, 9: 9, 10: 15, 11: 10, 12: 11,
    13: 9, 14: 7, 15: 9, 16: 10, 17: 9, 18: 10, 19: 6, 20: 15, 21: 11, 22: 9, 23: 10, 24: 10,
    25: 8, 26: 9, 27: 11, 28: 17, 29: 7, 30: 11, 31: 12, 32: 9, 33: 10, 34: 5, 35: 12, 36: 11,
    37: 9, 38: 10, 39: 11, 40: 6, 41: 15, 42: 9, 43: 10, 44: 8, 45: 11, 46: 7, 47: 9, 48: 7,
    49: 7, 50: 8, 51: 6, 52: 11, 53: 5, 54: 7, 55: 8, 56: 6, 57: 4, 58: 7, 59: 6, 60: 6,
    61: 5, 62: 3, 63: 3, 64: 5, 65: 3, 66: 5, 67: 3, 68: 4, 69: 5, 70: 5, 71: 7, 72: 5,
}

# Stages whose grid closes one loop (one crossing more than a tree of its words needs).
LOOP_STAGES = {21, 31, 39, 41, 45, 52, 55, 64, 66, 68}

# Stage 65: one word lies inside an earlier word of the same line, and a third word crosses
# both there, so one cell is in three words and the inner word has no cell of its own.
NESTED = {"stage": 65, "outer": "شمسية", "inner": "شمس"}

# Stage 44: one placed cell, sqA1, belongs to no word; its first word begins at sqA40.
LONE_CELL = {"stage": 44, "name": 1, "first": 40}

POOL28 = {1, 3, 4, 5, 6, 7, 8, 10, 20, 21, 23, 40, 46, 59, 60}

PICTURE_SWAPS = {2: 60, 3: 2, 9: 59, 14: 49, 17: 47, 22: 46, 24: 40, 29: 38, 38: 29, 40: 24,
                 46: 22, 47: 17, 49: 14, 59: 3, 60: 9}

HINT_BUTTONS = {1: 5, 2: 6, 3: 3}

# Length bounds: (shortest, longest) that a stage must show exactly.
LENGTH_BOUNDS = {
    1: (3, 5), 2: (4, 7), 3: (3, 6), 5: (3, 4), 10: (3, 7), 13: (5, 10), 20: (3, 11),
    28: (3, 7), 44: (4, 6), 51: (3, 5), 59: (4, 5), 65: (3, 9), 67: (4, 7), 72: (4, 8),
}

# Words of a given length that a stage must hold (beyond its bounds).
LENGTH_REQUIRED = {
    13: [10, 10], 20: [11], 32: [10], 56: [10], 69: [10],
    34: [5], 64: [6], 65: [5, 3],
}

# Lengths fixed at a table position (stage -> {word number: length}).
POSITION_LENGTH = {13: {8: 10}, 34: {4: 5}, 64: {1: 6}}

# Reveal-flag lists of another length than their word.
#   short: (stage, word, number of flags)
#   extra1: trailing extra position holding 1
#   extra0: (stage, word, extra zeros)
FLAGS_SHORT = [(13, 8, 9), (34, 4, 3), (64, 1, 5)]
FLAGS_EXTRA1 = [(1, 4), (5, 6), (15, 2), (22, 7), (26, 9), (42, 7), (55, 10), (60, 3)]
FLAGS_EXTRA0 = [(23, 2, 1), (40, 1, 2), (43, 5, 1), (44, 3, 1), (56, 2, 1), (61, 4, 2),
                (71, 6, 1), (13, 3, 1), (23, 6, 2), (44, 7, 1), (71, 2, 1)]

# Stages whose cell numbers skip values; in 19 and 59 they start at 3.
GAP_STAGES = {2, 5, 6, 9, 12, 16, 19, 21, 23, 24, 25, 29, 31, 32, 34, 35, 39, 40, 42, 44, 45,
              49, 50, 51, 52, 56, 59, 62, 65, 66}
START_AT_3 = {19, 59}

# Stage 50: words 5 and 6 cross (and agree on their shared letter).
CROSSING_PAIRS = {50: (5, 6)}

# Themes of each stage: the first theme gives the picture's scene; words come from all listed,
# so every theme listed must fit that scene.
THEME_OF = {
    1: ["fruit"], 2: ["farm"], 3: ["home"], 4: ["vegetables", "farm"], 5: ["body"],
    6: ["sea", "reef"], 7: ["food", "kitchen"], 8: ["school"], 9: ["weather"],
    10: ["zoo", "savanna"], 11: ["clothes"], 12: ["jobs", "park"], 13: ["beach", "sea"],
    14: ["birds", "pond"], 15: ["garden"], 16: ["tools"], 17: ["sport"],
    18: ["travel"], 19: ["insects", "pond"], 20: ["street", "buildings"],
    21: ["kitchen", "food"], 22: ["space"], 23: ["music"], 24: ["desert"], 25: ["pets", "home"],
    26: ["pond"], 27: ["office"], 28: ["forest"], 29: ["harbour"], 30: ["sweets"],
    31: ["buildings", "jobs"], 32: ["bathroom"], 33: ["park"], 34: ["clothes"],
    35: ["camping", "forest"], 36: ["toys"], 37: ["birds", "forest", "garden"], 38: ["winter"],
    39: ["construction", "tools"], 40: ["market", "vegetables"], 41: ["party", "sweets"],
    42: ["insects", "forest"], 43: ["railway", "street"], 44: ["music"], 45: ["tales"],
    46: ["desert"], 47: ["space", "science"], 48: ["weather"],
    49: ["reef", "sea"], 50: ["camping", "winter", "forest"], 51: ["zoo", "savanna"],
    52: ["market", "fruit", "vegetables"], 53: ["science", "office"], 54: ["hospital", "body"],
    55: ["home", "kitchen"], 56: ["travel", "railway"], 57: ["tales"], 58: ["food", "kitchen"],
    59: ["market", "fruit", "vegetables"], 60: ["pets", "toys"], 61: ["school", "science"],
    62: ["winter", "camping"], 63: ["body", "hospital"], 64: ["clothes"], 65: ["beach", "sea"],
    66: ["garden", "insects", "park"], 67: ["buildings", "street"],
    68: ["party", "food", "sweets"], 69: ["sport"], 70: ["jobs", "travel"],
    71: ["music", "toys"], 72: ["harbour"],
}

# Repeats: a word belongs to one stage, as far as the vocabulary allows. At most REPEAT_SLOTS
# of all word slots hold a word that an earlier stage already used, and no two stages of one
# shelf (SHELF stages) share a word.
SHELF = 12
REPEAT_SLOTS = 33  # 5 % of the game's 676 words, rounded down


def shelf_of(stage):
    return (stage - 1) // SHELF


# Catalogue figures for the whole game.
TOTAL_WORDS = 676
TOTAL_CELLS = 2567
TOTAL_CROSSINGS = 615
WORDS_PER_STAGE = {5: 1, 7: 6, 8: 16, 9: 15, 10: 17, 11: 10, 12: 5, 13: 2}
WORD_LENGTHS = {3: 97, 4: 243, 5: 208, 6: 65, 7: 34, 8: 17, 9: 6, 10: 5, 11: 1}
TEN_LETTER_STAGES = [13, 13, 32, 56, 69]
ELEVEN_LETTER_STAGES = [20]

# Shelf table: mean cells, mean words, mean pre-revealed, pre-revealed share (%), range.
SHELVES = [
    (30.9, 8.0, 8.6, 27.8, (4, 15)),
    (35.5, 9.3, 9.6, 27.0, (6, 15)),
    (35.5, 9.4, 10.2, 28.6, (5, 17)),
    (34.8, 9.4, 9.3, 26.8, (6, 15)),
    (38.8, 10.4, 6.8, 17.4, (4, 11)),
    (38.3, 9.8, 4.4, 11.5, (3, 7)),
]


def picture_of(stage):
    return "img%d" % PICTURE_SWAPS.get(stage, stage)


def pool_of(stage):
    return 28 if stage in POOL28 else 29


def overlaps_of(stage):
    """Sum over cells of (words containing it - 1) that the stage's grid must have."""
    w = WORDS[stage]
    if stage == NESTED["stage"]:
        # a tree of the other w-1 words, then the inner word adds one to each of its 3 cells
        return (w - 2) + 3
    return w - 1 + (1 if stage in LOOP_STAGES else 0)


def letters_of(stage):
    """Total letters of a stage's words."""
    lone = 1 if stage == LONE_CELL["stage"] else 0
    return CELLS[stage] - lone + overlaps_of(stage)

# Words put in after the search, in a stage's finished layout: stage -> {word laid out: word put
# in its place}. The new word has the same length and the same letters where other words cross
# it (suggest.py lists the words that fit); the generator applies these before it writes the
# level files (before RELAY), so a run still rebuilds the same content.
SWAPS = {
    # a forest floor too full for the wolves beside the foxes, the snails and the ants
    # one camel where stage 10 has three
    24: {"إبل": "جمل"},
    28: {"ذئاب": "غراب", "حطب": "حبل"},
    15: {"برسيم": "فراشة"},
    4: {"سبانخ": "ذبابة", "فرخ": "ذرة"},
    21: {"كاري": "جزرة"},
}

# Stages laid out again after the search (stage -> seed), from their themes' words that no other
# stage holds, with the word lengths the search gave them: where a stage's words were weak in
# too many places for swaps. The generator does this after it applies SWAPS.
RELAY = {
    52: 1, 67: 1, 47: 1, 60: 1, 26: 1, 31: 1, 25: 1, 16: 1,
}

# Words put into finished layouts after the stages of RELAY are laid out again (so those keep
# their layouts), as for SWAPS: names the blind vetting found weak, and things a stage's picture
# hid, in place of vetted names of the stage's themes (vocab.FINAL_WORDS) that fit the crossings.
FINAL_SWAPS = {
    1: {"شمام": "سلال"},
    10: {"كسلان": "سنجاب", "زرافة": "سحالي"},
    14: {"طائر": "طيور", "بومة": "بطات"},
    17: {"أوسمة": "حمامة"},
    29: {"قوارب": "حقائب", "خطاف": "دلاء"},
    40: {"بصل": "طفل"},
    46: {"حبل": "جمل"},
    52: {"توت": "جزر", "تفاح": "رجال"},
    70: {"مزارعون": "مزارعات"},
}
