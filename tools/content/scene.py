"""Stage pictures: one scene per stage, composed from the Fluent Emoji Flat icons.

Each picture shows every object its stage's words name, on a background that suits the theme.
Things that fly sit in the sky, fish in the water, boats on the water line, wall things on the
wall and the rest on the ground or floor, in rows with soft shadows; no icon covers another.
The scene is written as SVG, turned into PNG by rsvg-convert and into JPEG by ImageMagick.
"""

import json
import math
import os
import random
import shutil
import subprocess
import tempfile

from vocab import THEMES

HERE = os.path.dirname(os.path.abspath(__file__))
ICONS = os.path.join(HERE, "node_modules", "@iconify-json", "fluent-emoji-flat", "icons.json")
W, H = 800, 600
TIER = {"L": 1.0, "M": 0.9, "S": 0.8}

# Scene kinds: outdoor (sky over ground), indoor (wall over floor), sea, beach, space.
SCENES = {
    "orchard": dict(kind="outdoor", sky=("#9fd8ff", "#e6f6ff"), ground=("#9ed36a", "#6fb245"),
                    far="hills", far_colors=("#bfe3a0", "#a9d888"), texture="grass"),
    "field": dict(kind="outdoor", sky=("#a7dcff", "#fff4d6"), ground=("#b98b55", "#8f6536"),
                  far="hills", far_colors=("#c6e2a3", "#a9cf7f"), texture="furrows"),
    "farm": dict(kind="outdoor", sky=("#8fd0ff", "#e9f7ff"), ground=("#a7d672", "#78b94c"),
                 far="hills", far_colors=("#cbe8a8", "#b3dc8c"), texture="fence"),
    "savanna": dict(kind="outdoor", sky=("#ffcf8a", "#fff1d2"), ground=("#e2c26a", "#c7a24a"),
                    far="hills", far_colors=("#e9d38f", "#dcc27a"), texture="grass"),
    "forest": dict(kind="outdoor", sky=("#a9dcf5", "#e8f7f0"), ground=("#7fbf5a", "#4f9a3c"),
                   far="trees", far_colors=("#6aa86a", "#548f57"), texture="grass"),
    "garden": dict(kind="outdoor", sky=("#9ad7ff", "#f0fbff"), ground=("#93d46a", "#64ad43"),
                   far="hedge", far_colors=("#5fa85a", "#4e9a4a"), texture="grass"),
    "meadow": dict(kind="outdoor", sky=("#b4e3ff", "#f5fcff"), ground=("#a9dc72", "#7cc04f"),
                   far="hills", far_colors=("#cfeeb0", "#b9e595"), texture="grass"),
    "treetop": dict(kind="outdoor", sky=("#7fc8f8", "#dff3ff"), ground=("#8cc964", "#5e9f3e"),
                    far="trees", far_colors=("#8ccf8c", "#74bb78"), texture="grass"),
    "mountain": dict(kind="outdoor", dark_up=0.5, sky=("#263b6b", "#7a8fc4"), ground=("#5d8c4a", "#3f6b33"),
                     far="mountains", far_colors=("#52628f", "#3f4d78"), texture="grass"),
    "snow": dict(kind="outdoor", sky=("#b9d3ee", "#eef5fc"), ground=("#f7fbff", "#dbe8f5"),
                 far="mountains", far_colors=("#dfe9f5", "#c9d8ea"), texture="snow"),
    "desert": dict(kind="outdoor", sky=("#ffb56b", "#ffe8bf"), ground=("#f2cf8a", "#dcae62"),
                   far="dunes", far_colors=("#f5d9a0", "#e9c27f"), texture="sand"),
    "city": dict(kind="outdoor", sky=("#8ccdf5", "#e4f4ff"), ground=("#9aa3ad", "#7b848e"),
                 far="skyline", far_colors=("#c8d6e4", "#b3c3d4"), texture="road"),
    "town": dict(kind="outdoor", sky=("#9fd6f7", "#f2f9ff"), ground=("#c9c2b5", "#aca596"),
                 far="skyline", far_colors=("#d7e1ea", "#c5d2de"), texture="paving"),
    "airport": dict(kind="outdoor", sky=("#7ec3f3", "#e5f4ff"), ground=("#a9b2ba", "#8b949c"),
                    far="hills", far_colors=("#cfe0c4", "#bdd3b0"), texture="runway"),
    "stadium": dict(kind="outdoor", sky=("#8ccdf5", "#e3f3ff"), ground=("#6cc255", "#4aa33b"),
                    far="stands", far_colors=("#d9dde3", "#c3c9d1"), texture="pitch"),
    "castle": dict(kind="outdoor", sky=("#6d5ba8", "#f2b9c9"), ground=("#7fae62", "#5a8a45"),
                   far="hills", far_colors=("#9b8fc4", "#8a7db6"), texture="grass"),
    "sky": dict(kind="outdoor", sky=("#6fb9ef", "#dff1ff"), ground=("#9ed06e", "#72b04a"),
                far="hills", far_colors=("#bfe0a4", "#a9d38a"), texture="grass"),
    "kitchen": dict(kind="indoor", wall=("#fff6e5", "#fdebcf"), pattern="tiles",
                    floor=("#d9a46a", "#c08a52"), counter="#8b5a3c"),
    "bakery": dict(kind="indoor", wall=("#fde7ec", "#f9d5de"), pattern="stripes",
                   floor=("#e0b27c", "#c99660"), counter="#a56a45"),
    "livingroom": dict(kind="indoor", wall=("#e8f1e4", "#d6e6cf"), pattern="dots",
                       floor=("#c8925e", "#a87645"), boards=True),
    "classroom": dict(kind="indoor", wall=("#f4ecd8", "#eadfc4"), pattern="board",
                      floor=("#c9a57a", "#b08b60"), boards=True),
    "office": dict(kind="indoor", wall=("#e7eef6", "#d5e0ec"), pattern="stripes",
                   floor=("#a7b3bf", "#8e9aa6"), counter="#6d5a4a"),
    "bathroom": dict(kind="indoor", wall=("#e3f6fb", "#cdeef7"), pattern="tiles",
                     floor=("#b9dbe6", "#9ccbd9"), tiles_floor=True),
    "wardrobe": dict(kind="indoor", wall=("#f6e9f2", "#ecd7e6"), pattern="stripes",
                     floor=("#c79a72", "#ad7f58"), boards=True),
    "body": dict(kind="indoor", wall=("#fff0e6", "#ffe1cf"), pattern="bubbles",
                 floor=("#ffd9c2", "#f8c6a8")),
    "clinic": dict(kind="indoor", wall=("#eef8ff", "#dceefa"), pattern="cross",
                   floor=("#cfe3ee", "#b7d3e3"), tiles_floor=True),
    "workshop": dict(kind="indoor", wall=("#e9d9bf", "#dcc6a3"), pattern="pegboard",
                     floor=("#a58562", "#8b6c4c"), counter="#6f4e32"),
    "stage": dict(kind="indoor", dark_up=0.75, wall=("#4a1f3d", "#2d1328"), pattern="curtains",
                  floor=("#b27a48", "#8e5d33"), boards=True, lights=True),
    "playroom": dict(kind="indoor", wall=("#e6f3ff", "#d3e8fb"), pattern="confetti",
                     floor=("#f2c98e", "#e6b372"), carpet="#8fd3c7"),
    "lab": dict(kind="indoor", wall=("#eef3f7", "#dde6ee"), pattern="tiles",
                floor=("#b8c3cc", "#a0acb6"), counter="#5f7380"),
    "party": dict(kind="indoor", wall=("#fff1d6", "#ffe2b3"), pattern="bunting",
                  floor=("#d9a86c", "#c08f55"), boards=True),
    "market": dict(kind="indoor", wall=("#fff8e8", "#fbeccd"), pattern="awning",
                   floor=("#c9a36f", "#b08856"), counter="#9a6a3e"),
    "sea": dict(kind="sea", sky=("#8ccff7", "#e6f6ff"), water=("#4fb3e8", "#0e5a9c"),
                sand=("#f3d99c", "#e2c07a")),
    "beach": dict(kind="beach", sky=("#7fcaf7", "#e8f7ff"), water=("#5ec4ea", "#2a8fcf"),
                  sand=("#f7dea4", "#ecc97f")),
    "space": dict(kind="space", dark_up=0.22, sky=("#0b1433", "#2d1f5e")),
}

