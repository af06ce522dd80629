#!/usr/bin/env python3
"""Draws the no-lead and grid-array families' pictures (QFN, QFN-2ROW, LCC, BGA) with their
dimension letters into ../bitmap/ as 24-bit bitmaps: the family pictures of the wizard's family
list and the drawings of the family pages. Uses the plain canvas and letters of
make_dualrow_pictures.py and the quad views of make_quad_pictures.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dualrow_pictures import ASSY, BODY, CYARD, EDGE, FONT, LEAD, MARK, OUT, PAD, SILK, Canvas, side_view  # noqa: E402

FONT.setdefault("3", ["####.", "....#", "...#.", "..##.", "....#", "#...#", ".###."])
FONT.setdefault("4", ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."])
FONT.setdefault("5", ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."])
FONT.setdefault("6", ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."])
FONT.setdefault("G", [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"])
FONT.setdefault("F", ["#####", "#....", "#....", "####.", "#....", "#....", "#...."])


def nolead_view(c, cx, cy, size, ne, pad_len, pad_w, rows=1, pitch1=0):
    """A square no-lead body seen from below: ne terminals per row on each side, rows rows deep.
    Answers the body box and the first terminal centres of the top and left rows."""
    x0, x1, y0, y1 = cx - size / 2, cx + size / 2, cy - size / 2, cy + size / 2
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    step = size / (ne + 1)
    for r in range(rows):
        inset = r * pitch1
        for i in range(ne - 2 * r):
            ox = x0 + step * (i + 1 + r)  # along the top and bottom rows
            oy = y0 + step * (i + 1 + r)  # along the left and right rows
            c.rect(ox - pad_w / 2, y0 + inset, ox + pad_w / 2, y0 + inset + pad_len, LEAD, EDGE)
            c.rect(ox - pad_w / 2, y1 - inset - pad_len, ox + pad_w / 2, y1 - inset, LEAD, EDGE)
            c.rect(x0 + inset, oy - pad_w / 2, x0 + inset + pad_len, oy + pad_w / 2, LEAD, EDGE)
            c.rect(x1 - inset - pad_len, oy - pad_w / 2, x1 - inset, oy + pad_w / 2, LEAD, EDGE)
    return dict(x0=x0, x1=x1, y0=y0, y1=y1, step=step)


def family_pictures():
    for name, rows in (("QFN", 1), ("QFN2ROW", 2), ("LCC", 1)):
        c = Canvas(179, 179)
        g = nolead_view(c, 86, 86, 120, 6, 14, 7, rows, 18)
        c.disc(g["x0"] + 24, g["y0"] + 24, 4, MARK)
        c.hdim(g["x0"], g["x1"], 168, "E", above=True)
        c.vdim(g["x1"] + 6, g["y0"], g["y1"], "D")
        c.save(name + "_PACKAGE_BITMAP")
    c = Canvas(179, 179)
    c.rect(26, 26, 146, 146, BODY, EDGE)
    for r in range(6):
        for k in range(6):
            c.disc(41 + 18 * k, 41 + 18 * r, 6, LEAD)
    c.hdim(26, 146, 168, "E", above=True)
    c.vdim(152, 26, 146, "D")
    c.save("BGA_PACKAGE_BITMAP")


def package_pages():
    for name, letters in (("QFN", ("E", "D", "A", "A1")), ("QFN2ROW", ("D", "D", "A", "A1")),
                          ("LCC", ("E", "D", "A", "A2"))):
        c = Canvas(380, 230)
        g = nolead_view(c, 110, 110, 150, 6, 16, 8, 2 if name == "QFN2ROW" else 1, 20)
        c.disc(g["x0"] + 30, g["y0"] + 30, 4, MARK)
        c.hdim(g["x0"], g["x1"], 222, letters[0], above=True)
        c.vdim(g["x1"] + 8, g["y0"], g["y1"], letters[1])
        top = side_view(c, 250, 330, 200, 50, 6, lead_drop=False)
        c.vdim(352, top, 200, letters[2])
        if letters[3] == "A2":
            c.vdim(240, top + 10, 200, "A2", left=True)
        else:
            c.vdim(240, 194, 200, letters[3], left=True)
        c.save(name + "_PACKAGE_PAGE_BITMAP")


def pins_pages():
    c = Canvas(380, 150)
    g = nolead_view(c, 80, 75, 120, 5, 16, 8)
    c.rect(g["x0"] + 35, g["y0"] + 35, g["x1"] - 35, g["y1"] - 35, LEAD, EDGE)
    c.hdim(g["x0"] + 35, g["x1"] - 35, g["y0"] + 30, "E2")
    c.vdim(g["x1"] + 8, g["y0"] + 35, g["y1"] - 35, "D2")
    c.rect(230, 30, 250, 120, LEAD, EDGE)
    c.hdim(230, 250, 22, "B")
    c.vdim(258, 60, 120, "L")
    side_view(c, 290, 330, 130, 30, 8, lead_drop=False)
    c.vdim(346, 122, 130, "")
    c.text(336, 100, "A3")
    c.save("QFN_PINS_BITMAP")
    c = Canvas(380, 220)
    g = nolead_view(c, 110, 110, 170, 6, 16, 8, 2, 26)
    c.vdim(g["x0"] - 6, g["y0"] + 8, g["y0"] + 34, "e1", left=True)
    c.hdim(g["x0"] + g["step"] - 4, g["x0"] + g["step"] + 4, g["y0"] - 4, "B")
    c.rect(g["x0"] + 55, g["y0"] + 55, g["x1"] - 55, g["y1"] - 55, LEAD, EDGE)
    c.vdim(g["x1"] + 8, g["y0"] + 55, g["y1"] - 55, "D2")
    c.rect(280, 40, 300, 160, LEAD, EDGE)
    c.vdim(308, 100, 160, "L")
    c.save("QFN2ROW_PINS_BITMAP")
    for name, centre in (("LCC_1Package2_BITMAP", True), ("LCC_2Package2_BITMAP", False)):
        c = Canvas(380, 190)
        g = nolead_view(c, 95, 95, 150, 5, 18, 10)
        mid = (g["x0"] + g["x1"]) / 2
        if centre:
            c.rect(mid - 5, g["y0"], mid + 5, g["y0"] + 30, PAD, EDGE)
            c.vdim(mid + 10, g["y0"], g["y0"] + 30, "L1")
        else:
            c.disc(g["x0"] + 30, g["y0"] + 30, 4, MARK)
        c.rect(260, 40, 282, 150, LEAD, EDGE)
        c.hdim(260, 282, 32, "B")
        c.vdim(290, 100, 150, "L")
        c.save(name)


def power_bars_page():
    c = Canvas(380, 110)
    c.rect(20, 10, 360, 100, BODY, EDGE)
    c.rect(40, 30, 200, 42, LEAD, EDGE)
    c.rect(40, 66, 200, 78, LEAD, EDGE)
    c.hdim(40, 200, 26, "B2")
    c.hdim(40, 200, 92, "B3", above=False)
    c.vdim(206, 30, 42, "L2")
    c.rect(230, 30, 330, 42, LEAD, EDGE)
    c.hdim(230, 330, 26, "B4")
    c.rect(230, 66, 330, 78, LEAD, EDGE)
    c.hdim(230, 330, 92, "B5", above=False)
    c.vdim(30, 42, 66, "G3", left=True)
    c.vdim(345, 42, 66, "G4")
    c.save("QFN_POWERBARS_BITMAP")


def heel_spacing_pages():
    for name, letters in (("QFN", ("SE", "SD")), ("LCC", ("SE", "SD")), ("QFN2ROW", ("S1", None))):
        c = Canvas(292, 182)
        L = 18
        g = nolead_view(c, 130, 84, 140, 5, L, 9, 2 if name == "QFN2ROW" else 1, 28)
        # Extension lines from the heels (the inner ends of the terminals) to the dimensions.
        ylast = g["y1"] - g["step"]
        c.vline(g["x0"] + L, ylast, g["y1"] + 26, EDGE)
        c.vline(g["x1"] - L, ylast, g["y1"] + 26, EDGE)
        c.hdim(g["x0"] + L, g["x1"] - L, g["y1"] + 22, letters[0], above=False)
        if letters[1]:
            xlast = g["x1"] - g["step"]
            c.hline(xlast, g["x1"] + 14, g["y0"] + L, EDGE)
            c.hline(xlast, g["x1"] + 14, g["y1"] - L, EDGE)
            c.vdim(g["x1"] + 10, g["y0"] + L, g["y1"] - L, letters[1])
        c.save(name + "_HEELSPACING_BITMAP")


def silkscreen_mechanical_pages():
    """The no-lead body under its silkscreen outline, and under its courtyard beside the assembly
    outline; the same for the ball grid."""
    for name, balls in (("NOLEAD", False), ("BGA", True)):
        c = Canvas(222, 192)
        if balls:
            c.rect(50, 40, 170, 160, BODY, EDGE)
            for r in range(5):
                for k in range(5):
                    c.disc(64 + 23 * k, 54 + 23 * r, 6, LEAD)
            g = dict(x0=50, x1=170, y0=40, y1=160)
        else:
            g = nolead_view(c, 110, 100, 120, 5, 14, 8)
        if name == "NOLEAD":
            c.outline(g["x0"] - 6, g["y0"] - 6, g["x1"] + 6, g["y1"] + 6, SILK, 2)
            c.disc(g["x0"] - 12, g["y0"] - 12, 3, SILK)
            c.hdim(g["x0"] - 6, g["x1"] + 6, g["y1"] + 24, "R1", above=False)
            c.vdim(g["x1"] + 14, g["y0"] - 6, g["y1"] + 6, "R2")
            c.save("NOLEAD_SILKSCREEN_BITMAP")
        c = Canvas(232, 166)
        if balls:
            c.rect(24, 38, 104, 118, BODY, EDGE)
            for r in range(4):
                for k in range(4):
                    c.disc(34 + 20 * k, 48 + 20 * r, 5, LEAD)
            g = dict(x0=24, x1=104, y0=38, y1=118)
        else:
            g = nolead_view(c, 64, 78, 80, 4, 10, 6)
        c.outline(g["x0"] - 8, g["y0"] - 8, g["x1"] + 8, g["y1"] + 8, CYARD)
        c.hdim(g["x0"] - 8, g["x1"] + 8, g["y1"] + 22, "V1", above=False)
        c.vdim(g["x1"] + 14, g["y0"] - 8, g["y1"] + 8, "V2")
        c.outline(160, 40, 204, 104, ASSY)
        c.disc(168, 48, 4, ASSY)
        c.hdim(160, 204, 118, "A", above=False)
        c.vdim(210, 40, 104, "B")
        c.save(name + "_MECHANICAL_BITMAP")


def lands(c, cx, cy, half, n, pl, pw):
    step = 2 * half / (n + 1)
    for i in range(n):
        o = cx - half + step * (i + 1)
        c.rect(o - pw / 2, cy - half - pl / 2, o + pw / 2, cy - half + pl / 2, PAD, EDGE)
        c.rect(o - pw / 2, cy + half - pl / 2, o + pw / 2, cy + half + pl / 2, PAD, EDGE)
        c.rect(cx - half - pl / 2, o - pw / 2, cx - half + pl / 2, o + pw / 2, PAD, EDGE)
        c.rect(cx + half - pl / 2, o - pw / 2, cx + half + pl / 2, o + pw / 2, PAD, EDGE)
    return cx - half + step


def footprint_pages():
    c = Canvas(180, 230)
    first = lands(c, 90, 100, 60, 5, 22, 8)
    c.hdim(first - 4, first + 4, 100 - 60 - 14, "X1")
    c.vdim(90 - 60 - 16, 100 - 60 - 11, 100 - 60 + 11, "Y1", left=True)
    c.rect(62, 72, 118, 128, PAD, EDGE)
    c.hdim(62, 118, 70, "X2")
    c.vdim(124, 72, 128, "Y2")
    c.hdim(30, 150, 190, "C1", above=False)
    c.vdim(166, 40, 160, "C2")
    c.save("QFN_FOOTPRINTCALC_BITMAP")
    c = Canvas(180, 230)
    c.rect(40, 40, 140, 52, PAD, EDGE)
    c.rect(40, 148, 140, 160, PAD, EDGE)
    c.vdim(146, 40, 52, "Y3")
    c.hdim(40, 140, 36, "X3")
    c.hdim(40, 140, 172, "X4", above=False)
    c.vdim(30, 52, 148, "G3", left=True)
    c.rect(60, 70, 120, 82, PAD, EDGE)
    c.rect(60, 118, 120, 130, PAD, EDGE)
    c.hdim(60, 120, 66, "X5")
    c.hdim(60, 120, 142, "X6", above=False)
    c.vdim(126, 82, 118, "G4")
    c.save("QFN_FOOTPRINTCALC2_BITMAP")
    for name, pad in (("QFN2ROW_1FOOTPRINTCALC_BITMAP", True), ("QFN2ROW_2FOOTPRINTCALC_BITMAP", False)):
        c = Canvas(180, 230)
        first = lands(c, 90, 100, 66, 5, 16, 8)
        lands(c, 90, 100, 44, 3, 12, 8)
        c.hdim(first - 4, first + 4, 100 - 66 - 12, "X1" if pad else "X")
        c.vdim(90 + 66 + 10, 100 - 8, 100 + 8, "Y1")
        c.vdim(90 + 44 + 8, 100 - 44 - 6, 100 - 44 + 6, "Y2")
        if pad:
            c.rect(72, 82, 108, 118, PAD, EDGE)
            c.hdim(72, 108, 80, "X2")
        c.hdim(24, 156, 176, "C1", above=False)
        c.hdim(46, 134, 204, "C2", above=False)
        c.save(name)
    for name, centre in (("LCC_1FOOTPRINTCALC_BITMAP", True), ("LCC_2FOOTPRINTCALC_BITMAP", False)):
        c = Canvas(180, 230)
        first = lands(c, 90, 100, 60, 5, 22, 8)
        c.hdim(first - 4, first + 4, 100 - 60 - 14, "X")
        c.vdim(90 - 60 - 16, 100 + 60 - 11, 100 + 60 + 11, "Y1" if centre else "Y", left=True)
        if centre:
            c.rect(86, 100 - 60 - 20, 94, 100 - 60 + 11, PAD, EDGE)
            c.vdim(100, 100 - 60 - 20, 100 - 60 + 11, "Y2")
        c.hdim(30, 150, 190, "C1", above=False)
        c.vdim(166, 40, 160, "C2")
        c.save(name)


def bga_package_page(w, h):
    """The ball grid seen from below with its pitch and body letters, and the side view with the
    heights, in a picture of w x h."""
    c = Canvas(w, h)
    top = 20
    size = h - top - 24
    x0, y0 = 8, top
    c.rect(x0, y0, x0 + size, y0 + size, BODY, EDGE)
    n = 6
    pitch = (size - 16) / n
    for r in range(n):
        for k in range(n):
            c.disc(x0 + 8 + pitch * (k + 0.5), y0 + 8 + pitch * (r + 0.5), pitch * 0.3, LEAD)
    first = x0 + 8 + pitch * 0.5
    c.hdim(first, first + pitch, y0 - 3, "e")
    c.hdim(x0, x0 + size, y0 + size + 6, "E", above=False)
    c.vdim(x0 + size + 8, y0, y0 + size, "D")
    base = y0 + size - 8
    sx0, sx1 = x0 + size + 44, w - 28
    c.hline(sx0 - 20, sx1 + 20, base, EDGE)
    c.rect(sx0, base - 36, sx1, base - 10, BODY, EDGE)
    for k in range(5):
        c.disc(sx0 + 8 + (sx1 - sx0 - 16) * (k + 0.5) / 5, base - 5, 5, LEAD)
    c.vdim(sx1 + 10, base - 36, base, "A")
    c.vdim(sx0 - 8, base - 10, base, "A1", left=True)
    c.save("BGA_PACKAGE_PAGE_BITMAP")


def bga_pages():
    c = Canvas(230, 200)
    c.rect(40, 30, 190, 180, BODY, EDGE)
    for r in range(6):
        for k in range(6):
            c.disc(58 + 23 * k, 48 + 23 * r, 6, LEAD)
    c.outline(34, 24, 196, 186, SILK, 2)
    c.text(24, 8, "A1", MARK)
    c.hdim(34, 196, 196, "R1", above=True)
    c.vdim(202, 24, 186, "R2")
    c.save("BGA_SILKSCREEN_BITMAP")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_pictures()
    package_pages()
    pins_pages()
    power_bars_page()
    heel_spacing_pages()
    footprint_pages()
    bga_package_page(224, 142)
    bga_pages()
    silkscreen_mechanical_pages()
