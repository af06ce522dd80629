#!/usr/bin/env python3
"""Draws the no-lead and grid-array families' pictures (QFN, QFN-2ROW, LCC, BGA) with their
dimension letters into ../bitmap/ as 24-bit bitmaps: the family pictures of the wizard's family
list and the drawings of the family pages, each at the size of the box that shows it. The
terminals of the no-lead packages sit under the body's edge: their pictures show the body with
its terminals, and their fillet sketches a terminal on its land."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_quad_pictures import land_pattern_dims, land_rows, pin1_marks, thermal_land  # noqa: E402
from picture_canvas import (ASSY, BODY, CYARD, EDGE, LEAD, MARK, OUT, PAD, RING, SILK, SOLDER,  # noqa: E402
                            Canvas)


def nolead_view(c, cx, cy, size, n, pad_len, pad_w, rows=1, row_pitch=0):
    """A square no-lead body with n terminals per side along its edges (a second, inner row
    staggered by half a pitch). Answers the body box, the terminal centres along the top side
    and down the left side, and the pitch."""
    x0, x1, y0, y1 = cx - size / 2, cx + size / 2, cy - size / 2, cy + size / 2
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    step = size / (n + 1)
    along = [x0 + step * (i + 1) for i in range(n)]
    for r in range(rows):
        inset = r * row_pitch
        for i in range(n - 3 * r):  # an inner row keeps clear of the corners
            o = step * (i + 1 + 1.5 * r)
            c.rect(x0 + o - pad_w / 2, y0 + inset, x0 + o + pad_w / 2, y0 + inset + pad_len, LEAD, EDGE)
            c.rect(x0 + o - pad_w / 2, y1 - inset - pad_len, x0 + o + pad_w / 2, y1 - inset, LEAD, EDGE)
            c.rect(x0 + inset, y0 + o - pad_w / 2, x0 + inset + pad_len, y0 + o + pad_w / 2, LEAD, EDGE)
            c.rect(x1 - inset - pad_len, y0 + o - pad_w / 2, x1 - inset, y0 + o + pad_w / 2, LEAD, EDGE)
    g = dict(x0=x0, x1=x1, y0=y0, y1=y1, step=step, tops=along, lefts=[y0 + step * (i + 1) for i in range(n)])
    g.update(t0=x0, t1=x1, u0=y0, u1=y1)
    return g


def nolead_side(c, x0, x1, base, height, standoff):
    """The package from the side: the body on its terminals, flush with its edges, on the board
    line, which runs on under the heights beside it."""
    c.hline(x0 - 22, x1 + 22, base, EDGE)
    c.rect(x0, base - height, x1, base - standoff, BODY, EDGE)
    for x in (x0, x0 + 14, x1 - 24, x1 - 10):
        c.rect(x, base - standoff - 1, x + 10, base, LEAD, EDGE)
    return base - height


def family_pictures():
    for name, rows in (("QFN", 1), ("QFN2ROW", 2), ("LCC", 1)):
        c = Canvas(179, 179)
        g = nolead_view(c, 80, 76, 120, 6, 14, 7, rows, 18)
        c.disc(g["x0"] + 26, g["y0"] + 26, 4, MARK)
        c.hdim(g["x0"], g["x1"], 154, "E" if name != "QFN2ROW" else "D", side="below", ext=(g["y1"], g["y1"]))
        c.vdim(g["x1"] + 8, g["y0"], g["y1"] - 1, "D", ext=(g["x1"], g["x1"]))
        c.save(name + "_PACKAGE_BITMAP", trim=False)
    c = Canvas(179, 179)
    c.rect(22, 16, 136, 130, BODY, EDGE)
    for r in range(6):
        for k in range(6):
            c.disc(34 + 18 * k, 28 + 18 * r, 6, LEAD)
    c.hdim(22, 136, 154, "E", side="below", ext=(130, 130))
    c.vdim(144, 16, 129, "D", ext=(136, 136))
    c.save("BGA_PACKAGE_BITMAP", trim=False)


def package_pages():
    """Top view with both pin-1 positions and the body spans; side view with the heights."""
    for name, letters in (("QFN", ("E", "D", "A", "A1")), ("LCC", ("E", "D", "A", "A2"))):
        c = Canvas(372, 222)
        g = nolead_view(c, 100, 100, 132, 5, 16, 8)
        g["t0"], g["u0"] = g["x0"], g["y0"]
        pin1_marks(c, g)
        c.hdim(g["x0"], g["x1"], 182, letters[0], side="below", ext=(g["y1"], g["y1"]))
        c.vdim(g["x1"] + 14, g["y0"], g["y1"], letters[1], ext=(g["x1"], g["x1"]))
        base = 150
        if letters[3] == "A2":
            top = nolead_side(c, 250, 340, base, 36, 4)
            c.rect(262, top - 8, 328, top, (110, 110, 120), EDGE)  # the lid
            c.ext_h(top - 8, 328, 358)
            c.vdim(354, top - 8, base - 1, "A")
            c.vdim(236, top, base - 5, "A2", side="left", ext=(250, 250))
        else:
            top = nolead_side(c, 250, 340, base, 36, 5)
            c.ext_h(top, 340, 358)
            c.vdim(354, top, base - 1, "A")
            c.ext_h(base - 5, 228, 250)
            c.vdim(232, base - 5, base - 1, "A1", side="left")
        c.save(name + "_PACKAGE_PAGE_BITMAP")
    c = Canvas(372, 122)
    g = nolead_view(c, 70, 58, 96, 6, 10, 6, 2, 14)
    c.disc(g["x0"] + 24, g["y0"] + 24, 3, MARK)
    c.vdim(g["x1"] + 14, g["y0"], g["y1"] - 1, "D", ext=(g["x1"], g["x1"]))
    top = nolead_side(c, 250, 340, 90, 36, 5)
    c.ext_h(top, 340, 358)
    c.vdim(354, top, 89, "A")
    c.ext_h(85, 228, 250)
    c.vdim(232, 85, 89, "A1", side="left")
    c.save("QFN2ROW_PACKAGE_PAGE_BITMAP")


def terminal_detail(c, x, y, length, width, lead_letter, width_letter):
    """One terminal from below against the body's edge: its width and its length."""
    c.rect(x - 10, y, x + width + 10, y + length + 14, BODY, EDGE)
    c.rect(x, y, x + width, y + length, LEAD, EDGE)
    c.vdim(x + width + 18, y, y + length, lead_letter, ext=(x + width, x + width))
    c.hdim(x, x + width, y + length + 26, width_letter, side="below", ext=(y + length + 14, y + length + 14))


