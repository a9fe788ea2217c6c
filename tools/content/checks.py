"""Checks the written level files against every figure of the stage table (plan.py).

Works on the files alone, as the game would read them, so it also catches faults in the
writing step. check_all raises AssertionError with every fault found.
"""

import collections
import json
import os
from decimal import ROUND_HALF_UP, Decimal

import plan
import vocab

BASE_LETTERS = set(chr(c) for c in list(range(0x0621, 0x063B)) + list(range(0x0641, 0x064B)))


def load(folder):
    levels = {}
    for s in range(1, plan.STAGES + 1):
        with open(os.path.join(folder, "cross%d.json" % s), encoding="utf-8") as fh:
            levels[s] = json.load(fh)
    return levels


def round1(x):
    return float(Decimal(str(x)).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP))


class Stage:
    """Figures of one level file, computed by the game's reading rules."""

    def __init__(self, doc):
        self.doc = doc
        self.pos = {c["name"]: (c["row"], c["col"]) for c in doc["cells"]}
        self.words = doc["words"]
        self.members = collections.defaultdict(list)
        for i, w in enumerate(self.words):
            for c in w["cells"]:
                self.members[c].append(i)
        self.revealed = set()
        for w in self.words:
            for i, c in enumerate(w["cells"]):
                if i < len(w["flags"]) and w["flags"][i] == 1:
                    self.revealed.add(c)
        self.owner = {}
        for i, w in enumerate(self.words):
            for c in w["cells"]:
                self.owner.setdefault(c, i)

    @property
    def lengths(self):
        return [len(w["cells"]) for w in self.words]

    def crossings(self):
        return sum(1 for c, m in self.members.items() if len(m) >= 2)

    def triples(self):
        return [c for c, m in self.members.items() if len(m) >= 3]

    def completable(self):
        done = set()
        for i, w in enumerate(self.words):
            if any(self.owner[c] == i and c not in self.revealed for c in w["cells"]):
                done.add(i)
        changed = True
        while changed:
            changed = False
            for i, w in enumerate(self.words):
                if i in done:
                    continue
                if all(any(j != i and j in done for j in self.members[c]) for c in w["cells"]):
                    done.add(i)
                    changed = True
        return done


