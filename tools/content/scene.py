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

import visibility
from vocab import THEMES, base_icon, icon_count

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
    "kitchen": dict(kind="indoor", surface="counter", wall=("#fff6e5", "#fdebcf"), pattern="tiles",
                    floor=("#d9a46a", "#c08a52"), counter="#8b5a3c"),
    "bakery": dict(kind="indoor", surface="counter", wall=("#fde7ec", "#f9d5de"), pattern="stripes",
                   floor=("#e0b27c", "#c99660"), counter="#a56a45"),
    "livingroom": dict(kind="indoor", surface="table", wall=("#e8f1e4", "#d6e6cf"), pattern="dots",
                       floor=("#c8925e", "#a87645"), boards=True),
    "classroom": dict(kind="indoor", surface="desk", wall=("#f4ecd8", "#eadfc4"), pattern="board",
                      floor=("#c9a57a", "#b08b60"), boards=True),
    "office": dict(kind="indoor", surface="desk", wall=("#e7eef6", "#d5e0ec"), pattern="stripes",
                   floor=("#a7b3bf", "#8e9aa6"), counter="#6d5a4a"),
    "bathroom": dict(kind="indoor", surface="shelf", wall=("#e3f6fb", "#cdeef7"), pattern="tiles",
                     floor=("#b9dbe6", "#9ccbd9"), tiles_floor=True),
    "wardrobe": dict(kind="indoor", surface="rail", wall=("#f6e9f2", "#ecd7e6"), pattern="stripes",
                     floor=("#c79a72", "#ad7f58"), boards=True),
    "body": dict(kind="indoor", wall=("#fff0e6", "#ffe1cf"), pattern="bubbles",
                 floor=("#ffd9c2", "#f8c6a8")),
    "clinic": dict(kind="indoor", surface="counter", wall=("#eef8ff", "#dceefa"), pattern="cross",
                   floor=("#cfe3ee", "#b7d3e3"), tiles_floor=True),
    "workshop": dict(kind="indoor", surface="pegboard", wall=("#e9d9bf", "#dcc6a3"), pattern="pegboard",
                     floor=("#a58562", "#8b6c4c"), counter="#6f4e32"),
    "stage": dict(kind="indoor", dark_up=0.75, wall=("#4a1f3d", "#2d1328"), pattern="curtains",
                  floor=("#b27a48", "#8e5d33"), boards=True, lights=True),
    "playroom": dict(kind="indoor", wall=("#e6f3ff", "#d3e8fb"), pattern="confetti",
                     floor=("#f2c98e", "#e6b372"), carpet="#8fd3c7"),
    "lab": dict(kind="indoor", surface="counter", wall=("#eef3f7", "#dde6ee"), pattern="tiles",
                floor=("#b8c3cc", "#a0acb6"), counter="#5f7380"),
    "party": dict(kind="indoor", surface="table", wall=("#fff1d6", "#ffe2b3"), pattern="bunting",
                  floor=("#d9a86c", "#c08f55"), boards=True),
    "market": dict(kind="indoor", surface="counter", wall=("#fff8e8", "#fbeccd"), pattern="awning",
                   floor=("#c9a36f", "#b08856"), counter="#9a6a3e"),
    "sea": dict(kind="sea", sky=("#8ccff7", "#e6f6ff"), water=("#4fb3e8", "#0e5a9c"),
                sand=("#f3d99c", "#e2c07a")),
    "beach": dict(kind="beach", sky=("#7fcaf7", "#e8f7ff"), water=("#5ec4ea", "#2a8fcf"),
                  sand=("#f7dea4", "#ecc97f")),
    "space": dict(kind="space", dark_up=0.22, sky=("#0b1433", "#2d1f5e")),
    "pond": dict(kind="outdoor", pond=True, sky=("#a6dcff", "#effaff"), ground=("#9fd870", "#6db548"),
                 far="trees", far_colors=("#8cc97e", "#74b869"), texture="grass"),
    "park": dict(kind="outdoor", sky=("#93d3ff", "#eefaff"), ground=("#a3d86f", "#74b84a"),
                 far="trees", far_colors=("#86c47a", "#6fb266"), texture="grass"),
    "zoo": dict(kind="outdoor", sky=("#ffd79a", "#fff4dc"), ground=("#d9c27a", "#bfa257"),
                far="trees", far_colors=("#9dbf73", "#86aa60"), texture="fence"),
    "site": dict(kind="outdoor", sky=("#9fd3f5", "#eef8ff"), ground=("#d8b987", "#bf9c66"),
                 far="skyline", far_colors=("#cfd9e3", "#bccad7"), texture="sand"),
    "station": dict(kind="outdoor", sky=("#a4d6f7", "#f0f9ff"), ground=("#b9b3a8", "#9d978b"),
                    far="skyline", far_colors=("#d2dce6", "#c0ccd8"), texture="paving"),
    "harbour": dict(kind="harbour", sky=("#8fd0f7", "#eaf7ff"), water=("#4aa6d8", "#1f6fa8"),
                    sand=("#b7a58c", "#a08f76")),
    "reef": dict(kind="reef", sky=("#bfe8ff", "#e6f6ff"), water=("#3fb0e0", "#0d4d8a"),
                 sand=("#f0d79a", "#dcbd78")),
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