def pins_pages():
    # QFN: terminals (B, L), the pitches along the E and D sides, the exposed pad, the terminal height.
    c = Canvas(372, 142)
    g = nolead_view(c, 88, 70, 96, 4, 12, 7)
    tops, lefts = g["tops"], g["lefts"]
    c.rect(g["x0"] + 28, g["y0"] + 28, g["x1"] - 28, g["y1"] - 28, LEAD, EDGE)
    # the pitches from the terminals' outer ends; the pad's sizes from its edges, which fall
    # between the terminals
    c.hdim(tops[0], tops[1], 10, "e", side="right", ext=(g["y0"], g["y0"]))
    c.vdim(33, lefts[0], lefts[1], "e1", side="left", ext=(g["x0"], g["x0"]))
    c.hdim(g["x0"] + 28, g["x1"] - 29, 128, "E2", side="right", ext=(g["y1"] - 29, g["y1"] - 29))
    c.vdim(g["x1"] + 14, g["y0"] + 28, g["y1"] - 29, "D2", ext=(g["x1"] - 29, g["x1"] - 29))
    terminal_detail(c, 206, 20, 44, 18, "L", "B")
    base = 120
    c.hline(270, 366, base, EDGE)
    c.rect(292, base - 30, 356, base - 8, BODY, EDGE)
    c.rect(292, base - 8, 312, base, LEAD, EDGE)
    c.rect(336, base - 8, 356, base, LEAD, EDGE)
    c.ext_h(base - 8, 270, 292)
    c.vdim(274, base - 8, base - 1, "A3", side="left")
    c.save("QFN_PINS_BITMAP")

    # QFN-2ROW: terminals of both rows, the pitch, the row pitch, the exposed pad.
    c = Canvas(372, 212)
    g = nolead_view(c, 120, 106, 150, 6, 14, 8, 2, 26)
    tops = g["tops"]
    d2 = 36
    cx, cy = (g["x0"] + g["x1"]) / 2, (g["y0"] + g["y1"]) / 2
    c.rect(cx - d2, cy - d2, cx + d2, cy + d2, LEAD, EDGE)
    c.hdim(tops[0], tops[1], 10, "e", side="right", ext=(g["y0"], g["y0"]))
    # the row pitch from the first terminal of the outer and of the inner top row
    step = g["step"]
    c.vdim(33, g["y0"] + 7, g["y0"] + 33, "e1", side="left", ext=(g["x0"] + step - 4, g["x0"] + 2.5 * step - 4))
    c.vdim(g["x1"] + 14, cy - d2, cy + d2 - 1, "D2", ext=(cx + d2 - 1, cx + d2 - 1))
    terminal_detail(c, 270, 40, 50, 18, "L", "B")
    c.save("QFN2ROW_PINS_BITMAP")

    # LCC: terminals (B, L), the pitch; with pin 1 at the centre of a side its own length L1.
    for name, centre in (("LCC_1Package2_BITMAP", True), ("LCC_2Package2_BITMAP", False)):
        c = Canvas(372, 182)
        g = nolead_view(c, 100, 94, 140, 5, 16, 9)
        mid = g["tops"][2]
        if centre:
            c.rect(mid - 4.5, g["y0"], mid + 4.5, g["y0"] + 30, LEAD, EDGE)
            c.disc(mid, g["y0"] + 38, 3, MARK)
            c.vdim(g["x1"] + 14, g["y0"], g["y0"] + 30, "L1", ext=(mid + 5, mid + 5))
        else:
            c.disc(g["x0"] + 28, g["lefts"][0], 4, MARK)
        lefts = g["lefts"]
        c.vdim(13, lefts[0], lefts[1], "e", side="right", ext=(g["x0"], g["x0"]))
        terminal_detail(c, 270, 40, 54, 20, "L", "B")
        c.save(name)


