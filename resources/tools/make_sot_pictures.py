#!/usr/bin/env python3
"""Draws the transistor and power families' pictures with their dimension letters into ../bitmap/
as 24-bit bitmaps: the five family pictures of the wizard's family list (179 x 179), the named
SOT23 (3 and 5/6 leads) and SOT143/343 (one and two large leads) variants, and the pictures of
the families' package, pin dimension, footprint, silkscreen and courtyard / assembly pages.
Our own plain drawings on the dual-row script's canvas and font."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dualrow_pictures as d  # noqa: E402
from make_dualrow_pictures import ASSY, BODY, CYARD, EDGE, LEAD, PAD, SILK, Canvas  # noqa: E402

d.FONT.update({
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
})

W, H = 224, 142


class Part:
    """A package seen from the top with its leads pointing left and right: leads are
    (side, y, width, length) in pixels; a tab is a wide lead."""

    def __init__(self, cx, cy, body_w, body_h, leads):
        self.cx, self.cy, self.bw, self.bh, self.leads = cx, cy, body_w, body_h, leads

    @property
    def box(self):
        return (self.cx - self.bw / 2, self.cy - self.bh / 2, self.cx + self.bw / 2, self.cy + self.bh / 2)

    def lead_rect(self, lead):
        side, y, w, length = lead
        x0, _, x1, _ = self.box
        if side == "L":
            return (x0 - length, y - w / 2, x0, y + w / 2)
        return (x1, y - w / 2, x1 + length, y + w / 2)

    def draw(self, c, dot=True):
        for lead in self.leads:
            c.rect(*self.lead_rect(lead), LEAD, EDGE)
        x0, y0, x1, y1 = self.box
        c.rect(x0, y0, x1, y1, BODY, EDGE)
        if dot:
            c.disc(x0 + 7, y0 + 7, 3, (230, 230, 230))

    def pads(self, c, extra=6):
        """The land pattern: a pad over each lead, a little longer towards the outside."""
        out = []
        for lead in self.leads:
            lx0, ly0, lx1, ly1 = self.lead_rect(lead)
            if lead[0] == "L":
                r = (lx0 - extra, ly0 - 2, lx1 - 4, ly1 + 2)
            else:
                r = (lx0 + 4, ly0 - 2, lx1 + extra, ly1 + 2)
            c.rect(*r, PAD, EDGE)
            out.append(r)
        return out


def side_view(c, x0, x1, base, height, standoff, letters=("A", "A1")):
    c.hline(x0 - 14, x1 + 30, base, EDGE)
    c.rect(x0, base - height, x1, base - standoff, BODY, EDGE)
    c.rect(x0 - 10, base - 4, x0, base, LEAD, EDGE)
    c.rect(x1, base - 4, x1 + 10, base, LEAD, EDGE)
    c.vdim(x1 + 18, base - height, base, letters[0])
    if letters[1]:
        c.vdim(x0 - 18, base - standoff, base + 1, letters[1], left=True)


def family_picture(name, part):
    c = Canvas(179, 179)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    tips = [part.lead_rect(lead) for lead in part.leads]
    left = min(t[0] for t in tips)
    right = max(t[2] for t in tips)
    c.hdim(left, right, 16, {"DPAK": "H", "SOT89": "H"}.get(name, "E"))
    c.vdim(x1 + 8 if right <= x1 + 30 else right + 6, y0, y1, "D" if name != "SOT89" else "E")
    c.save(name + "_PACKAGE_BITMAP")


# ---------------------------------------------------------------- the parts

def sot23(six):
    ys = [48, 71, 94] if six else [52, 90]
    leads = [("L", y, 8, 18) for y in ys] + ([("R", y, 8, 18) for y in (48, 71, 94)] if six else [("R", 71, 8, 18)])
    return Part(112, 71, 44, 70, leads)


def sot143(two_large):
    leads = [("L", 52, 14, 18), ("L", 90, 8, 18), ("R", 90, 8, 18), ("R", 52, 14 if two_large else 8, 18)]
    return Part(112, 71, 44, 70, leads)


def sot223():
    return Part(104, 71, 56, 80, [("L", y, 9, 20) for y in (44, 71, 98)] + [("R", 71, 44, 20)])


def dpak():
    return Part(118, 71, 64, 80, [("L", 46, 9, 26), ("L", 96, 9, 26), ("R", 71, 62, 12)])


def sot89():
    return Part(104, 71, 50, 80, [("L", 44, 9, 18), ("L", 71, 11, 18), ("L", 98, 9, 18), ("R", 71, 30, 22)])


# ---------------------------------------------------------------- pages

def package_page(name, part, width="E1", length="D", span="E", side=("A", "A1")):
    """Top view with the body and span letters, and a side view with the heights."""
    c = Canvas(W, H + 40)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    tips = [part.lead_rect(lead) for lead in part.leads]
    left, right = min(t[0] for t in tips), max(t[2] for t in tips)
    c.hdim(x0, x1, y0 - 8, width)
    if span:
        c.hdim(left, right, y1 + 8, span, above=False)
    c.vdim(right + 8, y0, y1, length)
    side_view(c, x0, x1, H + 34, 22, 4, side)
    c.save(name)


def pins_page(name, part, lead_letters, pitch_letters, extra=None):
    """Lead width and length, the pitches; extra draws family letters."""
    c = Canvas(W, H + 34)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    lefts = [lead for lead in part.leads if lead[0] == "L"]
    first = part.lead_rect(lefts[0])
    c.hdim(first[0], first[2], first[1] - 4, lead_letters[0])  # length
    c.vdim(first[0] - 6, first[1], first[3], lead_letters[1], left=True)  # width
    if pitch_letters and len(lefts) > 1:
        ys = [lead[1] for lead in lefts]
        c.vdim(x0 + 14, ys[0], ys[1], pitch_letters[0])
        if len(pitch_letters) > 1 and len(ys) > 2:
            c.vdim(x0 + 34, ys[0], ys[-1], pitch_letters[1])
    if extra:
        extra(c, part)
    c.save(name)


def footprint_page(name, part, pad_letters, spacing_letters):
    """pad_letters: (pad index, length letter, width letter) for the pads that carry letters."""
    c = Canvas(W, H + 20)
    x0, y0, x1, y1 = part.box
    c.outline(x0, y0, x1, y1, (190, 190, 200))
    pads = part.pads(c)
    for index, length, width in pad_letters:
        p = pads[index]
        if p[0] < x0:
            c.hdim(p[0], p[2], p[1] - 3, length)
            c.vdim(p[0] - 6, p[1], p[3], width, left=True)
        else:
            c.hdim(p[0], p[2], p[3] + 3, length, above=False)
            c.vdim(p[2] + 6, p[1], p[3], width)
    cy = H + 8
    lx = (pads[0][0] + pads[0][2]) / 2
    for k, letter in enumerate(spacing_letters):
        q = pads[-1 - k] if k == 0 else pads[1]
        rx = (q[0] + q[2]) / 2
        c.hdim(lx, rx, cy - k * 18, letter)
    c.save(name)


def silkscreen_page(name, part):
    c = Canvas(W, H)
    part.draw(c, dot=False)
    x0, y0, x1, y1 = part.box
    c.outline(x0 + 4, y0 - 4, x1 - 4, y1 + 4, SILK, 2)
    c.disc(x0 - 2, y0 - 12, 3, SILK)
    c.hdim(x0 + 4, x1 - 4, y0 - 14, "R1")
    c.vdim(max(part.lead_rect(lead)[2] for lead in part.leads) + 8, y0 - 4, y1 + 4, "R2")
    c.save(name)


def mechanical_page(name, part):
    c = Canvas(W, H)
    part.draw(c, dot=False)
    x0, y0, x1, y1 = part.box
    tips = [part.lead_rect(lead) for lead in part.leads]
    left, right = min(t[0] for t in tips) - 6, max(t[2] for t in tips) + 6
    c.outline(left, y0 - 12, right, y1 + 12, CYARD)
    c.hdim(left, right, y0 - 22, "V1")
    c.vdim(right + 8, y0 - 12, y1 + 12, "V2")
    c.outline(x0 + 4, y0 + 4, x1 - 4, y1 - 4, ASSY)
    c.hdim(x0 + 4, x1 - 4, y1 + 22, "A", above=False)
    c.vdim(left - 6, y0 + 4, y1 - 4, "B", left=True)
    c.save(name)


def heel_spacing_page(name, part, tab=False):
    """The heel spacing between the inner ends of the leads; with a tab (DPAK), S1 for the
    leads and S2 for the tab, each measured to the other side's heel line."""
    c = Canvas(W, H)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    if tab:
        lead = part.lead_rect(part.leads[0])
        slab = part.lead_rect(part.leads[-1])
        length = lead[2] - lead[0]
        c.vline(slab[2] - length, y0 - 4, y1 + 18, EDGE)
        c.hdim(x0, slab[2] - length, y1 + 14, "S1", above=False)
        c.vline(lead[0] + (slab[2] - slab[0]), y0 - 18, y1, EDGE)
        c.hdim(lead[0] + (slab[2] - slab[0]), slab[0], y0 - 14, "S2")
    else:
        c.hdim(x0, x1, y1 + 14, "S", above=False)
    c.save(name)


