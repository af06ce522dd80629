#!/usr/bin/env python3
"""Draws the transistor and power families' pictures with their dimension letters into ../bitmap/
as 24-bit bitmaps: the five family pictures of the wizard's family list (179 x 179), the named
SOT23 (3 and 5/6 leads) and SOT143/343 (one and two large leads) variants, and the pictures of
the families' package, pin dimension, heel spacing, footprint, silkscreen and courtyard /
assembly pages, each at the size of the box that shows it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dualrow_pictures import end_view  # noqa: E402
from picture_canvas import (ASSY, BODY, CYARD, DIM, EDGE, FOOT, HIDDEN, LEAD, MARK, OUT, PAD, SILK,  # noqa: E402
                            Canvas)

OUTLINE = (190, 190, 200)


class Part:
    """A package seen from the top with its leads pointing left and right: leads are
    (side, y, width, length) in pixels; a tab is a wide lead. The outer foot of each lead is
    shaded when foot is set; hidden is how far a tab reaches in under the body (drawn dashed)."""

    def __init__(self, cx, cy, body_w, body_h, leads, foot=0, hidden=0, stubs=()):
        self.cx, self.cy, self.bw, self.bh, self.leads = cx, cy, body_w, body_h, leads
        self.foot, self.hidden, self.stubs = foot, hidden, stubs

    @property
    def box(self):
        return (self.cx - self.bw / 2, self.cy - self.bh / 2, self.cx + self.bw / 2, self.cy + self.bh / 2)

    def lead_rect(self, lead):
        side, y, w, length = lead
        x0, _, x1, _ = self.box
        if side == "L":
            return (x0 - length, y - w / 2, x0, y + w / 2)
        return (x1, y - w / 2, x1 + length, y + w / 2)

    def tips(self):
        rects = [self.lead_rect(lead) for lead in self.leads]
        return min(r[0] for r in rects), max(r[2] for r in rects)

    def draw(self, c, dot=True):
        x0, y0, x1, y1 = self.box
        for lead in self.leads:
            r = self.lead_rect(lead)
            c.rect(r[0], r[1], r[2] + (1 if lead[0] == "L" else 0), r[3], LEAD, EDGE)
            if self.foot and lead[3] > self.foot:
                fr = (r[0], r[1], r[0] + self.foot, r[3]) if lead[0] == "L" else (r[2] - self.foot, r[1], r[2], r[3])
                c.rect(*fr, FOOT, EDGE)
        for y, w in self.stubs:  # trimmed lead positions
            c.rect(x0 - 5, y - w / 2, x0 + 1, y + w / 2, LEAD, EDGE)
        c.rect(x0, y0, x1, y1, BODY, EDGE)
        if self.hidden:
            tab = self.lead_rect(self.leads[-1])
            for x in range(int(x1 - self.hidden), int(x1), 4):
                c.hline(x, x + 2, tab[1] + 1, HIDDEN)
                c.hline(x, x + 2, tab[3] - 2, HIDDEN)
            for y in range(int(tab[1]) + 1, int(tab[3]) - 1, 4):
                c.vline(x1 - self.hidden, y, y + 2, HIDDEN)
        if dot:
            c.disc(x0 + 7, y0 + 7, 3, MARK)

    def pads(self, c, extra=6):
        """The land pattern: a pad over each lead's foot, a little longer towards the outside."""
        out = []
        for lead in self.leads:
            lx0, ly0, lx1, ly1 = self.lead_rect(lead)
            reach = min(lx1 - lx0, 22)
            if lead[0] == "L":
                r = (lx0 - extra, ly0 - 2, lx0 + reach - 2, ly1 + 2)
            else:
                r = (lx1 - reach + 2, ly0 - 2, lx1 + extra, ly1 + 2)
            c.rect(*r, PAD, EDGE)
            out.append(r)
        return out


# ---------------------------------------------------------------- the parts

def sot23(six, cx=112, cy=71, scale=1.0):
    s = scale
    ys = [cy - 33 * s, cy, cy + 33 * s]
    left = ys if six else [ys[0], ys[2]]
    right = ys if six else [cy]
    leads = [("L", y, 9 * s, 22 * s) for y in left] + [("R", y, 9 * s, 22 * s) for y in right]
    return Part(cx, cy, 50 * s, 96 * s, leads, foot=11 * s)