# Icon size in pixels by real-world size class, before perspective: huge things (buildings,
# trees, big vehicles, mountains), large (people, big animals, furniture), medium, small and
# tiny things. Tiny things are still drawn large enough to be told apart on the puzzle screen.
CLASS_SIZE = {"X": 250, "L": 175, "M": 138, "S": 112, "T": 96}
LEAST = 84           # no icon is drawn smaller (about 28 px on the puzzle screen)
MARGIN = 14          # free border left and right
OVERLAP = 0.16       # neighbours in a row may cover this share of each other's width
GROUP_SPREAD = 0.55  # a group of three: each copy this far from the next, in icon widths


def footprint(it, size):
    """Width an item takes in a row: a group of three copies is wider than one icon."""
    return size * (1 + GROUP_SPREAD * (it["count"] - 1) * 0.9) if it["count"] > 1 else size


def fit_row(items, base_size, width):
    """Sizes of the items of one row (by class and the row's scale), shrunk together so that
    the row fits the width with a gentle overlap."""
    sizes = [max(it.get("least", LEAST) * (1.3 if it["count"] > 1 else 1),
                 CLASS_SIZE[it["size"]] * base_size * (1.2 if it["count"] > 1 else 1)
                 * it.get("boost", 1))
             for it in items]
    need = sum(footprint(it, sz) for it, sz in zip(items, sizes))
    room = (width - 2 * MARGIN) / (1 - OVERLAP)
    if need > room:
        k = room / need
        sizes = [max(it.get("least", LEAST) * (1.2 if it["count"] > 1 else 0.9), sz * k)
                 for it, sz in zip(items, sizes)]
    return sizes


def spread(items, sizes, rng, x0=MARGIN, x1=W - MARGIN):
    """Centres along a row: items spaced over the width, kept apart by their sizes."""
    widths = [footprint(it, sz) for it, sz in zip(items, sizes)]
    total = sum(widths)
    free = (x1 - x0) - total
    xs = []
    if free >= 0:
        gap = free / (len(items) + 1)
        x = x0
        for w in widths:
            x += gap * rng.uniform(0.55, 1.45) if len(items) > 1 else gap
            xs.append(x + w / 2)
            x += w
        shift = (x1 - x) / 2 if x < x1 else 0
        xs = [min(x1 - w / 2, xx + shift * 0.5) for xx, w in zip(xs, widths)]
    else:
        step = (x1 - x0 - widths[-1] / 2 - widths[0] / 2) / max(1, len(items) - 1)
        xs = [x0 + widths[0] / 2 + i * step for i in range(len(items))] if len(items) > 1 \
            else [(x0 + x1) / 2]
    return xs


def rows_for(items, planes, rng):
    """Assigns ground items to depth planes: big things to the back, small to the front.
    planes: list of (name, classes it prefers, capacity weight). Returns {name: [items]}."""
    order = {"X": 0, "L": 1, "M": 2, "S": 3, "T": 4}
    items = sorted(items, key=lambda it: (order[it["size"]], rng.random()))
    out = {p[0]: [] for p in planes}
    for it in items:
        best = None
        for i, (name, classes, cap) in enumerate(planes):
            load = sum(footprint(x, CLASS_SIZE[x["size"]]) for x in out[name] + [it]) / cap
            pref = 0 if it["size"] in classes else 2.4 if it["size"] == "X" else 1.2
            # a row that would be fuller than it holds sends the item to the next row: things
            # squeezed into one row are drawn too small to be told apart
            key = pref + 1.5 * load
            if best is None or key < best[0]:
                best = (key, name)
        out[best[1]].append(it)
    # nothing left behind an empty row: the largest things of the next row move back
    names = [p[0] for p in planes]
    for i in range(len(names) - 1):
        here, nxt = out[names[i]], out[names[i + 1]]
        if not here and len(nxt) >= 2:
            nxt.sort(key=lambda it: order[it["size"]])
            k = max(1, len(nxt) // 2) if len(nxt) > 3 else 1
            out[names[i]], out[names[i + 1]] = nxt[:k], nxt[k:]
    return out


def place_row(items, base_y, scale, rng, stand=True, x0=MARGIN, x1=W - MARGIN, jitter=10):
    """Items standing on the line base_y (or centred on it if not standing)."""
    if not items:
        return []
    rng.shuffle(items)
    sizes = fit_row(items, scale, x1 - x0 + 2 * MARGIN)
    xs = spread(items, sizes, rng, x0, x1)
    out = []
    for it, sz, cx in zip(items, sizes, xs):
        y = base_y + rng.uniform(-jitter, jitter) * 0.5
        out.append((it, cx, y if stand else y + sz / 2, sz))
    return out


# People drawn as a head or a bust: never a bare head standing on the ground. Each stands in a
# booth (outdoors, a kiosk with an awning) or behind a desk (indoors), so that the cut edge of the
# bust lies on its counter.
FRAMED = set("""
police-officer woman-police-officer firefighter construction-worker man woman boy girl child
baby old-man old-woman farmer woman-farmer teacher woman-teacher office-worker
woman-office-worker health-worker woman-health-worker pilot cook woman-cook student guard
judge woman-judge scientist woman-scientist artist woman-artist technologist detective
mechanic singer woman-singer astronaut prince princess person-with-crown person-with-veil
person-superhero person-juggling
""".split())
TREES = {"deciduous-tree", "palm-tree", "evergreen-tree"}
BOOTHS = [("#e8eef5", "#c0392b"), ("#f7ecd9", "#2e86c1"), ("#eaf5e4", "#d35400"),
          ("#f5e6f0", "#16a085"), ("#fff5d6", "#8e44ad")]
FRAME_SCALE = 0.86   # a framed person is drawn this much smaller than the place it takes
SILL = 0.24          # the counter's height above the ground, in the person's sizes


def rgb(col):
    return tuple(int(col[i:i + 2], 16) for i in (1, 3, 5))


def booth(it, cx, base, size, look, rng, drawn):
    """A kiosk or a desk for a framed person: returns (svg behind, svg in front, the person's
    base line, the person's size)."""
    s = size * FRAME_SCALE
    sill = base - s * SILL
    w = footprint(it, s) + s * 0.22
    x0, x1 = cx - w / 2, cx + w / 2
    wall, trim = BOOTHS[int(rng.random() * len(BOOTHS))]
    back, front = [], []
    if look["kind"] == "indoor":
        # a desk: the person sits behind it
        front.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="#8b5a3c"/>'
                     % (x0, sill - s * 0.04, w, s * 0.09))
        front.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#a8714c"/>'
                     % (x0 + s * 0.06, sill + s * 0.05, w - s * 0.12, base - sill - s * 0.05))
        drawn["rects"] += [(x0, sill - s * 0.04, x1, sill + s * 0.05, rgb("#8b5a3c")),
                           (x0 + s * 0.06, sill + s * 0.05, x1 - s * 0.06, base, rgb("#a8714c"))]
        return "", "".join(front), sill, s
    top = sill - s * 1.1
    back.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" stroke="%s" '
                'stroke-width="3"/>' % (x0, top, w, base - top, wall, trim))
    back.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#fdfefe"/>'
                % (x0 + s * 0.07, top + s * 0.1, w - s * 0.14, sill - top - s * 0.1))
    drawn["under"] += [(x0, top, x1, base, rgb(wall)),
                       (x0 + s * 0.07, top + s * 0.1, x1 - s * 0.07, sill, (0xfd, 0xfe, 0xfe))]
    stripes = max(3, int(w / (s * 0.22)))
    for k in range(stripes):
        col = trim if k % 2 == 0 else "#ffffff"
        back.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
                    % (x0 - 4 + k * (w + 8) / stripes, top - s * 0.12, (w + 8) / stripes + 0.5,
                       s * 0.16, col))
    drawn["under"].append((x0 - 4, top - s * 0.12, x1 + 4, top + s * 0.04, rgb(trim)))
    front.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s"/>'
                 % (x0 - 3, sill - s * 0.03, w + 6, s * 0.08, trim))
    drawn["rects"].append((x0 - 3, sill - s * 0.03, x1 + 3, sill + s * 0.05, rgb(trim)))
    return "".join(back), "".join(front), sill, s