def check_stage(s, st, faults):
    doc = st.doc
    f = lambda msg: faults.append("stage %d: %s" % (s, msg))  # noqa: E731
    if doc["stage"] != s:
        f("stage field %r" % doc["stage"])
    if doc["picture"] != plan.picture_of(s):
        f("picture %s, table %s" % (doc["picture"], plan.picture_of(s)))
    if doc["pool"] != plan.pool_of(s):
        f("pool %s" % doc["pool"])
    if len(doc.get("hints", [])) != plan.HINT_BUTTONS.get(s, 0):
        f("hint buttons %d" % len(doc.get("hints", [])))
    spelled = ["".join(w["letters"]) for w in doc["words"]]
    for i, word in enumerate(doc.get("hint_words", [])):
        if i >= len(spelled) or spelled[i] != word:
            f("hint %d written for %s, but button %d lights %s"
              % (i + 1, word, i + 1, spelled[i] if i < len(spelled) else "no word"))
    if len(doc.get("hint_words", [])) != len(doc.get("hints", [])):
        f("%d hints, %d words they were written for" % (len(doc.get("hints", [])),
                                                        len(doc.get("hint_words", []))))
    if len(doc["cells"]) != plan.CELLS[s]:
        f("cells %d, table %d" % (len(doc["cells"]), plan.CELLS[s]))
    if len(st.words) != plan.WORDS[s]:
        f("words %d, table %d" % (len(st.words), plan.WORDS[s]))
    if len(st.revealed) != plan.PRE[s]:
        f("pre-revealed %d, table %d" % (len(st.revealed), plan.PRE[s]))
    if s in plan.LENGTH_BOUNDS and (min(st.lengths), max(st.lengths)) != plan.LENGTH_BOUNDS[s]:
        f("lengths %d to %d" % (min(st.lengths), max(st.lengths)))
    size = doc["size"]
    names = [c["name"] for c in doc["cells"]]
    if len(set(names)) != len(names) or len(set(st.pos.values())) != len(names):
        f("duplicate cell name or position")
    for (r, c) in st.pos.values():
        if not (0 <= r < size and 0 <= c < size):
            f("cell outside the grid")
    seen_words = set()
    for i, w in enumerate(st.words):
        word = "".join(w["letters"])
        if word in seen_words:
            f("word %s twice" % word)
        seen_words.add(word)
        if len(w["letters"]) != len(w["cells"]):
            f("word %d letters and cells differ" % (i + 1))
        if not 3 <= len(w["cells"]) <= 11:
            f("word %d has %d letters" % (i + 1, len(w["cells"])))
        for ch in w["letters"]:
            if len(ch) != 1 or ch not in BASE_LETTERS:
                f("word %d letter %r" % (i + 1, ch))
        if any(x not in (0, 1) for x in w["flags"]):
            f("word %d flag value" % (i + 1))
        cells = [st.pos[c] for c in w["cells"]]
        horiz = all(r == cells[0][0] and col == cells[0][1] - k for k, (r, col) in enumerate(cells))
        vert = all(col == cells[0][1] and r == cells[0][0] + k for k, (r, col) in enumerate(cells))
        if not (horiz or vert):
            f("word %d is not a right-to-left or top-to-bottom line" % (i + 1))
        if all(c in st.revealed for c in w["cells"]):
            f("word %d starts complete" % (i + 1))
    # crossing words agree
    letter_of = {}
    for i, w in enumerate(st.words):
        for c, ch in zip(w["cells"], w["letters"]):
            if letter_of.setdefault(c, ch) != ch:
                f("words disagree on %s" % c)
    # every run of two or more cells in a line is one word (or holds the nested word)
    occupied = set(st.pos.values())
    word_runs = {tuple(st.pos[c] for c in w["cells"]) for w in st.words}
    for (r, c) in occupied:
        for dr, dc, nr, nc in ((0, -1, 0, 1), (1, 0, -1, 0)):
            if (r + nr, c + nc) in occupied or (r + dr, c + dc) not in occupied:
                continue
            run = []
            p = (r, c)
            while p in occupied:
                run.append(p)
                p = (p[0] + dr, p[1] + dc)
            if tuple(run) not in word_runs:
                f("run of %d cells at %s is not a word" % (len(run), run[0]))
    # all words connected through shared cells
    adj = collections.defaultdict(set)
    for c, m in st.members.items():
        for a in m:
            adj[a].update(m)
    reach, todo = {0}, [0]
    while todo:
        for b in adj[todo.pop()]:
            if b not in reach:
                reach.add(b)
                todo.append(b)
    if len(reach) != len(st.words):
        f("words not connected")
    done = st.completable()
    if len(done) != len(st.words):
        f("words that cannot be completed: %s" % sorted(set(range(len(st.words))) - done))
    in_no_word = [n for n in names if n not in st.members]
    if s == plan.LONE_CELL["stage"]:
        if in_no_word != ["sqA%d" % plan.LONE_CELL["name"]]:
            f("cells in no word: %s" % in_no_word)
        if st.words[0]["cells"][0] != "sqA%d" % plan.LONE_CELL["first"]:
            f("first word begins at %s" % st.words[0]["cells"][0])
        lone = st.pos["sqA%d" % plan.LONE_CELL["name"]]
        if any((lone[0] + dr, lone[1] + dc) in occupied
               for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0))):
            f("the lone cell touches the grid")
    elif in_no_word:
        f("cells in no word: %s" % in_no_word)
    nums = sorted(int(n[3:]) for n in names)
    gaps = nums != list(range(1, len(nums) + 1))
    if gaps != (s in plan.GAP_STAGES):
        f("cell numbers %s" % ("skip" if gaps else "do not skip"))
    if (nums[0] == 3) != (s in plan.START_AT_3):
        f("cell numbers start at %d" % nums[0])
    if s in plan.CROSSING_PAIRS:
        a, b = plan.CROSSING_PAIRS[s]
        wa, wb = st.words[a - 1], st.words[b - 1]
        shared = set(wa["cells"]) & set(wb["cells"])
        if not shared:
            f("words %d and %d share no cell" % (a, b))
        for c in shared:
            if wa["letters"][wa["cells"].index(c)] != wb["letters"][wb["cells"].index(c)]:
                f("words %d and %d disagree" % (a, b))
    for wn, n in plan.POSITION_LENGTH.get(s, {}).items():
        if len(st.words[wn - 1]["cells"]) != n:
            f("word %d has %d letters, not %d" % (wn, len(st.words[wn - 1]["cells"]), n))


