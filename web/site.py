#!/usr/bin/python3
"""Puts the browser version's files together (run by web/CMakeLists.txt).

  site.py package ASSETS SOURCES OUT
      The start-up package's folder: the assets without the stage pictures other than the
      first stage's, the fonts cut to the characters the game can draw (fontTools' subsetter),
      and pictures.json, the sizes of the pictures left out (the game lays them out before they
      arrive).

  site.py site WEB ASSETS BUILT SITE
      The site: the loader, the wasm and the package under names that carry a hash of their
      content, the pictures left out likewise under pictures/, the page (WEB/index.html with the
      files' names and sizes written in), the service worker (WEB/sw.js with the version and
      the files it keeps), the manifest and the icons (made from the game's own artwork), and
      beside each file that compresses a .br and a .gz made here, once.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

THEME = "#1d2b3a"        # the loading screen's colour, the manifest's theme and background
TITLE_TOP = (28, 72, 84)     # the title screen's gradient, top and bottom
TITLE_BOTTOM = (42, 150, 136)


def stage_pictures(assets):
    """The picture of each stage, in stage order: [(stage, picture), ...]."""
    out = []
    for f in (assets / "levels").glob("cross*.json"):
        level = json.loads(f.read_text(encoding="utf-8"))
        out.append((int(level["stage"]), level["picture"]))
    return sorted(out)


def first_picture(assets):
    return stage_pictures(assets)[0][1]


def characters(assets, sources):
    """Every character the game can draw: printable ASCII, the Arabic letters, marks, digits
    and punctuation, and whatever else its code and its levels hold."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for lo, hi in [(0x0621, 0x0652), (0x0660, 0x066D), (0x0670, 0x0670)]:
        chars.update(chr(c) for c in range(lo, hi + 1))
    chars.update("\u060C\u061B\u061F\u0640\u00A0\u00D7\u200C\u200D\u200E\u200F\u2026\u00AB\u00BB")
    texts = []
    for folder in sources:
        for f in Path(folder).rglob("*"):
            if f.suffix in (".cpp", ".h"):
                texts.append(f.read_text(encoding="utf-8", errors="replace"))
    for f in (assets / "levels").glob("*.json"):
        texts.append(f.read_text(encoding="utf-8"))
    for t in texts:
        chars.update(c for c in t if ord(c) > 0x7F and c.isprintable())
        chars.update(chr(int(u, 16)) for u in re.findall(r"\\u([0-9a-fA-F]{4})", t))
    chars.discard("\ufffd")
    return "".join(sorted(chars))


def subset_font(source, target, text):
    from fontTools import subset
    options = subset.Options()
    options.layout_features = ["*"]   # Arabic shaping needs its forms and marks
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


def jpeg_size(path):
    from PIL import Image
    with Image.open(path) as im:
        return im.size


def package(assets, sources, out):
    assets, out = Path(assets), Path(out)
    if out.exists():
        shutil.rmtree(out)
    keep = first_picture(assets)
    later = {}
    text = characters(assets, sources)
    for f in sorted(assets.rglob("*")):
        rel = f.relative_to(assets)
        if f.is_dir():
            continue
        target = out / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        if rel.parts[0] == "pictures" and f.suffix == ".jpg" and f.stem != keep:
            later[f.stem] = list(jpeg_size(f))
        elif f.suffix == ".ttf":
            subset_font(f, target, text)
        else:
            shutil.copy2(f, target)
    (out / "pictures.json").write_text(json.dumps(later, sort_keys=True) + "\n")


# ---- the site ------------------------------------------------------------------------------

def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed_name(name, data):
    stem, dot, ext = name.partition(".")
    return f"{stem}.{digest(data)}.{ext}"


COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg")


def compress(path):
    """path.br and path.gz beside path (the server picks one by the request's Accept-Encoding)."""
    data = path.read_bytes()
    subprocess.run(["brotli", "-f", "-q", "11", "-o", str(path) + ".br", str(path)], check=True)
    with open(str(path) + ".gz", "wb") as f:
        f.write(gzip.compress(data, compresslevel=9, mtime=0))


