"""The plain canvas, colours and letters that every page picture script draws with.

A picture is drawn at the size of the image box that shows it (the page never scales it) and
saved as a 24-bit bitmap trimmed to what is drawn. Dimension letters are kept apart from the
drawing: they are placed last and recorded with their boxes, and with PS_PICTURES_LABELS set to
a folder each script writes there what it placed (tests/resources/check_pictures.py reads it).
Every dimension is recorded too, with its letters, its line (arrow heads included), the two
points it measures between, its extension lines and the field they enclose, so that the check
can tell one dimension running into another, or one that floats away from what it measures; and
every body (what is filled in the body colour, and what a script names a body) so that the check
can tell a line running across it."""
import atexit
import json
import math
import os
import struct
import sys

# PS_PICTURES_OUT sends the pictures elsewhere (the test that checks they are reproducible).
OUT = os.environ.get("PS_PICTURES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmap")

BG, BODY, EDGE, LEAD, MARK = (255, 255, 255), (64, 64, 72), (30, 30, 36), (196, 196, 204), (230, 230, 230)
PAD, DIM, SILK, CYARD, ASSY = (200, 150, 60), (20, 70, 170), (40, 150, 60), (170, 60, 160), (120, 120, 120)
FOOT, SOLDER, BOARD, HIDDEN, RING = (150, 150, 162), (170, 170, 182), (120, 160, 110), (150, 150, 160), (230, 120, 40)
# Extension lines: the dimension colour on light ground, a light grey where they cross the body.
EXT_LIGHT = (215, 215, 228)

# 5 x 7 glyphs, one string of five characters per row.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#...", "####.", ".#...", ".#...", ".#...", ".#..."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
}

# What every script placed: picture name -> {"size": [w, h], "labels": [{text, box, ground}],
# "dims": [{label, axis, line, ends, over, exts, field}], "bodies": [box]}, boxes as [x0, y0, x1, y1)
# in pixels, ends as the two measured points [x, y], over as the colours under the line.
PLACED = {}


@atexit.register
def write_placed_labels():
    folder = os.environ.get("PS_PICTURES_LABELS")
    if folder and PLACED:
        script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        with open(os.path.join(folder, script + ".json"), "w") as f:
            json.dump(PLACED, f, indent=1, sort_keys=True)


def write_bmp(name, px):
    """OUT/name.bmp, a 24-bit bitmap of px (rows of (r, g, b), top row first)."""
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) // 4 * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for r, g, b in px[y]:
            row += bytes((b, g, r))
        rows.append(bytes(row) + bytes(stride - w * 3))
    data = b"".join(rows)
    head = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
        f.write(head + info + data)


def text_width(s, scale=2):
    return len(s) * 6 * scale - scale


