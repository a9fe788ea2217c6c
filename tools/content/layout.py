"""Crossword layout: places a stage's words on a square grid.

Horizontal words read right to left (the first letter in the rightmost cell), vertical words
top to bottom. Every word after the first crosses the words already placed; no two parallel
words touch side by side, so every run of two or more cells in a line is exactly one word.
A stage of plan.LOOP_STAGES closes one loop: one word crosses two placed words at once.
"""

import collections

H, V = "H", "V"


def word_cells(start, direction, n):
    """Cells of a word, first letter first. start is the first letter's cell (row, col)."""
    r, c = start
    if direction == H:
        return [(r, c - k) for k in range(n)]
    return [(r + k, c) for k in range(n)]


class Grid:
    def __init__(self):
        self.letter = {}
        self.dirs = collections.defaultdict(set)  # cell -> directions of the words through it
        self.words = []  # dicts: word, cells, dir

    def copy(self):
        g = Grid()
        g.letter = dict(self.letter)
        g.dirs = collections.defaultdict(set, {k: set(v) for k, v in self.dirs.items()})
        g.words = list(self.words)
        return g

    def bbox(self, extra=()):
        rows = [r for r, _ in self.letter] + [r for r, _ in extra]
        cols = [c for _, c in self.letter] + [c for _, c in extra]
        return min(rows), max(rows), min(cols), max(cols)

    def fits(self, word, cells, direction):
        """Number of crossings if the word can go there, else None."""
        crossings = 0
        for k, cell in enumerate(cells):
            have = self.letter.get(cell)
            if have is not None:
                if have != word[k] or direction in self.dirs[cell]:
                    return None
                crossings += 1
            else:
                r, c = cell
                side = ((r - 1, c), (r + 1, c)) if direction == H else ((r, c - 1), (r, c + 1))
                if any(s in self.letter for s in side):
                    return None
        r0, c0 = cells[0]
        r1, c1 = cells[-1]
        if direction == H:
            before, after = (r0, c0 + 1), (r1, c1 - 1)
        else:
            before, after = (r0 - 1, c0), (r1 + 1, c1)
        if before in self.letter or after in self.letter:
            return None
        return crossings

    def add(self, word, cells, direction):
        for k, cell in enumerate(cells):
            self.letter[cell] = word[k]
            self.dirs[cell].add(direction)
        self.words.append({"word": word, "cells": cells, "dir": direction})

    def placements(self, word):
        """Every placement of word that crosses at least one placed letter."""
        seen = set()
        for cell, ch in self.letter.items():
            for k, wch in enumerate(word):
                if wch != ch:
                    continue
                r, c = cell
                for direction in (H, V):
                    if direction in self.dirs[cell]:
                        continue
                    start = (r, c + k) if direction == H else (r - k, c)
                    key = (start, direction)
                    if key in seen:
                        continue
                    seen.add(key)
                    cells = word_cells(start, direction, len(word))
                    n = self.fits(word, cells, direction)
                    if n:
                        yield cells, direction, n


def build(lengths, pool, usage, rng, size, loops, must=(), first=None, accept=None, tries=400,
          penalty=None, groups=(), allowed=None):
    """Lay out words of the given lengths, chosen from pool (list of words).

    usage: word -> times already used in other stages.
    allowed: predicate telling whether a word may still be used in this stage.
    size: the largest allowed side of the bounding square.
    loops: how many placements must cross two placed words at once.
    must: words the stage must contain. first: word placed first.
    accept: optional predicate on the finished grid.
    penalty: word -> score added to its placements (words of a stage's secondary themes).
    groups: sets of words of which a stage may hold only one.
    Returns a Grid or None.
    """
    by_len = collections.defaultdict(list)
    for w in pool:
        if allowed is None or allowed(w):
            by_len[len(w)].append(w)
    for _ in range(tries):
        grid = _attempt(lengths, by_len, usage, rng, size, loops, must, first, penalty or {},
                        groups)
        if grid is not None and (accept is None or accept(grid)):
            return grid
    return None


def _attempt(lengths, by_len, usage, rng, size, loops, must, first, penalty, groups):
    remaining = collections.Counter(lengths)
    grid = Grid()
    used = set()
    must = list(must)
    start_word = first
    if start_word is None:
        longest = max(remaining)
        cands = [w for w in by_len[longest] if w not in used]
        if not cands:
            return None
        start_word = _pick(cands, usage, rng, penalty)
    remaining[len(start_word)] -= 1
    used.add(start_word)
    direction = rng.choice((H, V))
    grid.add(start_word, word_cells((0, 0), direction, len(start_word)), direction)
    loops_left = loops
    while sum(remaining.values()) > 0:
        options = []
        needed_must = [w for w in must if w not in used]
        lens = sorted((n for n in remaining if remaining[n] > 0), reverse=True)
        for n in lens:
            cands = [w for w in by_len[n] if w not in used
                     and not any(w in u or u in w for u in used)
                     and not any(w in g and used & g for g in groups)]
            if needed_must:
                forced = [w for w in needed_must if len(w) == n]
                if forced:
                    cands = forced
            rng.shuffle(cands)
            # words no stage has yet come first; a used one only where none of them fits
            fresh = [w for w in cands if not usage.get(w, 0)]
            again = [w for w in cands if usage.get(w, 0)]
            found = len(options)
            for w in fresh[:40] + again[:40]:
                if w in again and len(options) > found:
                    break
                for cells, d, crossings in grid.placements(w):
                    if crossings > 2 or (crossings == 2 and loops_left == 0):
                        continue
                    top, bottom, left, right = grid.bbox(cells)
                    h, wd = bottom - top + 1, right - left + 1
                    if h > size or wd > size:
                        continue
                    score = max(h, wd) * 3 + (h * wd) / 6.0 + rng.random() * 6
                    score += usage.get(w, 0) * 40 + penalty.get(w, 0)
                    score -= n * 0.8  # longer words first keeps the grid open
                    if crossings == 2:
                        score -= 20
                    options.append((score, w, cells, d, crossings))
            if options and n == lens[0]:
                break
        if not options:
            return None
        options.sort(key=lambda o: o[0])
        score, w, cells, d, crossings = options[min(len(options) - 1, int(rng.random() ** 3 * 4))]
        grid.add(w, cells, d)
        used.add(w)
        remaining[len(w)] -= 1
        if crossings == 2:
            loops_left -= 1
    if loops_left:
        return None
    if any(w not in used for w in must):
        return None
    return grid


def _pick(cands, usage, rng, penalty):
    best = min(usage.get(w, 0) * 40 + penalty.get(w, 0) for w in cands)
    return rng.choice([w for w in cands if usage.get(w, 0) * 40 + penalty.get(w, 0) == best])


def normalise(grid, size):
    """Shift cells so the layout sits centred in a size x size square. Returns a cell map."""
    top, bottom, left, right = grid.bbox()
    h, w = bottom - top + 1, right - left + 1
    dr = (size - h) // 2 - top
    dc = (size - w) // 2 - left
    return lambda cell: (cell[0] + dr, cell[1] + dc)
