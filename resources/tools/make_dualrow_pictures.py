#!/usr/bin/env python3
"""Draws the dual-row families' pictures with their dimension letters into ../bitmap/ as 24-bit
bitmaps: the family pictures of the wizard's family list (SOIC, SOP, SOICJ, CFP, 179 x 179) and
the drawings of the family pages (package, thermal pad, heel spacing, fillets, footprint,
silkscreen, courtyard / assembly), gull-wing and J-lead alike. Each page drawing is made at the
size of the box that shows it. Also the gull-wing and J-lead fillet sketches the other
families share."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import (ASSY, BODY, CYARD, EDGE, FOOT, LEAD, MARK, OUT, PAD, SILK, SOLDER,  # noqa: E402
                            Canvas)


def top_view(c, cx, top, bottom, body_w, lead, lead_w, pins, j_leads=False):
    """Body and two rows of leads seen from above (J leads show only their bends beside the
    body). Answers the body's x edges, the lead tips and the lead centre lines."""
    x0, x1 = cx - body_w / 2, cx + body_w / 2
    pitch = (bottom - top) / (pins // 2)
    ys = []
    for i in range(pins // 2):
        y = top + pitch * (i + 0.5)
        ys.append(y)
        c.rect(x0 - lead, y - lead_w / 2, x0 + 1, y + lead_w / 2, LEAD, EDGE)
        c.rect(x1 - 1, y - lead_w / 2, x1 + lead, y + lead_w / 2, LEAD, EDGE)
    c.rect(x0, top, x1, bottom, BODY, EDGE)
    c.disc(x0 + 9, top + 9, 3, MARK)
    return x0, x1, x0 - lead, x1 + lead, ys


def end_view(c, cx, base, body_w, height, standoff, j_leads=False, foot=10, reach=8, r=5):
    """The package seen from its end, standing on a board line at base: gull-wing leads step out
    and down to a foot on the board; J leads come down beside the body and curl back under it.
    Answers the body's top and, per side, the outer edge, the heel and the toe of the lead's
    contact with the board (for J leads the toe lies under the body, the heel outside)."""
    x0, x1 = cx - body_w / 2, cx + body_w / 2
    top, bottom = base - height, base - standoff
    c.hline(x0 - reach - foot - 6, x1 + reach + foot + 6, base, EDGE)
    t = 3
    sides = {}
    for s, bx in ((-1, x0), (1, x1)):
        if j_leads:
            xv = bx + s * 5  # the lead's vertical run, outside the body
            y1 = top + (bottom - top) * 0.35
            path = [(bx - s * 2, y1), (xv, y1), (xv, base - r - t / 2)]
            path += Canvas.arc_points(xv - s * r, base - r - t / 2, r, 0 if s > 0 else 180, 90, 10)
            path += Canvas.arc_points(xv - s * r, base - r - t / 2, r, 90, 180 if s > 0 else 0, 10)
            path += [(xv - s * 2 * r, base - 2 * r)]
            c.stroke(path, t, LEAD, EDGE)
            sides[s] = dict(outer=xv + s * t / 2, heel=xv - s * r + s * 1, toe=xv - s * (2 * r + t / 2),
                            contact=xv - s * r)
        else:
            ym = (top + bottom) / 2
            path = [(bx - s * 2, ym), (bx + s * 4, ym), (bx + s * reach, base - t / 2),
                    (bx + s * (reach + foot), base - t / 2)]
            c.stroke(path, t, LEAD, EDGE)
            sides[s] = dict(outer=bx + s * (reach + foot + t / 2), heel=bx + s * (reach - t / 2),
                            toe=bx + s * (reach + foot + t / 2))
    c.rect(x0, top, x1, bottom, BODY, EDGE)
    return top, sides


def family_picture(name, span_letter, body_letter, pins, lead, body_w, lead_w, j_leads=False):
    c = Canvas(179, 179)
    x0, x1, t0, t1, ys = top_view(c, 80, 36, 142, body_w, lead, lead_w, pins, j_leads)
    below = round(ys[-1] + lead_w / 2)  # under the last leads
    c.hdim(t0, t1, 155, span_letter, side="below", ext=(below, below))
    c.hdim(x0, x1 - 1, 24, body_letter, ext=(36, 36))
    c.vdim(t1 + 12, 36, 141, "D", ext=(x1, x1))
    c.vdim(t0 - 6, ys[0], ys[1], "e", side="left", ext=(t0, t0))
    c.save(name + "_PACKAGE_BITMAP", trim=False)


def package_page(name, span_letter, body_letter, j_leads=False):
    """Top view (body, span, pitch), one lead seen from above (width B, length L) and the end
    view with the height A and the standoff A1, for a box of 224 x 142."""
    c = Canvas(224, 142)
    x0, x1, t0, t1, ys = top_view(c, 60, 28, 108, 44, 7 if j_leads else 12, 7, 8, j_leads)
    c.hdim(x0, x1 - 1, 21, body_letter, ext=(28, 28))
    c.vdim(t1 + 10, 28, 107, "D", ext=(x1, x1))
    c.vdim(t0 - 6, ys[0], ys[1], "e", side="left", ext=(t0, t0))
    below = round(ys[-1] + 3.5)
    c.hdim(t0, t1, 118, span_letter, side="below", ext=(below, below))
    # One lead from above: its width B and the length L of its contact with the land.
    c.rect(128, 10, 136, 30, BODY, EDGE)
    if j_leads:
        c.rect(135, 14, 150, 26, LEAD, EDGE)
        c.rect(150, 14, 172, 26, FOOT, EDGE)
        c.hdim(150, 171, 36, "L", side="below", ext=(26, 26))
        c.vdim(180, 14, 25, "B", ext=(172, 172))
    else:
        c.rect(135, 14, 160, 26, LEAD, EDGE)
        c.rect(160, 14, 190, 26, FOOT, EDGE)
        c.hdim(160, 189, 36, "L", side="below", ext=(26, 26))
        c.vdim(198, 14, 25, "B", ext=(190, 190))
    standoff = 12 if j_leads else 6
    top, sides = end_view(c, 172, 130, 34, 32, standoff, j_leads, foot=7, reach=6)
    c.hline(132, 212, 130, EDGE)  # the board line, on under the heights
    c.ext_h(top, 189, 211)
    c.vdim(208, top, 129, "A")
    c.ext_h(130 - standoff, 133, 155)
    c.vdim(136, 130 - standoff, 129, "A1", side="left")
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def cfp_pages():
    """The ceramic flat pack: body and heights on the package page, the flat leads with their
    span, length, width and pitch on the pin page."""
    c = Canvas(292, 242)
    x0, x1, t0, t1, ys = top_view(c, 90, 44, 204, 84, 36, 8, 10)
    c.hdim(x0, x1 - 1, 34, "E1", ext=(44, 44))
    c.vdim(t1 + 12, 44, 203, "D", ext=(x1, x1))
    bx0, bx1, base = 218, 252, 200
    c.hline(bx0 - 26, bx1 + 24, base, EDGE)
    c.rect(bx0, base - 34, bx1, base - 6, BODY, EDGE)
    c.rect(bx0 - 14, base - 22, bx0, base - 18, LEAD, EDGE)
    c.rect(bx1, base - 22, bx1 + 14, base - 18, LEAD, EDGE)
    c.ext_h(base - 34, bx1, bx1 + 24)
    c.vdim(bx1 + 20, base - 34, base - 1, "A")
    c.ext_h(base - 6, bx0 - 26, bx0)
    c.vdim(bx0 - 22, base - 6, base - 1, "A1", side="below")
    c.save("CFP_PACKAGE_PAGE_BITMAP")

    c = Canvas(292, 192)
    x0, x1, t0, t1, ys = top_view(c, 120, 36, 156, 70, 44, 10, 8)
    for y in ys:  # the formed feet
        c.rect(t0, y - 5, t0 + 18, y + 5, FOOT, EDGE)
        c.rect(t1 - 18, y - 5, t1, y + 5, FOOT, EDGE)
    c.hdim(t0, t1, 170, "Df", side="below", ext=(ys[-1] + 5, ys[-1] + 5))
    c.hdim(t1 - 18, t1 - 1, 24, "Lf", ext=(ys[0] - 5, ys[0] - 5))
    c.vdim(t0 - 6, ys[0] - 5, ys[0] + 4, "B", side="left", ext=(t0, t0))
    c.vdim(t1 + 12, ys[1], ys[2], "e", ext=(t1, t1))
    c.save("CFP_PINS_BITMAP")


def thermal_pad_page():
    """The package seen from below with its exposed pad: E2 across the rows, D2 along them."""
    c = Canvas(242, 242)
    top_view(c, 110, 40, 210, 100, 22, 8, 8)
    c.rect(85, 75, 135, 175, LEAD, EDGE)
    c.hdim(85, 134, 24, "E2", ext=(75, 75))
    c.vdim(194, 75, 174, "D2", ext=(134, 134))
    c.save("SOIC_THERMALPAD_BITMAP")


def heel_spacing_page(name, j_leads):
    """The package from its end: S runs between the heels, the inner ends of the leads' feet
    (J leads: between the inner ends of their curls under the body)."""
    c = Canvas(242, 182)
    if j_leads:
        top, sides = end_view(c, 121, 120, 120, 70, 20, True, r=7)
        lo, hi = sides[-1]["toe"], sides[1]["toe"]
    else:
        top, sides = end_view(c, 121, 120, 110, 60, 12, False, foot=26, reach=12)
        lo, hi = sides[-1]["heel"], sides[1]["heel"]
    c.hdim(lo, hi, 146, "S", side="below", ext=(122, 122))
    c.save(name + "_HEELSPACING_BITMAP")


def fillet_pages(prefix, j_leads):
    """One lead on its land with the solder of the toe, heel or side fillet, and the goal that
    the land gives it beyond the lead: JT, JH, JS (J leads: the toe lies under the body, the
    heel outside)."""
    land_y = 54
    for fillet, letter in (("TOE", "JT"), ("HEEL", "JH"), ("SIDE", "JS")):
        c = Canvas(112, 92)
        if fillet == "SIDE":
            c.side_fillet(land_y, 44, 68, 26, 20, 72)
        elif j_leads:
            # The lead leaves the body (right), comes down and curls back under it: the heel
            # outside (left), the toe under the body (right).
            c.rect(48, 4, 112, 28, BODY, EDGE)
            lo, hi = 14, 84
            c.rect(lo, land_y, hi, land_y + 6, PAD, EDGE)
            if fillet == "HEEL":
                c.polygon([(lo, land_y), (36, land_y), (36, land_y - 18)], SOLDER)
            else:
                c.polygon([(hi, land_y), (50, land_y), (50, land_y - 8)], SOLDER)
            path = [(50, 14), (36, 14), (36, land_y - 10)]
            path += Canvas.arc_points(44, land_y - 10, 8, 180, 90, 10)
            path += Canvas.arc_points(44, land_y - 10, 8, 90, 0, 10)
            path += [(52, land_y - 22)]
            c.stroke(path, 4, LEAD, EDGE)
            a, b = (lo, 34) if fillet == "HEEL" else (54, hi)
            c.hdim(a, b, 72, letter, side="below", ext=(land_y + 6, land_y + 6))
        else:
            # The gull-wing foot: the toe on the right, the heel bend on the left; the land
            # reaches the goal beyond the toe or the heel.
            lo, hi = (8, 100) if fillet == "TOE" else (20, 104)
            c.rect(lo, land_y, hi, land_y + 6, PAD, EDGE)
            if fillet == "TOE":
                c.polygon([(78, land_y), (hi, land_y), (78, land_y - 12)], SOLDER)
            else:
                c.polygon([(lo, land_y), (38, land_y), (38, land_y - 22)], SOLDER)
            c.stroke([(16, 8), (26, 8), (34, land_y - 3), (78, land_y - 3)], 5, LEAD, EDGE)
            a, b = (80, hi) if fillet == "TOE" else (lo, 32)
            c.hdim(a, b, 72, letter, side="below", ext=(land_y + 6, land_y + 6))
        c.save(prefix + "_" + fillet + "FILLET_BITMAP")


def footprint_pages():
    """The land pattern: pad width X along the rows, length Y across them, the row spacing C; with
    a thermal pad X1 and Y1 for the leads and X2 (along the rows) and Y2 (across) for its land."""
    for name, thermal in (("SOIC_1FOOTPRINTCALC_BITMAP", True), ("SOIC_2FOOTPRINTCALC_BITMAP", False)):
        c = Canvas(172, 172)
        xs = (40, 106)
        pw, ph = 26, 10
        ys = [40 + i * 26 for i in range(4)]
        for y in ys:
            for x in xs:
                c.rect(x, y, x + pw, y + ph, PAD, EDGE)
        suffix = "1" if thermal else ""
        c.hdim(xs[0], xs[0] + pw - 1, 26, "Y" + suffix, ext=(ys[0], ys[0]))
        c.vdim(28, ys[0], ys[0] + ph - 1, "X" + suffix, side="left", ext=(xs[0], xs[0]))
        c.hdim(xs[0] + pw / 2, xs[1] + pw / 2, 146, "C", side="below", ext=(ys[-1] + ph, ys[-1] + ph))
        if thermal:
            c.rect(74, 56, 98, 112, PAD, EDGE)
            c.hdim(74, 97, 52, "Y2", ext=(56, 56))
            c.vdim(142, 56, 111, "X2", ext=(97, 97))
        c.save(name)


def silkscreen_page(name, j_leads):
    c = Canvas(222, 192)
    x0, x1, t0, t1, ys = top_view(c, 100, 44, 156, 70, 9 if j_leads else 26, 8, 6, j_leads)
    c.outline(x0 + 6, 38, x1 - 6, 162, SILK, 2)
    c.disc(x0 - 4 - (9 if j_leads else 26), 36, 3, SILK)
    c.hdim(x0 + 6, x1 - 7, 24, "R1", ext=(38, 38))
    c.vdim(t1 + 16, 38, 161, "R2", ext=(x1 - 6, x1 - 6))
    c.save(name + "_SILKSCREEN_BITMAP")


def mechanical_page(name, j_leads):
    """The courtyard V1 x V2 round package and lands, and the assembly outline A x B."""
    c = Canvas(224, 142)
    x0, x1, t0, t1, ys = top_view(c, 70, 40, 112, 44, 8 if j_leads else 16, 7, 6, j_leads)
    court = (t0 - 8, 32, t1 + 8, 120)
    c.outline(*court, CYARD)
    c.box_hdim(court, 24, "V1", side="above")
    c.box_vdim(court, t1 + 16, "V2")
    assembly = (160, 40, 194, 112)
    c.outline(*assembly, ASSY)
    c.body(*assembly)
    c.disc(167, 47, 3, ASSY)
    c.box_hdim(assembly, 120, "A")
    c.box_vdim(assembly, 202, "B")
    c.save(name + "_MECHANICAL_BITMAP")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_picture("SOIC", "H", "E", 8, 22, 70, 8)
    family_picture("SOP", "H", "E", 14, 20, 70, 6)
    family_picture("SOICJ", "E", "E1", 8, 9, 70, 8, j_leads=True)
    family_picture("CFP", "Df", "E1", 10, 26, 60, 6)
    package_page("SOIC", "H", "E")
    package_page("SOICJ", "E", "E1", j_leads=True)
    cfp_pages()
    thermal_pad_page()
    heel_spacing_page("DUALROW", False)
    heel_spacing_page("JLEAD", True)
    fillet_pages("DUALROW", False)
    fillet_pages("JLEAD", True)
    footprint_pages()
    silkscreen_page("DUALROW", False)
    silkscreen_page("SOICJ", True)
    mechanical_page("DUALROW", False)
    mechanical_page("SOICJ", True)