def icons(assets, site):
    """The home screen's icons, from the title screen's artwork: one of its picture cards on
    the title's gradient with the game's star. Returns {purpose-size: file name}."""
    from PIL import Image, ImageDraw, ImageFilter

    card = Image.open(assets / "ui" / "title-img1.jpg").convert("RGB")
    star = Image.open(assets / "ui" / "star.png").convert("RGBA")

    def gradient(size):
        im = Image.new("RGB", (size, size))
        d = ImageDraw.Draw(im)
        for y in range(size):
            t = y / max(1, size - 1)
            d.line([(0, y), (size, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(TITLE_TOP, TITLE_BOTTOM)))
        return im

    def draw(size, content):
        """content: the share of the icon's width the card takes (maskable icons keep theirs
        inside the middle 80 %)."""
        base = gradient(size).convert("RGBA")
        w = round(size * content)
        h = round(w * card.height / card.width)
        border = max(2, round(w * 0.035))
        framed = Image.new("RGBA", (w + 2 * border, h + 2 * border), (255, 255, 255, 255))
        framed.paste(card.resize((w, h), Image.LANCZOS), (border, border))
        mask = Image.new("L", framed.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, framed.width - 1, framed.height - 1], radius=border * 3, fill=255)
        shadow = Image.new("RGBA", base.size, (0, 0, 0, 0))
        x = (size - framed.width) // 2
        y = (size - framed.height) // 2 + round(size * 0.04)
        sm = Image.new("L", base.size, 0)
        sm.paste(mask, (x + border, y + 2 * border))
        shadow.putalpha(sm.filter(ImageFilter.GaussianBlur(border * 2)).point(lambda v: v * 0.45))
        base = Image.alpha_composite(base, shadow)
        base.paste(framed, (x, y), mask)
        s = round(size * content * 0.42)
        st = star.resize((s, s), Image.LANCZOS)
        base.alpha_composite(st, (x + framed.width - round(s * 0.7), y - round(s * 0.35)))
        return base.convert("RGB")

    made = {}
    for key, size, content in [("any-192", 192, 0.74), ("any-512", 512, 0.74), ("maskable-512", 512, 0.58),
                               ("apple-180", 180, 0.66), ("favicon-32", 32, 0.8)]:
        im = draw(size, content)
        tmp = site / f"icon-{key}.png"
        im.save(tmp, optimize=True)
        data = tmp.read_bytes()
        name = hashed_name(f"icon-{key}.png", data)
        tmp.rename(site / name)
        made[key] = name
    return made


def site(web, assets, built, out):
    web, assets, built, out = Path(web), Path(assets), Path(built), Path(out)
    if out.exists():
        shutil.rmtree(out)
    (out / "pictures").mkdir(parents=True)
    files = {}
    for key, name in [("js", "sowar.js"), ("wasm", "sowar.wasm"), ("data", "sowar.data")]:
        data = (built / name).read_bytes()
        target = hashed_name(name, data)
        (out / target).write_bytes(data)
        files[key] = {"url": target, "size": len(data)}
    keep = first_picture(assets)
    pictures = {}
    for stage, picture in stage_pictures(assets):
        if picture == keep or picture in pictures:
            continue
        data = (assets / "pictures" / f"{picture}.jpg").read_bytes()
        target = "pictures/" + hashed_name(f"{picture}.jpg", data)
        (out / target).write_bytes(data)
        pictures[picture] = {"url": target, "size": len(data), "stage": stage}
    order = [p for _, p in stage_pictures(assets)]
    icon = icons(assets, out)

    manifest = {
        "name": "صور: كلمات متقاطعة بالصور",
        "short_name": "صور",
        "description": "كلمات متقاطعة بالصور",
        "lang": "ar",
        "dir": "rtl",
        "start_url": "./",
        "scope": "./",
        "id": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": THEME,
        "icons": [
            {"src": icon["any-192"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": icon["any-512"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": icon["maskable-512"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    manifest_text = json.dumps(manifest, ensure_ascii=False, indent=1) + "\n"
    manifest_name = hashed_name("manifest.webmanifest", manifest_text.encode())
    (out / manifest_name).write_text(manifest_text, encoding="utf-8")

    build = {"files": files, "pictures": pictures, "order": order}
    page = (web / "index.html").read_text(encoding="utf-8")
    page = page.replace("@BUILD@", json.dumps(build, separators=(",", ":")))
    page = page.replace("@MANIFEST@", manifest_name).replace("@APPLE_ICON@", icon["apple-180"])
    page = page.replace("@FAVICON@", icon["favicon-32"]).replace("@JS@", files["js"]["url"])
    assert "@" not in re.sub(r"@(media|supports|keyframes|font-face)", "", page), "a placeholder is left in the page"
    (out / "index.html").write_text(page, encoding="utf-8")

    # The service worker keeps everything the page needs to start, under one version: the
    # page's own content decides it, and the page names every other file by its hash.
    version = digest(page.encode())
    precache = ["./", manifest_name] + [f["url"] for f in files.values()] + sorted(icon.values())
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version).replace("@PRECACHE@", json.dumps(precache))
    worker = worker.replace("@PICTURES@", json.dumps(sorted(p["url"] for p in pictures.values())))
    (out / "sw.js").write_text(worker, encoding="utf-8")
    (out / "version.txt").write_text(version + "\n")

    for f in sorted(out.rglob("*")):
        if f.is_file() and f.suffix in COMPRESSED:
            compress(f)


def main(argv):
    if len(argv) >= 4 and argv[0] == "package":
        package(argv[1], argv[2:-1], argv[-1])
    elif len(argv) == 5 and argv[0] == "site":
        site(*argv[1:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