def sot143(two_large, cx=144, cy=65):
    """A (top left) large; with two large leads A and D, both columns at the secondary pitch."""
    if two_large:
        ya, yb, yd, yc = cy - 22, cy + 22, cy - 22, cy + 22
    else:
        ya, yb, yd, yc = cy - 14, cy + 27, cy - 30, cy + 27
    leads = [("L", ya, 16, 24), ("L", yb, 9, 24), ("R", yc, 9, 24), ("R", yd, 16 if two_large else 9, 24)]
    return Part(cx, cy, 52, 90, leads, foot=12)


def sot223(cx=170, cy=75):
    return Part(cx, cy, 70, 110, [("L", y, 10, 26) for y in (cy - 35, cy, cy + 35)] + [("R", cy, 70, 26)], foot=13)


def dpak(cx=180, cy=76):
    return Part(cx, cy, 76, 84, [("L", cy - 26, 10, 40), ("L", cy + 26, 10, 40), ("R", cy, 72, 16)], foot=14,
                hidden=46, stubs=[(cy, 10)])


def sot89(cx=105, cy=64):
    return Part(cx, cy, 50, 80, [("L", cy - 24, 8, 20), ("L", cy, 10, 20), ("L", cy + 24, 8, 20), ("R", cy, 28, 16)],
                hidden=30)


# ---------------------------------------------------------------- family list pictures

def family_picture(name, part, span_letter, length):
    c = Canvas(179, 179)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    span(c, part, 157, span_letter)
    c.vdim(part.tips()[1] + 10, y0, y1 - 1, length, ext=(x1, x1))
    c.save(name + "_PACKAGE_BITMAP", trim=False)


# ---------------------------------------------------------------- package pages

def body_letters(c, part, width, length, length_x=None):
    """The body width above the top view and its length beside it."""
    x0, y0, x1, y1 = part.box
    c.hdim(x0, x1 - 1, y0 - 9, width, ext=(y0, y0))
    right = part.tips()[1] if length_x is None else length_x
    c.vdim(right + 10, y0, y1 - 1, length, ext=(x1, x1))


def side_heights(c, cx, base, body_w, letters=("A", "A1"), height=28, standoff=5):
    """The gull-wing package from its end with the height A and the standoff A1, from the board
    line, which runs on under them."""
    top, sides = end_view(c, cx, base, body_w, height, standoff, foot=7, reach=6)
    ax, x = cx + body_w / 2 + 20, cx - body_w / 2 - 24
    c.hline(x - 4, ax + 4, base, EDGE)
    c.ext_h(top, cx + body_w / 2, ax + 3)
    c.vdim(ax, top, base - 1, letters[0])
    if letters[1]:
        c.ext_h(base - standoff, x - 3, cx - body_w / 2)
        c.vdim(x, base - standoff, base - 1, letters[1], side="left")


def small_package_page(name, part):
    """SOT23 and SOT143/343, for a box of 224 x 142: the top view with E1 and D, the end view
    with A and A1."""
    c = Canvas(224, 142)
    part.draw(c)
    body_letters(c, part, "E1", "D")
    side_heights(c, 166, 128, 38)
    c.save(name)


def large_package_page(name, part, width="E1", length="D", letters=("A", "A1")):
    """SOT223 and SOT89, for a box of 372 x 252. SOT89 (no A1) sits on its flat leads and tab."""
    c = Canvas(372, 252)
    part.draw(c)
    body_letters(c, part, width, length)
    if letters[1]:
        side_heights(c, 300, 190, 70, letters, height=40, standoff=6)
    else:
        base, bx0, bx1 = 190, 262, 326
        c.hline(bx0 - 30, bx1 + 34, base, EDGE)
        c.rect(bx0 - 24, base - 4, bx0 + 6, base, LEAD, EDGE)
        c.rect(bx1 - 10, base - 4, bx1 + 16, base, LEAD, EDGE)
        c.rect(bx0, base - 40, bx1, base - 4, BODY, EDGE)
        c.ext_h(base - 40, bx1, bx1 + 33)
        c.vdim(bx1 + 30, base - 40, base - 1, letters[0])
    c.save(name)


