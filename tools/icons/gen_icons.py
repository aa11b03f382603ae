#!/usr/bin/python3
"""Renders the 333 pictures of the icon lists into resources/icons/iconos-48.png
and iconos-32.png: the 13 fixed pictures drawn here (fixed_pictures.py), then
the 320 catalogue icons in catalogue-number order, each from the Noto Color
Emoji glyph that tools/icons/mapping.tsv gives it, with its tint or overlay.

Needs the Debian packages fonts-noto-color-emoji and python3-pil (the build
and the tests do not: the atlases are committed). Fails when a name of the
catalogue has no picture, a glyph is missing from the font, or two icons of
one group come out the same. Run with --check to compare with the committed
atlases instead of writing them."""
import argparse
import io
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import catalogue  # noqa: E402
import fixed_pictures  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "resources", "icons")
MAPPING = os.path.join(HERE, "mapping.tsv")
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the font's one bitmap size
WORK = 128  # pictures are composed at this size, then reduced
COLUMNS = 37  # cells per atlas row (accounts/IconCatalogue.h)
SIZES = (48, 32)
BLACK_GROUP = "ICONOS NEGROS"


class Entry:
    def __init__(self, name, glyph, tint, overlay, meaning):
        self.name = name
        self.glyph = glyph
        self.tint = tint
        self.overlay = overlay
        self.meaning = meaning

    def key(self):
        return (self.glyph, self.tint, self.overlay)


def read_mapping(path=MAPPING):
    entries = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 5:
                raise SystemExit(f"mapping.tsv:{n}: expected 5 tab-separated columns")
            name, cps, tint, overlay, meaning = cols
            glyph = "".join(chr(int(cp, 16)) for cp in cps.split())
            entries.append(Entry(name, glyph, None if tint == "-" else tint, None if overlay == "-" else overlay, meaning))
    return entries


def check_mapping(groups, entries):
    expected = [name for g in groups for name, _ in g.icons]
    got = [e.name for e in entries]
    if got != expected:
        missing = sorted(set(expected) - set(got))
        extra = sorted(set(got) - set(expected))
        raise SystemExit(f"mapping.tsv must list the catalogue in display order; missing {missing}, unknown {extra}")
    by_name = {e.name: e for e in entries}
    for g in groups:
        seen = {}
        for name, _ in g.icons:
            k = by_name[name].key()
            if k in seen:
                raise SystemExit(f"group {g.key}: {name} and {seen[k]} have the same picture")
            seen[k] = name
    return by_name


_font = None


def emoji(glyph):
    """The glyph as an RGBA image cropped to its drawn pixels."""
    global _font
    if _font is None:
        _font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE, layout_engine=ImageFont.Layout.RAQM)
    box = _font.getbbox(glyph)
    if box[3] - box[1] <= 0 or _font.getlength(glyph) > 140:
        raise SystemExit(f"glyph {' '.join('%X' % ord(c) for c in glyph)} is not in the emoji font")
    im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((0, 0), glyph, font=_font, embedded_color=True)
    return im.crop(im.getbbox())


def fit(im, box):
    """Scales im to fit a box x box square, keeping its proportions."""
    w, h = im.size
    s = box / max(w, h)
    return im.resize((max(1, round(w * s)), max(1, round(h * s))), Image.LANCZOS)


