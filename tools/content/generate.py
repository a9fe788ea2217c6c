#!/usr/bin/env python3
"""Builds the 72 stages of Sowar: level files in assets/levels and pictures in assets/pictures.

Usage (from the repository root):
    python3 tools/content/generate.py            # level files and pictures
    python3 tools/content/generate.py --levels   # level files only
    python3 tools/content/generate.py --pictures # pictures only, from the level files

Everything is drawn from one fixed seed, so a run rebuilds the same content. The run checks
every figure of the stage table on the files it wrote (checks.py) and stops with an error if
one differs.
"""

import argparse
import collections
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import assign  # noqa: E402
import checks  # noqa: E402
import hints  # noqa: E402
import layout  # noqa: E402
import lengths  # noqa: E402
import plan  # noqa: E402
import vocab  # noqa: E402
from vocab import THEMES, UNCOMMON, lookalike_groups  # noqa: E402

GROUPS = lookalike_groups()

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "levels")
PICTURES = os.path.join(ROOT, "assets", "pictures")
VOCABULARY = os.path.join(ROOT, "tests", "content", "vocabulary.json")

SEED = 20240611


def word_info():
    info = {}
    for t in THEMES.values():
        for w in t["words"]:
            info.setdefault(w["word"], w)
    return info


def stage_pool(stage):
    """Words of a stage's themes, and a score penalty for words of its secondary themes, in the
    first shelf for the uncommon words (the game starts with the commonest names), and for the
    weaker names that are used only where nothing else serves."""
    words, penalty = [], {}
    for rank, key in enumerate(plan.THEME_OF[stage]):
        for w in THEMES[key]["words"]:
            if w["word"] not in penalty:
                words.append(w["word"])
                penalty[w["word"]] = 0 if rank == 0 else 5
                if stage <= plan.SHELF and w["word"] in UNCOMMON:
                    penalty[w["word"]] += 6
                if w["word"] in vocab.LAST_RESORT:
                    penalty[w["word"]] += 30
    return words, penalty


def supply_of(words):
    """Words of each length a stage can still take: a look-alike group counts once at each of
    its members' lengths, as the stage can hold only one of them."""
    left = set(words)
    supply = collections.Counter()
    for g in GROUPS:
        members = left & g
        if len(members) > 1:
            for n in {len(w) for w in members}:
                supply[n] += 1
            left -= members
    supply.update(len(w) for w in left)
    return supply


def grid_side(stage, lens):
    return max(max(lens), math.ceil(math.sqrt(plan.CELLS[stage] / 0.42)))


def lay_out_stage(stage, lens, usage, rng, pool, penalty, rounds=4):
    loops = 1 if stage in plan.LOOP_STAGES else 0
    must, first, accept = (), None, None
    lens = list(lens)
    nested = plan.NESTED if stage == plan.NESTED["stage"] else None
    if nested:
        outer, inner = nested["outer"], nested["inner"]
        lens.remove(len(inner))
        pool = [w for w in pool if w != inner]
        must, first = (outer,), outer

        def accept(grid):
            cells = grid.words[0]["cells"][: len(inner)]
            return sum(1 for c in cells if len(grid.dirs[c]) == 2) == 1

    side = grid_side(stage, lens)
    for attempt in range(rounds):
        grid = layout.build(lens, pool, usage, rng, side, loops, must=must, first=first,
                            accept=accept, tries=150, penalty=penalty, groups=GROUPS)
        if grid is not None:
            placed_cells = len(grid.letter)
            want = plan.CELLS[stage] - (1 if stage == plan.LONE_CELL["stage"] else 0)
            assert placed_cells == want, (stage, placed_cells, want)
            if nested:
                outer_cells = grid.words[0]["cells"]
                grid.words.append({"word": inner, "cells": outer_cells[: len(inner)],
                                   "dir": grid.words[0]["dir"], "nested": True})
            return grid, side
        side += 1 if attempt % 2 == 1 else 0
    return None, side


