"""Word lengths of every stage.

Each stage's letter total is fixed by its cells and crossings (plan.letters_of). The planner
splits that total into the stage's word lengths so that, over the whole game, the lengths
follow the catalogue's spread exactly, with the bounds and required lengths of plan.py, and
never more words of a length than the stage's themes can still offer.

The planner is incremental: once a stage is laid out its lengths are fixed, the others are
planned again against the words that are left (each word may be used twice in the game).
"""

import collections
import math
import random

import plan

MAX_PLAIN = 9  # longest word outside the stages that must hold a 10- or 11-letter word


def stage_rules(stage):
    lo, hi = plan.LENGTH_BOUNDS.get(stage, (3, MAX_PLAIN))
    fixed = list(plan.LENGTH_REQUIRED.get(stage, []))
    if stage in plan.LENGTH_BOUNDS:
        for need in (lo, hi):
            if need not in fixed:
                fixed.append(need)
    # free words stay below the 10- and 11-letter words that only the listed stages hold
    free_hi = min(hi, MAX_PLAIN)
    return lo, hi, fixed, free_hi


class Planner:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.target = dict(plan.WORD_LENGTHS)
        self.free = {}
        self.fixed = {}
        self.bounds = {}
        self.done = set()
        self.supply = {s: collections.Counter() for s in range(1, plan.STAGES + 1)}
        self.slack = {s: 0 for s in range(1, plan.STAGES + 1)}
        self.avoid = {s: set() for s in range(1, plan.STAGES + 1)}  # splits that found no layout
        for s in range(1, plan.STAGES + 1):
            lo, hi, fixed, free_hi = stage_rules(s)
            n = plan.WORDS[s] - len(fixed)
            total = plan.letters_of(s) - sum(fixed)
            assert n >= 0 and lo * n <= total <= free_hi * n, (s, n, total)
            base, extra = divmod(total, n) if n else (0, 0)
            self.free[s] = [base + (1 if i < extra else 0) for i in range(n)]
            self.fixed[s] = fixed
            self.bounds[s] = (lo, free_hi)

    def lengths(self, s):
        return sorted(self.fixed[s] + self.free[s], reverse=True)

    def fix(self, s, lens):
        """The stage is laid out with these lengths."""
        assert sorted(lens, reverse=True) == self.lengths(s)
        self.done.add(s)

    def stage_cost(self, s):
        """(hard, soft): hard faults must vanish; soft counts lengths that would use up every
        word the stage's themes have left, which makes its layout hard to find."""
        lens = self.fixed[s] + self.free[s]
        hard = soft = 0
        if s not in self.done:
            for ln, k in collections.Counter(lens).items():
                room = self.supply[s].get(ln, 0) - self.slack[s]
                if k > room:
                    hard += k - room
                elif k > room - 2:
                    soft += k - (room - 2)
        if s not in self.done and tuple(sorted(lens)) in self.avoid[s]:
            hard += 1
        if s not in plan.LENGTH_BOUNDS:
            # only stage 5 has a longest word of 4, only stage 13 a shortest word of 5
            if max(lens) < 5:
                hard += 1
            if min(lens) > 4:
                hard += 1
        return hard, soft

    def counts(self):
        c = collections.Counter()
        for s in self.free:
            c.update(self.fixed[s])
            c.update(self.free[s])
        return c

    def dist_cost(self, c):
        keys = set(c) | set(self.target)
        return sum(abs(c.get(k, 0) - self.target.get(k, 0)) for k in keys)

    def solve(self, steps=400000, polish=20000):
        """Anneals the free lengths; True when every hard rule holds (soft ones as far as
        a short polish gets)."""
        counts = self.counts()
        costs = {s: self.stage_cost(s) for s in self.free}

        def energy(dist, costs):
            hard = dist + sum(10 * h for h, _ in costs.values())
            return hard, sum(sf for _, sf in costs.values())

        hard, soft = energy(self.dist_cost(counts), costs)
        stages = [s for s in self.free if s not in self.done and len(self.free[s]) >= 2]
        best = None
        temp = 1.5
        rng = self.rng
        after = 0
        for _ in range(steps):
            if hard == 0:
                if best is None or soft < best[0]:
                    best = (soft, {s: list(self.free[s]) for s in stages})
                if soft == 0 or after > polish:
                    break
                after += 1
            s = rng.choice(stages)
            vals = self.free[s]
            i, j = rng.sample(range(len(vals)), 2)
            lo, hi = self.bounds[s]
            d = rng.choice((1, 1, 2))
            if vals[i] - d < lo or vals[j] + d > hi:
                continue
            oi, oj = vals[i], vals[j]
            ni, nj = oi - d, oj + d
            c2 = counts.copy()
            c2[oi] -= 1
            c2[oj] -= 1
            c2[ni] += 1
            c2[nj] += 1
            vals[i], vals[j] = ni, nj
            old = costs[s]
            costs[s] = self.stage_cost(s)
            nh, ns = energy(self.dist_cost(c2), costs)
            delta = (nh * 10 + ns) - (hard * 10 + soft)
            if delta <= 0 or rng.random() < math.exp(-delta / temp):
                counts, hard, soft = c2, nh, ns
            else:
                vals[i], vals[j] = oi, oj
                costs[s] = old
            temp = max(0.05, temp * 0.99998)
        if best is None:
            return False
        for s, vals in best[1].items():
            self.free[s] = vals
        return True

    def faults(self):
        bad = {s: self.lengths(s) for s in self.free if self.stage_cost(s)[0]}
        c = self.counts()
        diff = {k: c.get(k, 0) - self.target.get(k, 0) for k in set(c) | set(self.target)
                if c.get(k, 0) != self.target.get(k, 0)}
        return bad, diff
