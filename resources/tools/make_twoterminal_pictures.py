#!/usr/bin/env python3
"""Draws the two-terminal families' pictures with their dimension letters into ../bitmap/ as
24-bit bitmaps: the four family pictures of the wizard's family list (chip, molded, MELF and
precision wire-wound, 179 x 179) with the body (L, W), terminal (T, TW) and height (A) letters and
the polarity or cathode mark, and the pictures of each family's package, heel spacing, fillet,
footprint, silkscreen and courtyard / assembly pages. Our own plain drawings on the dual-row
script's canvas and font."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dualrow_pictures as d  # noqa: E402
from make_dualrow_pictures import ASSY, BODY, CYARD, EDGE, LEAD, PAD, SILK, Canvas  # noqa: E402

d.FONT.update({
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
})

WHITE_MARK = (240, 240, 240)
BAND = (150, 150, 160)


class TwoTerminal:
    """A two-terminal part seen from the top, its axis horizontal: kind is "chip" (metal end
    caps), "molded" (terminals folded under the ends), "melf" (a round body with end bands) or
    "pww" (a wound body with flat leads); mark is "plus" (positive pin) or "band" (cathode)."""

    def __init__(self, kind, cx, cy, length, width, term, term_w=None, mark="plus"):
        self.kind, self.cx, self.cy = kind, cx, cy
        self.l, self.w, self.t = length, width, term
        self.tw = term_w or width
        self.mark = mark

    @property
    def box(self):
        return (self.cx - self.l / 2, self.cy - self.w / 2, self.cx + self.l / 2, self.cy + self.w / 2)

    def terminals(self):
        """The two terminal rectangles, pin 1 on the left."""
        x0, _, x1, _ = self.box
        y0, y1 = self.cy - self.tw / 2, self.cy + self.tw / 2
        return [(x0, y0, x0 + self.t, y1), (x1 - self.t, y0, x1, y1)]

    def draw(self, c, mark=True):
        x0, y0, x1, y1 = self.box
        t1, t2 = self.terminals()
        if self.kind == "chip":
            c.rect(x0, y0, x1, y1, BODY, EDGE)
            c.rect(*t1, LEAD, EDGE)
            c.rect(*t2, LEAD, EDGE)
        elif self.kind == "melf":
            c.rect(x0 + 3, y0, x1 - 3, y1, BODY, EDGE)
            c.rect(x0, y0 + 3, x0 + 3, y1 - 3, LEAD, EDGE)
            c.rect(x1 - 3, y0 + 3, x1, y1 - 3, LEAD, EDGE)
            c.rect(t1[0] + 2, y0, t1[2], y1, LEAD, EDGE)
            c.rect(t2[0], y0, t2[2] - 2, y1, LEAD, EDGE)
        else:
            # Molded and wire-wound: the terminals reach out from under the body ends.
            c.rect(*t1, LEAD, EDGE)
            c.rect(*t2, LEAD, EDGE)
            inset = self.t * 0.6
            c.rect(x0 + inset, y0, x1 - inset, y1, BODY, EDGE)
            if self.kind == "pww":
                for x in range(int(x0 + inset + 6), int(x1 - inset - 4), 6):
                    c.vline(x, y0 + 3, y1 - 3, (110, 110, 120))
        if mark:
            self.draw_mark(c)

    def draw_mark(self, c):
        x0, y0, x1, y1 = self.box
        inner = x0 + (self.t if self.kind in ("chip", "melf") else self.t * 0.6)
        if self.mark == "band":
            c.rect(inner + 3, y0 + 1, inner + 9, y1 - 1, WHITE_MARK)
        else:
            c.text(inner + 4, self.cy - 7, "+", WHITE_MARK)

    def pads(self, c, extra=8):
        """The land pattern: a pad under each terminal, longer towards the outside."""
        out = []
        for k, (a, b, e, f) in enumerate(self.terminals()):
            r = (a - extra, b - 4, e + 2, f + 4) if k == 0 else (a - 2, b - 4, e + extra, f + 4)
            c.rect(*r, PAD, EDGE)
            out.append(r)
        return out


def side_view(c, part, base, height):
    """The part from the side with its height A."""
    x0, _, x1, _ = part.box
    c.hline(x0 - 10, x1 + 26, base, EDGE)
    if part.kind == "chip":
        c.rect(x0, base - height, x1, base, BODY, EDGE)
        c.rect(x0, base - height, x0 + part.t, base, LEAD, EDGE)
        c.rect(x1 - part.t, base - height, x1, base, LEAD, EDGE)
    else:
        inset = part.t * 0.6
        c.rect(x0 + inset, base - height, x1 - inset, base - 2, BODY, EDGE)
        c.rect(x0, base - 3, x0 + part.t, base, LEAD, EDGE)
        c.rect(x1 - part.t, base - 3, x1, base, LEAD, EDGE)
    c.vdim(x1 + 14, base - height, base, "A")


def dimension_letters(c, part, with_width=True):
    x0, y0, x1, y1 = part.box
    t1, _ = part.terminals()
    c.hdim(x0, x1, y0 - 10, "L")
    if with_width:
        c.vdim(x1 + 10, y0, y1, "W")
    c.hdim(t1[0], t1[2], y1 + 8, "T", above=False)
    if part.tw != part.w:
        c.vdim(x0 - 8, t1[1], t1[3], "TW", left=True)


def family_picture(name, part, height=True):
    c = Canvas(179, 179)
    part.draw(c)
    dimension_letters(c, part)
    if height:
        side_view(c, part, 166, 20)
    c.save(name + "_PACKAGE_BITMAP")


def package_page(name, part, height=True):
    c = Canvas(232, 150)
    part.draw(c)
    dimension_letters(c, part)
    if height:
        side_view(c, part, 144, 18)
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def heel_spacing_page(name, part):
    c = Canvas(250, 160)
    part.draw(c, mark=False)
    t1, t2 = part.terminals()
    c.hdim(t1[2], t2[0], part.box[1] - 10, "S")
    c.save(name + "_HEELSPACING_BITMAP")


def fillet_pages(name, part):
    """The end of the part on its land, with the solder of the toe (outer end), heel (inner end)
    or side fillet."""
    for fillet, word in (("TOE", "toe"), ("HEEL", "heel"), ("SIDE", "side")):
        c = Canvas(112, 92)
        c.rect(8, 62, 104, 72, PAD, EDGE)
        if fillet == "SIDE":
            for k in range(14):
                c.hline(38 - k, 74 + k, 62 - k, BAND)
            c.rect(42, 34, 70, 62, LEAD, EDGE)
        else:
            body_h = 26 if part.kind == "chip" else 20
            c.rect(30, 62 - body_h, 104, 60, BODY, EDGE)
            c.rect(30, 62 - body_h, 46, 62, LEAD, EDGE)
            fx, step = (30, -1) if fillet == "TOE" else (46, 1)
            for k in range(12):
                c.hline(fx, fx + step * (12 - k), 61 - k, BAND)
        c.text(56 - Canvas.text_width(word) / 2, 6, word)
        c.save(name + "_" + fillet + "FILLET_BITMAP")


def footprint_page(name, part):
    c = Canvas(180, 200)
    x0, y0, x1, y1 = part.box
    c.outline(x0, y0, x1, y1, (190, 190, 200))
    p1, p2 = part.pads(c)
    c.hdim(p1[0], p1[2], p1[1] - 4, "Y")
    c.vdim(p1[0] - 6, p1[1], p1[3], "X", left=True)
    c.hdim((p1[0] + p1[2]) / 2, (p2[0] + p2[2]) / 2, p1[3] + 24, "C", above=False)
    c.save(name + "_FOOTPRINTCALC_BITMAP")


def silkscreen_page(name, part):
    c = Canvas(230, 200)
    part.pads(c)
    part.draw(c, mark=False)
    x0, y0, x1, y1 = part.box
    r = (x0 + 4, y0 - 14, x1 - 4, y1 + 14)
    c.hline(r[0], r[2], r[1], SILK)
    c.hline(r[0], r[2], r[3], SILK)
    c.disc(r[0] - 8, r[1] + 6, 3, SILK)
    c.hdim(r[0], r[2], r[1] - 8, "R1")
    c.vdim(r[2] + 24, r[1], r[3], "R2")
    c.save(name + "_SILKSCREEN_BITMAP")


def mechanical_page(name, part):
    c = Canvas(232, 150)
    pads = part.pads(c)
    part.draw(c, mark=False)
    x0, y0, x1, y1 = part.box
    left, right = pads[0][0] - 6, pads[1][2] + 6
    c.outline(left, y0 - 12, right, y1 + 12, CYARD)
    c.hdim(left, right, y0 - 22, "V1")
    c.vdim(right + 8, y0 - 12, y1 + 12, "V2")
    c.outline(x0 + 2, y0 + 2, x1 - 2, y1 - 2, ASSY)
    c.hdim(x0 + 2, x1 - 2, y1 + 20, "A", above=False)
    c.vdim(left - 6, y0 + 2, y1 - 2, "B", left=True)
    c.save(name + "_MECHANICALCALC_BITMAP")


def family(name, make, height=True):
    family_picture(name, make(89, 80, 120, 56), height)
    package_page(name, make(110, 60, 130, 56), height)
    heel_spacing_page(name, make(125, 90, 150, 64))
    fillet_pages(name, make(0, 0, 100, 50))
    footprint_page(name, make(90, 100, 110, 56))
    silkscreen_page(name, make(115, 100, 120, 52))
    mechanical_page(name, make(116, 80, 110, 50))


if __name__ == "__main__":
    os.makedirs(d.OUT, exist_ok=True)
    family("Chip2PinSM", lambda cx, cy, l, w: TwoTerminal("chip", cx, cy, l, w, l * 0.18))
    family("MoldedComponents", lambda cx, cy, l, w: TwoTerminal("molded", cx, cy, l, w, l * 0.2, w * 0.55))
    family("MELFComponents", lambda cx, cy, l, w: TwoTerminal("melf", cx, cy, l, w * 0.7, l * 0.16, mark="band"),
           height=False)
    family("PrecisionWireWound", lambda cx, cy, l, w: TwoTerminal("pww", cx, cy, l, w, l * 0.22, w * 0.7))