def power_bars_page():
    """The power and ground bars under the body, seen from below: the width L2 of every bar; the
    left and right bars B2 (power, outside) and B3 (ground) long, G3 and G4 apart; the top and
    bottom bars B4 and B5 long, G5 and G6 apart. The gaps run between the bars' inner edges.
    Each side carries dimensions that nest, the shorter nearer the bars, so that no extension
    line crosses another dimension and each letter stands at the end of its own line: G3 and B5
    above, G4, B4 and L2 below, B3 and B2 to the left, G6 and G5 to the right."""
    c = Canvas(372, 102)
    cx, cy, w = 186, 50, 5
    # x0, y0, x1, y1 of the right and the bottom bar of each kind; the others mirror them
    power_v, power_h = (cx + 90, cy - 22, cx + 90 + w, cy + 22), (cx - 74, cy + 17, cx + 74, cy + 17 + w)
    ground_v, ground_h = (cx + 44, cy - 13, cx + 44 + w, cy + 13), (cx - 36, cy + 7, cx + 36, cy + 7 + w)
    for x0, y0, x1, y1 in (power_v, ground_v):
        c.rect(x0, y0, x1, y1, LEAD, EDGE)
        c.rect(2 * cx - x1, y0, 2 * cx - x0, y1, LEAD, EDGE)
    for x0, y0, x1, y1 in (power_h, ground_h):
        c.rect(x0, y0, x1, y1, LEAD, EDGE)
        c.rect(x0, 2 * cy - y1, x1, 2 * cy - y0, LEAD, EDGE)
    inner_pv, inner_gv = 2 * cx - power_v[0] - 1, 2 * cx - ground_v[0] - 1  # inner column of the left bars
    c.hdim(inner_pv, power_v[0], 7, "G3", side="right", ext=(power_v[1], power_v[1]))
    c.hdim(ground_h[0], ground_h[2] - 1, 19, "B5", side="right", ext=(2 * cy - ground_h[3], 2 * cy - ground_h[3]))
    c.hdim(inner_gv, ground_v[0], cy + 31, "G4", side="right", ext=(ground_v[3] - 1, ground_v[3] - 1))
    c.hdim(power_h[0], power_h[2] - 1, cy + 43, "B4", side="right", ext=(power_h[3] - 1, power_h[3] - 1))
    left_pv = 2 * cx - power_v[2]
    c.hdim(left_pv, left_pv + w, cy + 31, "L2", side="left", ext=(power_v[3] - 1, power_v[3] - 1))
    c.vdim(cx - 104, ground_v[1], ground_v[3] - 1, "B3", side="left", ext=(2 * cx - ground_v[2], 2 * cx - ground_v[2]))
    c.vdim(cx - 138, power_v[1], power_v[3] - 1, "B2", side="left", ext=(left_pv, left_pv))
    c.vdim(cx + 104, 2 * cy - ground_h[1] - 1, ground_h[1], "G6", ext=(ground_h[2], ground_h[2]))
    c.vdim(cx + 138, 2 * cy - power_h[1] - 1, power_h[1], "G5", ext=(power_h[2], power_h[2]))
    c.save("QFN_POWERBARS_BITMAP")