FLOATING = {"sky", "water", "wall"}


def load_icons():
    with open(ICONS, encoding="utf-8") as fh:
        return json.load(fh)


def icon_svg(data, name, x, y, size):
    icons, aliases = data["icons"], data.get("aliases", {})
    flip = False
    while name not in icons:
        alias = aliases[name]
        flip = flip ^ bool(alias.get("hFlip"))
        name = alias["parent"]
    icon = icons[name]
    w = icon.get("width", data.get("width", 16))
    h = icon.get("height", data.get("height", 16))
    left, top = icon.get("left", 0), icon.get("top", 0)
    body = icon["body"]
    if flip:
        body = '<g transform="translate(%g 0) scale(-1 1)">%s</g>' % (w + 2 * left, body)
    return ('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%g %g %g %g">%s</svg>'
            % (x, y, size, size, left, top, w, h, body))


# ---------------------------------------------------------------- backgrounds

def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, x2, y2, top, bottom))


def wave_path(y, amp, count, rng, bottom=H):
    pts = []
    step = W / count
    for i in range(count + 1):
        pts.append((i * step, y - amp * (0.4 + 0.6 * rng.random())))
    d = "M0 %d L0 %.1f" % (bottom, pts[0][1])
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (x0 + step / 2, y0, x1 - step / 2, y1, x1, y1)
    d += " L%d %d Z" % (W, bottom)
    return d


