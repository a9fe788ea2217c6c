"""Words reserved for every stage before any crossword is laid out.

The vocabulary is short of some lengths, so a stage that picks its words greedily can take
the last word of a length that a later stage has no other choice for. This module hands out
the words of the whole game at once, as a maximum flow:

    source -> word (1: its first use) ; source -> repeats (the repeat budget) -> word (1)
    word -> (word, shelf) (1: never two stages of one shelf)
    (word, shelf) -> (stage, length) (1: the stage's themes list the word)
    (stage, length) -> sink (the number of words of that length the stage still needs)

A flow that fills every stage's demand is a plan that the layout search can follow: each
stage lays out its reserved words plus spares that nobody needs. Stages already laid out are
fixed: their words are spent. Look-alike groups and words inside other words are kept apart
within a stage by banning one of a clashing pair's edges and solving again.

Everything is deterministic: nodes and edges are added in sorted order.
"""

import collections

import plan


class Flow:
    """Dinic's maximum flow on integer capacities."""

    def __init__(self):
        self.adj = collections.defaultdict(list)
        self.to, self.cap = [], []

    def edge(self, a, b, c):
        self.adj[a].append(len(self.to))
        self.to.append(b)
        self.cap.append(c)
        self.adj[b].append(len(self.to))
        self.to.append(a)
        self.cap.append(0)
        return len(self.to) - 2

    def run(self, s, t):
        total = 0
        while True:
            level = {s: 0}
            queue = collections.deque([s])
            while queue:
                v = queue.popleft()
                for e in self.adj[v]:
                    if self.cap[e] > 0 and self.to[e] not in level:
                        level[self.to[e]] = level[v] + 1
                        queue.append(self.to[e])
            if t not in level:
                return total
            it = {v: 0 for v in level}

            def push(v, f):
                if v == t:
                    return f
                edges = self.adj[v]
                while it[v] < len(edges):
                    e = edges[it[v]]
                    u = self.to[e]
                    if self.cap[e] > 0 and level.get(u) == level[v] + 1:
                        got = push(u, min(f, self.cap[e]))
                        if got:
                            self.cap[e] -= got
                            self.cap[e ^ 1] += got
                            return got
                    it[v] += 1
                return 0

            while True:
                f = push(s, 1 << 30)
                if not f:
                    break
                total += f


def clashes(a, b, groups_of):
    """Two words that may not share a stage: one inside the other, or one look-alike group."""
    if a in b or b in a:
        return True
    return bool(groups_of.get(a, set()) & groups_of.get(b, set()))


def solve(demand, pools, where, budget, groups, rank=None, banned=(), first=None, last=()):
    """Reserve words for the stages not yet laid out.

    demand: stage -> Counter(length -> words still needed).
    pools: stage -> words its themes list (in preference order).
    where: word -> set of stages already holding it (laid out).
    budget: repeats still allowed (word slots that reuse a word of another stage).
    groups: look-alike groups (sets of words).
    rank: optional (stage, word) -> int; lower ranks are tried first (a stage's own theme).
    banned: (stage, word) pairs that may not be reserved.
    first: optional stage -> Counter of lengths served before all others (the lengths that a
    stage's rules fix, which no other plan of lengths can move).
    last: words reserved only where the others cannot serve a stage (weaker names): they enter
    the flow once it is at its maximum without them, so each one used fills a slot that no
    other plan could.
    Returns (reserved: stage -> list of words, missing: stage -> Counter of lengths unmet).
    """
    groups_of = collections.defaultdict(set)
    for i, g in enumerate(groups):
        for w in g:
            groups_of[w].add(i)
    banned = set(banned)
    while True:
        reserved, missing = _solve(demand, pools, where, budget, rank, banned, first or {},
                                   set(last))
        found = set()
        for s in sorted(reserved):
            ws = sorted(reserved[s], key=lambda w: (-len(w), w))  # long words are the scarcer
            held = sorted(w for w, st in where.items() if s in st)
            taken = []
            for a in ws:
                if any(clashes(a, b, groups_of) for b in taken + held):
                    found.add((s, a))
                else:
                    taken.append(a)
        if not found:
            return reserved, missing
        banned |= found


def pools_fixed(stage, where):
    """Words a stage already holds (none for a stage not laid out)."""
    return [w for w, st in where.items() if stage in st]


def _solve(demand, pools, where, budget, rank, banned, first, last):
    f = Flow()
    src, snk, rep = ("src",), ("snk",), ("rep",)
    f.edge(src, rep, max(0, budget))
    stages = sorted(s for s in demand if sum(demand[s].values()) > 0)
    users = collections.defaultdict(list)
    for s in stages:
        for w in pools[s]:
            if len(w) in demand[s] and demand[s][len(w)] > 0 and (s, w) not in banned:
                users[w].append(s)
    links = {}
    late = []  # the source's edges to the last words, added once the flow is full without them
    for w in sorted(users):
        held = where.get(w, set())
        if len(held) >= 2:
            continue
        held_shelves = {plan.shelf_of(t) for t in held}
        by_shelf = collections.defaultdict(list)
        for s in users[w]:
            k = plan.shelf_of(s)
            if k not in held_shelves:
                by_shelf[k].append(s)
        if not by_shelf:
            continue
        feeds = [rep] if held else [src, rep]
        if w in last:
            late += [(a, ("w", w)) for a in feeds]
        else:
            for a in feeds:
                f.edge(a, ("w", w), 1)
        for k in sorted(by_shelf):
            f.edge(("w", w), ("k", w, k), 1)
            order = sorted(by_shelf[k], key=lambda s: (rank(s, w) if rank else 0, s))
            for s in order:
                links[(s, w)] = f.edge(("k", w, k), ("s", s, len(w)), 1)
    # the fixed lengths first; flow into the sink never falls as the search goes on, so they
    # stay served when the rest is added
    for s in stages:
        for n in sorted(first.get(s, {})):
            k = min(first[s][n], demand[s].get(n, 0))
            if k > 0:
                f.edge(("s", s, n), snk, k)
    f.run(src, snk)
    for s in stages:
        for n in sorted(demand[s]):
            k = demand[s][n] - min(first.get(s, {}).get(n, 0), demand[s][n])
            if k > 0:
                f.edge(("s", s, n), snk, k)
    f.run(src, snk)
    if late:
        for a, b in late:
            f.edge(a, b, 1)
        f.run(src, snk)
    reserved = collections.defaultdict(list)
    for (s, w), e in sorted(links.items()):
        if f.cap[e] == 0:
            reserved[s].append(w)
    missing = {}
    for s in stages:
        got = collections.Counter(len(w) for w in reserved[s])
        lack = collections.Counter({n: k - got[n] for n, k in demand[s].items() if k > got[n]})
        if lack:
            missing[s] = lack
    return dict(reserved), missing