def heel_spacing_pages():
    """From below: the heels are the terminals' inner ends; SE runs between those of the left
    and right sides, SD between those of the top and bottom (one row for QFN-2ROW: S1 between
    the outer rows)."""
    for name, letters, rows in (("QFN", ("SE", "SD"), 1), ("LCC", ("SE", "SD"), 1), ("QFN2ROW", ("S1", None), 2)):
        c = Canvas(292, 144 if rows == 1 else 182)
        L = 18
        size = 110 if rows == 1 else 130
        g = nolead_view(c, 120, size / 2 + 6, size, 4 if rows == 1 else 5, L, 9, rows, 28)
        ylast = g["y1"] - g["step"]
        c.hdim(g["x0"] + L, g["x1"] - L, g["y1"] + 18, letters[0], side="right" if rows == 1 else "below",
               ext=(ylast, ylast))
        if letters[1]:
            xlast = g["x1"] - g["step"]
            c.vdim(g["x1"] + 18, g["y0"] + L, g["y1"] - L, letters[1], ext=(xlast, xlast))
        c.save(name + "_HEELSPACING_BITMAP")


def fillet_pages():
    """A terminal under the body's edge on its land: the toe fillet climbs the package's side
    outside, the heel fillet lies under the body at the terminal's inner end, the side fillets
    beside it; each goal is the land beyond the terminal."""
    land_y = 54
    for fillet, letter in (("TOE", "JT"), ("HEEL", "JH"), ("SIDE", "JS")):
        c = Canvas(112, 92)
        if fillet == "SIDE":
            c.rect(16, 18, 96, land_y - 4, BODY, EDGE)
            c.side_fillet(land_y, 44, 68, 5, 4, 72, land=(20, 92))
        else:
            # The body's edge on the left; the terminal under it, flush with that edge.
            c.rect(30, 18, 112, land_y - 4, BODY, EDGE)
            lo, hi = (8, 72) if fillet == "TOE" else (30, 96)
            c.rect(lo, land_y, hi, land_y + 6, PAD, EDGE)
            if fillet == "TOE":
                c.polygon([(lo + 4, land_y), (30, land_y), (30, land_y - 20)], SOLDER)
            else:
                c.polygon([(hi - 4, land_y), (72, land_y), (72, land_y - 4)], SOLDER)
            c.rect(30, land_y - 5, 72, land_y, LEAD, EDGE)
            a, b = (lo + 4, 30) if fillet == "TOE" else (72, hi - 4)
            c.hdim(a, b, 72, letter, side="below", ext=(land_y + 6, land_y + 6))
        c.save("NOLEAD_" + fillet + "FILLET_BITMAP")