def arrange(stage, words):
    """Table order: by the first letter's cell, top row first, then right to left.

    Then the positions that the stage table fixes are honoured."""
    order = sorted(words, key=lambda w: (w["cells"][0][0], -w["cells"][0][1], w["dir"]))
    if stage == plan.NESTED["stage"]:
        inner = next(w for w in order if w.get("nested"))
        order.remove(inner)
        order.append(inner)
    for pos, n in plan.POSITION_LENGTH.get(stage, {}).items():
        k = pos - 1
        if len(order[k]["word"]) != n:
            j = next(i for i, w in enumerate(order) if len(w["word"]) == n
                     and i not in [p - 1 for p in plan.POSITION_LENGTH[stage]
                                   if len(order[p - 1]["word"]) == n])
            order[k], order[j] = order[j], order[k]
    if stage in plan.CROSSING_PAIRS:
        a, b = plan.CROSSING_PAIRS[stage]
        if not set(order[a - 1]["cells"]) & set(order[b - 1]["cells"]):
            pair = None
            for i, w in enumerate(order):
                for j, u in enumerate(order):
                    if i < j and set(w["cells"]) & set(u["cells"]):
                        pair = (w, u)
                        break
                if pair:
                    break
            rest = [w for w in order if w is not pair[0] and w is not pair[1]]
            rest.insert(a - 1, pair[0])
            rest.insert(b - 1, pair[1])
            order = rest
    return order


def number_cells(stage, order, rng):
    """Cell names: numbered in order of first use by the table, sqA1 onward, with the gaps,
    start values and the lone cell that the stage table asks for."""
    seq = []
    for w in order:
        for c in w["cells"]:
            if c not in seq:
                seq.append(c)
    names = {}
    if stage == plan.LONE_CELL["stage"]:
        n = plan.LONE_CELL["first"]
        for c in seq:
            names[c] = n
            n += 1
        return names
    n = 3 if stage in plan.START_AT_3 else 1
    skips = set()
    if stage in plan.GAP_STAGES and stage not in plan.START_AT_3:
        k = rng.randint(1, 3)
        skips = set(rng.sample(range(2, len(seq)), k))
    for i, c in enumerate(seq):
        if i in skips:
            n += rng.randint(1, 2)
        names[c] = n
        n += 1
    return names


def lone_cell_position(cells, side):
    occupied = set(cells)
    best = None
    for r in range(side):
        for c in range(side):
            if (r, c) in occupied:
                continue
            near = [(r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)]
            if any(p in occupied for p in near):
                continue
            # keep it near the grid, in a corner-ish place
            key = (min(r, side - 1 - r) + min(c, side - 1 - c), r, c)
            if best is None or key < best[0]:
                best = (key, (r, c))
    return best[1] if best else None


def choose_revealed(stage, order, rng):
    """Cells that start revealed. Every word keeps a blank cell of its own (a cell whose first
    word is this word), except the inner word of stage 65, which is completed with its outer
    word; no word starts complete."""
    want = plan.PRE[stage]
    owner = {}
    for i, w in enumerate(order):
        for c in w["cells"]:
            owner.setdefault(c, i)
    members = collections.defaultdict(list)
    for i, w in enumerate(order):
        for c in w["cells"]:
            members[c].append(i)
    short = {(s, wn): n for s, wn, n in plan.FLAGS_SHORT}
    blocked = set()
    for i, w in enumerate(order):
        n = short.get((stage, i + 1))
        if n is not None:
            blocked.update(w["cells"][n:])
    candidates = [c for c in owner if c not in blocked]

    def ok(revealed):
        for i, w in enumerate(order):
            cells = w["cells"]
            if all(c in revealed for c in cells):
                return False
            if w.get("nested"):
                continue
            if not any(owner[c] == i and c not in revealed for c in cells):
                return False
        return True

    revealed = set()
    while len(revealed) < want:
        best = None
        for c in candidates:
            if c in revealed:
                continue
            load = max(sum(1 for x in order[i]["cells"] if x in revealed) / len(order[i]["cells"])
                       for i in members[c])
            key = load - 0.15 * (len(members[c]) - 1) + rng.random() * 0.3
            if best is None or key < best[0]:
                trial = revealed | {c}
                if ok(trial):
                    best = (key, c)
        if best is None:
            raise RuntimeError("stage %d: cannot reveal %d cells" % (stage, want))
        revealed.add(best[1])
    return revealed