def dpak_package_page():
    """DPAK for a box of 224 x 142: the body D along the leads and E across, the overall length
    H from the lead tips to the tab's end; the side view with A and A1."""
    c = Canvas(224, 142)
    part = Part(62, 62, 46, 52, [("L", 46, 7, 22), ("L", 78, 7, 22), ("R", 62, 46, 8)], stubs=[(62, 7)])
    part.draw(c)
    x0, y0, x1, y1 = part.box
    left, right = part.tips()
    c.hdim(x0, x1 - 1, y0 - 9, "D", ext=(y0, y0))
    c.vdim(right + 10, y0, y1 - 1, "E", ext=(x1, x1))
    span(c, part, 108, "H")
    # from the side: the leads bend down to the board, the tab lies on it under the body
    base, bx0, bx1 = 128, 150, 186
    c.hline(bx0 - 28, bx1 + 24, base, EDGE)
    c.rect(bx0, base - 24, bx1, base - 3, BODY, EDGE)
    c.rect(bx0 + 4, base - 3, bx1 + 8, base, LEAD, EDGE)
    c.stroke([(bx0 + 2, base - 14), (bx0 - 5, base - 14), (bx0 - 10, base - 1.5), (bx0 - 18, base - 1.5)], 3, LEAD,
             EDGE)
    c.ext_h(base - 24, bx1, bx1 + 23)
    c.vdim(bx1 + 20, base - 24, base - 1, "A")
    c.ext_h(base - 3, bx0 - 26, bx0)
    c.vdim(bx0 - 24, base - 3, base - 1, "A1", side="left")
    c.save("DPAK_PACKAGE_PAGE_BITMAP")


# ---------------------------------------------------------------- pin pages

def lead_length(c, part, lead, letter, y=None):
    """The foot length L of a lead, above it, from its top edge."""
    r = part.lead_rect(lead)
    a, b = (r[0], r[0] + part.foot) if lead[0] == "L" else (r[2] - part.foot, r[2] - 1)
    y = r[1] - 10 if y is None else y
    c.hdim(a, b, y, letter, ext=(r[1], r[1]))


def lead_width(c, part, lead, letter, side, x=None):
    """The width of a lead, beside its tip; its letters left, right, above or below."""
    r = part.lead_rect(lead)
    tip = r[0] if lead[0] == "L" else r[2]
    x = (tip - 8 if lead[0] == "L" else tip + 8) if x is None else x
    c.vdim(x, r[1], r[3] - 1, letter, side=side, ext=(tip, tip))


def centre_line(c, part, y, x, side, again=False):
    """A lead centre line from the lead tips of side ("L" or "R") at y out to a dimension at x;
    where no lead of that side lies at y, from the body's edge: the line of a lead on the other
    side, which passes behind the body."""
    left, right = part.tips()
    x0, _, x1, _ = part.box
    leads = [lead for lead in part.leads if abs(lead[1] - y) < 1 and lead[0] == side]
    if side == "L":
        start = x0 - 5 if any(abs(sy - y) < 1 for sy, _ in part.stubs) else (left if leads else x0)
        c.ext_h(y, x - 3, start, again)
    else:
        c.ext_h(y, right if leads else x1, x + 3, again)


def pitch(c, part, ya, yb, x, letter, side, from_right=False, drawn=()):
    """A pitch between two lead centre lines, beside the left lead tips (or the right ones);
    drawn: those of the lines already drawn out past x for another pitch."""
    for y in (ya, yb):
        centre_line(c, part, y, x, "R" if from_right else "L", again=y in drawn)
    c.vdim(x, ya, yb, letter, side=side)


def span(c, part, y, letter, side="below"):
    """The span from the lead tips of one side to those of the other, below the package."""
    left, right = part.tips()

    def lowest(side):
        return max(part.lead_rect(lead)[3] for lead in part.leads if lead[0] == side)

    c.hdim(left, right, y, letter, side=side, ext=(lowest("L"), lowest("R")))