def footprint_pages():
    """The lands as the QFP picture lays them out: width X along the row, length Y across it,
    the column spacing C1 (left to right) and row spacing C2 (top to bottom); QFN's thermal land
    X2 along C1 and Y2 along C2; LCC's pin-1 land at the centre of the top row, Y2 long; QFN-2ROW
    with an inner row (Y2 long, C2 apart) and a square thermal land X2. Every length is taken
    from extension lines off the land it measures, each at a side of the pattern of its own."""
    cx, cy, half = 84, 84, 32
    c = Canvas(172, 222)
    rows = land_rows(c, cx, cy, half, 4, 12, 12, 5)
    land_pattern_dims(c, rows, cx, cy, half, "X1", "Y1", "C1", "C2")
    thermal_land(c, cx, cy, 12, "X2", "Y2", rows)
    c.save("QFN_FOOTPRINTCALC_BITMAP")

    for name, centre in (("LCC_1FOOTPRINTCALC_BITMAP", True), ("LCC_2FOOTPRINTCALC_BITMAP", False)):
        # C2 to the left and C1 below, from the rows' ends; the land's width and length on the
        # right row, where nothing else stands; the pin-1 land's length beside it, above the row.
        c = Canvas(172, 222)
        half = 36
        rows = land_rows(c, cx, cy, half, 3, 15, 12, 5, skip=[("top", 1)] if centre else [])
        tl, bl = rows["top"][0], rows["bottom"][0]
        c.vdim(28, cy - half, cy + half, "C2", side="left", ext=(tl[0], bl[0]))
        lb, rb = rows["left"][-1], rows["right"][-1]
        c.hdim(cx - half, cx + half, rows["bottom"][0][3] + 22, "C1", side="below", ext=(lb[3] - 1, rb[3] - 1))
        first, last = rows["right"][0], rows["right"][-1]
        c.hdim(first[0], first[2] - 1, first[1] - 5, "Y1" if centre else "Y", side="right" if centre else "above",
               ext=(first[1], first[1]))
        c.vdim(last[2] + 8, last[1], last[3] - 1, "X", side="right", ext=(last[2] - 1, last[2] - 1))
        if centre:
            mid = rows["top"][1]
            pin1 = [mid[0], mid[1] - 10, mid[2], mid[3]]
            c.rect(*pin1, PAD, EDGE)
            # its letters over the neighbour's end, beside the top of the line
            c.vdim(pin1[2] + 3, pin1[1], pin1[3] - 1, "Y2", shift=-(pin1[3] - pin1[1]) // 2 + 1,
                   ext=(pin1[2] - 1, pin1[2] - 1))
        c.save(name)

    for name, thermal in (("QFN2ROW_1FOOTPRINTCALC_BITMAP", True), ("QFN2ROW_2FOOTPRINTCALC_BITMAP", False)):
        # The rows wide apart, so that the thermal land's width stands inside the inner rows;
        # the outer land's width and length on the top row's ends, the inner land's length
        # beside the inner top row's last land.
        c = Canvas(172, 222)
        cy = 90
        outer = land_rows(c, cx, cy, 60, 4, 14, 10, 5)
        inner = land_rows(c, cx, cy, 44, 3, 14, 8, 5)
        first, last = outer["top"][0], outer["top"][-1]
        c.vdim(first[0] - 8, first[1], first[3] - 1, "Y1", side="left", ext=(first[0], first[0]))
        c.hdim(last[0], last[2] - 1, first[1] - 9, "X1" if thermal else "X", side="right", ext=(last[1], last[1]))
        il = inner["top"][-1]
        c.vdim(il[2] + 11, il[1], il[3] - 1, "Y2", ext=(il[2] - 1, il[2] - 1))
        ol, orr = outer["left"][-1], outer["right"][-1]
        c.hdim(cx - 60, cx + 60, 202, "C1", side="below", ext=(ol[3] - 1, orr[3] - 1))
        il, ir = inner["left"][-1], inner["right"][-1]
        c.hdim(cx - 44, cx + 44, 178, "C2", side="below", ext=(il[3] - 1, ir[3] - 1))
        if thermal:
            c.rect(cx - 9, cy - 9, cx + 9, cy + 9, PAD, EDGE)
            c.hdim(cx - 9, cx + 8, cy + 16, "X2", side="below", ext=(cy + 8, cy + 8))
        c.save(name)