def draw_item(it, cx, base, size, icons, mode, rng, look, record=None):
    """SVG of one item standing with its bottom on base (centre cx): shadow, the icon (or its
    group of three), and scenery that carries it (a branch, a bush, a ripple). record, when
    given, receives what was drawn where (the icons and the bush over them)."""
    out = []
    drawn = {"word": it["word"], "copies": [], "discs": [], "rects": [], "under": []}
    if record is not None:
        record.append(drawn)
    in_front = ""
    if it["base_icon"] in TREES and look["kind"] == "indoor":
        # a tree indoors grows in a planter: the icon stands on the planter's rim
        s = size * 0.85
        pot_h = s * 0.22
        w = footprint(it, s) * 0.7
        out.append('<path d="M%.1f %.1f h%.1f l-%.1f %.1f h-%.1f z" fill="#b5651d" '
                   'stroke="#8a4b14" stroke-width="3"/>'
                   % (cx - w / 2, base - pot_h, w, w * 0.1, pot_h, w * 0.8))
        drawn["under"].append((cx - w / 2, base - pot_h, cx + w / 2, base, rgb("#b5651d")))
        base, size = base - pot_h * 0.55, s
    if it["base_icon"] in FRAMED and look["kind"] != "space":
        behind_svg, in_front, base, size = booth(it, cx, base, size, look, rng, drawn)
        out.append(behind_svg)
        mode = "float"
    n = it["count"]
    copies = []
    if n == 1:
        copies = [(cx, base, size)]
    else:
        s2 = size * 0.8
        step = s2 * GROUP_SPREAD
        copies = [(cx - step, base - s2 * 0.10, s2 * 0.92), (cx + step, base - s2 * 0.06, s2 * 0.96),
                  (cx, base + s2 * 0.04, s2)]
    for x, b, sz in copies:
        if mode == "ground":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000000" '
                       'opacity="0.22" filter="url(#blur)"/>' % (x, b - sz * 0.03, sz * 0.38,
                                                                 sz * 0.07))
        elif mode == "water":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" '
                       'opacity="0.35"/>' % (x, b - sz * 0.08, sz * 0.5, sz * 0.09))
        elif mode == "tree":
            y = b - sz * 0.04
            side = 0 if x < W / 2 else W
            out.append('<path d="M%d %.1f Q%.1f %.1f %.1f %.1f" stroke="#7a4f2a" stroke-width="%.1f" '
                       'fill="none" stroke-linecap="round"/>'
                       % (side, y + 26, (side + x) / 2, y + 14, x + (sz * 0.5 if side == 0 else
                                                                    -sz * 0.5), y, sz * 0.09))
            for k in range(3):
                lx = (side + x) / 2 + rng.uniform(-60, 60)
                out.append('<ellipse cx="%.1f" cy="%.1f" rx="18" ry="9" fill="#5aa845" '
                           'transform="rotate(%d %.1f %.1f)"/>'
                           % (lx, y + 10 + rng.uniform(-6, 6), rng.randrange(-40, 40), lx, y + 10))
        elif look.get("dark_up") and mode == "sky":
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff3c9" opacity="%.2f" '
                       'filter="url(#soft)"/>' % (x, b - sz / 2, sz * 0.56, look["dark_up"]))
        out.append('<g filter="url(#lift)">%s</g>'
                   % icon_svg(icons, it["base_icon"], x - sz / 2, b - sz, sz))
        drawn["copies"].append((it["base_icon"], x - sz / 2, b - sz, sz))
        if mode == "peek":
            # a head peeking over a bush (indoors out of a basket): it covers only what lies
            # below the chin
            if look["kind"] == "indoor":
                out.append('<path d="M%.1f %.1f h%.1f l-%.1f %.1f h-%.1f z" fill="#c8914f" '
                           'stroke="#a06d35" stroke-width="3"/>'
                           % (x - sz * 0.5, b - sz * 0.1, sz, sz * 0.1, sz * 0.3, sz * 0.8))
                drawn["rects"].append((x - sz * 0.5, b - sz * 0.1, x + sz * 0.5, b + sz * 0.2,
                                       (0xc8, 0x91, 0x4f)))
            else:
                for k, dx in enumerate((-0.42, -0.16, 0.14, 0.4)):
                    r = sz * (0.24 if k % 2 else 0.2)
                    col = "#4f9a3c" if k % 2 else "#5fae47"
                    out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>'
                               % (x + dx * sz, b + sz * 0.1, r, col))
                    drawn["discs"].append((x + dx * sz, b + sz * 0.1, r,
                                           tuple(int(col[i:i + 2], 16) for i in (1, 3, 5))))
    out.append(in_front)
    return "".join(out)