def sot23_pins_page(six):
    """SOT23 for a box of 292 x 192: the lead span E, the foot length L, the lead width b, the
    pitch e between neighbouring lead positions and the overall pitch e1 between the outer ones
    (for three leads: e from a left lead to the right one, whose centre line passes behind the
    body, e1 between the two left leads)."""
    c = Canvas(292, 192)
    p = sot23(six, cx=146, cy=95, scale=1.0)
    p.draw(c)
    ys = [95 - 33, 95, 95 + 33]
    first = p.leads[0]
    lead_length(c, p, first, "L")
    pitch(c, p, ys[0], ys[2], 60, "e1", "left")
    pitch(c, p, ys[0], ys[1], 88, "e", "left", drawn=(ys[0],))
    right_mid = [lead for lead in p.leads if lead[0] == "R"][1 if six else 0]
    lead_width(c, p, right_mid, "b", "right")
    span(c, p, 170, "E", side="below")
    c.save("SOT23_56PACKAGE2_BITMAP" if six else "SOT23_3PACKAGE2_BITMAP")


def sot143_pins_page(two_large):
    """SOT143/343 for a box of 292 x 142: the thick and thin lead widths b2 and b beside the left
    lead tips, the foot length L, the span E; the pitches on the right, clear of the widths: with
    one large lead the pitch e of the right column outside, and chained inside it the offset e2
    from the right column's first lead to the large lead and the secondary pitch e1 of the left
    column (the large lead's centre line passes behind the body); with two, e1 of both
    columns."""
    c = Canvas(292, 142)
    p = sot143(two_large)
    p.draw(c)
    a, b, cc, d = p.leads
    left, right = p.tips()
    lead_length(c, p, d, "L")
    r = p.lead_rect(a)
    c.vdim(r[0] - 8, r[1], r[3] - 1, "b2", side="left", ext=(r[0], r[0]))
    r = p.lead_rect(b)
    c.vdim(r[0] - 8, r[1], r[3] - 1, "b", side="left", ext=(r[0], r[0]))
    if two_large:
        c.vdim(right + 12, d[1], cc[1], "e1", ext=(right, right))
    else:
        inner, outer = right + 12, right + 46
        for y in (d[1], cc[1]):
            c.ext_h(y, right, outer + 3)
        c.vdim(outer, d[1], cc[1], "e")
        c.ext_h(d[1], right, inner + 3, again=True)
        centre_line(c, p, a[1], inner, "R")
        c.vdim(inner, d[1], a[1], "e2", shift=2)  # its letters clear of e's extension line above
        centre_line(c, p, a[1], inner, "R", again=True)
        c.ext_h(b[1], right, inner + 3, again=True)
        c.vdim(inner, a[1], b[1], "e1")
    span(c, p, 118, "E", side="below")
    c.save("SOT143_343_2PACKAGE2_BITMAP" if two_large else "SOT143_343_1PACKAGE2_BITMAP")


def sot223_pins_page():
    """SOT223 for a box of 372 x 168: the lead width b (on one lead beside the package, as the
    pitches take every lead's centre line), the tab width b2, the foot length L, the span E, the
    pitch e and the overall pitch e1."""
    c = Canvas(372, 168)
    p = sot223(cx=170, cy=80)
    p.draw(c)
    ys = [lead[1] for lead in p.leads[:3]]
    lead_length(c, p, p.leads[0], "L")
    pitch(c, p, ys[0], ys[2], 70, "e1", "left")
    pitch(c, p, ys[0], ys[1], 100, "e", "right")
    lead = Part(298, 80, 16, 40, [("R", 80, 10, 26)], foot=13)
    x0, y0, x1, y1 = lead.box
    r = lead.lead_rect(lead.leads[0])
    c.rect(r[0] - 1, r[1], r[2], r[3], LEAD, EDGE)
    c.rect(r[2] - lead.foot, r[1], r[2], r[3], FOOT, EDGE)
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    lead_width(c, lead, lead.leads[0], "b", "right")
    lead_width(c, p, p.leads[3], "b2", "right")
    span(c, p, 150, "E", side="right")
    c.save("SOT223_PACKAGE2_BITMAP")