class Canvas:
    def __init__(self, w, h):
        """A drawing of w x h: the inside of the image box that shows it."""
        self.w, self.h = w, h
        self.px = [[BG] * w for _ in range(h)]
        self.labels = []
        self.dims = []
        self.bodies = []
        # extension lines drawn on their own belong to the dimension drawn next
        self.loose_exts = []

    # ------------------------------------------------------------ shapes

    def dot(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def body(self, x0, y0, x1, y1):
        """Names x0..x1, y0..y1 a body: no dimension's line may run across it (one drawn in the
        body colour is one already)."""
        self.bodies.append([int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))])

    def rect(self, x0, y0, x1, y1, c, edge=None):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        if c == BODY:
            self.body(x0, y0, x1, y1)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                on_edge = edge and (x in (x0, x1 - 1) or y in (y0, y1 - 1))
                self.px[y][x] = edge if on_edge else c

    def outline(self, x0, y0, x1, y1, c, width=1):
        for k in range(width):
            self.hline(x0, x1, y0 + k, c)
            self.hline(x0, x1, y1 - 1 - k, c)
            self.vline(x0 + k, y0, y1, c)
            self.vline(x1 - 1 - k, y0, y1, c)

    def hline(self, x0, x1, y, c):
        for x in range(int(round(min(x0, x1))), int(round(max(x0, x1)))):
            self.dot(x, round(y), c)

    def vline(self, x, y0, y1, c):
        for y in range(int(round(min(y0, y1))), int(round(max(y0, y1)))):
            self.dot(round(x), y, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def ring(self, cx, cy, r, c, width=1.0):
        for y in range(int(cy - r - 2), int(cy + r + 3)):
            for x in range(int(cx - r - 2), int(cx + r + 3)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - width <= d <= r:
                    self.dot(x, y, c)

    def polygon(self, points, c, edge=None):
        """A filled polygon (pixel centres inside it), with its outline in edge."""
        ys = [p[1] for p in points]
        if c == BODY:
            xs = [p[0] for p in points]
            self.body(math.floor(min(xs)), math.floor(min(ys)), math.ceil(max(xs)), math.ceil(max(ys)))
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(math.ceil(a - 0.5))), min(self.w, int(math.floor(b - 0.5)) + 1)):
                    self.px[y][x] = c
        if edge:
            for a, b in zip(points, points[1:] + points[:1]):
                self.line(a[0], a[1], b[0], b[1], edge)

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for k in range(n + 1):
            t = k / n
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def stroke(self, points, width, c, edge=None):
        """A thick path through points (a bent lead seen from the side), outlined in edge."""
        if edge:
            self.stroke(points, width + 2, edge)
        r = width / 2
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            n = int(max(abs(xb - xa), abs(yb - ya)) * 2) + 1
            for k in range(n + 1):
                t = k / n
                self.disc(xa + (xb - xa) * t, ya + (yb - ya) * t, r, c)

    @staticmethod
    def arc_points(cx, cy, r, a0, a1, steps=24):
        """Points on a circle from angle a0 to a1 in degrees (0 to the right, 90 downwards)."""
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / steps)),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / steps))) for k in range(steps + 1)]

    # ------------------------------------------------------------ dimensions

    def ext_v(self, x, y0, y1, again=False):
        """An extension line from a feature to its dimension: light where it crosses the drawing.
        Drawn on its own, it belongs to the dimension drawn next; again: one already drawn for
        another dimension that the next one measures from as well (drawn twice it would turn
        light)."""
        ya, yb = int(round(min(y0, y1))), int(round(max(y0, y1)))
        for y in range(ya, ya if again else yb):
            if 0 <= int(x) < self.w and 0 <= y < self.h:
                self.px[y][int(x)] = DIM if self.px[y][int(x)] == BG else EXT_LIGHT
        if yb > ya:
            self.loose_exts.append([int(x), ya, int(x) + 1, yb])

    def ext_h(self, y, x0, x1, again=False):
        xa, xb = int(round(min(x0, x1))), int(round(max(x0, x1)))
        for x in range(xa, xa if again else xb):
            if 0 <= x < self.w and 0 <= int(y) < self.h:
                self.px[int(y)][x] = DIM if self.px[int(y)][x] == BG else EXT_LIGHT
        if xb > xa:
            self.loose_exts.append([xa, int(y), xb, int(y) + 1])

    def _under(self, points):
        """The colours at points, other than the dimensions' own (what a dimension's line is
        about to be drawn over)."""
        return sorted({self.px[y][x] for x, y in points if 0 <= x < self.w and 0 <= y < self.h
                       and self.px[y][x] not in (DIM, EXT_LIGHT)})

    def _record_dim(self, axis, line, ends, over):
        """Records the dimension just drawn: its line, the points it measures between, the
        colours its line runs over (short of its arrow heads), the extension lines drawn for it
        and the field they enclose with its line; its letters are the last placed."""
        exts, self.loose_exts = self.loose_exts, []
        field = None
        if exts:
            boxes = exts + [line]
            field = [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
                     max(b[3] for b in boxes)]
        self.dims.append({"label": len(self.labels) - 1, "axis": axis, "line": line, "ends": ends,
                          "over": [list(c) for c in over], "exts": exts, "field": field})

    def _harrow(self, x, y, d):
        """An arrow head at x pointing along d (+1 right, -1 left)."""
        for k in range(4):
            self.vline(x - d * k, y - (3 - k), y + (4 - k), DIM)

    def _varrow(self, x, y, d):
        for k in range(4):
            self.hline(x - (3 - k), x + (4 - k), y - d * k, DIM)

    def hdim(self, x0, x1, y, label, side="above", shift=0, gap=4, ext=None):
        """A horizontal dimension from x0 to x1 at y; its letters above, below, left or right of it
        (gap away from its end). ext: the ys of the features at x0 and x1, whence extension lines
        run to just past the dimension. A span too short for two arrow heads gets them outside,
        pointing in."""
        if ext:
            for x, f in ((x0, ext[0]), (x1, ext[1])):
                self.ext_v(x, f, y + 3 if f < y else y - 3)
        x0, x1 = min(x0, x1), max(x0, x1)
        over = self._under([(x, int(round(y))) for x in range(int(round(x0)) + 4, int(round(x1)) - 4)])
        if x1 - x0 >= 12:
            self.hline(x0, x1, y, DIM)
            self._harrow(x0, y, -1)
            self._harrow(x1 - 1, y, 1)
            lx0, lx1 = x0, x1
        else:
            self.hline(x0 - 9, x1 + 9, y, DIM)
            self._harrow(x0 - 1, y, 1)
            self._harrow(x1, y, -1)
            lx0, lx1 = x0 - 9, x1 + 9
        tw = text_width(label)
        if side == "above":
            self.text((x0 + x1) / 2 - tw / 2 + shift, y - 19, label)
        elif side == "below":
            self.text((x0 + x1) / 2 - tw / 2 + shift, y + 6, label)
        elif side == "left":
            self.text(lx0 - tw - gap, y - 7, label)
        else:
            self.text(lx1 + gap, y - 7, label)
        self._record_dim("h", [int(round(lx0)), int(round(y)) - 3, int(round(lx1)), int(round(y)) + 4],
                         [[int(round(x0)), int(round(y))], [int(round(x1)) - 1, int(round(y))]], over)

    def box_hdim(self, box, y, label, side="below", shift=0):
        """The width of an outline drawn by outline() round box [x0, y0, x1, y1), at y above or
        below it, from extension lines off its corners."""
        x0, y0, x1, y1 = box
        f = y1 if y > y1 else y0 - 1
        self.hdim(x0, x1 - 1, y, label, side=side, shift=shift, ext=(f, f))

    def box_vdim(self, box, x, label, side="right", shift=0):
        """The height of an outline drawn by outline() round box, at x left or right of it."""
        x0, y0, x1, y1 = box
        f = x1 if x > x1 else x0 - 1
        self.vdim(x, y0, y1 - 1, label, side=side, shift=shift, ext=(f, f))

    def vdim(self, x, y0, y1, label, side="right", shift=0, ext=None):
        """A vertical dimension from y0 to y1 at x; its letters right, left, above or below it.
        ext: the xs of the features at y0 and y1, whence extension lines run to just past it."""
        if ext:
            for y, f in ((y0, ext[0]), (y1, ext[1])):
                self.ext_h(y, f, x + 3 if f < x else x - 3)
        y0, y1 = min(y0, y1), max(y0, y1)
        over = self._under([(int(round(x)), y) for y in range(int(round(y0)) + 4, int(round(y1)) - 4)])
        if y1 - y0 >= 12:
            self.vline(x, y0, y1, DIM)
            self._varrow(x, y0, -1)
            self._varrow(x, y1 - 1, 1)
            ly0, ly1 = y0, y1
        else:
            self.vline(x, y0 - 9, y1 + 9, DIM)
            self._varrow(x, y0 - 1, 1)
            self._varrow(x, y1, -1)
            ly0, ly1 = y0 - 9, y1 + 9
        tw = text_width(label)
        if side == "right":
            self.text(x + 6, (y0 + y1) / 2 - 7 + shift, label)
        elif side == "left":
            self.text(x - tw - 5, (y0 + y1) / 2 - 7 + shift, label)
        elif side == "above":
            self.text(x - tw / 2 + shift, ly0 - 18, label)
        else:
            self.text(x - tw / 2 + shift, ly1 + 4, label)
        self._record_dim("v", [int(round(x)) - 3, int(round(ly0)), int(round(x)) + 4, int(round(ly1))],
                         [[int(round(x)), int(round(y0))], [int(round(x)), int(round(y1)) - 1]], over)

    # ------------------------------------------------------------ letters

    def text(self, x, y, s, c=DIM):
        """Letters with their top left corner at (x, y); placed last, over nothing, by save."""
        self.labels.append((int(round(x)), int(round(y)), s, c))

    def draw_text(self, x, y, s, c, scale=2):
        for ch in s:
            glyph = FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += 6 * scale

    def place_labels(self):
        """Draws the letters and answers their records: the box of each and the colours of the
        drawing found under it (with a pixel round it), which should be none."""
        placed = []
        for x, y, s, c in self.labels:
            box = [x, y, x + text_width(s), y + 14]
            ground = sorted({self.px[yy][xx] for yy in range(max(0, y - 1), min(self.h, box[3] + 1))
                             for xx in range(max(0, x - 1), min(self.w, box[2] + 1)) if self.px[yy][xx] != BG})
            placed.append({"text": s, "box": box, "ground": [list(g) for g in ground]})
        for x, y, s, c in self.labels:
            self.draw_text(x, y, s, c)
        self.labels = []
        return placed

    def side_fillet(self, land_y, lead_x0, lead_x1, lead_h, solder_h, dim_y, land=(16, 96)):
        """A lead or terminal seen end on, on its land: solder either side, the land wider than
        the lead by the side goal JS."""
        self.rect(land[0], land_y, land[1], land_y + 6, PAD, EDGE)
        self.polygon([(26, land_y), (lead_x0, land_y), (lead_x0, land_y - solder_h)], SOLDER)
        self.polygon([(86, land_y), (lead_x1, land_y), (lead_x1, land_y - solder_h)], SOLDER)
        self.rect(lead_x0, land_y - lead_h, lead_x1, land_y, LEAD, EDGE)
        self.hdim(26, lead_x0, dim_y, "JS", side="left", ext=(land_y + 6, land_y + 6))

    # ------------------------------------------------------------ saving

    def content_box(self, pad=3):
        ys = [y for y in range(self.h) if any(c != BG for c in self.px[y])]
        xs = [x for x in range(self.w) if any(self.px[y][x] != BG for y in range(self.h))]
        if not xs:
            return 0, 0, self.w, self.h
        return (max(0, xs[0] - pad), max(0, ys[0] - pad), min(self.w, xs[-1] + 1 + pad),
                min(self.h, ys[-1] + 1 + pad))

    def save(self, name, trim=True):
        """Saves OUT/name.bmp, trimmed to what is drawn unless trim is False (the family list's
        square pictures keep their size), and records its letters."""
        boxes = [(x, y, x + text_width(t), y + 14) for x, y, t, _ in self.labels]
        placed = self.place_labels()
        x0, y0, x1, y1 = 0, 0, self.w, self.h
        if trim:
            x0, y0, x1, y1 = self.content_box()
            for bx0, by0, bx1, by1 in boxes:  # a letter's box stays whole in the picture
                x0, y0 = max(0, min(x0, bx0)), max(0, min(y0, by0))
                x1, y1 = min(self.w, max(x1, bx1)), min(self.h, max(y1, by1))
        def moved(b):
            return [b[0] - x0, b[1] - y0, b[2] - x0, b[3] - y0]

        for p in placed:
            p["box"] = moved(p["box"])
        dims = [{"label": d["label"], "axis": d["axis"], "line": moved(d["line"]),
                 "ends": [[x - x0, y - y0] for x, y in d["ends"]], "over": d["over"],
                 "exts": [moved(e) for e in d["exts"]], "field": d["field"] and moved(d["field"])}
                for d in self.dims]
        bodies = [moved(b) for b in self.bodies]
        self.dims, self.loose_exts, self.bodies = [], [], []
        PLACED[name] = {"size": [x1 - x0, y1 - y0], "labels": placed, "dims": dims, "bodies": bodies}
        write_bmp(name, [row[x0:x1] for row in self.px[y0:y1]])