def fixed_pages(prefix, part, footprint_letters, spacing_letters):
    # footprint_letters: as footprint_page takes them
    footprint_page(prefix + "FOOTPRINTCALC_BITMAP", part, footprint_letters, spacing_letters)
    silkscreen_page(prefix + "SILKSCREEN_BITMAP", part)
    mechanical_page(prefix + "MECHANICALCALC_BITMAP", part)


def dpak_extra(c, part):
    tab = part.lead_rect(part.leads[-1])
    c.vdim(tab[2] + 6, tab[1], tab[3], "B2")
    c.hdim(tab[0], tab[2], tab[1] - 4, "L2")
    x0, y0, x1, y1 = part.box
    c.hdim(x1 - 20, tab[2], tab[3] + 6, "L3", above=False)


def sot89_extra(c, part):
    mid = part.lead_rect(part.leads[1])
    c.vdim(mid[2] + 8, mid[1], mid[3], "B1")
    tab = part.lead_rect(part.leads[-1])
    c.vdim(tab[2] + 6, tab[1], tab[3], "D1")
    c.hdim(tab[0], tab[2], tab[1] - 4, "H1")
    first = part.lead_rect(part.leads[0])
    c.hdim(first[0], tab[2], H + 10, "H", above=False)


def sot223_extra(c, part):
    tab = part.lead_rect(part.leads[-1])
    c.vdim(tab[2] + 6, tab[1], tab[3], "b2")
    first = part.lead_rect(part.leads[0])
    c.hdim(first[0], tab[2], H + 10, "E", above=False)