def far_layer(kind, colors, horizon, rng):
    out = []
    if kind == "hills":
        out.append('<path d="%s" fill="%s"/>' % (wave_path(horizon + 6, 60, 3, rng), colors[0]))
        out.append('<path d="%s" fill="%s"/>' % (wave_path(horizon + 10, 32, 4, rng), colors[1]))
    elif kind == "dunes":
        out.append('<path d="%s" fill="%s"/>' % (wave_path(horizon + 4, 46, 3, rng), colors[0]))
        out.append('<path d="%s" fill="%s"/>' % (wave_path(horizon + 10, 22, 5, rng), colors[1]))
    elif kind == "mountains":
        for layer, (col, hgt) in enumerate(((colors[0], 170), (colors[1], 110))):
            x, d = -40, "M-40 %d" % (horizon + 12)
            while x < W + 40:
                peak = rng.uniform(0.5, 1.0) * hgt
                wdt = rng.uniform(110, 190)
                d += " L%.1f %.1f L%.1f %.1f" % (x + wdt / 2, horizon + 12 - peak, x + wdt,
                                                 horizon + 12)
                x += wdt * rng.uniform(0.6, 0.9)
            d += " L%d %d Z" % (W + 40, horizon + 12)
            out.append('<path d="%s" fill="%s"/>' % (d, col))
    elif kind == "trees":
        for layer, col in enumerate(colors):
            x = -20 + layer * 30
            while x < W + 20:
                r = rng.uniform(26, 44) - layer * 6
                cy = horizon + 4 - r * 0.6 + layer * 10
                out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, cy, r, col))
                out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
                           % (x - r, cy, 2 * r, horizon + 14 - cy, col))
                x += r * rng.uniform(1.1, 1.6)
    elif kind == "hedge":
        out.append('<rect x="0" y="%d" width="%d" height="26" rx="10" fill="%s"/>'
                   % (horizon - 18, W, colors[0]))
        x = 0
        while x < W:
            out.append('<circle cx="%.1f" cy="%d" r="16" fill="%s"/>' % (x, horizon - 16, colors[1]))
            x += 26
    elif kind == "skyline":
        x = -10
        while x < W:
            bw = rng.uniform(40, 90)
            bh = rng.uniform(50, 150)
            col = colors[rng.randrange(2)]
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
                       % (x, horizon + 4 - bh, bw, bh + 4, col))
            for wy in range(int(horizon - bh + 14), int(horizon - 6), 18):
                for wx in range(int(x + 8), int(x + bw - 10), 16):
                    out.append('<rect x="%d" y="%d" width="7" height="9" fill="#ffffff" '
                               'opacity="0.45"/>' % (wx, wy))
            x += bw + rng.uniform(2, 14)
    elif kind == "stands":
        out.append('<rect x="0" y="%d" width="%d" height="70" fill="%s"/>'
                   % (horizon - 66, W, colors[0]))
        for i, y in enumerate(range(horizon - 62, horizon, 12)):
            out.append('<rect x="0" y="%d" width="%d" height="5" fill="%s"/>' % (y, W, colors[1]))
        for k in range(60):
            cx = rng.uniform(0, W)
            cy = rng.uniform(horizon - 60, horizon - 6)
            c = rng.choice(("#f28b82", "#fbbc04", "#34a853", "#4285f4", "#ffffff"))
            out.append('<circle cx="%.1f" cy="%.1f" r="3.2" fill="%s" opacity="0.8"/>' % (cx, cy, c))
    return "".join(out)


