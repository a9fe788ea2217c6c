#!/usr/bin/env python3
"""Words that can take the place of a word of a finished stage: same length, the same letters
where other words cross it, from the stage's themes, no look-alike of another word of the stage,
and within the repeat limit and the shelf rule. For plan.SWAPS.

Usage: python3 tools/content/suggest.py STAGE WORD
"""

import collections
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import plan  # noqa: E402
from vocab import THEMES, lookalike_groups  # noqa: E402

LEVELS = os.path.join(HERE, "..", "..", "assets", "levels")


def load(stage):
    with open(os.path.join(LEVELS, "cross%d.json" % stage), encoding="utf-8") as fh:
        return json.load(fh)


def main():
    stage, word = int(sys.argv[1]), sys.argv[2]
    docs = {s: load(s) for s in range(1, plan.STAGES + 1)}
    words = {s: ["".join(w["letters"]) for w in d["words"]] for s, d in docs.items()}
    uses = collections.defaultdict(list)
    for s, ws in words.items():
        for w in ws:
            uses[w].append(s)
    repeats = sum(len(v) - 1 for v in uses.values())
    doc = docs[stage]
    k = words[stage].index(word)
    cells = doc["words"][k]["cells"]
    fixed = {}
    for j, w in enumerate(doc["words"]):
        if j != k:
            for c, letter in zip(w["cells"], w["letters"]):
                if c in cells:
                    fixed[cells.index(c)] = letter
    others = set(words[stage]) - {word}
    groups = lookalike_groups()
    pool = []
    for key in plan.THEME_OF[stage]:
        pool += [w["word"] for w in THEMES[key]["words"] if w["word"] not in pool]
    for w in pool:
        if len(w) != len(word) or w in others or any(w[i] != l for i, l in fixed.items()):
            continue
        if any(w in g and g & others for g in groups):
            continue
        where = [s for s in uses.get(w, []) if s != stage]
        if len(where) >= 2 or any(plan.shelf_of(s) == plan.shelf_of(stage) for s in where):
            continue
        if where and repeats >= plan.REPEAT_SLOTS:
            continue
        print(w, "(also in stage %s)" % where[0] if where else "")


if __name__ == "__main__":
    main()