def dpak_pins_page():
    """DPAK for a box of 372 x 154: the leads' width B1 and foot length L1, the pitch e between
    lead positions (the middle one trimmed), the tab's width B2, its length L2 (reaching in
    under the body) and its overhang L3 beyond the body."""
    c = Canvas(372, 154)
    p = dpak(cx=180, cy=76)
    p.draw(c)
    x0, y0, x1, y1 = p.box
    lead_length(c, p, p.leads[0], "L1")
    pitch(c, p, p.leads[0][1], 76, 84, "e", "left")
    lead_width(c, p, p.leads[1], "B1", "left")
    tab = p.lead_rect(p.leads[2])
    c.vdim(tab[2] + 10, tab[1], tab[3] - 1, "B2", ext=(tab[2], tab[2]))
    c.hdim(x1 - p.hidden, tab[2] - 1, 21, "L2", ext=(tab[1], tab[1]))
    c.hdim(x1, tab[2] - 1, 137, "L3", side="right", ext=(y1, tab[3]))
    c.save("DPAK_PACKAGE2_BITMAP")


def sot89_pins_page():
    """SOT89 for a box of 224 x 142: the span H from the lead tips to the tab's end, the lead
    length L, the widths B (outer leads) and B1 (centre lead), the pitch e, the tab's width D1
    and its length H1 (reaching in under the body). Each letter stands apart at its own line:
    the pitch between the lower two leads, B1 in the gap above the centre lead and B out beyond
    the tips of the top lead, so that no letter sits between the extension lines of another."""
    c = Canvas(224, 142)
    p = Part(105, 64, 50, 80, [("L", 38, 8, 20), ("L", 64, 10, 20), ("L", 90, 8, 20), ("R", 64, 28, 16)], hidden=30)
    p.draw(c)
    x0, y0, x1, y1 = p.box
    top, mid, bottom, tab = p.leads
    r = p.lead_rect(top)
    c.hdim(r[0], r[2] - 1, 30, "L", ext=(r[1], r[1]))
    lead_width(c, p, top, "B", "above", x=24)
    # B1 across its lead: beside the tips the pitch's extension lines take the centre lines
    r = p.lead_rect(mid)
    c.vdim(63, r[1], r[3] - 1, "B1", side="left", shift=-13)
    pitch(c, p, 64, 90, 14, "e", "right")
    t = p.lead_rect(tab)
    c.vdim(t[2] + 10, t[1], t[3] - 1, "D1", ext=(t[2], t[2]))
    c.hdim(x1 - p.hidden, t[2] - 1, 14, "H1", side="right", ext=(t[1], t[1]))
    left, right = p.tips()
    c.hdim(left, right - 1, 124, "H", side="right", ext=(p.lead_rect(bottom)[3], t[3]))
    c.save("SOT89_PACKAGE2_BITMAP")


# ---------------------------------------------------------------- heel spacing

def heel_spacing_page(name, part, w=242, h=172):
    """The heel spacing S between the heels, the inner ends of the feet of the two sides."""
    c = Canvas(w, h)
    part.draw(c)
    x0, y0, x1, y1 = part.box
    left, right = part.tips()
    hl, hr = left + part.foot, right - part.foot

    def lowest(side):  # the heel's lead
        return max(part.lead_rect(lead)[3] for lead in part.leads if lead[0] == side)

    c.hdim(hl, hr, y1 + 20, "S", side="below", ext=(lowest("L"), lowest("R")))
    c.save(name)


def dpak_heel_spacing_page():
    """DPAK for a box of 242 x 112: S1 from the heels of the leads to the line as far from the
    tab's end as the lead foot is long, S2 from the tab's inner end to the line as far from the
    lead tips as the tab is long (negative for real parts: the lines cross)."""
    c = Canvas(242, 112)
    p = Part(126, 56, 60, 64, [("L", 38, 8, 30), ("L", 74, 8, 30), ("R", 56, 56, 12)], foot=10, hidden=44,
             stubs=[(56, 8)])
    p.draw(c)
    x0, y0, x1, y1 = p.box
    left, right = p.tips()
    tab_len = p.hidden + 12
    c.hdim(left + 10, right - 10, 97, "S1", side="right", ext=(78, 84))
    c.ext_v(right - tab_len, 12, 28)
    c.ext_v(left + tab_len, 12, 34)
    c.hdim(left + tab_len, right - tab_len, 15, "S2", side="right")
    c.save("DPAK_HEELSPACING_BITMAP")


# ---------------------------------------------------------------- footprints

