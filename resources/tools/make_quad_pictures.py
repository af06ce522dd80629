#!/usr/bin/env python3
"""Draws the quad families' pictures (QFP, BQFP, CQFP, PLCC) with their dimension letters into
../bitmap/ as 24-bit bitmaps: the family pictures of the wizard's family list and the drawings
of the family pages (package with both pin-1 positions, pins, thermal pad, heel spacing,
footprint, silkscreen, courtyard / assembly). Uses the plain canvas and letters of
make_dualrow_pictures.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dualrow_pictures import (ASSY, BODY, CYARD, EDGE, FONT, LEAD, MARK, OUT, PAD, SILK, Canvas,  # noqa: E402
                                   side_view)

FONT.setdefault("b", ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."])
RING = (230, 120, 40)


def quad_view(c, cx, cy, bw, bh, lead, lw, ne, nd, j_leads=False, bumpers=False):
    """A body with ne leads on the top and bottom and nd on the left and right. Answers the body
    box, the lead tips and the centres of the leads of the top row and the left column."""
    x0, x1, y0, y1 = cx - bw / 2, cx + bw / 2, cy - bh / 2, cy + bh / 2
    px, py = bw / (ne + 1), bh / (nd + 1)
    tops = [x0 + px * (i + 1) for i in range(ne)]
    lefts = [y0 + py * (i + 1) for i in range(nd)]
    inner = 4 if j_leads else 0
    for x in tops:
        c.rect(x - lw / 2, y0 - lead, x + lw / 2, y0 + inner, LEAD, EDGE)
        c.rect(x - lw / 2, y1 - inner, x + lw / 2, y1 + lead, LEAD, EDGE)
    for y in lefts:
        c.rect(x0 - lead, y - lw / 2, x0 + inner, y + lw / 2, LEAD, EDGE)
        c.rect(x1 - inner, y - lw / 2, x1 + lead, y + lw / 2, LEAD, EDGE)
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    if bumpers:
        for bx, by in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            c.rect(bx - 8, by - 8, bx + 8, by + 8, BODY, EDGE)
    return dict(x0=x0, x1=x1, y0=y0, y1=y1, t0=x0 - lead, t1=x1 + lead, u0=y0 - lead, u1=y1 + lead, tops=tops,
                lefts=lefts)


def pin1_marks(c, g):
    """Both pin-1 positions: a dot at the top of the left side, a ring at the centre of the top side."""
    c.disc(g["x0"] + 9, g["lefts"][0], 3, MARK)
    c.text(g["t0"] - 16, g["lefts"][0] - 7, "1", RING)
    mid = (g["x0"] + g["x1"]) / 2
    c.disc(mid, g["y0"] + 9, 4, RING)
    c.disc(mid, g["y0"] + 9, 2, BODY)
    c.text(mid - 5, max(0, g["u0"] - 18), "1", RING)


def family_picture(name, letter, ne, nd, lead, j_leads=False, bumpers=False, body_letter=None):
    c = Canvas(179, 179)
    g = quad_view(c, 86, 86, 96, 96, lead, 5, ne, nd, j_leads, bumpers)
    pin1_marks(c, g)
    c.hdim(g["t0"], g["t1"], 168, letter, above=True)
    if body_letter:
        c.vdim(g["t1"] + 6, g["y0"], g["y1"], body_letter)
    c.save(name + "_PACKAGE_BITMAP")


def package_page(name, span, span_is_body=False, j_leads=False, bumpers=False, rect=False):
    c = Canvas(380, 230)
    bw, bh = (110, 140) if rect else (120, 120)
    g = quad_view(c, 110, 120, bw, bh, 18 if not j_leads else 8, 6, 6, 8 if rect else 6, j_leads, bumpers)
    pin1_marks(c, g)
    if rect:
        c.hdim(g["t0"], g["t1"], 222, "E", above=True)
        c.vdim(g["t1"] + 10, g["u0"], g["u1"], "D")
    elif span_is_body:
        c.hdim(g["x0"], g["x1"], 222, span, above=True)
    else:
        c.hdim(g["t0"], g["t1"], 222, span, above=True)
    top = side_view(c, 250, 315, 200, 60, 10)
    c.vdim(352, top, 200, "A")
    c.vdim(240, 190, 200, "A1", left=True)
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def pins_page(name, letters):
    """The package with the lead and body letters, and one lead enlarged."""
    c = Canvas(380, 260)
    g = quad_view(c, 140, 130, 120, 120, 30, 10, 5, 5, "D2" in letters)
    if "E1" in letters:
        c.hdim(g["x0"], g["x1"], 28, "E1")
    if "D1" in letters:
        c.vdim(g["t1"] + 12, g["y0"], g["y1"], "D1")
    if "D" in letters:
        c.hdim(g["t0"], g["t1"], 250, "D", above=True)
    if "D2" in letters:
        c.vdim(g["t1"] + 12, g["y0"] + 8, g["y1"] - 8, "D2")
    lefts = g["lefts"]
    c.vdim(g["t0"] - 6, lefts[0], lefts[1], "e", left=True)
    c.rect(290, 70, 310, 170, LEAD, EDGE)
    c.hdim(290, 310, 60, "b" if "b" in letters else "B")
    c.vdim(318, 100, 170, "L")
    c.save(name + "_PINS_BITMAP")


def thermal_pad_page():
    c = Canvas(300, 270)
    g = quad_view(c, 150, 140, 170, 170, 20, 7, 8, 8)
    c.rect(105, 95, 195, 185, LEAD, EDGE)
    c.hdim(105, 195, 82, "E2")
    c.vdim(205, 95, 185, "D2")
    c.save("QFP_THERMALPAD_BITMAP")


def heel_spacing_pages():
    c = Canvas(300, 220)
    g = quad_view(c, 150, 110, 120, 130, 24, 7, 5, 6)
    c.hdim(g["x0"], g["x1"], g["y1"] + 36, "SE", above=False)
    c.vdim(g["x1"] + 36, g["y0"], g["y1"], "SD")
    c.save("QFP_HEELSPACING_BITMAP")
    c = Canvas(250, 190)
    g = quad_view(c, 125, 95, 110, 110, 24, 7, 5, 5)
    c.hdim(g["x0"], g["x1"], g["y1"] + 34, "S", above=False)
    c.save("SQUARE_HEELSPACING_BITMAP")


def footprint_pages():
    def lands(c, thermal, two):
        cx, cy, half = 100, 100, 58
        for i in range(5):
            o = -40 + i * 20
            c.rect(cx + o - 4, cy - half - 12, cx + o + 4, cy - half + 12, PAD, EDGE)
            c.rect(cx + o - 4, cy + half - 12, cx + o + 4, cy + half + 12, PAD, EDGE)
            c.rect(cx - half - 12, cy + o - 4, cx - half + 12, cy + o + 4, PAD, EDGE)
            c.rect(cx + half - 12, cy + o - 4, cx + half + 12, cy + o + 4, PAD, EDGE)
        s = "1" if thermal else ""
        c.hdim(cx - 44, cx - 36, cy - half - 16, "X" + s)
        c.vdim(cx - 52, cy - half - 12, cy - half + 12, "Y" + s, left=True)
        if two:
            c.hdim(cx - half, cx + half, cy + half + 22, "C1", above=False)
            c.vdim(cx + half + 20, cy - half, cy + half, "C2")
        else:
            c.hdim(cx - half, cx + half, cy + half + 22, "C", above=False)
        if thermal:
            # X2 runs along C2 (vertical), Y2 along C1 (horizontal)
            c.rect(cx - 28, cy - 28, cx + 28, cy + 28, PAD, EDGE)
            c.hdim(cx - 28, cx + 28, cy + 20, "Y2")
            c.vdim(cx + 20, cy - 28, cy + 28, "X2", left=True)

    for name, thermal in (("QFP_1FOOTPRINTCALC_BITMAP", True), ("QFP_2FOOTPRINTCALC_BITMAP", False)):
        c = Canvas(210, 210)
        lands(c, thermal, True)
        c.save(name)
    c = Canvas(210, 210)
    lands(c, False, False)
    c.save("SQUARE_FOOTPRINTCALC_BITMAP")


def silkscreen_pages():
    for name, one in (("QUAD_SILKSCREEN_BITMAP", False), ("SQUARE_SILKSCREEN_BITMAP", True)):
        c = Canvas(230, 200)
        g = quad_view(c, 110, 105, 100, 100, 22, 6, 5, 5)
        c.outline(g["x0"] + 8, g["y0"] + 8, g["x1"] - 8, g["y1"] - 8, SILK, 2)
        c.hdim(g["x0"] + 8, g["x1"] - 8, g["y1"] + 36, "R" if one else "R1", above=False)
        if not one:
            c.vdim(g["x1"] + 34, g["y0"] + 8, g["y1"] - 8, "R2")
        c.save(name)


def mechanical_pages():
    for name, one in (("QUAD_MECHANICAL_BITMAP", False), ("SQUARE_MECHANICAL_BITMAP", True)):
        c = Canvas(232, 166)
        g = quad_view(c, 66, 72, 60, 60, 14, 4, 4, 4)
        c.outline(g["t0"] - 6, g["u0"] - 6, g["t1"] + 6, g["u1"] + 6, CYARD)
        c.hdim(g["t0"] - 6, g["t1"] + 6, g["u1"] + 20, "V" if one else "V1", above=False)
        if not one:
            c.vdim(g["t1"] + 14, g["u0"] - 6, g["u1"] + 6, "V2")
        c.outline(160, 40, 204, 104, ASSY)
        c.disc(168, 48, 4, ASSY)
        c.hdim(160, 204, 118, "A", above=False)
        c.vdim(210, 40, 104, "B")
        c.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_picture("PQFP", "E", 6, 8, 16)
    family_picture("BQFP", "D", 6, 6, 14, bumpers=True)
    family_picture("CQFP", "D", 6, 6, 22, body_letter="D1")
    family_picture("PLCC", "D", 6, 6, 7, j_leads=True)
    package_page("QFP", "E", rect=True)
    package_page("BQFP", "D", bumpers=True)
    package_page("CQFP", "D1", span_is_body=True)
    package_page("PLCC", "D1", span_is_body=True, j_leads=True)
    pins_page("QFP", ["L", "B", "e", "E1", "D1"])
    pins_page("BQFP", ["B", "L", "e", "D1"])
    pins_page("CQFP", ["b", "L", "D", "e"])
    pins_page("PLCC", ["B", "L", "D", "D2", "e"])
    thermal_pad_page()
    heel_spacing_pages()
    footprint_pages()
    silkscreen_pages()
    mechanical_pages()