def box_of(p):
    """The square an item's icons take (a group of three is wider, a framed person takes its
    booth), shrunk a little: the icons do not fill their squares to the edges."""
    it, cx, y, sz, mode = p
    w = footprint(it, sz)
    top = y - sz * (1.12 if it["count"] > 1 else 1.0)
    if it["base_icon"] in FRAMED:
        s = sz * FRAME_SCALE
        w, top = footprint(it, s) + s * 0.3, y - s * (SILL + 1.24)
    if it["mode"] == "shelf" if "mode" in it else False:
        pass
    k = 0.07
    h = y - top
    return (cx - w / 2 + k * w, top + k * h, cx + w / 2 - k * w, y - k * h * 0.5)


def overlap(a, b):
    w = min(a[2], b[2]) - max(a[0], b[0])
    h = min(a[3], b[3]) - max(a[1], b[1])
    return w * h if w > 0 and h > 0 else 0.0


def area(a):
    return (a[2] - a[0]) * (a[3] - a[1])


def resolve(placed):
    """Moves things apart, in paint order, so that none covers much of another: a thing that
    would cover more than a few per cent of one drawn before it, or be covered so by it, is
    slid along its line to the free place nearest to where it stood, and drawn smaller when
    there is none."""
    done = []
    for p in placed:
        it, cx, y, sz, mode = p
        least = it.get("least", LEAST) * (1.2 if it["count"] > 1 else 1.0)
        fallback = None
        for shrink in range(6):
            cand = inside((it, cx, y, sz, mode))
            best = None
            half = (box_of(cand)[2] - box_of(cand)[0]) / 2
            # what flies or swims may also move up or down; what stands on the ground a little
            # nearer or further
            dys = (0, -30, 30, -60, 60, -90, 90) if mode in ("sky", "swim", "tree") else \
                (0, -24, 20, -48) if mode in ("ground", "peek") else (0,)
            for dx in sorted(range(-W, W + 1, 6), key=abs):
                x = cand[1] + dx
                if x - half < 2 or x + half > W - 2:
                    continue
                for dy in dys:
                    q = inside((it, x, cand[2] + dy, cand[3], mode))
                    if abs(q[1] - x) > 1:
                        continue
                    b = box_of(q)
                    worst = max([overlap(b, box_of(o)) / min(area(b), area(box_of(o)))
                                 for o in done] or [0.0])
                    if fallback is None or worst < fallback[0]:
                        fallback = (worst, q)
                    if worst <= 0.05:
                        best = q
                        break
                if best is not None:
                    break
            if best is not None:
                done.append(best)
                break
            if sz * 0.9 < least:
                # no free place at a size that can still be read: the least crowded place
                done.append(fallback[1])
                break
            sz *= 0.9
        else:
            done.append(fallback[1])
    return done


def inside(p):
    """A placed item moved, if need be, so that it lies whole inside the picture."""
    it, cx, y, sz, mode = p
    top = y - sz * (1.12 if it["count"] > 1 else 1.0)
    if it["base_icon"] in FRAMED:
        top = y - sz * FRAME_SCALE * (SILL + 1.24)
    if top < 6:
        y += 6 - top
    half = footprint(it, sz) / 2
    cx = min(max(cx, half + 4), W - half - 4)
    return it, cx, y, sz, mode