def flag_lists(stage, order, revealed):
    extra1 = set(plan.FLAGS_EXTRA1)
    extra0 = {(s, w): n for s, w, n in plan.FLAGS_EXTRA0}
    short = {(s, w): n for s, w, n in plan.FLAGS_SHORT}
    out = []
    for i, w in enumerate(order):
        flags = [1 if c in revealed else 0 for c in w["cells"]]
        key = (stage, i + 1)
        if key in short:
            flags = flags[: short[key]]
        elif key in extra1:
            flags = flags + [1]
        elif key in extra0:
            flags = flags + [0] * extra0[key]
        out.append(flags)
    return out


def lay_out_all():
    """Lays out all 72 stages. Word lengths are planned for the whole game first, then words
    are reserved for every stage at once (assign.py), so that no stage takes a word of a
    scarce length that another stage has no other choice for. Each stage is then laid out
    from its reserved words and spares that no stage needs; when it cannot be, it may borrow
    words reserved for others if the others can still be served, then its lengths are planned
    anew, and at last the stage laid out before it that drew on the same themes is undone."""
    planner = lengths.Planner(SEED)
    pools, rank_of = {}, {}
    for s in range(1, plan.STAGES + 1):
        pools[s], rank_of[s] = stage_pool(s)
    usage = collections.Counter()
    where = collections.defaultdict(set)  # word -> stages laid out with it
    levels = {}
    done = []  # stages laid out, in order
    tries = collections.Counter()

    def repeats():
        return sum(len(st) - 1 for st in where.values() if st)

    def can_take(s, w):
        held = where[w]
        return not held or (len(held) == 1 and
                            all(plan.shelf_of(t) != plan.shelf_of(s) for t in held))

    nested = plan.NESTED["stage"]
    must = [plan.NESTED["outer"], plan.NESTED["inner"]]

    def reserve():
        """Words for the stages not laid out; stage 65's two nested words are its own."""
        demand, fixed = {}, {}
        held = where
        for s in range(1, plan.STAGES + 1):
            if s in levels:
                continue
            demand[s] = collections.Counter(planner.lengths(s))
            fixed[s] = collections.Counter(lengths.stage_rules(s)[2])
            if s == nested:
                held = collections.defaultdict(set, {w: set(t) for w, t in where.items()})
                for w in must:
                    demand[s][len(w)] -= 1
                    fixed[s][len(w)] -= 1
                    held[w].add(s)
        reserved, missing = assign.solve(demand, pools, held, plan.REPEAT_SLOTS - repeats(),
                                         GROUPS, rank=lambda s, w: rank_of[s].get(w, 0),
                                         first=fixed, last=vocab.LAST_RESORT)
        if nested in demand:
            reserved[nested] = list(must) + reserved.get(nested, [])
        return reserved, missing

    def plan_lengths():
        """Lengths for the stages not laid out that the reservation can serve in full: the
        lengths a stage could not be given are capped at what it got, and planned again."""
        caps = {}
        for s in range(1, plan.STAGES + 1):
            if s not in levels:
                planner.supply[s] = supply_of([w for w in pools[s] if can_take(s, w)])
        full = {s: collections.Counter(planner.supply[s]) for s in planner.supply}
        for _ in range(30):
            for s in full:
                if s not in levels:
                    planner.supply[s] = collections.Counter(full[s])
            for (s, n), k in caps.items():
                planner.supply[s][n] = min(planner.supply[s][n], k)
            if not planner.solve(steps=150000):
                # the caps leave some stage no split: free that stage and go on
                stuck = planner.faults()[0]
                if not stuck or not any(s in stuck for s, _ in caps):
                    return None
                caps = {(s, n): k for (s, n), k in caps.items() if s not in stuck}
                continue
            reserved, missing = reserve()
            if os.environ.get("CONTENT_DEBUG"):
                print("  plan: unmet %s" % {s: dict(m) for s, m in missing.items()}, flush=True)
            if not missing:
                return reserved
            for s, lack in missing.items():
                got = collections.Counter(len(w) for w in reserved.get(s, []))
                for n in lack:
                    caps[(s, n)] = got[n] + planner.slack[s]
        return None

    reserved = plan_lengths()
    if reserved is None:
        raise RuntimeError("word lengths: no plan that the vocabulary can serve")
    first = [plan.NESTED["stage"], 13, 20, 32, 56, 69, 5, 59, 51, 44, 28, 10, 1, 2, 3, 67, 72]

    def spares_of(s, reserved):
        taken = set()
        for ws in reserved.values():
            taken.update(ws)
        want = set(planner.lengths(s))
        return [w for w in pools[s] if len(w) in want and not where[w] and w not in taken
                and w not in vocab.LAST_RESORT]

    def next_stage(reserved):
        for s in first:
            if s not in levels:
                return s
        left = [s for s in range(1, plan.STAGES + 1) if s not in levels]
        if not left:
            return None

        def room(s):
            spare = collections.Counter(len(w) for w in spares_of(s, reserved) +
                                        reserved.get(s, []))
            need = collections.Counter(planner.lengths(s))
            return min(spare[n] - need[n] for n in need)
        return min(left, key=lambda s: (room(s), s))

    def fix(s, grid, side, srng):
        planner.fix(s, [len(w["word"]) for w in grid.words])
        for w in grid.words:
            usage[w["word"]] += 1
            where[w["word"]].add(s)
        levels[s] = (grid, side, srng)
        done.append(s)

    def undo(s):
        grid = levels.pop(s)[0]
        done.remove(s)
        planner.done.discard(s)
        for w in grid.words:
            usage[w["word"]] -= 1
            where[w["word"]].discard(s)

    budget = 600
    stage = next_stage(reserved)
    while stage is not None:
        budget -= 1
        if budget < 0:
            raise RuntimeError("no content found within the search budget")
        lens = planner.lengths(stage)
        mine = reserved.get(stage, [])
        spares = spares_of(stage, reserved)
        penalty = {w: rank_of[stage].get(w, 0) + (0 if w in mine else 3) for w in mine + spares}
        grid = None
        # first the stage's own words and the spares; then also words reserved for others
        for borrow in (False, True):
            pool = mine + spares
            if borrow:
                others = [w for w in pools[stage] if len(w) in set(lens) and w not in pool
                          and can_take(stage, w)]
                penalty.update({w: rank_of[stage].get(w, 0) + 8 for w in others})
                pool = pool + others
            for _ in range(2):
                srng = random.Random(SEED * 100 + stage + 7919 * tries[stage])
                tries[stage] += 1
                grid, side = lay_out_stage(stage, lens, usage, srng, pool, penalty)
                if grid is None:
                    continue
                if repeats() + sum(1 for w in grid.words if where[w["word"]]) > \
                        plan.REPEAT_SLOTS:
                    grid = None
                    continue
                fix(stage, grid, side, srng)
                again, missing = reserve()
                if missing:
                    again = plan_lengths()
                if again is not None:
                    reserved = again
                    break
                undo(stage)
                grid = None
            if grid is not None:
                break
        if grid is not None:
            print("stage %2d laid out: %d x %d, %d repeats so far, %s" % (
                stage, side, side, repeats(), " ".join(w["word"] for w in grid.words)),
                flush=True)
            stage = next_stage(reserved)
            continue
        # no layout of these lengths: plan the stage's lengths another way (and the others to
        # match); after a few splits step back to the last stage that drew on the same themes
        print("stage %2d: no layout of %s (%d)" % (stage, lens, tries[stage]), flush=True)
        planner.avoid[stage].add(tuple(sorted(lens)))
        again = plan_lengths() if len(planner.avoid[stage]) <= 3 else None
        if again is None:
            planner.avoid[stage].clear()
            if not done:
                raise RuntimeError("stage %d: no layout fits the plan" % stage)
            theirs = set(plan.THEME_OF[stage])
            near = [t for t in done if theirs & set(plan.THEME_OF[t])
                    and t not in first[:6]]
            prev = near[-1] if near else done[-1]
            print("stage %2d: undone to make room for stage %d" % (prev, stage), flush=True)
            undo(prev)
            again = plan_lengths()
            while again is None and done:
                # the words left serve no plan: undo the stage laid out last as well
                print("stage %2d: undone, no plan for the others" % done[-1], flush=True)
                undo(done[-1])
                again = plan_lengths()
            if again is None:
                raise RuntimeError("stage %d: no plan after undoing stage %d" % (stage, prev))
        reserved = again
        stage = next_stage(reserved)
    return levels


