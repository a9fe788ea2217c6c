#!/usr/bin/env python3
"""Builds a packet for vetting candidate answers blind, before a search: every word of the
vocabulary and the candidates given in a file (lines `icon word`, `3*icon` for a group of
three), each icon drawn on a contact sheet as a phone shows it in a picture (about 34 px) and
larger beside it, an index under each. The packet holds the words and letter counts only:
nothing of the themes or the generator.

    python3 tools/content/vetting.py OUT_DIR [CANDIDATES_FILE]
"""

import os
import subprocess
import sys

import vocab
from scene import icon_svg, load_icons
from vocab import base_icon, icon_count

PER_SHEET = 48
COLUMNS = 6
CELL_W, CELL_H = 200, 132
PHONE, LARGE = 34, 96
BACKGROUND = "#eef1e6"


def entries(extra_path=None):
    vocab.after_search()
    vocab.after_relay()
    seen = {}
    for t in vocab.THEMES.values():
        for w in t["words"]:
            seen.setdefault(w["word"], w["icon"])
    if extra_path:
        with open(extra_path, encoding="utf-8") as fh:
            for line in fh:
                line = line.strip()
                if line and not line.startswith("#"):
                    icon, word = line.split()
                    seen.setdefault(word, icon)
    return sorted(seen.items())


def group_svg(icons, icon, x, y, size):
    """One icon, or three drawn the way a picture draws a group, inside a size-high box whose
    left edge is x; returns the SVG and the drawing's width."""
    name, n = base_icon(icon), icon_count(icon)
    if n == 1:
        return icon_svg(icons, name, x, y, size), size
    s2 = size * 0.8
    step = s2 * 0.55
    width = 2 * step + s2
    cx = x + width / 2
    base = y + size * 0.96
    parts = [icon_svg(icons, name, px - sz / 2, b - sz, sz)
             for px, b, sz in ((cx - step, base - s2 * 0.10, s2 * 0.92),
                               (cx + step, base - s2 * 0.06, s2 * 0.96),
                               (cx, base + s2 * 0.04, s2))]
    return "".join(parts), width


def sheet(icons, items, first, path):
    rows = (len(items) + COLUMNS - 1) // COLUMNS
    w, h = COLUMNS * CELL_W, rows * CELL_H
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (w, h),
           '<rect width="%d" height="%d" fill="%s"/>' % (w, h, BACKGROUND)]
    for k, (word, icon) in enumerate(items):
        x0, y0 = (k % COLUMNS) * CELL_W, (k // COLUMNS) * CELL_H
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#c9ccbf"/>'
                   % (x0, y0, CELL_W, CELL_H))
        large = LARGE if icon_count(icon) == 1 else LARGE * 0.7
        small_svg, sw = group_svg(icons, icon, x0 + 6, y0 + 8 + (LARGE - PHONE) / 2, PHONE)
        big_svg, bw = group_svg(icons, icon, x0 + 8 + sw, y0 + 8 + (LARGE - large) / 2, large)
        out += [small_svg, big_svg]
        out.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="17" '
                   'font-weight="bold" text-anchor="middle" fill="#222">%d</text>'
                   % (x0 + CELL_W / 2, y0 + CELL_H - 9, first + k))
    out.append("</svg>")
    svg_path = path[:-4] + ".svg"
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write("".join(out))
    subprocess.run(["rsvg-convert", "-o", path, svg_path], check=True)
    os.remove(svg_path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    items = entries(sys.argv[2] if len(sys.argv) > 2 else None)
    icons = load_icons()
    lines = ["# Candidate answers\n", "index | word | letters | sheet", "---|---|---|---"]
    for s in range(0, len(items), PER_SHEET):
        n = s // PER_SHEET + 1
        name = "sheet-%02d.png" % n
        sheet(icons, items[s:s + PER_SHEET], s + 1, os.path.join(out, name))
        for k, (word, _) in enumerate(items[s:s + PER_SHEET]):
            lines.append("%d | %s | %d | %s" % (s + k + 1, word, len(word), name))
    with open(os.path.join(out, "candidates.md"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")
    third = (len(items) + 2) // 3
    with open(os.path.join(out, "RANGES"), "w") as fh:
        for r in range(3):
            fh.write("%d-%d\n" % (r * third + 1, min(len(items), (r + 1) * third)))
    print(len(items), "candidates")


if __name__ == "__main__":
    main()