def pad_letters(c, pad, length, width, where):
    """The length (across the rows) and width (along them) of a pad, from outside it."""
    x0, y0, x1, y1 = pad
    if length:
        c.hdim(x0, x1 - 1, y0 - 9, length, ext=(y0, y0))
    if where in ("above-left", "left"):
        c.vdim(x0 - 8, y0, y1 - 1, width, side="left", ext=(x0, x0))
    else:  # above-right: the length above, the width right of the pad
        c.vdim(x1 + 8, y0, y1 - 1, width, ext=(x1, x1))


def footprint_page(name, part, letters, spacing):
    """The lands of a small package for a box of 172 x 192; letters: (pad index, length,
    width, where); spacing: the pad-centre letter C, or for DPAK C1 and C2 from the centre."""
    c = Canvas(172, 192)
    x0, y0, x1, y1 = part.box
    c.outline(x0, y0, x1, y1, OUTLINE)
    pads = part.pads(c)
    for index, length, width, where in letters:
        pad_letters(c, pads[index], length, width, where)
    lc = (pads[0][0] + pads[0][2]) / 2
    rc = (pads[-1][0] + pads[-1][2]) / 2
    bottom = max(p[3] for p in pads if p[0] < x0)  # the left lands' lowest edge
    if spacing == "C":
        c.hdim(lc, rc, 177, "C", side="above",
               ext=(max(p[3] for p in pads if p[0] < x0), max(p[3] for p in pads if p[0] > x0)))
    else:
        mid = (pads[0][0] + pads[-1][2]) / 2
        c.rect(mid - 1, part.cy - 5, mid + 1, part.cy + 6, EDGE)  # the pattern's centre
        c.rect(mid - 5, part.cy - 1, mid + 6, part.cy + 1, EDGE)
        # C1 first: the centre's extension line runs on past C2's to C1's
        c.ext_v(mid, part.cy + 6, 184)
        c.ext_v(lc, bottom, 184)
        c.hdim(lc, mid, 181, "C1", side="above")
        c.ext_v(mid, part.cy + 6, 164, again=True)
        c.ext_v(rc, pads[-1][3], 164)
        c.hdim(mid, rc, 161, "C2", side="above")
    c.save(name)


def sot89_footprint_page():
    """SOT89 for a box of 172 x 192: the outer lead lands X1 x Y1, the centre lead land X2 x Y2,
    the tab land X3 x Y3; C1 and C2 from the outer lands' centre to the centre land's and the
    tab land's centres."""
    c = Canvas(172, 192)
    outer = [(38, 36, 60, 46), (38, 132, 60, 142)]
    centre = (42, 84, 68, 94)
    tab = (100, 62, 134, 116)
    for p in outer + [centre, tab]:
        c.rect(*p, PAD, EDGE)
    pad_letters(c, outer[0], "Y1", "X1", "above-left")
    x0, y0, x1, y1 = centre
    c.vdim(x0 - 8, y0, y1 - 1, "X2", side="left", ext=(x0, x0))
    c.hdim(x0, x1 - 1, y0 - 9, "Y2", ext=(y0, y0))
    pad_letters(c, tab, "Y3", "X3", "above-right")
    oc, cc, tc = 49, 55, 117
    c.ext_v(oc, 142, 181)
    c.ext_v(tc, 116, 181)
    c.hdim(oc, tc, 178, "C2", side="right")
    # C1 in the gap between the centre land and the lower outer one: below them, the centre
    # land's line would run across the outer land
    c.hdim(oc, cc, 113, "C1", side="right", ext=(132, 94))
    c.save("SOT89_FOOTPRINTCALC_BITMAP")


# ---------------------------------------------------------------- silkscreen

