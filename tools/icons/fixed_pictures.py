"""The 13 pictures ahead of the catalogue icons, drawn here: a red, a green and
a yellow ball; a plain document; the documents of spreadsheet, MP3, PDF, RAR,
word-processor, XML and ZIP files; a camera; a speech bubble with "?" (the
picture of a name outside the catalogue). Drawn 4 times larger, then reduced."""
from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SCALE = 4


def _canvas(size):
    n = size * SCALE
    return Image.new("RGBA", (n, n), (0, 0, 0, 0)), n


def _done(im, size):
    return im.resize((size, size), Image.LANCZOS)


def _mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def ball(size, colour):
    im, n = _canvas(size)
    d = ImageDraw.Draw(im)
    dark = _mix(colour, (0, 0, 0), 0.45)
    light = _mix(colour, (255, 255, 255), 0.55)
    m = n * 0.06
    d.ellipse([m, m, n - m, n - m], fill=dark + (255,))
    # Shading: discs shrinking towards the upper left, from dark to light.
    steps = 40
    for i in range(steps):
        t = i / steps
        r = (n / 2 - m) * (1 - t * 0.85)
        cx = n / 2 - (n * 0.12) * t
        cy = n / 2 - (n * 0.14) * t
        c = _mix(dark, colour, min(1, t * 2)) if t < 0.5 else _mix(colour, light, (t - 0.5) * 2)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=c + (255,))
    hl = Image.new("RGBA", im.size, (0, 0, 0, 0))
    ImageDraw.Draw(hl).ellipse([n * 0.27, n * 0.17, n * 0.50, n * 0.34], fill=(255, 255, 255, 150))
    im.alpha_composite(hl)
    return _done(im, size)


def _page(d, n):
    """A white sheet with a folded top-right corner; returns its inner box."""
    left, top, right, bottom = n * 0.17, n * 0.06, n * 0.83, n * 0.94
    fold = n * 0.2
    w = max(2, round(n * 0.018))
    shape = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    d.polygon(shape, fill=(255, 255, 255, 255), outline=(120, 120, 120, 255), width=w)
    d.polygon([(right - fold, top), (right - fold, top + fold), (right, top + fold)],
              fill=(215, 215, 215, 255), outline=(120, 120, 120, 255), width=w)
    return left, top, right, bottom


def _lines(d, n, y0, y1, left, right, colour=(170, 170, 170, 255)):
    y = y0
    while y < y1:
        d.rounded_rectangle([left + n * 0.08, y, right - n * 0.08, y + n * 0.035], radius=n * 0.015, fill=colour)
        y += n * 0.08


def _label(d, n, text, colour, left, right):
    top, bottom = n * 0.58, n * 0.84
    d.rounded_rectangle([left - n * 0.07, top, right + n * 0.02, bottom], radius=n * 0.04, fill=colour + (255,))
    font = ImageFont.truetype(LABEL_FONT, round(n * 0.2))
    box = d.textbbox((0, 0), text, font=font)
    x = (left - n * 0.07 + right + n * 0.02) / 2 - (box[2] - box[0]) / 2 - box[0]
    y = (top + bottom) / 2 - (box[3] - box[1]) / 2 - box[1]
    d.text((x, y), text, font=font, fill=(255, 255, 255, 255))