def ground_texture(kind, horizon, rng):
    out = []
    if kind == "grass":
        for _ in range(70):
            x = rng.uniform(0, W)
            y = rng.uniform(horizon + 20, H)
            s = 4 + (y - horizon) / (H - horizon) * 7
            out.append('<path d="M%.1f %.1f l%.1f %.1f M%.1f %.1f l0 %.1f M%.1f %.1f l%.1f %.1f" '
                       'stroke="#ffffff" stroke-opacity="0.22" stroke-width="2" '
                       'stroke-linecap="round" fill="none"/>'
                       % (x, y, -s * 0.6, -s, x, y, -s * 1.3, x, y, s * 0.6, -s))
    elif kind == "furrows":
        for i in range(9):
            y = horizon + 18 + i * (H - horizon) / 9
            out.append('<path d="M0 %.1f Q%d %.1f %d %.1f" stroke="#7a542c" stroke-width="%.1f" '
                       'fill="none" opacity="0.35"/>' % (y, W / 2, y - 8, W, y, 2 + i * 0.6))
    elif kind == "fence":
        y = horizon + 4
        out.append('<rect x="0" y="%d" width="%d" height="7" fill="#c98f55"/>' % (y + 8, W))
        out.append('<rect x="0" y="%d" width="%d" height="7" fill="#c98f55"/>' % (y + 26, W))
        for x in range(10, W, 46):
            out.append('<rect x="%d" y="%d" width="10" height="46" rx="3" fill="#b57a42"/>'
                       % (x, y - 4))
        for _ in range(40):
            x = rng.uniform(0, W)
            yy = rng.uniform(horizon + 60, H)
            out.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="#ffffff" opacity="0.25"/>'
                       % (x, yy))
    elif kind == "snow":
        for _ in range(60):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#c7d9ee" opacity="0.5"/>'
                       % (rng.uniform(0, W), rng.uniform(horizon + 10, H), rng.uniform(1.5, 3.5)))
    elif kind == "sand":
        for _ in range(90):
            out.append('<circle cx="%.1f" cy="%.1f" r="1.6" fill="#b98a45" opacity="0.35"/>'
                       % (rng.uniform(0, W), rng.uniform(horizon + 10, H)))
    elif kind == "road":
        y = horizon + (H - horizon) * 0.45
        out.append('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="#5d646c"/>'
                   % (y, W, (H - horizon) * 0.3))
        for x in range(0, W, 70):
            out.append('<rect x="%d" y="%.1f" width="38" height="5" fill="#f5f5f5" opacity="0.8"/>'
                       % (x + 10, y + (H - horizon) * 0.15 - 2))
        out.append('<rect x="0" y="%d" width="%d" height="10" fill="#c3c9cf"/>' % (horizon, W))
    elif kind == "paving":
        for y in range(int(horizon) + 16, H, 26):
            out.append('<rect x="0" y="%d" width="%d" height="1.5" fill="#8d8576" opacity="0.4"/>'
                       % (y, W))
    elif kind == "runway":
        y = horizon + (H - horizon) * 0.5
        out.append('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="#6b737b"/>'
                   % (y - 30, W, 60))
        for x in range(0, W, 90):
            out.append('<rect x="%d" y="%.1f" width="50" height="6" fill="#ffffff"/>' % (x + 20, y - 3))
    elif kind == "pitch":
        for i in range(8):
            if i % 2 == 0:
                y0 = horizon + i * (H - horizon) / 8
                out.append('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="#ffffff" '
                           'opacity="0.08"/>' % (y0, W, (H - horizon) / 8))
        out.append('<rect x="40" y="%d" width="%d" height="%d" fill="none" stroke="#ffffff" '
                   'stroke-width="4" opacity="0.7"/>' % (horizon + 14, W - 80, H - horizon - 28))
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#ffffff" stroke-width="4" '
                   'opacity="0.7"/>' % (W / 2, horizon + 14, W / 2, H - 14))
    return "".join(out)


def sky_texture(top, rng, bottom):
    out = []
    for _ in range(3):
        cx, cy = rng.uniform(60, W - 60), rng.uniform(top + 20, max(top + 30, bottom * 0.6))
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" '
                   'opacity="0.28" filter="url(#soft)"/>' % (cx, cy, rng.uniform(60, 110),
                                                             rng.uniform(14, 24)))
    return "".join(out)