def silkscreen_page(name, part, shape):
    """The lands with the silkscreen in its family's shape, for a box of 222 x 192: "rect" a
    closed outline R1 x R2; "ends" two lines across the body's ends, R1 long and R2 apart;
    "hooks" those lines turned down beside the right land (three-lead SOT23, SOT89);
    "bracket" DPAK's outline closed on the lead side: R1 across the leads, R2 along them."""
    c = Canvas(222, 192)
    x0, y0, x1, y1 = part.box
    c.outline(x0, y0, x1, y1, OUTLINE)
    pads = part.pads(c)
    silk = 2
    if shape == "bracket":
        sx = x0 + 2
        c.rect(sx, y0 - 4, sx + silk, y1 + 4, SILK)
        c.rect(sx, y0 - 4, sx + 14, y0 - 2, SILK)
        c.rect(sx, y1 + 2, sx + 14, y1 + 4, SILK)
        c.disc(pads[0][0] - 8, pads[0][1] - 6, 3, SILK)
        # R1 right of the lands: left of them its line would cross the lead lands
        c.vdim(max(p[2] for p in pads) + 12, y0 - 4, y1 + 3, "R1", ext=(sx + 14, sx + 14))
        c.hdim(sx, sx + 13, y1 + 21, "R2", side="right", ext=(y1 + 4, y1 + 4))
        c.save(name)
        return
    r0, r1 = x0 + 4, x1 - 4
    t, b = y0 - 6, y1 + 6
    c.rect(r0, t, r1, t + silk, SILK)
    c.rect(r0, b - silk, r1, b, SILK)
    if shape == "rect":
        c.rect(r0, t, r0 + silk, b, SILK)
        c.rect(r1 - silk, t, r1, b, SILK)
    elif shape == "hooks":
        right = [p for p in pads if p[0] > x0]
        c.rect(r1 - silk, t, r1, min(p[1] for p in right) - 4, SILK)
        c.rect(r1 - silk, max(p[3] for p in right) + 4, r1, b, SILK)
    c.disc(pads[0][0] - 8, pads[0][1] - 6, 3, SILK)
    c.hdim(r0, r1 - 1, t - 9, "R1", ext=(t, t))
    right_edge = max(p[2] for p in pads)
    c.vdim(right_edge + 10, t, b - 1, "R2", ext=(r1, r1))
    c.save(name)