def document(size, kind=None):
    im, n = _canvas(size)
    d = ImageDraw.Draw(im)
    left, top, right, bottom = _page(d, n)
    if kind is None:
        _lines(d, n, n * 0.32, n * 0.88, left, right)
        return _done(im, size)
    label, colour = kind
    if label == "XLS":
        # A small sheet of cells.
        gx0, gy0, gx1, gy1 = left + n * 0.08, n * 0.3, right - n * 0.08, n * 0.54
        d.rectangle([gx0, gy0, gx1, gy1], fill=(226, 239, 218, 255))
        w = max(2, round(n * 0.012))
        for i in range(5):
            x = gx0 + (gx1 - gx0) * i / 4
            d.line([(x, gy0), (x, gy1)], fill=colour + (255,), width=w)
        for i in range(4):
            y = gy0 + (gy1 - gy0) * i / 3
            d.line([(gx0, y), (gx1, y)], fill=colour + (255,), width=w)
    elif label == "MP3":
        # A pair of quavers.
        c = colour + (255,)
        r = n * 0.05
        x1, x2, yb = n * 0.38, n * 0.6, n * 0.5
        d.ellipse([x1 - r * 1.3, yb - r, x1 + r * 1.3, yb + r], fill=c)
        d.ellipse([x2 - r * 1.3, yb - r * 1.6, x2 + r * 1.3, yb + r * 0.4], fill=c)
        w = round(n * 0.03)
        d.rectangle([x1 + r * 1.3 - w, n * 0.25, x1 + r * 1.3, yb], fill=c)
        d.rectangle([x2 + r * 1.3 - w, n * 0.19, x2 + r * 1.3, yb - r * 0.6], fill=c)
        d.polygon([(x1 + r * 1.3 - w, n * 0.25), (x2 + r * 1.3, n * 0.19), (x2 + r * 1.3, n * 0.26),
                   (x1 + r * 1.3 - w, n * 0.32)], fill=c)
    elif label == "ZIP":
        # A zip running down the page.
        c = colour + (255,)
        cx = (left + right) / 2
        y = top + n * 0.02
        while y < n * 0.54:
            d.rectangle([cx - n * 0.06, y, cx, y + n * 0.03], fill=c)
            d.rectangle([cx, y + n * 0.035, cx + n * 0.06, y + n * 0.065], fill=c)
            y += n * 0.07
    else:
        _lines(d, n, n * 0.28, n * 0.54, left, right)
    _label(d, n, label, colour, left, right)
    return _done(im, size)


def camera(size):
    im, n = _canvas(size)
    d = ImageDraw.Draw(im)
    body = (70, 76, 86, 255)
    d.rounded_rectangle([n * 0.3, n * 0.2, n * 0.56, n * 0.34], radius=n * 0.04, fill=body)
    d.rounded_rectangle([n * 0.06, n * 0.28, n * 0.94, n * 0.84], radius=n * 0.1, fill=body)
    d.rounded_rectangle([n * 0.72, n * 0.34, n * 0.86, n * 0.42], radius=n * 0.02, fill=(250, 230, 140, 255))
    cx, cy = n * 0.5, n * 0.57
    for r, c in ((0.25, (200, 205, 212)), (0.2, (40, 44, 52)), (0.14, (40, 80, 140)), (0.08, (20, 30, 60))):
        d.ellipse([cx - n * r, cy - n * r, cx + n * r, cy + n * r], fill=c + (255,))
    d.ellipse([cx - n * 0.1, cy - n * 0.11, cx - n * 0.03, cy - n * 0.04], fill=(255, 255, 255, 200))
    return _done(im, size)


def question_bubble(size):
    im, n = _canvas(size)
    d = ImageDraw.Draw(im)
    edge, fill = (40, 100, 190, 255), (235, 243, 255, 255)
    w = round(n * 0.035)
    d.polygon([(n * 0.22, n * 0.62), (n * 0.12, n * 0.94), (n * 0.45, n * 0.72)], fill=edge)
    d.ellipse([n * 0.05, n * 0.06, n * 0.95, n * 0.78], fill=edge)
    d.ellipse([n * 0.05 + w, n * 0.06 + w, n * 0.95 - w, n * 0.78 - w], fill=fill)
    d.polygon([(n * 0.24, n * 0.64), (n * 0.17, n * 0.86), (n * 0.42, n * 0.69)], fill=fill)
    font = ImageFont.truetype(LABEL_FONT, round(n * 0.55))
    box = d.textbbox((0, 0), "?", font=font)
    d.text((n * 0.5 - (box[0] + box[2]) / 2, n * 0.42 - (box[1] + box[3]) / 2), "?", font=font, fill=edge)
    return _done(im, size)


DOCUMENT_KINDS = [
    ("XLS", (33, 115, 70)),    # spreadsheet
    ("MP3", (142, 68, 173)),
    ("PDF", (211, 47, 47)),
    ("RAR", (121, 85, 72)),
    ("DOC", (43, 87, 154)),    # word processor
    ("XML", (230, 126, 34)),
    ("ZIP", (84, 110, 122)),
]


def draw_all(size):
    yield ball(size, (220, 40, 40))
    yield ball(size, (50, 170, 60))
    yield ball(size, (240, 200, 30))
    yield document(size)
    for kind in DOCUMENT_KINDS:
        yield document(size, kind)
    yield camera(size)
    yield question_bubble(size)