def wall_pattern(kind, wall_bottom, rng):
    out = []
    if kind == "tiles":
        for y in range(0, int(wall_bottom), 40):
            for x in range(0, W, 40):
                out.append('<rect x="%d" y="%d" width="38" height="38" rx="3" fill="#ffffff" '
                           'opacity="0.35"/>' % (x + 1, y + 1))
    elif kind == "stripes":
        for x in range(0, W, 56):
            out.append('<rect x="%d" y="0" width="26" height="%d" fill="#ffffff" opacity="0.35"/>'
                       % (x, wall_bottom))
    elif kind == "dots":
        for y in range(20, int(wall_bottom), 48):
            for x in range(20 + (y // 48 % 2) * 24, W, 48):
                out.append('<circle cx="%d" cy="%d" r="5" fill="#9cc29a" opacity="0.35"/>' % (x, y))
    elif kind == "board":
        out.append('<rect x="150" y="26" width="500" height="%d" rx="8" fill="#2f5d46" '
                   'stroke="#8a5a33" stroke-width="10" opacity="0.9"/>' % max(60, wall_bottom - 70))
    elif kind == "bubbles":
        for _ in range(16):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.35"/>'
                       % (rng.uniform(0, W), rng.uniform(0, wall_bottom), rng.uniform(14, 50)))
    elif kind == "cross":
        for y in range(40, int(wall_bottom), 110):
            for x in range(60 + (y // 110 % 2) * 60, W, 120):
                out.append('<path d="M%d %d h8 v-8 h8 v8 h8 v8 h-8 v8 h-8 v-8 h-8 z" '
                           'fill="#8fc5e8" opacity="0.35"/>' % (x - 12, y))
    elif kind == "pegboard":
        for y in range(16, int(wall_bottom), 26):
            for x in range(16, W, 26):
                out.append('<circle cx="%d" cy="%d" r="3" fill="#a88b62" opacity="0.5"/>' % (x, y))
    elif kind == "curtains":
        for side in (0, 1):
            x0 = 0 if side == 0 else W - 110
            for k in range(5):
                out.append('<rect x="%d" y="0" width="24" height="%d" rx="10" fill="%s"/>'
                           % (x0 + k * 22, H, "#b3202f" if k % 2 else "#d12f3d"))
        out.append('<rect x="0" y="0" width="%d" height="34" fill="#b3202f"/>' % W)
        for x in range(0, W, 40):
            out.append('<circle cx="%d" cy="34" r="20" fill="#d12f3d"/>' % (x + 20))
    elif kind == "confetti":
        for _ in range(60):
            c = rng.choice(("#ff8a80", "#ffd54f", "#81c784", "#64b5f6", "#ba68c8"))
            x, y = rng.uniform(0, W), rng.uniform(0, wall_bottom)
            out.append('<rect x="%.1f" y="%.1f" width="9" height="4" fill="%s" opacity="0.5" '
                       'transform="rotate(%d %.1f %.1f)"/>' % (x, y, c, rng.randrange(180), x, y))
    elif kind == "bunting":
        for row, y in enumerate((30, 110)):
            if y > wall_bottom - 30:
                break
            out.append('<path d="M0 %d Q%d %d %d %d" stroke="#8d6e63" stroke-width="2" '
                       'fill="none"/>' % (y, W / 2, y + 30, W, y))
            for k in range(16):
                x = k * 50 + 10
                yy = y + 30 * (1 - ((x - W / 2) / (W / 2)) ** 2) * 0.5
                c = ("#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc")[(k + row) % 5]
                out.append('<path d="M%.1f %.1f l30 0 l-15 26 z" fill="%s"/>' % (x, yy, c))
    elif kind == "awning":
        for k in range(0, W, 50):
            c = "#e53935" if (k // 50) % 2 == 0 else "#ffffff"
            out.append('<path d="M%d 0 h50 v54 q-25 18 -50 0 z" fill="%s"/>' % (k, c))
    return "".join(out)


def floor_pattern(look, floor_top, rng):
    out = []
    if look.get("boards"):
        for y in range(int(floor_top) + 22, H, 26):
            out.append('<rect x="0" y="%d" width="%d" height="2" fill="#000000" opacity="0.12"/>'
                       % (y, W))
    if look.get("tiles_floor"):
        for y in range(int(floor_top), H, 44):
            for x in range(0, W, 44):
                out.append('<rect x="%d" y="%d" width="42" height="42" fill="#ffffff" '
                           'opacity="0.18"/>' % (x + 1, y + 1))
    if look.get("carpet"):
        out.append('<ellipse cx="%d" cy="%.1f" rx="%d" ry="%.1f" fill="%s" opacity="0.7"/>'
                   % (W / 2, (floor_top + H) / 2 + 10, W * 0.44, (H - floor_top) * 0.42,
                      look["carpet"]))
    if look.get("counter"):
        out.append('<rect x="0" y="%d" width="%d" height="14" fill="%s"/>'
                   % (floor_top - 2, W, look["counter"]))
        out.append('<rect x="0" y="%d" width="%d" height="5" fill="#000000" opacity="0.15"/>'
                   % (floor_top + 12, W))
    return "".join(out)


# ---------------------------------------------------------------- composition

MARGIN = 22          # free border left and right
GAP = 1.1            # a cell is this much larger than the icon it holds


def rows_needed(n, size, width):
    if n == 0:
        return 0
    per = max(1, int(width // (size * GAP)))
    return math.ceil(n / per)


def stack(layers, top, bottom):
    """Splits [top, bottom] into horizontal bands, one per layer, so that every icon gets the
    same size. layers: (name, item count, least height). Returns ({name: (y0, y1)}, size)."""
    width = W - 2 * MARGIN
    avail = bottom - top
    size = 60
    for cand in range(250, 59, -2):
        need = sum(max(least, rows_needed(n, cand, width) * cand * GAP) for _, n, least in layers)
        if need <= avail:
            size = cand
            break
    heights = [max(least, rows_needed(n, size, width) * size * GAP) for _, n, least in layers]
    spare = max(0, avail - sum(heights))
    # spare room goes to the layers that hold icons, a little to each
    holders = [i for i, (_, n, _) in enumerate(layers) if n] or list(range(len(layers)))
    for i in holders:
        heights[i] += spare / len(holders)
    out, y = {}, top
    for (name, _, _), h in zip(layers, heights):
        out[name] = (y, y + h)
        y += h
    return out, size


def bands_for(look, zones):
    """Bands (y0, y1) of every zone, the icon size, and the horizon or water lines."""
    kind = look["kind"]
    n = {z: len(v) for z, v in zones.items()}
    if kind == "space":
        bands, size = stack([("all", sum(n.values()), 100)], 20, H - 20)
        return bands, size, None
    if kind in ("outdoor", "indoor"):
        up = n.get("sky", 0) + n.get("wall", 0) + n.get("water", 0)
        bands, size = stack([("up", up, 150 if up == 0 else 120), ("down", n.get("ground", 0), 200)],
                            10, H - 8)
        return bands, size, bands["up"][1]
    layers = [("sky", n.get("sky", 0), 56), ("surface", n.get("surface", 0), 34),
              ("water", n.get("water", 0), 70 if kind == "sea" else 44),
              ("sand", n.get("ground", 0) + n.get("wall", 0), 70)]
    bands, size = stack(layers, 8, H - 6)
    # floating things sit with their lower third in the water
    water_top = bands["surface"][1] - (size * 0.32 if n.get("surface", 0) else 0)
    return bands, size, (water_top, bands["water"][1])


def pack(items, band, size, rng, floating):
    """Places items (dicts with a size tier) in a band without overlaps.

    Returns (item, x, y, icon size). Big things go to the back rows."""
    if not items:
        return []
    y0, y1 = band
    x0, x1 = MARGIN, W - MARGIN
    wdt = x1 - x0
    n = len(items)
    rows = max(1, rows_needed(n, size, wdt))
    order = sorted(items, key=lambda it: ({"L": 0, "M": 1, "S": 2}[it["size"]], rng.random()))
    counts = [n // rows + (1 if r < n % rows else 0) for r in range(rows)]
    row_h = (y1 - y0) / rows
    placed = []
    k = 0
    for r in range(rows):
        row = order[k:k + counts[r]]
        k += counts[r]
        if not row:
            continue
        rng.shuffle(row)
        slot = wdt / len(row)
        stagger = (0.12 if r % 2 else -0.12) * slot if rows > 1 and len(row) > 1 else 0
        depth = 0.92 + 0.08 * (r + 1) / rows if not floating else 1.0
        for i, it in enumerate(row):
            s = min(size, slot / GAP, row_h / GAP) * TIER[it["size"]] * depth
            spread = 0.3 if floating else 0.14
            cx = x0 + slot * (i + 0.5) + stagger + rng.uniform(-spread, spread) * max(0, slot - s)
            cx = min(max(cx, x0 + s / 2), x1 - s / 2)
            if floating:
                cy = y0 + row_h * (r + 0.5) + rng.uniform(-0.3, 0.3) * max(0, row_h - s * GAP)
                y = cy - s / 2
            else:
                base = y0 + row_h * (r + 1) - row_h * 0.05
                y = base - s
            placed.append((it, cx - s / 2, y, s))
    return placed


def shadow(x, y, size):
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000000" opacity="0.22" '
            'filter="url(#blur)"/>' % (x + size / 2, y + size * 0.97, size * 0.36, size * 0.07))


def compose(stage_doc, icons):
    rng = random.Random(1000 + stage_doc["stage"])
    theme_keys = [stage_doc["theme"]]
    scene_name = THEMES[stage_doc["theme"]]["scene"]
    look = SCENES[scene_name]
    zone_of, size_of = {}, {}
    for key in theme_keys + list(THEMES):
        for w in THEMES[key]["words"]:
            zone_of.setdefault(w["word"], w["zone"])
            size_of.setdefault(w["word"], w["size"])
    items = []
    for w in stage_doc["words"]:
        word = "".join(w["letters"])
        items.append({"word": word, "icon": w["icon"], "zone": zone_of[word],
                      "size": size_of[word]})
    kind = look["kind"]
    zones = {}
    for it in items:
        z = it["zone"]
        if kind in ("outdoor", "indoor"):
            if kind == "outdoor" and z in ("wall",):
                z = "ground"
            if kind == "indoor" and z in ("sky", "water"):
                z = "wall"
            if z == "surface":
                z = "ground"
        elif kind in ("sea", "beach"):
            if z == "wall":
                z = "ground"
        zones.setdefault(z, []).append(it)
    bands, size, lines = bands_for(look, zones)
    defs = ['<filter id="blur" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="4"/></filter>',
            '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="10"/></filter>',
            '<filter id="lift" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="0" dy="3"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.25"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>']
    back, front = [], []
    placed = []
    if kind == "outdoor":
        horizon = lines
        defs.append(gradient("sky", *look["sky"]))
        defs.append(gradient("ground", *look["ground"]))
        back.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, horizon + 20))
        back.append(sky_texture(10, rng, horizon))
        back.append(far_layer(look["far"], look["far_colors"], horizon, rng))
        back.append('<rect y="%d" width="%d" height="%d" fill="url(#ground)"/>'
                    % (horizon, W, H - horizon))
        back.append(ground_texture(look["texture"], horizon, rng))
        up = zones.get("sky", []) + zones.get("water", [])
        placed += [(p, True) for p in pack(up, bands["up"], size, rng, True)]
        placed += [(p, False) for p in pack(zones.get("ground", []), bands["down"], size, rng,
                                            False)]
    elif kind == "indoor":
        horizon = lines
        defs.append(gradient("wall", *look["wall"]))
        defs.append(gradient("floor", *look["floor"]))
        back.append('<rect width="%d" height="%d" fill="url(#wall)"/>' % (W, horizon))
        back.append(wall_pattern(look["pattern"], horizon, rng))
        back.append('<rect y="%d" width="%d" height="%d" fill="url(#floor)"/>'
                    % (horizon, W, H - horizon))
        back.append('<rect y="%d" width="%d" height="6" fill="#000000" opacity="0.12"/>'
                    % (horizon, W))
        back.append(floor_pattern(look, horizon, rng))
        if look.get("lights"):
            for cx in (W * 0.3, W * 0.7):
                back.append('<path d="M%.1f 0 L%.1f %d L%.1f %d Z" fill="#fff7c2" opacity="0.14"/>'
                            % (cx, cx - 160, H, cx + 160, H))
        placed += [(p, True) for p in pack(zones.get("wall", []), bands["up"], size, rng, True)]
        placed += [(p, False) for p in pack(zones.get("ground", []), bands["down"], size, rng,
                                            False)]
    elif kind in ("sea", "beach"):
        y1, y2 = lines
        defs.append(gradient("sky", *look["sky"]))
        defs.append(gradient("water", *look["water"]))
        defs.append(gradient("sand", *look["sand"]))
        back.append('<rect width="%d" height="%.1f" fill="url(#sky)"/>' % (W, y1 + 2))
        back.append(sky_texture(10, rng, y1))
        back.append('<rect y="%.1f" width="%d" height="%.1f" fill="url(#water)"/>'
                    % (y1, W, y2 - y1 + 30))
        for k in range(6):
            yy = y1 + 14 + k * (y2 - y1) / 6
            back.append('<path d="M0 %.1f q50 -10 100 0 t100 0 t100 0 t100 0 t100 0 t100 0 t100 0 '
                        't100 0" stroke="#ffffff" stroke-opacity="0.18" stroke-width="3" '
                        'fill="none"/>' % yy)
        back.append('<path d="%s" fill="url(#sand)"/>' % wave_path(y2 + 10, 14, 4, rng))
        for _ in range(50):
            back.append('<circle cx="%.1f" cy="%.1f" r="1.6" fill="#b98a45" opacity="0.3"/>'
                        % (rng.uniform(0, W), rng.uniform(y2 + 14, H)))
        if kind == "sea":
            for _ in range(14):
                back.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#ffffff" '
                            'stroke-opacity="0.35" stroke-width="1.5"/>'
                            % (rng.uniform(0, W), rng.uniform(y1 + 30, y2), rng.uniform(3, 7)))
        placed += [(p, True) for p in pack(zones.get("sky", []), bands["sky"], size, rng, True)]
        surf = pack(zones.get("surface", []), bands["surface"], size, rng, False)
        placed += [(p, "surface") for p in surf]
        placed += [(p, True) for p in pack(zones.get("water", []), bands["water"], size, rng,
                                           True)]
        placed += [(p, False) for p in pack(zones.get("ground", []), bands["sand"], size, rng,
                                            False)]
    else:  # space
        defs.append(gradient("sky", *look["sky"]))
        back.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H))
        for _ in range(140):
            back.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>'
                        % (rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.6, 2.0),
                           rng.uniform(0.3, 0.9)))
        back.append('<ellipse cx="%d" cy="%d" rx="260" ry="90" fill="#7b5cff" opacity="0.18" '
                    'filter="url(#soft)"/>' % (W * 0.3, H * 0.35))
        everything = [it for z in zones.values() for it in z]
        placed += [(p, True) for p in pack(everything, bands["all"], size, rng, True)]
    water_items = {id(it) for it in zones.get("water", [])} if kind in ("sea", "beach") else set()
    for (it, x, y, size), mode in placed:
        lit = id(it) in water_items or (look.get("dark_up") and mode is True)
        if lit:
            # a soft light behind things on a dark or blue ground keeps them apart from it
            strong = id(it) not in water_items
            front.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f" '
                         'filter="url(#soft)"/>'
                         % (x + size / 2, y + size / 2, size * (0.56 if strong else 0.42),
                            "#fff3c9" if strong else "#ffffff",
                            look["dark_up"] if strong else 0.3))
        if mode is False:
            front.append(shadow(x, y, size))
        elif mode == "surface":
            front.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#0b4f86" '
                         'opacity="0.25" filter="url(#blur)"/>'
                         % (x + size / 2, y + size * 0.93, size * 0.42, size * 0.08))
        front.append('<g filter="url(#lift)">%s</g>' % icon_svg(icons, it["icon"], x, y, size))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s%s</svg>' % (W, H, W, H, "".join(defs), "".join(back),
                                            "".join(front)))


