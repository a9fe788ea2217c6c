#!/usr/bin/env python3
"""Prints the vocabulary's supply against the stages' demand, to tell where it must grow.

    python3 tools/content/supply.py

Per length: the game's word slots (the catalogue's spread) against the distinct words of all
themes. Per theme: its words by length and the stages that draw on it. Then the word lengths
are planned once (as the generator plans them first) and the words reserved for every stage at
once with the repeat budget and without it: what the flow cannot serve is where words are
short.
"""

import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import assign  # noqa: E402
import generate  # noqa: E402
import lengths  # noqa: E402
import plan  # noqa: E402
from vocab import THEMES  # noqa: E402


def main():
    used = {t for ts in plan.THEME_OF.values() for t in ts}
    words = {w["word"] for k in used for w in THEMES[k]["words"]}
    have = collections.Counter(len(w) for w in words)
    print("length  slots  distinct words")
    for n in sorted(plan.WORD_LENGTHS):
        print("%6d %6d %6d" % (n, plan.WORD_LENGTHS[n], have[n]))
    short = sum(plan.WORD_LENGTHS[n] for n in (3, 4, 5))
    print("3-5 letters: %d slots, %d distinct words, at most %d repeats"
          % (short, sum(have[n] for n in (3, 4, 5)), plan.REPEAT_SLOTS))

    stages_of = collections.defaultdict(list)
    for s, ts in sorted(plan.THEME_OF.items()):
        for t in ts:
            stages_of[t].append(s)
    print("\ntheme          3   4   5  6+  stages")
    for k in sorted(THEMES, key=lambda k: (-len(stages_of[k]), k)):
        c = collections.Counter(min(len(w["word"]), 6) for w in THEMES[k]["words"])
        print("%-12s %3d %3d %3d %3d  %s" % (k, c[3], c[4], c[5], c[6],
                                           ",".join(map(str, stages_of[k]))))

    planner = lengths.Planner(generate.SEED)
    pools = {s: generate.stage_pool(s)[0] for s in range(1, plan.STAGES + 1)}
    for s in pools:
        planner.supply[s] = generate.supply_of(pools[s])
    planner.solve(steps=300000)
    demand = {s: collections.Counter(planner.lengths(s)) for s in pools}
    for budget in (plan.REPEAT_SLOTS, 0):
        _, missing = assign.solve(demand, pools, {}, budget, generate.GROUPS,
                                  last=generate.vocab.LAST_RESORT)
        lack = collections.Counter()
        for m in missing.values():
            lack.update(m)
        print("\nfirst plan of lengths, %d repeats allowed: %d slots unserved %s %s"
              % (budget, sum(lack.values()), dict(sorted(lack.items())),
                 {s: dict(m) for s, m in sorted(missing.items())}))


if __name__ == "__main__":
    main()
