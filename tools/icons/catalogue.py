"""Reads tools/icons/catalogue.txt: the 11 icon groups with their title keys
and the icon names of each group in display order, with catalogue numbers.

A name followed by "[N]" has catalogue number N and does not advance the run
of numbers of its group. Every count and number range of the group table is
checked, so a slip in the source list stops the generators."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "catalogue.txt")


class Group:
    def __init__(self, position, key, title_key, count, ranges):
        self.position = position
        self.key = key
        self.title_key = title_key
        self.count = count
        self.ranges = ranges
        self.icons = []  # (name, catalogue number) in display order


def _numbers(ranges_text):
    out = set()
    for part in ranges_text.split(","):
        part = part.strip()
        if "-" in part:
            a, b = part.split("-")
            out.update(range(int(a), int(b) + 1))
        else:
            out.add(int(part))
    return out


def load(path=SOURCE):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    groups = []
    row = re.compile(r'^\| (\d+) \| "([^"]+)" \| "([^"]+)" \| (\d+) \| ([0-9, -]+) \|$')
    for line in text.splitlines():
        m = row.match(line)
        if m:
            groups.append(Group(int(m.group(1)), m.group(2), m.group(3), int(m.group(4)), _numbers(m.group(5))))
    if [g.position for g in groups] != list(range(1, 12)):
        raise SystemExit("catalogue: expected the 11 groups of the table in order")

    head = re.compile(r'^(\d+)\. "([^"]+)" \((\d+) icons, numbers from (\d+)\): (.*)$')
    item = re.compile(r'"([^"]+)"(?: \[(\d+)\])?')
    seen_lists = 0
    for line in text.splitlines():
        m = head.match(line)
        if not m:
            continue
        seen_lists += 1
        g = groups[int(m.group(1)) - 1]
        if g.key != m.group(2) or g.count != int(m.group(3)):
            raise SystemExit(f"catalogue: list {m.group(1)} does not match the group table")
        run = int(m.group(4))
        body = m.group(5).rstrip(".")
        items = [s.strip() for s in body.split(", ")]
        for s in items:
            im = item.fullmatch(s)
            if not im:
                raise SystemExit(f"catalogue: cannot read item {s!r}")
            if im.group(2) is not None:
                g.icons.append((im.group(1), int(im.group(2))))
            else:
                g.icons.append((im.group(1), run))
                run += 1
    if seen_lists != 11:
        raise SystemExit("catalogue: expected 11 icon lists")

    names, numbers = set(), set()
    for g in groups:
        if len(g.icons) != g.count:
            raise SystemExit(f"catalogue: group {g.key} has {len(g.icons)} icons, table says {g.count}")
        if {n for _, n in g.icons} != g.ranges:
            raise SystemExit(f"catalogue: group {g.key} numbers differ from the table")
        for name, n in g.icons:
            if name in names or n in numbers:
                raise SystemExit(f"catalogue: {name} or number {n} appears twice")
            names.add(name)
            numbers.add(n)
    if numbers != set(range(320)):
        raise SystemExit("catalogue: catalogue numbers must be 0 to 319")
    return groups


def by_number(groups):
    """(name, group) for catalogue numbers 0 to 319."""
    table = [None] * 320
    for g in groups:
        for name, n in g.icons:
            table[n] = (name, g)
    return table
