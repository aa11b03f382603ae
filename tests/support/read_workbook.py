#!/usr/bin/env python3
"""Reads the first sheet of an .xlsx workbook as a spreadsheet program would
and prints it as JSON: the cell texts by "row,col" (from 0), each cell's
kind ("s" text, "n" number) and display format, the merged
areas, the row heights and hidden rows, and the pictures with the cell they
are anchored at, their offsets in pixels and their size in pixels."""
import json
import posixpath
import re
import struct
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
}
EMU_PER_PIXEL = 9525


def cell_ref(ref):
    m = re.fullmatch(r"([A-Z]+)(\d+)", ref)
    col = 0
    for ch in m.group(1):
        col = col * 26 + ord(ch) - ord("A") + 1
    return int(m.group(2)) - 1, col - 1


def rels_of(z, part):
    folder, name = posixpath.split(part)
    path = posixpath.join(folder, "_rels", name + ".rels")
    if path not in z.namelist():
        return {}
    root = ET.fromstring(z.read(path))
    return {
        r.get("Id"): posixpath.normpath(posixpath.join(folder, r.get("Target")))
        for r in root.findall("rel:Relationship", NS)
    }


def text_of(node):
    # A rich text keeps its runs; a plain one its single text.
    return "".join(t.text or "" for t in node.iter("{%s}t" % NS["m"]))


def picture_size(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i < len(data):
            marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + length
    return 0, 0


def main(path):
    z = zipfile.ZipFile(path)
    book = "xl/workbook.xml"
    sheets = ET.fromstring(z.read(book)).findall("m:sheets/m:sheet", NS)
    sheet_part = rels_of(z, book)[sheets[0].get("{%s}id" % NS["r"])]
    shared = []
    if "xl/sharedStrings.xml" in z.namelist():
        shared = [text_of(si) for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", NS)]

    # The display format of each cell style: its own code, or a built-in one.
    builtin = {0: "General", 14: "mm-dd-yy"}
    style_formats = []
    if "xl/styles.xml" in z.namelist():
        styles = ET.fromstring(z.read("xl/styles.xml"))
        codes = {int(f.get("numFmtId")): f.get("formatCode") for f in styles.findall("m:numFmts/m:numFmt", NS)}
        for xf in styles.findall("m:cellXfs/m:xf", NS):
            fid = int(xf.get("numFmtId", "0"))
            style_formats.append(codes.get(fid, builtin.get(fid, str(fid))))

    sheet = ET.fromstring(z.read(sheet_part))
    cells, kinds, formats, heights, hidden = {}, {}, {}, {}, []
    last_row = -1
    for row in sheet.findall("m:sheetData/m:row", NS):
        r = int(row.get("r")) - 1
        last_row = max(last_row, r)
        if row.get("ht"):
            heights[str(r)] = round(float(row.get("ht")) * 96 / 72)
        if row.get("hidden") == "1":
            hidden.append(r)
        for c in row.findall("m:c", NS):
            kind = c.get("t")
            if kind == "s":
                value = shared[int(c.find("m:v", NS).text)]
            elif kind == "inlineStr":
                value = text_of(c.find("m:is", NS))
            else:
                v = c.find("m:v", NS)
                value = v.text if v is not None else None
            if value is not None:
                rr, cc = cell_ref(c.get("r"))
                at = "%d,%d" % (rr, cc)
                cells[at] = value
                kinds[at] = "s" if kind in ("s", "inlineStr", "str") else (kind or "n")
                style = int(c.get("s", "0"))
                formats[at] = style_formats[style] if style < len(style_formats) else "General"
    merges = [m.get("ref") for m in sheet.findall("m:mergeCells/m:mergeCell", NS)]

    pictures = []
    sheet_rels = rels_of(z, sheet_part)
    for d in sheet.findall("m:drawing", NS):
        drawing_part = sheet_rels[d.get("{%s}id" % NS["r"])]
        drawing_rels = rels_of(z, drawing_part)
        for anchor in ET.fromstring(z.read(drawing_part)):
            start = anchor.find("xdr:from", NS)
            blip = anchor.find(".//a:blip", NS)
            if start is None or blip is None:
                continue
            media = drawing_rels[blip.get("{%s}embed" % NS["r"])]
            w, h = picture_size(z.read(media))
            ext = anchor.find(".//a:xfrm/a:ext", NS)
            pictures.append({
                "row": int(start.find("xdr:row", NS).text),
                "col": int(start.find("xdr:col", NS).text),
                "rowOffset": int(start.find("xdr:rowOff", NS).text) // EMU_PER_PIXEL,
                "colOffset": int(start.find("xdr:colOff", NS).text) // EMU_PER_PIXEL,
                "width": w,
                "height": h,
                "shownWidth": round(int(ext.get("cx")) / EMU_PER_PIXEL) if ext is not None else 0,
                "shownHeight": round(int(ext.get("cy")) / EMU_PER_PIXEL) if ext is not None else 0,
                "media": media,
            })
    json.dump({"sheets": len(sheets), "cells": cells, "kinds": kinds, "formats": formats, "lastRow": last_row, "merges": merges,
               "heights": heights, "hidden": hidden, "pictures": pictures}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