def layouts():
    """lay_out_all, kept between runs in the system's temporary folder: the search takes minutes,
    and its result depends only on the vocabulary, the stage table and the search itself."""
    import hashlib
    import pickle
    import tempfile
    key = hashlib.sha256(str(SEED).encode())
    for name in ("vocab.py", "plan.py", "assign.py", "lengths.py", "layout.py"):
        with open(os.path.join(HERE, name), "rb") as fh:
            text = fh.read()
        # the words swapped in after the search do not change the search
        key.update(text.split(b"\n# Words put in after the search")[0].rstrip(b"\n") + b"\n")
    path = os.path.join(tempfile.gettempdir(), "sowar-layouts-%s.pickle" % key.hexdigest()[:16])
    if os.path.exists(path):
        with open(path, "rb") as fh:
            return pickle.load(fh)
    levels = lay_out_all()
    with open(path + ".part", "wb") as fh:
        pickle.dump(levels, fh)
    os.replace(path + ".part", path)
    return levels


def relay(levels):
    """Lays out again the stages of plan.RELAY, after the search, with the word lengths the search
    gave them: from their themes' words that no other stage holds, and where none fits, a word
    that one stage of another shelf holds, within the repeat limit (the first of ten seeds from
    the one given that lays the stage out so). The uncommon words come last, in every shelf."""
    held = collections.defaultdict(set)
    for s, (grid, _, _) in levels.items():
        for w in grid.words:
            held[w["word"]].add(s)

    def repeats():
        return sum(len(st) - 1 for st in held.values() if st)

    # the repeats of all the stages laid out again are free for them to share
    for stage in plan.RELAY:
        for w in levels[stage][0].words:
            held[w["word"]].discard(stage)
    for stage, seed in plan.RELAY.items():
        assert stage != plan.NESTED["stage"], "the nested stage keeps its layout"
        grid, _, srng = levels[stage]
        lens = [len(w["word"]) for w in grid.words]
        words, penalty = stage_pool(stage)
        penalty = {w: p + (6 if w in UNCOMMON and stage > plan.SHELF else 0) +
                   (30 if w in vocab.WEAK else 0) for w, p in penalty.items()}
        # its own words (they keep the repeats they had) and words no other stage holds, then
        # also words that one stage of another shelf holds
        own = {w["word"] for w in grid.words} & set(words)
        for w in own:
            penalty[w] = penalty.get(w, 0) - 2
        fresh = [w for w in words if not held[w] or (w in own and w not in vocab.WEAK)]
        again = [w for w in words if w not in fresh and w not in vocab.WEAK and len(held[w]) == 1 and
                 plan.shelf_of(min(held[w])) != plan.shelf_of(stage)]
        new = None
        for pool in (fresh, fresh + again):
            usage = collections.Counter({w: 1 for w in pool if held[w]})
            for k in range(10):
                new, side = lay_out_stage(stage, lens, usage, random.Random(seed + k), pool,
                                          penalty, rounds=8)
                if new is not None:
                    for w in new.words:
                        held[w["word"]].add(stage)
                    if repeats() <= plan.REPEAT_SLOTS:
                        break
                    for w in new.words:
                        held[w["word"]].discard(stage)
                new = None
            if new is not None:
                break
        if new is None:
            raise RuntimeError("stage %d: no layout again from seed %d" % (stage, seed))
        levels[stage] = (new, side, srng)


