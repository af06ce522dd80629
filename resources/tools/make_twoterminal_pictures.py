#!/usr/bin/env python3
"""Draws the two-terminal families' pictures with their dimension letters into ../bitmap/ as
24-bit bitmaps: the four family pictures of the wizard's family list (chip, molded, MELF and
precision wire-wound, 179 x 179) with the body (L, W), terminal (T, TW) and height (A) letters,
and the pictures of each family's package, heel spacing, fillet, footprint, silkscreen and
courtyard / assembly pages, each at the size of the box that shows it. Only MELF carries a mark
(its cathode band): the other families may have no polarity at all."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import ASSY, BODY, CYARD, EDGE, HIDDEN, LEAD, OUT, PAD, SILK, SOLDER, Canvas  # noqa: E402

WHITE_MARK = (240, 240, 240)
OUTLINE = (190, 190, 200)


class TwoTerminal:
    """A two-terminal part seen from the top, its axis horizontal: kind is "chip" (metal end
    caps), "molded" (terminals folded under the ends), "melf" (a round body with end bands) or
    "pww" (a wound body with flat leads)."""

    def __init__(self, kind, cx, cy, length, width, term, term_w=None):
        self.kind, self.cx, self.cy = kind, cx, cy
        self.l, self.w, self.t = length, width, term
        self.tw = term_w or width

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
            if mark:  # the cathode band
                c.rect(t1[2] + 3, y0 + 1, t1[2] + 9, y1 - 1, WHITE_MARK)
        else:
            # Molded and wire-wound: the terminals reach out from under the body ends.
            c.rect(*t1, LEAD, EDGE)
            c.rect(*t2, LEAD, EDGE)
            inset = self.t * 0.6
            c.rect(x0 + inset, y0, x1 - inset, y1, BODY, EDGE)
            if self.kind == "pww":
                for x in range(int(x0 + inset + 6), int(x1 - inset - 4), 6):
                    c.vline(x, y0 + 3, y1 - 3, (110, 110, 120))

    def inset(self):
        """How far in from the part's ends its body begins (molded and wire-wound: the terminals
        reach out from under it; MELF: the end caps are narrower than the body)."""
        return {"chip": 0, "melf": 2}.get(self.kind, self.t * 0.6)

    def end_top(self):
        """The top of the part at its outer ends: the terminals' tops (MELF: the end caps')."""
        return self.box[1] + 3 if self.kind == "melf" else self.cy - self.tw / 2

    def pads(self, c, extra=8):
        """The land pattern: a pad under each terminal, longer towards the outside."""
        out = []
        for k, (a, b, e, f) in enumerate(self.terminals()):
            r = (a - extra, b - 4, e + 2, f + 4) if k == 0 else (a - 2, b - 4, e + extra, f + 4)
            c.rect(*r, PAD, EDGE)
            out.append(r)
        return out


def side_view(c, part, base, height, ax):
    """The part from the side with its height A."""
    x0, _, x1, _ = part.box
    c.hline(x0 - 10, ax + 4, base, EDGE)  # the board, on under the height
    if part.kind == "chip":
        c.rect(x0, base - height, x1, base, BODY, EDGE)
        c.rect(x0, base - height, x0 + part.t, base, LEAD, EDGE)
        c.rect(x1 - part.t, base - height, x1, base, LEAD, EDGE)
    else:
        inset = part.t * 0.6
        c.rect(x0 + inset, base - height, x1 - inset, base - 2, BODY, EDGE)
        c.rect(x0, base - 3, x0 + part.t, base, LEAD, EDGE)
        c.rect(x1 - part.t, base - 3, x1, base, LEAD, EDGE)
    c.ext_h(base - height, x1 - part.inset(), ax + 3)
    c.vdim(ax, base - height, base - 1, "A")


def dimension_letters(c, part):
    """L over the body from its ends, W beside it from its edges, T under the first terminal,
    TW beside it when narrower."""
    x0, y0, x1, y1 = part.box
    t1, _ = part.terminals()
    end = part.end_top()
    c.hdim(x0, x1 - 1, y0 - 9, "L", ext=(end, end))
    edge = x1 - part.inset()
    c.vdim(x1 + 10, y0, y1 - 1, "W", ext=(edge, edge))
    c.hdim(t1[0], t1[2] - 1, y1 + 9, "T", side="right", ext=(t1[3], t1[3]))
    if part.tw != part.w:
        c.vdim(x0 - 8, t1[1], t1[3] - 1, "TW", side="left", ext=(t1[0], t1[0]))


def family_picture(name, part, height=True):
    c = Canvas(179, 179)
    part.draw(c)
    dimension_letters(c, part)
    if height:
        side_view(c, part, 160, 20, part.box[2] + 12)
    c.save(name + "_PACKAGE_BITMAP", trim=False)


def package_page(name, part, height=True):
    c = Canvas(224, 142)
    part.draw(c)
    dimension_letters(c, part)
    if height:
        side_view(c, part, 132, 18, part.box[2] + 12)
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def hidden_ends(c, part):
    """The ends of the terminals that run in under the body, dashed (molded and wire-wound)."""
    inset = part.t * 0.6
    x0, _, x1, _ = part.box
    for a, b, e, f in part.terminals():
        lo, hi = (x0 + inset, e) if a <= x0 else (a, x1 - inset)
        c.rect(lo + 1, b, hi - 1, f, BODY)  # the windings stop where the terminal lies under them
        for x in range(int(round(lo)) + 1, int(round(hi)) - 1, 4):
            c.hline(x, min(x + 2, hi - 1), b, HIDDEN)
            c.hline(x, min(x + 2, hi - 1), f - 1, HIDDEN)
        edge = int(round(e)) - 1 if a <= x0 else int(round(a))
        for y in range(int(round(b)), int(round(f)), 4):
            c.vline(edge, y, min(y + 2, f), HIDDEN)


def heel_spacing_page(name, part):
    """S between the inner ends of the terminals, with extension lines up from those ends; where
    the body hides them, they are drawn dashed under it and the extension lines cross it."""
    c = Canvas(242, 172)
    part.draw(c, mark=False)
    t1, t2 = part.terminals()
    if part.kind in ("molded", "pww"):
        hidden_ends(c, part)
    y0 = part.box[1]
    c.hdim(t1[2] - 1, t2[0], y0 - 11, "S", ext=(t1[1], t2[1]))
    c.save(name + "_HEELSPACING_BITMAP")


def fillet_pages(name, part):
    """The end of the part on its land, with the solder of the toe (outer end), heel (inner end)
    or side fillet, and the goal the land gives beyond the terminal: JT, JH, JS."""
    land_y = 56
    for fillet, letter in (("TOE", "JT"), ("HEEL", "JH"), ("SIDE", "JS")):
        c = Canvas(112, 92)
        if fillet == "SIDE":
            c.side_fillet(land_y, 42, 70, 26, 14, 70)
        else:
            body_h = 26 if part.kind == "chip" else 20
            term = (36, land_y - (body_h if part.kind == "chip" else 4), 52, land_y)
            lo, hi = (14, 80) if fillet == "TOE" else (36, 96)
            c.rect(lo, land_y, hi, land_y + 6, PAD, EDGE)
            if fillet == "TOE":
                c.polygon([(lo, land_y), (36, land_y), (36, land_y - body_h + 4)], SOLDER)
            else:
                c.polygon([(hi, land_y), (52, land_y), (52, land_y - 8)], SOLDER)
            c.rect(36, land_y - body_h, 112, land_y - 2, BODY, EDGE)
            c.rect(*term, LEAD, EDGE)
            a, b = (lo, 36) if fillet == "TOE" else (52, hi)
            c.hdim(a, b - 1, 70, letter, side="below", ext=(land_y + 6, land_y + 6))
        c.save(name + "_" + fillet + "FILLET_BITMAP")


def footprint_page(name, part):
    """The two lands: X across the axis, Y along it, C between their centres."""
    c = Canvas(172, 192)
    x0, y0, x1, y1 = part.box
    c.outline(x0, y0, x1, y1, OUTLINE)
    p1, p2 = part.pads(c)
    c.hdim(p1[0], p1[2] - 1, p1[1] - 9, "Y", ext=(p1[1], p1[1]))
    c.vdim(p1[0] - 8, p1[1], p1[3] - 1, "X", side="left", ext=(p1[0], p1[0]))
    a, b = (p1[0] + p1[2]) / 2, (p2[0] + p2[2]) / 2
    c.hdim(a, b, p1[3] + 24, "C", side="below", ext=(p1[3], p2[3]))
    c.save(name + "_FOOTPRINTCALC_BITMAP")


def silkscreen_page(name, part):
    """Chip: two lines in the gap between the lands, R1 long and R2 apart. The others: an
    outline round the body, R1 long and R2 wide, broken where the lands pass."""
    c = Canvas(222, 192)
    pads = part.pads(c)
    part.draw(c, mark=False)
    x0, y0, x1, y1 = part.box
    if part.kind == "chip":
        gap0, gap1 = pads[0][2], pads[1][0]
        r = (gap0 + 6, part.cy - part.w / 2 + 6, gap1 - 6, part.cy + part.w / 2 - 6)
        c.outline(x0, y0, x1, y1, OUTLINE)
    else:
        r = (x0 + 4, y0 - 8, x1 - 4, y1 + 8)
    c.rect(r[0], r[1], r[2], r[1] + 2, SILK)
    c.rect(r[0], r[3] - 2, r[2], r[3], SILK)
    if part.kind != "chip":
        for x in (r[0], r[2] - 2):
            c.rect(x, r[1], x + 2, pads[0][1] - 4, SILK)
            c.rect(x, pads[0][3] + 4, x + 2, r[3], SILK)
    top = min(r[1], y0)
    c.hdim(r[0], r[2] - 1, top - 9, "R1", ext=(r[1], r[1]))
    right = max(p[2] for p in pads)
    c.vdim(right + 10, r[1], r[3] - 1, "R2", ext=(r[2], r[2]))
    c.save(name + "_SILKSCREEN_BITMAP")


def mechanical_page(name, part):
    """The courtyard V1 x V2 round lands and part, the assembly outline A x B beside it (over the
    body its corners would stand on the lands)."""
    c = Canvas(224, 142)
    pads = part.pads(c)
    part.draw(c, mark=False)
    x0, y0, x1, y1 = part.box
    left, right = pads[0][0] - 6, pads[1][2] + 6
    top, bottom = min(y0, pads[0][1]) - 8, max(y1, pads[0][3]) + 8
    court = (left, top, right, bottom)
    c.outline(*court, CYARD)
    c.box_hdim(court, top - 9, "V1", side="above")
    c.box_vdim(court, right + 10, "V2")
    assembly = (150, part.cy - 12, 200, part.cy + 12)
    c.outline(*assembly, ASSY)
    c.body(*assembly)
    c.box_hdim(assembly, assembly[3] + 14, "A")
    c.box_vdim(assembly, assembly[2] + 8, "B")
    c.save(name + "_MECHANICALCALC_BITMAP")


def family(name, make, height=True):
    family_picture(name, make(90, 76, 110, 56), height)
    package_page(name, make(96, 60, 122, 52), height)
    heel_spacing_page(name, make(121, 80, 150, 64))
    fillet_pages(name, make(0, 0, 100, 50))
    footprint_page(name, make(90, 90, 100, 52))
    silkscreen_page(name, make(105, 96, 120, 52))
    mechanical_page(name, make(56, 64, 66, 32))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family("Chip2PinSM", lambda cx, cy, l, w: TwoTerminal("chip", cx, cy, l, w, l * 0.18))
    family("MoldedComponents", lambda cx, cy, l, w: TwoTerminal("molded", cx, cy, l, w, l * 0.2, w * 0.55))
    family("MELFComponents", lambda cx, cy, l, w: TwoTerminal("melf", cx, cy, l, w * 0.7, l * 0.16), height=False)
    family("PrecisionWireWound", lambda cx, cy, l, w: TwoTerminal("pww", cx, cy, l, w, l * 0.22, w * 0.7))
