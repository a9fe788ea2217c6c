"""How plainly each answer of a picture can be seen on the puzzle screen.

The picture is composed again here from the icons' own pixels, in the order the scene draws
them: each answer's icon (or its group of three) against everything drawn over it, and against
what lies behind it. Three figures per answer:

- visible: the share of the answer's opaque pixels that nothing drawn later covers;
- size: the side, in stage pixels on the puzzle screen, of a square as large as what is seen of
  one copy of the answer, with the picture shown DISPLAY_WIDTH stage pixels wide;
- contrast: the share of the answer's outline whose colour stands apart from what lies behind it.

A picture is refused when any answer is covered more than MAX_COVER, smaller than MIN_SIZE, or
below MIN_CONTRAST.
"""

import os
import subprocess
import tempfile

import numpy as np
from PIL import Image

W, H = 800, 600
DISPLAY_WIDTH = 260   # the puzzle screen shows the picture at least this wide (stage px)
SCALE = DISPLAY_WIDTH / W
MAX_COVER = 0.10      # at most this share of an answer covered by what is drawn over it
MIN_SIZE = 17.0       # stage px on the puzzle screen: the side of a square of what is seen
MIN_CONTRAST = 0.45   # share of the outline that stands apart from what lies behind
EDGE_DISTANCE = 42.0  # colour distance (RGB, 0..255) that counts as standing apart
RENDER = 384          # icons are rendered once at this size and scaled down


class Icons:
    """RGBA pixels of the icon set's icons, rendered once by rsvg-convert."""

    def __init__(self, data, icon_svg):
        self.data = data
        self.icon_svg = icon_svg
        self.dir = tempfile.mkdtemp(prefix="sowar-icons-")
        self.full = {}
        self.scaled = {}

    def fill(self, name):
        """Share of the icon's square that the icon covers."""
        return float((self.pixels(name, 96)[..., 3] > 0.5).mean())

    def lightness(self, name):
        """Mean lightness (0..1) of the icon's opaque pixels."""
        px = self.pixels(name, 96)
        m = px[..., 3] > 0.5
        return float((px[..., :3][m] @ np.array([0.299, 0.587, 0.114], np.float32)).mean())

    def pixels(self, name, size):
        size = max(4, int(round(size)))
        key = (name, size)
        if key in self.scaled:
            return self.scaled[key]
        if name not in self.full:
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>'
                   % (RENDER, RENDER, self.icon_svg(self.data, name, 0, 0, RENDER)))
            src = os.path.join(self.dir, "%s.svg" % name)
            png = os.path.join(self.dir, "%s.png" % name)
            with open(src, "w", encoding="utf-8") as fh:
                fh.write(svg)
            subprocess.run(["rsvg-convert", "-w", str(RENDER), "-h", str(RENDER), "-o", png, src],
                           check=True)
            self.full[name] = Image.open(png).convert("RGBA")
        img = self.full[name].resize((size, size), Image.LANCZOS)
        arr = np.asarray(img).astype(np.float32) / 255.0
        self.scaled[key] = arr
        return arr


def paste(canvas, layer_alpha, rgba, x, y):
    """Alpha-composites rgba (h, w, 4) at integer (x, y) onto canvas (H, W, 3); returns the
    icon's alpha in picture coordinates (the own mask of this copy)."""
    h, w = rgba.shape[:2]
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(W, x + w), min(H, y + h)
    if x1 <= x0 or y1 <= y0:
        return
    part = rgba[y0 - y:y1 - y, x0 - x:x1 - x]
    a = part[..., 3:4]
    canvas[y0:y1, x0:x1] = canvas[y0:y1, x0:x1] * (1 - a) + part[..., :3] * a
    layer_alpha[y0:y1, x0:x1] = np.maximum(layer_alpha[y0:y1, x0:x1], part[..., 3])


def disc(canvas, layer_alpha, cx, cy, r, colour):
    yy, xx = np.ogrid[:H, :W]
    m = (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r
    canvas[m] = colour
    layer_alpha[m] = 1.0


def measure(background_png, drawn, icons):
    """drawn: the things of the picture in paint order, each a dict with "word" (None for
    scenery), "copies" [(icon, left, top, size)] and "discs" [(cx, cy, r, rgb)] drawn over them.
    Returns {word: {"box", "visible", "size", "contrast"}} for every answer."""
    canvas = np.asarray(Image.open(background_png).convert("RGB")).astype(np.float32) / 255.0
    layers = []
    for d in drawn:
        for x0, y0, x1, y1, rgb in d.get("under", []):
            x0, y0 = max(0, int(x0)), max(0, int(y0))
            x1, y1 = min(W, int(x1)), min(H, int(y1))
            canvas[y0:y1, x0:x1] = np.array(rgb, np.float32) / 255.0
        before = canvas.copy()
        alpha = np.zeros((H, W), np.float32)
        for icon, left, top, size in d["copies"]:
            paste(canvas, alpha, icons.pixels(icon, size), int(round(left)), int(round(top)))
        own = alpha > 0.5
        colour = canvas.copy()
        scenery = np.zeros((H, W), np.float32)
        for cx, cy, r, rgb in d.get("discs", []):
            disc(canvas, scenery, cx, cy, r, np.array(rgb, np.float32) / 255.0)
        for x0, y0, x1, y1, rgb in d.get("rects", []):
            x0, y0 = max(0, int(x0)), max(0, int(y0))
            x1, y1 = min(W, int(x1)), min(H, int(y1))
            canvas[y0:y1, x0:x1] = np.array(rgb, np.float32) / 255.0
            scenery[y0:y1, x0:x1] = 1.0
        layers.append((d, own, before, colour, scenery > 0.5))
    out = {}
    for i, (d, own, before, colour, scenery) in enumerate(layers):
        if d["word"] is None:
            continue
        cover = scenery.copy()
        for _, later, _, _, later_scenery in layers[i + 1:]:
            cover |= later | later_scenery
        seen = own & ~cover
        total = int(own.sum())
        shown = int(seen.sum())
        ys, xs = np.nonzero(seen)
        box = [int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1),
               int(ys.max() - ys.min() + 1)] if shown else [0, 0, 0, 0]
        inner = own.copy()
        inner[1:, :] &= own[:-1, :]
        inner[:-1, :] &= own[1:, :]
        inner[:, 1:] &= own[:, :-1]
        inner[:, :-1] &= own[:, 1:]
        edge = own & ~inner & ~cover
        if edge.any():
            dist = np.sqrt((((colour[edge] - before[edge]) * 255.0) ** 2).sum(axis=1))
            contrast = float((dist > EDGE_DISTANCE).mean())
        else:
            contrast = 0.0
        count = max(1, len(d["copies"]))
        out[d["word"]] = {
            "box": box,
            "visible": round(shown / total, 3) if total else 0.0,
            "size": round(float(np.sqrt(shown / count)) * SCALE, 1),
            "contrast": round(contrast, 3),
        }
    return out


def faults(figures):
    """What makes a picture refused: answers covered, too small or without contrast."""
    bad = []
    for word, f in figures.items():
        if 1 - f["visible"] > MAX_COVER:
            bad.append("%s %.0f %% covered" % (word, 100 * (1 - f["visible"])))
        if f["size"] < MIN_SIZE:
            bad.append("%s %.1f px on screen" % (word, f["size"]))
        if f["contrast"] < MIN_CONTRAST:
            bad.append("%s contrast %.2f" % (word, f["contrast"]))
    return bad