def apply_swaps(levels, table):
    """Puts the words of a swap table (plan.SWAPS, plan.FINAL_SWAPS) in place of the words laid
    out, letter by letter."""
    for stage, swaps in table.items():
        grid = levels[stage][0]
        for old, new in swaps.items():
            k = next(i for i, w in enumerate(grid.words) if w["word"] == old)
            w = grid.words[k]
            if len(new) != len(old):
                raise RuntimeError("stage %d: %s for %s, another length" % (stage, new, old))
            for cell, letter in zip(w["cells"], new):
                grid.letter[cell] = letter
            grid.words[k] = dict(w, word=new)
        # crossing words may be swapped together: they must agree once all are in
        for w in grid.words:
            for cell, letter in zip(w["cells"], w["word"]):
                if grid.letter[cell] != letter and not w.get("nested"):
                    raise RuntimeError("stage %d: %s does not fit where another word crosses it"
                                       % (stage, w["word"]))


def build_levels():
    global GROUPS
    levels = layouts()
    vocab.after_search()
    GROUPS = lookalike_groups()
    apply_swaps(levels, plan.SWAPS)
    relay(levels)
    vocab.after_relay()
    GROUPS = lookalike_groups()
    apply_swaps(levels, plan.FINAL_SWAPS)
    info = word_info()
    os.makedirs(LEVELS, exist_ok=True)
    for stage in range(1, plan.STAGES + 1):
        grid, side, srng = levels[stage]
        shift = layout.normalise(grid, side)
        words = [dict(w, cells=[shift(c) for c in w["cells"]]) for w in grid.words]
        order = arrange(stage, words)
        orders = [order]
        if stage in plan.HINT_BUTTONS:
            # the clued words first: hint button i shows the clue of word i and lights it. When
            # that order leaves some word no blank cell of its own, the clues go to words 1..k
            clued = hints.clued_words(stage, [w["word"] for w in order])
            orders.insert(0, [w for w in order if w["word"] in clued] +
                          [w for w in order if w["word"] not in clued])
        state = srng.getstate()
        for order in orders:
            srng.setstate(state)
            names = number_cells(stage, order, srng)
            try:
                revealed = choose_revealed(stage, order, srng)
                break
            except RuntimeError:
                if order is orders[-1]:
                    raise
        cells = [{"name": "sqA%d" % names[c], "col": c[1], "row": c[0]} for c in names]
        if stage == plan.LONE_CELL["stage"]:
            pos = lone_cell_position(list(names), side)
            if pos is None:
                raise RuntimeError("stage 44: no free place for the lone cell")
            cells.insert(0, {"name": "sqA%d" % plan.LONE_CELL["name"], "col": pos[1],
                             "row": pos[0]})
        flags = flag_lists(stage, order, revealed)
        entries = []
        for w, f in zip(order, flags):
            wi = info[w["word"]]
            entries.append({
                "cells": ["sqA%d" % names[c] for c in w["cells"]],
                "letters": list(w["word"]),
                "flags": f,
                "icon": wi["icon"],
                "gloss": wi["gloss"],
            })
        doc = {
            "stage": stage,
            "picture": plan.picture_of(stage),
            "pool": plan.pool_of(stage),
            "size": side,
            "theme": plan.THEME_OF[stage][0],
            "themes": plan.THEME_OF[stage],
            "cells": sorted(cells, key=lambda c: int(c["name"][3:])),
            "words": entries,
        }
        if stage in plan.HINT_BUTTONS:
            doc["hints"], doc["hint_words"] = hints.for_stage(stage, [w["word"] for w in order])
        path = os.path.join(LEVELS, "cross%d.json" % stage)
        keep_figures(path, doc)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(dump(doc))
    write_vocabulary()
    checks.check_all(LEVELS)