def power_bar_lands_page():
    """The bar lands, twice: above with the power lands marked (left and right X3 long, G3 apart;
    top and bottom X5 long, G5 apart; the width Y3 of every bar land), below with the ground
    lands marked (X4 and G4, X6 and G6). The gaps run between the lands' inner edges. Each
    drawing keeps one dimension to a side: the gap between the left and right lands above (Y3
    beside it, from the same edge), the length of the top and bottom lands below, the length of
    the left and right lands to the left and the gap between the top and bottom lands to the
    right."""
    c = Canvas(172, 222)
    pale = (236, 216, 178)
    cx = 86
    for cy, power in ((57, True), (166, False)):
        # (offset, half length) of the vertical and the horizontal lands of each kind
        vp, hp, vg, hg = (34, 24), (30, 28), (20, 12), (16, 10)
        for (vo, vh), (ho, hh), marked in ((vp, hp, power), (vg, hg, not power)):
            colour = PAD if marked else pale
            c.rect(cx - vo - 6, cy - vh, cx - vo, cy + vh, colour, EDGE)
            c.rect(cx + vo, cy - vh, cx + vo + 6, cy + vh, colour, EDGE)
            c.rect(cx - hh, cy - ho - 5, cx + hh, cy - ho, colour, EDGE)
            c.rect(cx - hh, cy + ho, cx + hh, cy + ho + 5, colour, EDGE)
        (vo, vh), (ho, hh) = (vp, hp) if power else (vg, hg)
        length_v, length_h, gap_v, gap_h = ("X3", "X5", "G3", "G5") if power else ("X4", "X6", "G4", "G6")
        c.hdim(cx - vo - 1, cx + vo, cy - 49, gap_v, side="right", ext=(cy - vh, cy - vh))
        c.hdim(cx - hh, cx + hh - 1, cy + 43, length_h, side="right", ext=(cy + ho + 4, cy + ho + 4))
        c.vdim(cx - 48, cy - vh, cy + vh - 1, length_v, side="left", ext=(cx - vo - 6, cx - vo - 6))
        c.vdim(cx + 48, cy - ho - 1, cy + ho, gap_h, ext=(cx + hh, cx + hh))
        if power:  # from the edge the gap above runs from
            c.hdim(cx - vo - 6, cx - vo - 1, cy - 40, "Y3", side="left", ext=(cy - vh, cy - vh))
    c.save("QFN_FOOTPRINTCALC2_BITMAP")


def silkscreen_mechanical_pages():
    """The no-lead body under its silkscreen outline, and under its courtyard beside the
    assembly outline; the same for the ball grid and for the two staggered rows of QFN-2ROW."""
    for name, balls in (("NOLEAD", False), ("BGA", True), ("QFN2ROW", False)):
        if name == "NOLEAD":
            c = Canvas(222, 192)
            g = nolead_view(c, 96, 84, 120, 5, 14, 8)
            c.outline(g["x0"] - 6, g["y0"] - 6, g["x1"] + 6, g["y1"] + 6, SILK, 2)
            c.disc(g["x0"] - 12, g["y0"] - 12, 3, SILK)
            silk = (g["x0"] - 6, g["y0"] - 6, g["x1"] + 6, g["y1"] + 6)
            c.box_hdim(silk, 172, "R1")
            c.box_vdim(silk, g["x1"] + 14, "R2")
            c.save("NOLEAD_SILKSCREEN_BITMAP")
        c = Canvas(224, 142)
        if balls:
            c.rect(24, 28, 96, 100, BODY, EDGE)
            for r in range(4):
                for k in range(4):
                    c.disc(33 + 18 * k, 37 + 18 * r, 5, LEAD)
            g = dict(x0=24, x1=96, y0=28, y1=100)
        elif name == "QFN2ROW":
            g = nolead_view(c, 60, 64, 72, 6, 8, 5, 2, 12)
        else:
            g = nolead_view(c, 60, 64, 72, 4, 10, 6)
        court = (g["x0"] - 8, g["y0"] - 8, g["x1"] + 8, g["y1"] + 8)
        c.outline(*court, CYARD)
        c.box_hdim(court, g["y1"] + 20, "V1")
        c.box_vdim(court, g["x1"] + 16, "V2")
        assembly = (150, 28, 190, 100)
        c.outline(*assembly, ASSY)
        c.body(*assembly)
        c.disc(157, 35, 3, ASSY)
        c.box_hdim(assembly, 110, "A")
        c.box_vdim(assembly, 198, "B")
        c.save(name + "_MECHANICAL_BITMAP")