def centred(im, size=WORK):
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(im, ((size - im.width) // 2, (size - im.height) // 2))
    return out


def tinted(im, colour):
    r, g, b = int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16)
    grey = ImageOps.grayscale(im.convert("RGB"))
    dark = (r // 4, g // 4, b // 4)
    light = tuple(min(255, c + (255 - c) * 3 // 4) for c in (r, g, b))
    rgb = ImageOps.colorize(grey, black=dark, white=light, mid=(r, g, b))
    rgb.putalpha(im.getchannel("A"))
    return rgb


def silhouette(im, cut=None):
    """The shape in black. With cut, parts lighter than cut (0-255) away from
    the outline become holes, so inner details such as windows still show."""
    alpha = im.getchannel("A")
    if cut is not None:
        light = ImageOps.grayscale(im.convert("RGB")).point(lambda v: 255 if v > cut else 0)
        inner = alpha.point(lambda v: 255 if v > 128 else 0).filter(ImageFilter.MinFilter(9))
        holes = ImageChops.multiply(light, inner).filter(ImageFilter.MinFilter(3)).filter(ImageFilter.MaxFilter(3))
        alpha = ImageChops.subtract(alpha, holes)
    out = Image.new("RGBA", im.size, (0, 0, 0, 0))
    black = Image.new("RGBA", im.size, (0, 0, 0, 255))
    out.paste(black, (0, 0), alpha)
    return out


def with_halo(im, width):
    """im on a white outline, so a small badge stands out from the picture under it."""
    alpha = im.getchannel("A").filter(ImageFilter.MaxFilter(width * 2 + 1))
    halo = Image.new("RGBA", im.size, (255, 255, 255, 0))
    halo.putalpha(alpha)
    halo.alpha_composite(im)
    return halo


def icon_picture(entry, black):
    base = emoji(entry.glyph)
    if entry.tint:
        base = tinted(base, entry.tint)
    overlay = entry.overlay or ""
    if overlay.startswith("stretch:"):
        factor = float(overlay.split(":", 1)[1])
        base = base.resize((round(base.width * factor), base.height), Image.LANCZOS)
    pic = centred(fit(base, WORK - 8))
    if overlay.startswith("mini:"):
        mini = emoji("".join(chr(int(cp, 16)) for cp in overlay.split(":", 1)[1].split()))
        mini = with_halo(centred(fit(mini, 54), 66), 4)
        pic.alpha_composite(mini, (WORK - 66, WORK - 66))
    elif overlay and not overlay.startswith(("stretch:", "cut:")):
        raise SystemExit(f"{entry.name}: unknown overlay {overlay}")
    if overlay.startswith("cut:") and not black:
        raise SystemExit(f"{entry.name}: cut is for the black group only")
    if black:
        pic = silhouette(pic, int(overlay.split(":", 1)[1]) if overlay.startswith("cut:") else None)
    return pic


def reduce(pic, size):
    return pic.resize((size, size), Image.LANCZOS)


def png_bytes(im):
    buf = io.BytesIO()
    im.save(buf, format="PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def build():
    groups = catalogue.load()
    entries = read_mapping()
    by_name = check_mapping(groups, entries)
    table = catalogue.by_number(groups)

    pictures = list(fixed_pictures.draw_all(WORK))
    if len(pictures) != 13:
        raise SystemExit("expected 13 fixed pictures")
    for number in range(320):
        name, group = table[number]
        pictures.append(icon_picture(by_name[name], group.key == BLACK_GROUP))

    atlases = {}
    for size in SIZES:
        rows = (len(pictures) + COLUMNS - 1) // COLUMNS
        atlas = Image.new("RGBA", (COLUMNS * size, rows * size), (0, 0, 0, 0))
        cells = []
        for i, pic in enumerate(pictures):
            cell = reduce(pic, size)
            if cell.getchannel("A").getbbox() is None:
                raise SystemExit(f"picture {i} is empty at {size} px")
            cells.append(cell.tobytes())
            atlas.paste(cell, ((i % COLUMNS) * size, (i // COLUMNS) * size))
        for g in groups:
            seen = {}
            for name, n in g.icons:
                c = cells[13 + n]
                if c in seen:
                    raise SystemExit(f"group {g.key}: {name} looks the same as {seen[c]} at {size} px")
                seen[c] = name
        atlases[size] = png_bytes(atlas)
    return atlases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed atlases, write nothing")
    args = parser.parse_args()
    atlases = build()
    status = 0
    for size, data in atlases.items():
        path = os.path.join(OUT_DIR, f"iconos-{size}.png")
        if args.check:
            with open(path, "rb") as f:
                same = f.read() == data
            print(f"{os.path.relpath(path, ROOT)}: {'same' if same else 'DIFFERS'}")
            status |= 0 if same else 1
        else:
            os.makedirs(OUT_DIR, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print(f"wrote {os.path.relpath(path, ROOT)} ({len(data)} bytes)")
    sys.exit(status)


if __name__ == "__main__":
    main()