def write_vocabulary():
    """The vocabulary as the content check reads it: the themes with their words and icons, the
    look-alike groups, the repeat limits and the names of the icon set."""
    with open(os.path.join(HERE, "node_modules", "@iconify-json", "fluent-emoji-flat",
                           "icons.json"), encoding="utf-8") as fh:
        icon_set = json.load(fh)
    names = sorted(set(icon_set["icons"]) | set(icon_set.get("aliases", {})))
    lines = ["{"]
    lines.append('  "shelf": %d,' % plan.SHELF)
    lines.append('  "repeat_slots": %d,' % plan.REPEAT_SLOTS)
    lines.append('  "themes": {')
    keys = sorted(THEMES)
    for i, key in enumerate(keys):
        words = [{"word": w["word"], "icon": w["icon"]} for w in THEMES[key]["words"]]
        lines.append('    %s: [' % json.dumps(key))
        lines.append(",\n".join("      " + json.dumps(w, ensure_ascii=False) for w in words))
        lines.append("    ]" + ("," if i < len(keys) - 1 else ""))
    lines.append("  },")
    lines.append('  "lookalike": [')
    lines.append(",\n".join("    " + json.dumps(sorted(g), ensure_ascii=False) for g in GROUPS))
    lines.append("  ],")
    lines.append('  "drawn_alike": [')
    lines.append(",\n".join("    " + json.dumps(sorted(g)) for g in vocab.DRAWN_ALIKE))
    lines.append("  ],")
    lines.append('  "icon_set": [')
    lines.append(",\n".join("    " + json.dumps(n) for n in names))
    lines.append("  ]")
    lines.append("}")
    with open(VOCABULARY, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


def dump(doc):
    """JSON with one cell or word per line, so the files read well and diff well."""
    lines = ["{"]
    head = ["stage", "picture", "pool", "size", "theme", "themes"]
    for k in head:
        lines.append('  "%s": %s,' % (k, json.dumps(doc[k], ensure_ascii=False)))
    lines.append('  "cells": [')
    lines.append(",\n".join("    " + json.dumps(c, ensure_ascii=False) for c in doc["cells"]))
    lines.append("  ],")
    lines.append('  "words": [')
    lines.append(",\n".join("    " + json.dumps(w, ensure_ascii=False) for w in doc["words"]))
    if "hints" in doc:
        lines.append("  ],")
        lines.append('  "hints": [')
        lines.append(",\n".join("    " + json.dumps(h, ensure_ascii=False) for h in doc["hints"]))
        lines.append("  ],")
        lines.append('  "hint_words": [')
        lines.append(",\n".join("    " + json.dumps(h, ensure_ascii=False)
                                 for h in doc["hint_words"]))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--levels", action="store_true", help="write the level files only")
    ap.add_argument("--pictures", action="store_true", help="draw the pictures only")
    ap.add_argument("--stage", type=int, action="append", help="draw only this stage's picture")
    args = ap.parse_args()
    if not args.pictures:
        build_levels()
        print("level files written to", LEVELS)
    else:
        vocab.after_search()  # the words of the level files as written
        vocab.after_relay()
    if not args.levels:
        import scene
        figures, refused = scene.draw_all(LEVELS, PICTURES, only=args.stage)
        record_figures(figures)
        print("pictures written to", PICTURES)
        if refused:
            sys.exit("pictures refused (an answer covered, too small or without contrast):\n  "
                     + "\n  ".join(refused))


FIGURES = ("box", "visible", "screen_size", "contrast")


def keep_figures(path, doc):
    """A stage whose words and cells are unchanged keeps its picture: its figures are carried
    over from the level file being replaced (a changed stage needs its picture drawn again)."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as fh:
        old = json.load(fh)
    strip = lambda ws: [{k: v for k, v in w.items() if k not in FIGURES} for w in ws]  # noqa
    if strip(old["words"]) == doc["words"] and old["cells"] == doc["cells"]:
        doc["words"] = old["words"]


def record_figures(figures):
    """Writes how plainly each answer can be seen into its word of the level file: its box in
    the picture (x, y, width, height in picture pixels), the share of it that nothing covers,
    the side of a square as large as one copy of it on the puzzle screen (stage pixels, the
    picture shown 260 wide) and the share of its outline that stands out from what lies behind."""
    for stage, figs in figures.items():
        path = os.path.join(LEVELS, "cross%d.json" % stage)
        with open(path, encoding="utf-8") as fh:
            doc = json.load(fh)
        for w in doc["words"]:
            f = figs["".join(w["letters"])]
            w["box"], w["visible"] = f["box"], f["visible"]
            w["screen_size"], w["contrast"] = f["size"], f["contrast"]
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(dump(doc))


if __name__ == "__main__":
    main()