def check_all(folder):
    levels = load(folder)
    faults = []
    stages = {s: Stage(doc) for s, doc in levels.items()}
    for s, st in stages.items():
        check_stage(s, st, faults)
    f = faults.append
    all_lengths = [n for st in stages.values() for n in st.lengths]
    if len(all_lengths) != plan.TOTAL_WORDS:
        f("total words %d" % len(all_lengths))
    cells = sum(len(st.doc["cells"]) for st in stages.values())
    if cells != plan.TOTAL_CELLS:
        f("total cells %d" % cells)
    crossings = sum(st.crossings() for st in stages.values())
    if crossings != plan.TOTAL_CROSSINGS:
        f("total crossings %d" % crossings)
    triples = {s: st.triples() for s, st in stages.items() if st.triples()}
    if list(triples) != [plan.NESTED["stage"]] or len(triples[plan.NESTED["stage"]]) != 1:
        f("cells in three words: %s" % triples)
    st65 = stages[plan.NESTED["stage"]]
    inner = [i for i, w in enumerate(st65.words)
             if all(any(j < i for j in st65.members[c]) for c in w["cells"])]
    if len(inner) != 1:
        f("stage 65 words whose cells all belong to earlier words: %s" % inner)
    wps = collections.Counter(len(st.words) for st in stages.values())
    if dict(wps) != plan.WORDS_PER_STAGE:
        f("words per stage %s" % dict(wps))
    wl = collections.Counter(all_lengths)
    if dict(wl) != plan.WORD_LENGTHS:
        f("word lengths %s" % dict(sorted(wl.items())))
    tens = sorted(s for s, st in stages.items() for n in st.lengths if n == 10)
    if tens != plan.TEN_LETTER_STAGES:
        f("10-letter words in %s" % tens)
    elevens = sorted(s for s, st in stages.items() for n in st.lengths if n == 11)
    if elevens != plan.ELEVEN_LETTER_STAGES:
        f("11-letter words in %s" % elevens)
    # the telling claims: who has the fewest, the most
    cells_of = {s: len(st.doc["cells"]) for s, st in stages.items()}
    words_of = {s: len(st.words) for s, st in stages.items()}
    pre_of = {s: len(st.revealed) for s, st in stages.items()}

    def only(fig, pick, expect, what):
        best = pick(fig.values())
        who = sorted(s for s, v in fig.items() if v == best)
        if who != expect:
            f("%s: stages %s" % (what, who))

    only(cells_of, min, [1], "fewest cells")
    only(words_of, min, [1], "fewest words")
    only(cells_of, max, [10], "most cells")
    only(words_of, max, [10, 51], "most words")
    only(pre_of, max, [28], "most pre-revealed")
    only(pre_of, min, [62, 63, 65, 67], "fewest pre-revealed")
    only({s: max(st.lengths) for s, st in stages.items()}, max, [20], "longest word")
    only({s: max(st.lengths) for s, st in stages.items()}, min, [5], "shortest longest word")
    only({s: min(st.lengths) for s, st in stages.items()}, max, [13], "longest shortest word")
    # shelves
    for g, (mc, mw, mp, share, rng) in enumerate(plan.SHELVES):
        group = range(12 * g + 1, 12 * g + 13)
        c = sum(cells_of[s] for s in group)
        w = sum(words_of[s] for s in group)
        p = sum(pre_of[s] for s in group)
        got = (round1(c / 12), round1(w / 12), round1(p / 12), round1(100 * p / c),
               (min(pre_of[s] for s in group), max(pre_of[s] for s in group)))
        if got != (mc, mw, mp, share, rng):
            f("shelf %d: %s" % (g + 1, got))
    # reveal-flag lists of another length
    odd = {}
    for s, st in stages.items():
        for i, w in enumerate(st.words):
            if len(w["flags"]) != len(w["cells"]):
                odd[(s, i + 1)] = w
    want_odd = ({(s, w) for s, w, _ in plan.FLAGS_SHORT} | set(plan.FLAGS_EXTRA1)
                | {(s, w) for s, w, _ in plan.FLAGS_EXTRA0})
    if set(odd) != want_odd:
        f("odd flag lists %s" % sorted(set(odd) ^ want_odd))
    for s, wn, n in plan.FLAGS_SHORT:
        w = odd.get((s, wn))
        if w is None or len(w["flags"]) != n:
            f("stage %d word %d: flag list not %d long" % (s, wn, n))
    for s, wn in plan.FLAGS_EXTRA1:
        w = odd.get((s, wn))
        if w is None or len(w["flags"]) != len(w["cells"]) + 1 or w["flags"][-1] != 1:
            f("stage %d word %d: no trailing extra 1" % (s, wn))
    for s, wn, n in plan.FLAGS_EXTRA0:
        w = odd.get((s, wn))
        if w is None or len(w["flags"]) <= len(w["cells"]) or any(w["flags"][len(w["cells"]):]):
            f("stage %d word %d: no trailing zeros" % (s, wn))
    # words: the stage's themes hold each word with its icon, no look-alikes in one stage, few
    # repeats and none within a shelf
    groups = vocab.lookalike_groups()
    where = collections.defaultdict(list)
    for s, st in sorted(stages.items()):
        themes = plan.THEME_OF[s]
        if st.doc.get("themes") != themes:
            f("stage %d: themes %s, not %s" % (s, st.doc.get("themes"), themes))
        listed = {(w["word"], w["icon"]) for k in themes for w in vocab.THEMES[k]["words"]}
        words = ["".join(w["letters"]) for w in st.words]
        for w, word in zip(st.words, words):
            if (word, w["icon"]) not in listed:
                f("stage %d: %s (%s) is in none of its themes" % (s, word, w["icon"]))
            where[word].append(s)
        for g in groups:
            both = g & set(words)
            if len(both) > 1:
                f("stage %d: look-alikes %s" % (s, sorted(both)))
    repeats = sum(len(v) - 1 for v in where.values())
    if repeats > plan.REPEAT_SLOTS:
        f("%d slots repeat a word of another stage, more than %d" % (repeats, plan.REPEAT_SLOTS))
    for word, ss in where.items():
        shelves = [plan.shelf_of(x) for x in ss]
        if len(set(shelves)) != len(shelves):
            f("%s in stages %s of one shelf" % (word, ss))
    if faults:
        raise AssertionError("level files differ from the stage table:\n  " + "\n  ".join(faults))
    return stages
