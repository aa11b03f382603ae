#!/usr/bin/python3
"""Writes build/screenshots/icon-catalogue.png: the fixed pictures, then every
catalogue icon by group with its name, its picture number, its 48 px and its
32 px picture, taken from the committed atlases, for checking by eye."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import catalogue  # noqa: E402
import gen_icons  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
PER_ROW = 5
CELL_W, CELL_H = 300, 60
TITLE_H = 34
FIXED = ["red ball", "green ball", "yellow ball", "document", "spreadsheet", "MP3", "PDF", "RAR",
         "word processor", "XML", "ZIP", "camera", "no picture (?)"]


def cell(atlas, size, index):
    x, y = (index % gen_icons.COLUMNS) * size, (index // gen_icons.COLUMNS) * size
    return atlas.crop((x, y, x + size, y + size))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(gen_icons.ROOT, "build", "screenshots", "icon-catalogue.png")
    groups = catalogue.load()
    a48 = Image.open(os.path.join(gen_icons.OUT_DIR, "iconos-48.png")).convert("RGBA")
    a32 = Image.open(os.path.join(gen_icons.OUT_DIR, "iconos-32.png")).convert("RGBA")
    sections = [("Fixed pictures 0-12", [(FIXED[i], i) for i in range(13)])]
    for g in groups:
        sections.append((f'{g.key}  ({g.title_key}, {len(g.icons)} icons)', [(name, 13 + n) for name, n in g.icons]))

    height = sum(TITLE_H + ((len(items) + PER_ROW - 1) // PER_ROW) * CELL_H for _, items in sections) + 10
    sheet = Image.new("RGBA", (PER_ROW * CELL_W + 10, height), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    font, small, bold = ImageFont.truetype(FONT, 12), ImageFont.truetype(FONT, 10), ImageFont.truetype(BOLD, 16)
    y = 5
    for title, items in sections:
        d.rectangle([0, y, sheet.width, y + TITLE_H - 6], fill=(225, 232, 245, 255))
        d.text((10, y + 5), title, font=bold, fill=(20, 40, 80, 255))
        y += TITLE_H
        for i, (label, index) in enumerate(items):
            x0, y0 = 5 + (i % PER_ROW) * CELL_W, y + (i // PER_ROW) * CELL_H
            # A light checker under the pictures shows their transparent parts.
            d.rectangle([x0, y0 + 4, x0 + 47, y0 + 51], fill=(238, 238, 238, 255))
            sheet.alpha_composite(cell(a48, 48, index), (x0, y0 + 4))
            sheet.alpha_composite(cell(a32, 32, index), (x0 + 52, y0 + 12))
            d.text((x0 + 88, y0 + 12), label, font=font,
                   fill=(0, 0, 0, 255))
            d.text((x0 + 88, y0 + 30), f"picture {index}", font=small, fill=(110, 110, 110, 255))
        y += ((len(items) + PER_ROW - 1) // PER_ROW) * CELL_H
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sheet.convert("RGB").save(out)
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