def scene_layout(kind, look, items, rng):
    """Where everything goes: returns (background parameters, placed items) where a placed
    item is (item, centre x, base y, size, mode)."""
    by = {}
    for it in items:
        by.setdefault(it["zone"], []).append(it)
    placed = []

    def add(rows, mode):
        placed.extend((it, cx, y, sz, mode) for it, cx, y, sz in rows)

    if kind == "indoor":
        # a wall with shelves and wall things, big furniture against it, a table in front
        horizon = 330
        up = by.get("sky", []) + by.get("wall", [])
        ground = [it for z in ("ground", "surface", "water", "tree") for it in by.get(z, [])]
        ground += by.get("peek", [])
        people = [it for it in ground if it["base_icon"] in FRAMED]
        ground = [it for it in ground if it not in people]
        rows = rows_for(ground, [("shelf", "ST", 650), ("back", "XL", 1000),
                                 ("table", "MST", 900)], rng)
        # people sit behind their desks at the back, never on a shelf
        rows["back"] += people
        # a bare wall looks unfinished: small things move up to the shelves until the wall
        # holds three of them (or the table would be left with fewer than three)
        order = {"X": 0, "L": 1, "M": 2, "S": 3, "T": 4}
        while len(up) + len(rows["shelf"]) < 3 and len(rows["table"]) > 3:
            small = max(rows["table"], key=lambda it: order[it["size"]])
            rows["table"].remove(small)
            rows["shelf"].append(small)
        counter = []
        if not rows["back"] and len(rows["table"]) > 4:
            counter = rows["table"][len(rows["table"]) // 2:]
            rows["table"] = rows["table"][: len(rows["table"]) // 2]
        wall = place_row(up + rows["shelf"], 205, 0.74, rng, jitter=0)
        for it, cx, y, sz in wall:
            placed.append((it, cx, y, sz, "shelf" if it in rows["shelf"] else "wall"))
        for it, cx, y, sz in place_row(rows["back"], horizon + 78, 0.86, rng, jitter=6):
            placed.append((it, cx, y, sz, "peek" if it["zone"] == "peek" else "ground"))
        for it, cx, y, sz in place_row(counter, horizon + 92, 0.82, rng, jitter=0):
            placed.append((it, cx, y, sz, "peek" if it["zone"] == "peek" else "table"))
        for it, cx, y, sz in place_row(rows["table"], H - 58, 0.96, rng, jitter=0):
            placed.append((it, cx, y, sz, "peek" if it["zone"] == "peek" else "table"))
        return {"horizon": horizon}, placed
    if kind == "outdoor":
        ground = by.get("ground", []) + by.get("surface", []) + by.get("wall", [])
        huge = any(it["size"] == "X" for it in ground)
        horizon = 232 if huge or by.get("sky") or by.get("tree") else 180
        up = by.get("sky", [])
        # a sky full of things (weather, flight) gets the picture's upper half, in two rows;
        # the ground keeps what stands on it
        sky_rows = 2 if len(up) >= 4 else 1
        if sky_rows == 2:
            horizon = 330 if len(up) > len(ground) + len(by.get("peek", [])) else 290
        peek = by.get("peek", [])
        water = by.get("water", [])
        tree = by.get("tree", [])
        up = by.get("sky", [])
        planes = [("back", "X", 1000), ("mid", "LM", 900), ("front", "MST", 800)]
        rows = rows_for(ground + peek, planes, rng)
        pond = None
        if water:
            pond = (W / 2, horizon + 150, min(W * 0.46, 140 + 95 * len(water)), 62)
        back_y, mid_y, front_y = horizon + 46, (horizon + 46 + H - 16) / 2 + 10, H - 16
        scales = (0.92, 0.86, 1.0)
        for name, y, sc in (("back", back_y, scales[0]), ("mid", mid_y, scales[1]),
                            ("front", front_y, scales[2])):
            row = rows[name]
            if pond and name == "mid":
                # things of the middle row stand beside the pond, not in it
                left, right = row[: len(row) // 2], row[len(row) // 2:]
                px0, px1 = pond[0] - pond[2], pond[0] + pond[2]
                for part, a, b in ((left, MARGIN, px0), (right, px1, W - MARGIN)):
                    for it, cx, yy, sz in place_row(part, y, sc, rng, x0=a, x1=b, jitter=30):
                        placed.append((it, cx, yy, sz, "peek" if it["zone"] == "peek" else "ground"))
                continue
            for it, cx, yy, sz in place_row(row, y, sc, rng, jitter=30):
                placed.append((it, cx, yy, sz, "peek" if it["zone"] == "peek" else "ground"))
        if water:
            add(place_row(water, pond[1] + 22, 0.72, rng, x0=pond[0] - pond[2] + 10,
                          x1=pond[0] + pond[2] - 10, jitter=6), "water")
        # sky things fill the space above the horizon, between the big things
        if sky_rows == 2:
            rng.shuffle(up)
            half = (len(up) + 1) // 2
            add(place_row(up[:half], 140, 0.7, rng, jitter=24), "sky")
            add(place_row(up[half:], horizon - 30, 0.7, rng, jitter=24), "sky")
        else:
            add(place_row(up, 150, 0.72, rng, jitter=60), "sky")
        add(place_row(tree, 120, 0.7, rng, jitter=30), "tree")
        return {"horizon": horizon, "pond": pond}, placed
    if kind == "space":
        planes = [("back", "XL", 1000), ("front", "MST", 1000)]
        rows = rows_for(items, planes, rng)
        add(place_row(rows["back"], 300, 0.85, rng, jitter=160), "sky")
        add(place_row(rows["front"], 560, 0.9, rng, jitter=40), "sky")
        return {}, placed
    # water scenes: sea (under water), beach, harbour, reef
    sky = by.get("sky", [])
    surface = by.get("surface", [])
    water = by.get("water", []) + by.get("tree", [])
    ground = by.get("ground", []) + by.get("wall", []) + by.get("peek", [])
    if kind == "sea":
        line, shore = 150, 470
        add(place_row(sky, 96, 0.6, rng, jitter=20), "sky")
        add(place_row(surface, line + 26, 0.7, rng, jitter=4), "surface")
        rows = rows_for(water, [("back", "XL", 1000), ("front", "MST", 1000)], rng)
        add(place_row(rows["back"], 330, 0.8, rng, jitter=20), "swim")
        add(place_row(rows["front"], 455, 0.85, rng, jitter=14), "swim")
        add(place_row(ground, H - 12, 0.9, rng, jitter=6), "ground")
        return {"line": line, "shore": shore}, placed
    if kind == "reef":
        line, shore = 30, 480
        rows = rows_for(water + sky + surface, [("top", "X", 1000), ("back", "L", 1000),
                                                ("front", "MST", 1000)], rng)
        add(place_row(rows["top"], 210, 0.8, rng, jitter=20), "swim")
        add(place_row(rows["back"], 330, 0.8, rng, jitter=20), "swim")
        add(place_row(rows["front"], 455, 0.85, rng, jitter=14), "swim")
        add(place_row(ground, H - 12, 0.9, rng, jitter=6), "ground")
        return {"line": line, "shore": shore}, placed
    if kind == "beach":
        line, shore = 205, 330
        add(place_row(sky, 150, 0.62, rng, jitter=40), "sky")
        add(place_row(surface + water, shore - 6, 0.62, rng, jitter=6), "surface")
        rows = rows_for(ground, [("back", "XL", 1000), ("front", "MST", 1000)], rng)
        add(place_row(rows["back"], shore + 125, 0.85, rng, jitter=10), "ground")
        add(place_row(rows["front"], H - 12, 0.95, rng, jitter=8), "ground")
        return {"line": line, "shore": shore}, placed
    # harbour: ships on the water at the back, a quay in front
    line, shore = 200, 400
    add(place_row(sky, 110, 0.6, rng, jitter=30), "sky")
    big = [it for it in surface + water if it["size"] in "XL"]
    small = [it for it in surface + water if it["size"] not in "XL"]
    add(place_row(big, shore - 40, 0.8, rng, jitter=8), "surface")
    add(place_row(small, shore - 2, 0.7, rng, jitter=4), "surface")
    rows = rows_for(ground, [("back", "XL", 1000), ("front", "MST", 1000)], rng)
    add(place_row(rows["back"], shore + 95, 0.8, rng, jitter=8), "ground")
    add(place_row(rows["front"], H - 12, 0.92, rng, jitter=8), "ground")
    return {"line": line, "shore": shore}, placed


def background(kind, look, params, rng, defs):
    back = []
    if kind == "outdoor":
        horizon = params["horizon"]
        defs.append(gradient("sky", *look["sky"]))
        defs.append(gradient("ground", *look["ground"]))
        back.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, horizon + 20))
        back.append(sky_texture(10, rng, horizon))
        back.append(far_layer(look["far"], look["far_colors"], horizon, rng))
        back.append('<rect y="%d" width="%d" height="%d" fill="url(#ground)"/>'
                    % (horizon, W, H - horizon))
        back.append(ground_texture(look["texture"], horizon, rng))
        if params.get("pond"):
            cx, cy, rx, ry = params["pond"]
            back.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#6ab7e0" '
                        'stroke="#4f8fb5" stroke-width="5"/>' % (cx, cy, rx, ry))
            back.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" '
                        'opacity="0.25"/>' % (cx - rx * 0.3, cy - ry * 0.35, rx * 0.35, ry * 0.15))
    elif kind == "indoor":
        horizon = params["horizon"]
        defs.append(gradient("wall", *look["wall"]))
        defs.append(gradient("floor", *look["floor"]))
        back.append('<rect width="%d" height="%d" fill="url(#wall)"/>' % (W, horizon))
        back.append(wall_pattern(look["pattern"], horizon, rng))
        back.append('<rect y="%d" width="%d" height="%d" fill="url(#floor)"/>'
                    % (horizon, W, H - horizon))
        back.append('<rect y="%d" width="%d" height="6" fill="#000000" opacity="0.12"/>'
                    % (horizon, W))
        back.append(floor_pattern(dict(look, counter=None), horizon, rng))
        if look.get("lights"):
            for cx in (W * 0.3, W * 0.7):
                back.append('<path d="M%.1f 0 L%.1f %d L%.1f %d Z" fill="#fff7c2" opacity="0.14"/>'
                            % (cx, cx - 160, H, cx + 160, H))
    elif kind == "space":
        defs.append(gradient("sky", *look["sky"]))
        back.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H))
        for _ in range(160):
            back.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="%.2f"/>'
                        % (rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.6, 2.0),
                           rng.uniform(0.3, 0.9)))
        back.append('<ellipse cx="%d" cy="%d" rx="300" ry="110" fill="#7b5cff" opacity="0.2" '
                    'filter="url(#soft)"/>' % (W * 0.35, H * 0.4))
    else:
        y1, y2 = params["line"], params["shore"]
        defs.append(gradient("sky", *look["sky"]))
        defs.append(gradient("water", *look["water"]))
        defs.append(gradient("sand", *look["sand"]))
        back.append('<rect width="%d" height="%.1f" fill="url(#sky)"/>' % (W, y1 + 2))
        back.append(sky_texture(4, rng, y1))
        if kind == "harbour":
            back.append(far_layer("skyline", ("#b9c9d8", "#a8bacb"), y1, rng))
        water_bottom = H if kind in ("sea", "reef") else y2 + 30
        back.append('<rect y="%.1f" width="%d" height="%.1f" fill="url(#water)"/>'
                    % (y1, W, water_bottom - y1))
        for k in range(7):
            yy = y1 + 14 + k * (y2 - y1) / 7
            back.append('<path d="M0 %.1f q50 -10 100 0 t100 0 t100 0 t100 0 t100 0 t100 0 t100 0 '
                        't100 0" stroke="#ffffff" stroke-opacity="0.16" stroke-width="3" '
                        'fill="none"/>' % yy)
        if kind == "harbour":
            back.append('<rect y="%.1f" width="%d" height="%.1f" fill="#b7a58c"/>' % (y2, W, H - y2))
            back.append('<rect y="%.1f" width="%d" height="12" fill="#8d7b63"/>' % (y2, W))
            for x in range(0, W, 64):
                back.append('<rect x="%d" y="%.1f" width="2" height="%.1f" fill="#000000" '
                            'opacity="0.1"/>' % (x, y2 + 12, H - y2))
            for x in range(40, W, 160):
                back.append('<rect x="%d" y="%.1f" width="18" height="26" rx="6" fill="#5b4a3a"/>'
                            % (x, y2 - 14))
        else:
            back.append('<path d="%s" fill="url(#sand)"/>' % wave_path(y2 + 10, 14, 4, rng))
            for _ in range(50):
                back.append('<circle cx="%.1f" cy="%.1f" r="1.6" fill="#b98a45" opacity="0.3"/>'
                            % (rng.uniform(0, W), rng.uniform(y2 + 14, H)))
        if kind in ("sea", "reef"):
            for _ in range(16):
                back.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#ffffff" '
                            'stroke-opacity="0.35" stroke-width="1.5"/>'
                            % (rng.uniform(0, W), rng.uniform(y1 + 30, y2), rng.uniform(3, 7)))
            for k in range(5):
                x = rng.uniform(20, W - 20)
                back.append('<path d="M%.1f %d q-14 -40 0 -80 q14 -40 0 -80" stroke="#3d9a5b" '
                            'stroke-width="7" fill="none" stroke-linecap="round" opacity="0.7"/>'
                            % (x, H))
    return "".join(back)