def draw_all(levels_dir, pictures_dir, only=None):
    icons = load_icons()
    os.makedirs(pictures_dir, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="sowar-pictures-")
    try:
        for n in range(1, 73):
            if only and n not in only:
                continue
            with open(os.path.join(levels_dir, "cross%d.json" % n), encoding="utf-8") as fh:
                doc = json.load(fh)
            svg = compose(doc, icons)
            svg_path = os.path.join(tmp, "%s.svg" % doc["picture"])
            png_path = os.path.join(tmp, "%s.png" % doc["picture"])
            with open(svg_path, "w", encoding="utf-8") as fh:
                fh.write(svg)
            subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H), "-o", png_path, svg_path],
                           check=True)
            out = os.path.join(pictures_dir, "%s.jpg" % doc["picture"])
            subprocess.run(["/usr/bin/convert", png_path, "-strip", "-sampling-factor", "4:2:0",
                            "-quality", "85", out], check=True)
        write_licence(pictures_dir)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def write_licence(pictures_dir):
    text = """The pictures img1.jpg to img72.jpg are composed from icons of the Fluent Emoji
Flat set (Microsoft, https://github.com/microsoft/fluentui-emoji), taken from the npm package
@iconify-json/fluent-emoji-flat. The icons are used under the MIT License below.

MIT License

Copyright (c) Microsoft Corporation.

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
"""
    with open(os.path.join(pictures_dir, "LICENSE-fluent-emoji.txt"), "w", encoding="utf-8") as fh:
        fh.write(text)