def sot_extra(c, part):
    tips = [part.lead_rect(lead) for lead in part.leads]
    c.hdim(min(t[0] for t in tips), max(t[2] for t in tips), H + 10, "E", above=False)


def sot143_extra(c, part):
    sot_extra(c, part)
    big = part.lead_rect(part.leads[0])
    c.vdim(big[2] + 60, big[1], big[3], "b2")


if __name__ == "__main__":
    os.makedirs(d.OUT, exist_ok=True)
    family_picture("SOT23", sot23(False))
    family_picture("SOT143_343", sot143(False))
    family_picture("SOT223", sot223())
    family_picture("SOT89", sot89())
    family_picture("DPAK", dpak())

    for variant, part in (("3", sot23(False)), ("56", sot23(True))):
        package_page("SOT23_" + variant + "PACKAGE_BITMAP", part)
        pins_page("SOT23_" + variant + "PACKAGE2_BITMAP", part, ("L", "b"), ("e", "e1"), sot_extra)
        fixed_pages("SOT23_" + variant, part, [(0, "Y", "X")], ("C",))
    for variant, part in (("1", sot143(False)), ("2", sot143(True))):
        package_page("SOT143_343_" + variant + "PACKAGE_BITMAP", part)
        pins_page("SOT143_343_" + variant + "PACKAGE2_BITMAP", part, ("L", "b"),
                  ("e", "e1") if variant == "1" else ("e1",), sot143_extra)
    fixed_pages("SOT143_343_", sot143(False), [(1, "Y", "X"), (0, "", "X2")], ("C",))

    package_page("SOT223_PACKAGE_PAGE_BITMAP", sot223())
    pins_page("SOT223_PACKAGE2_BITMAP", sot223(), ("L", "b"), ("e", "e1"), sot223_extra)
    fixed_pages("SOT223_", sot223(), [(0, "Y", "X"), (3, "Y", "X2")], ("C",))

    package_page("DPAK_PACKAGE_PAGE_BITMAP", dpak(), width="D", length="E", span="H")
    pins_page("DPAK_PACKAGE2_BITMAP", dpak(), ("L1", "B1"), ("e",), dpak_extra)
    fixed_pages("DPAK_", dpak(), [(0, "Y1", "X1"), (2, "Y2", "X2")], ("C2", "C1"))

    heel_spacing_page("SOT23_HEELSPACING_BITMAP", sot23(False))
    heel_spacing_page("SOT143_343_HEELSPACING_BITMAP", sot143(False))
    heel_spacing_page("SOT223_HEELSPACING_BITMAP", sot223())
    heel_spacing_page("DPAK_HEELSPACING_BITMAP", dpak(), tab=True)

    package_page("SOT89_PACKAGE_PAGE_BITMAP", sot89(), width="E", length="D", span=None, side=("A", None))
    pins_page("SOT89_PACKAGE2_BITMAP", sot89(), ("L", "B"), ("e",), sot89_extra)
    footprint_page("SOT89_FOOTPRINTCALC_BITMAP", sot89(), [(0, "Y1", "X1"), (3, "Y3", "X3")], ("C2", "C1"))
    silkscreen_page("SOT89_SILKSCREEN_BITMAP", sot89())
    mechanical_page("SOT89_MECHANICALCALC_BITMAP", sot89())