def surfaces(kind, look, placed):
    """Shelves, tables, counters, desks, pegboards and rails under the things that need them,
    drawn behind the things and in front of the background."""
    if kind != "indoor":
        return ""
    out = []
    surface = look.get("surface", "table")
    col = look.get("counter") or "#9b6b43"
    shelf = [(cx, y, sz) for it, cx, y, sz, mode in placed if mode == "shelf"]
    table = [(cx, y, sz) for it, cx, y, sz, mode in placed if mode == "table"]
    for cx, y, sz in shelf:
        w = sz * 1.25 * (1.7 if sz > 0 else 1)
        if surface == "pegboard":
            out.append('<circle cx="%.1f" cy="%.1f" r="5" fill="#6f4e32"/>' % (cx, y - sz * 0.92))
            continue
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="10" rx="3" fill="%s"/>'
                   % (cx - w / 2, y - 3, w, col))
        for dx in (-0.35, 0.35):
            out.append('<path d="M%.1f %.1f l0 22 l14 -22 z" fill="%s" opacity="0.8"/>'
                       % (cx + dx * w, y + 7, col))
    rows = {}
    for t in table:
        rows.setdefault(round(t[1] / 60), []).append(t)
    for key in sorted(rows):
        table = rows[key]
        y = max(t[1] for t in table)
        x0 = max(6, min(t[0] - t[2] * 0.8 for t in table))
        x1 = min(W - 6, max(t[0] + t[2] * 0.8 for t in table))
        if surface == "rail":
            top = min(t[1] - t[2] for t in table) - 16
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="9" rx="4" fill="#9aa3ad"/>'
                       % (x0, top, x1 - x0))
            for px in (x0 + 6, x1 - 14):
                out.append('<rect x="%.1f" y="%.1f" width="8" height="%.1f" fill="#8a939d"/>'
                           % (px, top, H - top))
            for cx, yy, sz in table:
                out.append('<path d="M%.1f %.1f q0 -10 8 -10 M%.1f %.1f l0 10" stroke="#6b737b" '
                           'stroke-width="3" fill="none"/>' % (cx, top + 4, cx, top + 4))
            out.append('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="#000000" opacity="0.06"/>'
                       % (y, W, H - y))
        else:
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="18" rx="5" fill="%s"/>'
                       % (x0 - 14, y - 8, x1 - x0 + 28, col))
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" '
                       'opacity="0.85"/>' % (x0, y + 10, x1 - x0, min(H - y - 10, 90), col))
            out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="6" fill="#000000" '
                       'opacity="0.18"/>' % (x0, y + 10, x1 - x0))
    return "".join(out)