def mechanical_page(name, part, across=True):
    """The courtyard V1 x V2 round the lands and the package, the assembly outline A x B beside it,
    for a box of 224 x 142. across: V1 and A run across the lead rows (horizontal); otherwise
    (DPAK) along them, V1 and A being the vertical extents."""
    c = Canvas(224, 142)
    part.draw(c, dot=False)
    x0, y0, x1, y1 = part.box
    left, right = part.tips()
    cl, cr, ct, cb = left - 6, right + 6, y0 - 8, y1 + 8
    c.outline(cl, ct, cr, cb, CYARD)
    c.hdim(cl, cr - 1, cb + 14, "V1" if across else "V2", side="below", ext=(cb, cb))
    c.vdim(cr + 9, ct, cb - 1, "V2" if across else "V1", ext=(cr, cr))
    ax0, ay0 = cr + 44, y0
    ax1, ay1 = ax0 + (x1 - x0), y1
    c.outline(ax0, ay0, ax1, ay1, ASSY)
    c.hdim(ax0, ax1 - 1, ay1 + 14, "A" if across else "B", side="below", ext=(ay1, ay1))
    c.vdim(ax1 + 9, ay0, ay1 - 1, "B" if across else "A", ext=(ax1, ax1))
    c.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_picture("SOT23", sot23(False, cx=76, cy=80), "E", "D")
    family_picture("SOT143_343", Part(76, 80, 52, 90, [("L", 63, 16, 24), ("L", 107, 9, 24), ("R", 107, 9, 24),
                                                       ("R", 53, 9, 24)]), "E", "D")
    family_picture("SOT223", sot223(cx=72, cy=80), "E", "D")
    family_picture("DPAK", Part(72, 78, 66, 76, [("L", 56, 9, 26), ("L", 100, 9, 26), ("R", 78, 66, 10)],
                                stubs=[(78, 9)]), "H", "E")
    family_picture("SOT89", Part(72, 80, 50, 80, [("L", 56, 8, 20), ("L", 80, 10, 20), ("L", 104, 8, 20),
                                                  ("R", 80, 28, 14)]), "H", "D")

    for six, variant in ((False, "3"), (True, "56")):
        small_package_page("SOT23_" + variant + "PACKAGE_BITMAP", sot23(six, cx=62, cy=73, scale=0.9))
        sot23_pins_page(six)
        p = sot23(six, cx=96, cy=96)
        footprint_page("SOT23_" + variant + "FOOTPRINTCALC_BITMAP", p, [(0, "Y", "X", "above-left")], "C")
        silkscreen_page("SOT23_" + variant + "SILKSCREEN_BITMAP", sot23(six, cx=100, cy=96),
                        "rect" if six else "hooks")
        mechanical_page("SOT23_" + variant + "MECHANICALCALC_BITMAP", sot23(six, cx=50, cy=58, scale=0.8))
    heel_spacing_page("SOT23_HEELSPACING_BITMAP", sot23(False, cx=121, cy=70))

    for two, variant in ((False, "1"), (True, "2")):
        small_package_page("SOT143_343_" + variant + "PACKAGE_BITMAP",
                           Part(62, 72, 44, 80, [("L", 56 if not two else 52, 13, 20), ("L", 94 if not two else 92, 8, 20),
                                                 ("R", 94 if not two else 92, 8, 20),
                                                 ("R", 48 if not two else 52, 13 if two else 8, 20)]))
        sot143_pins_page(two)
    p = sot143(False, cx=96, cy=96)
    footprint_page("SOT143_343_FOOTPRINTCALC_BITMAP", p, [(0, "Y", "X2", "above-left"), (1, None, "X", "left")], "C")
    silkscreen_page("SOT143_343_SILKSCREEN_BITMAP", sot143(False, cx=100, cy=96), "ends")
    mechanical_page("SOT143_343_MECHANICALCALC_BITMAP", Part(48, 58, 40, 76, [("L", 44, 12, 18), ("L", 80, 8, 18),
                                                                              ("R", 80, 8, 18), ("R", 36, 8, 18)]))
    heel_spacing_page("SOT143_343_HEELSPACING_BITMAP", sot143(False, cx=121, cy=70))

    large_package_page("SOT223_PACKAGE_PAGE_BITMAP", sot223(cx=110, cy=120))
    sot223_pins_page()
    heel_spacing_page("SOT223_HEELSPACING_BITMAP", sot223(cx=121, cy=68))
    footprint_page("SOT223_FOOTPRINTCALC_BITMAP", Part(84, 96, 44, 96, [("L", y, 9, 20) for y in (64, 96, 128)] +
                                                       [("R", 96, 60, 20)]),
                   [(0, "Y", "X", "above-left"), (3, None, "X2", "above-right")], "C")
    silkscreen_page("SOT223_SILKSCREEN_BITMAP", Part(100, 96, 56, 96, [("L", y, 9, 22) for y in (64, 96, 128)] +
                                                     [("R", 96, 60, 22)]), "rect")
    mechanical_page("SOT223_MECHANICALCALC_BITMAP", Part(50, 58, 40, 76, [("L", y, 8, 16) for y in (34, 58, 82)] +
                                                         [("R", 58, 44, 16)]))

    dpak_package_page()
    dpak_pins_page()
    dpak_heel_spacing_page()
    fp = Part(92, 96, 50, 72, [("L", 74, 9, 26), ("L", 118, 9, 26), ("R", 96, 60, 12)])
    footprint_page("DPAK_FOOTPRINTCALC_BITMAP", fp, [(0, "Y1", "X1", "above-left"), (2, "Y2", "X2", "above-right")],
                   "C1C2")
    silkscreen_page("DPAK_SILKSCREEN_BITMAP", Part(96, 96, 64, 80, [("L", 70, 9, 30), ("L", 122, 9, 30),
                                                                    ("R", 96, 64, 14)]), "bracket")
    mechanical_page("DPAK_MECHANICALCALC_BITMAP", Part(52, 58, 44, 56, [("L", 42, 8, 20), ("L", 74, 8, 20),
                                                                        ("R", 58, 44, 8)]), across=False)

    large_package_page("SOT89_PACKAGE_PAGE_BITMAP", sot89(cx=110, cy=120), width="E", length="D", letters=("A", None))
    sot89_pins_page()
    sot89_footprint_page()
    silkscreen_page("SOT89_SILKSCREEN_BITMAP", Part(96, 96, 56, 88, [("L", 70, 8, 20), ("L", 96, 10, 20),
                                                                     ("L", 122, 8, 20), ("R", 96, 28, 16)]), "hooks")
    mechanical_page("SOT89_MECHANICALCALC_BITMAP", Part(50, 58, 40, 76, [("L", 36, 8, 16), ("L", 58, 10, 16),
                                                                         ("L", 80, 8, 16), ("R", 58, 26, 12)]))