def bga_package_page():
    """The ball grid from above with its rows lettered and columns numbered: the body E x D, the
    grid E1 x D1, the pitch e and the ball diameter B; the side view with A and A1. Each length
    is measured where its extension lines cross no other dimension's line: B on the middle ball
    of the right column, inside D1 and D; e between the first two columns, inside E1 and E."""
    c = Canvas(224, 142)
    x0, y0, s = 24, 20, 60
    c.rect(x0, y0, x0 + s, y0 + s, BODY, EDGE)
    cols = [x0 + 12 + 18 * k for k in range(3)]
    rows = [y0 + 12 + 18 * k for k in range(3)]
    for y in rows:
        for x in cols:
            c.disc(x, y, 5, LEAD)
    for k, x in enumerate(cols):
        c.text(x - 5, 3, str(k + 1), RING)
    for k, y in enumerate(rows):
        c.text(8, y - 7, "ABC"[k], RING)
    c.vdim(90, rows[1] - 5, rows[1] + 5, "B", ext=(cols[-1], cols[-1]))
    c.vdim(112, rows[0], rows[-1], "D1", ext=(cols[-1] + 5, cols[-1] + 5))
    c.vdim(146, y0, y0 + s, "D", ext=(x0 + s, x0 + s))
    c.hdim(cols[0], cols[1], 88, "e", side="right", ext=(rows[-1] + 5, rows[-1] + 5))
    c.hdim(cols[0], cols[-1], 102, "E1", side="below", ext=(rows[-1] + 5, rows[-1] + 5))
    c.hdim(x0, x0 + s, 128, "E", side="left", ext=(y0 + s, y0 + s))
    # the side view: the body on its balls over the board
    base, sx0, sx1 = 126, 144, 198
    c.hline(sx0 - 10, sx1 + 12, base, EDGE)
    c.rect(sx0, base - 24, sx1, base - 10, BODY, EDGE)
    for x in (sx0 + 7, sx0 + 25, sx0 + 43):
        c.disc(x, base - 5, 5, LEAD)
    c.ext_h(base - 24, sx1, sx1 + 12)
    c.vdim(sx1 + 8, base - 24, base - 1, "A")
    c.ext_h(base - 10, sx0 - 10, sx0)
    c.vdim(sx0 - 6, base - 10, base - 1, "A1", side="left")
    c.save("BGA_PACKAGE_PAGE_BITMAP")


def bga_silkscreen_page():
    """The ball grid under its silkscreen outline, whose pin-1 corner is chamfered and marked A1."""
    c = Canvas(222, 192)
    x0, y0, x1, y1 = 40, 30, 160, 150
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    for r in range(5):
        for k in range(5):
            c.disc(x0 + 16 + 22 * k, y0 + 16 + 22 * r, 6, LEAD)
    o, ch = 6, 18
    pts = [(x0 - o + ch, y0 - o), (x1 + o, y0 - o), (x1 + o, y1 + o), (x0 - o, y1 + o), (x0 - o, y0 - o + ch)]
    for a, b in zip(pts, pts[1:] + pts[:1]):
        for k in range(2):
            c.line(a[0] + (k if a[0] == b[0] else 0), a[1] + (k if a[1] == b[1] else 0),
                   b[0] + (k if a[0] == b[0] else 0), b[1] + (k if a[1] == b[1] else 0), SILK)
    c.text(x0 - o - 24, y0 - o - 16, "A1", SILK)
    # from beyond the outline's lines, two pixels wide
    c.hdim(x0 - o, x1 + o, 172, "R1", side="below", ext=(y1 + o + 2, y1 + o + 2))
    c.vdim(x1 + 14 + o, y0 - o, y1 + o, "R2", ext=(x1 + o + 2, x1 + o + 2))
    c.save("BGA_SILKSCREEN_BITMAP")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_pictures()
    package_pages()
    pins_pages()
    power_bars_page()
    heel_spacing_pages()
    fillet_pages()
    footprint_pages()
    power_bar_lands_page()
    bga_package_page()
    bga_silkscreen_page()
    silkscreen_mechanical_pages()