def least_size(it, pixels):
    """The smallest size an item may be drawn at: a thin icon (a ring, a stick, a mosquito)
    is drawn larger, so that what is seen of it on the puzzle screen is as large as a square
    of visibility.MIN_SIZE stage pixels, with a margin."""
    if pixels is None:
        return LEAST
    fill = max(0.05, pixels.fill(it["base_icon"]))
    need = visibility.MIN_SIZE * 1.12 / visibility.SCALE / math.sqrt(fill)
    # a copy of a group of three is drawn at about three quarters of the group's size
    return max(LEAST, need / (0.77 if it["count"] > 1 else 0.9))


def halo(cx, base, size, count, light=True):
    """A soft patch behind a thing that would not stand out from what lies behind it: light
    behind a dark thing, dark behind a light one."""
    w = size * (1.9 if count > 1 else 1.1)
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.75" '
            'filter="url(#blur)"/>' % (cx, base - size * 0.5, w / 2, size * 0.55,
                                       "#ffffff" if light else "#3b3128"))


def compose(stage_doc, icons, attempt=0, pixels=None, lit=()):
    """The stage's picture as SVG, the same picture without its things (what lies behind
    them), and what is drawn where, in paint order. Each attempt lays the things out anew."""
    global OVERLAP
    OVERLAP = 0.16 if attempt < 3 else 0.06 if attempt < 8 else 0.0
    rng = random.Random(1000 + stage_doc["stage"] + 7919 * attempt)
    themes = stage_doc.get("themes") or [stage_doc["theme"]]
    scene_name = THEMES[themes[0]]["scene"]
    look = SCENES[scene_name]
    kind = look["kind"]
    entries = {}
    for key in themes + list(THEMES):
        for w in THEMES[key]["words"]:
            entries.setdefault(w["word"], w)
    items = []
    for w in stage_doc["words"]:
        word = "".join(w["letters"])
        e = entries[word]
        zone = e["zone"]
        if kind == "indoor" and zone in ("sky", "water", "tree"):
            zone = "wall" if zone == "sky" else "ground"
        if kind == "outdoor" and zone == "surface":
            zone = "water"  # boats float on the scene's pond
        items.append({"word": word, "zone": zone, "size": e["size"],
                      "base_icon": base_icon(e["icon"]), "count": icon_count(e["icon"])})
        items[-1]["least"] = least_size(items[-1], pixels)
    # a stage of few words has room to spare: its things are drawn larger
    for it in items:
        it["boost"] = 1 + 0.07 * max(0, 8 - len(items))
        # later attempts draw the huge things smaller, to make room for the rest
        if it["size"] in "XL" and attempt >= 6:
            it["boost"] *= 0.8 if attempt < 12 else 0.65
        if attempt >= 12:
            it["boost"] *= 0.88
    defs = ['<filter id="blur" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="4"/></filter>',
            '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="10"/></filter>',
            '<filter id="lift" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dx="0" dy="3"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.25"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>']
    params, placed = scene_layout(kind, look, items, rng)
    placed = [inside(p) for p in placed]
    if look.get("pond") and kind == "outdoor" and not params.get("pond"):
        params["pond"] = None
    back = background(kind, look, params, rng, defs)
    # back to front: things whose base is higher up are further away and drawn first
    # (outdoors the big things of the back row stand behind what flies in the sky)
    back_line = params.get("horizon", 0) + 60 if kind == "outdoor" else -1
    placed.sort(key=lambda p: (0 if p[4] == "ground" and p[2] <= back_line else
                               1 if p[4] in ("sky", "wall", "tree", "shelf") else 2, p[2]))
    placed = resolve(placed)
    front = [surfaces(kind, look, placed)]
    behind = [front[0]]
    drawn = []
    for it, cx, y, sz, mode in placed:
        m = {"surface": "water", "table": "ground", "shelf": "float", "wall": "float",
             "swim": "float"}.get(mode, mode)
        if it["word"] in lit:
            front.append(halo(cx, y, sz, it["count"],
                              pixels is None or pixels.lightness(it["base_icon"]) < 0.6))
            behind.append(front[-1])
        front.append(draw_item(it, cx, y, sz, icons, m, rng, look, drawn))
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>' % (W, H, W, H, "".join(defs)))
    return (head + back + "".join(front) + "</svg>", head + back + "".join(behind) + "</svg>",
            drawn)


ATTEMPTS = 24


def render(svg, png_path):
    svg_path = png_path[:-4] + ".svg"
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H), "-o", png_path, svg_path],
                   check=True)


def draw_all(levels_dir, pictures_dir, only=None):
    """Draws the pictures; returns each stage's figures per answer (visibility.measure). A
    layout where an answer is covered, too small or without contrast is laid out again; a
    picture that no attempt makes plain stops the run."""
    icons = load_icons()
    pixels = visibility.Icons(icons, icon_svg)
    os.makedirs(pictures_dir, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="sowar-pictures-")
    figures, refused = {}, []
    try:
        for n in range(1, 73):
            if only and n not in only:
                continue
            with open(os.path.join(levels_dir, "cross%d.json" % n), encoding="utf-8") as fh:
                doc = json.load(fh)
            best = None
            lit = set()
            for attempt in range(ATTEMPTS):
                svg, behind, drawn = compose(doc, icons, attempt, pixels, lit)
                back_png = os.path.join(tmp, "behind%d.png" % n)
                render(behind, back_png)
                figs = visibility.measure(back_png, drawn, pixels)
                bad = visibility.faults(figs)
                score = (len(bad), -min(f["visible"] for f in figs.values()))
                if best is None or score < best[0]:
                    best = (score, svg, figs, bad, attempt)
                if not bad:
                    break
                # things that do not stand out get a light patch behind them next time
                lit |= {w for w, f in figs.items() if f["contrast"] < visibility.MIN_CONTRAST}
            _, svg, figs, bad, attempt = best
            if bad:
                refused.append("stage %d: %s" % (n, "; ".join(bad)))
            print("stage %2d picture: attempt %d, least visible %.2f, least size %.1f, "
                  "least contrast %.2f%s" % (n, attempt, min(f["visible"] for f in figs.values()),
                                             min(f["size"] for f in figs.values()),
                                             min(f["contrast"] for f in figs.values()),
                                             "  REFUSED " + "; ".join(bad) if bad else ""),
                  flush=True)
            png_path = os.path.join(tmp, "%s.png" % doc["picture"])
            render(svg, png_path)
            out = os.path.join(pictures_dir, "%s.jpg" % doc["picture"])
            subprocess.run(["/usr/bin/convert", png_path, "-strip", "-sampling-factor", "4:2:0",
                            "-quality", "85", out], check=True)
            figures[n] = figs
        write_licence(pictures_dir)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return figures, refused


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
