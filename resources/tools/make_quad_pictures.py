#!/usr/bin/env python3
"""Draws the quad families' pictures (QFP, BQFP, CQFP, PLCC) with their dimension letters into
../bitmap/ as 24-bit bitmaps: the family pictures of the wizard's family list and the drawings
of the family pages (package with both pin-1 positions, pins, thermal pad, heel spacing,
footprint, silkscreen, courtyard / assembly), each at the size of the box that shows it. PLCC's
leads are J leads: its pictures show them so."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_dualrow_pictures import end_view, heel_spacing_page  # noqa: E402
from picture_canvas import ASSY, BODY, CYARD, EDGE, FOOT, LEAD, MARK, OUT, PAD, RING, SILK, Canvas  # noqa: E402


def quad_view(c, cx, cy, bw, bh, lead, lw, ne, nd, j_leads=False, bumpers=False, foot=0, bumper=(12, 8, 10)):
    """A body with ne leads on the top and bottom and nd on the left and right (J leads show
    only their bends beside the body; foot shades the outer part of gull-wing leads). A bumper
    covers bumper[0] of the body's corner and stands bumper[1] beyond its side edges and
    bumper[2] beyond its top and bottom. Answers the body box, the lead tips and the centres of
    the leads of the top row and the left column."""
    x0, x1, y0, y1 = cx - bw / 2, cx + bw / 2, cy - bh / 2, cy + bh / 2
    cover, out_x, out_y = bumper
    inset = cover + 2 if bumpers else 0
    px, py = (bw - 2 * inset) / (ne + 1), (bh - 2 * inset) / (nd + 1)
    tops = [x0 + inset + px * (i + 1) for i in range(ne)]
    lefts = [y0 + inset + py * (i + 1) for i in range(nd)]
    for x in tops:
        c.rect(x - lw / 2, y0 - lead, x + lw / 2, y0 + 1, LEAD, EDGE)
        c.rect(x - lw / 2, y1 - 1, x + lw / 2, y1 + lead, LEAD, EDGE)
        if foot:
            c.rect(x - lw / 2, y0 - lead, x + lw / 2, y0 - lead + foot, FOOT, EDGE)
            c.rect(x - lw / 2, y1 + lead - foot, x + lw / 2, y1 + lead, FOOT, EDGE)
    for y in lefts:
        c.rect(x0 - lead, y - lw / 2, x0 + 1, y + lw / 2, LEAD, EDGE)
        c.rect(x1 - 1, y - lw / 2, x1 + lead, y + lw / 2, LEAD, EDGE)
        if foot:
            c.rect(x0 - lead, y - lw / 2, x0 - lead + foot, y + lw / 2, FOOT, EDGE)
            c.rect(x1 + lead - foot, y - lw / 2, x1 + lead, y + lw / 2, FOOT, EDGE)
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    if bumpers:
        # Bumpers: the body's corners stand out beyond the leads' shoulders.
        for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            bx, by = (x0 if sx < 0 else x1), (y0 if sy < 0 else y1)
            c.polygon([(bx - sx * cover, by + sy * out_y), (bx + sx * out_x, by + sy * out_y),
                       (bx + sx * out_x, by - sy * cover), (bx - sx * cover, by - sy * cover)], BODY, EDGE)
        c.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, BODY)
    return dict(x0=x0, x1=x1, y0=y0, y1=y1, t0=x0 - lead, t1=x1 + lead, u0=y0 - lead, u1=y1 + lead, tops=tops,
                lefts=lefts)


def pin1_marks(c, g):
    """Both pin-1 positions: the first lead of the left side and the centre lead of the top side,
    each marked 1."""
    c.disc(g["x0"] + 8, g["lefts"][0], 3, MARK)
    c.text(g["t0"] - 15, g["lefts"][0] - 7, "1", RING)
    mid = g["tops"][len(g["tops"]) // 2]
    c.ring(mid, g["y0"] + 9, 4, RING, 2)
    c.text(mid - 5, g["u0"] - 18, "1", RING)


def family_picture(name, letter, ne, nd, lead, j_leads=False, bumpers=False, body_letter=None):
    c = Canvas(179, 179)
    g = quad_view(c, 80, 86, 90, 90, lead, 5, ne, nd, j_leads, bumpers)
    pin1_marks(c, g)
    c.hdim(g["t0"], g["t1"], 158, letter, side="below", ext=(g["y1"], g["y1"]))
    if body_letter:
        c.vdim(g["t1"] + 6, g["y0"], g["y1"], body_letter, ext=(g["x1"], g["x1"]))
    c.save(name + "_PACKAGE_BITMAP", trim=False)


def side_heights(c, cx, base, body_w, j_leads, ax):
    """The end view with the height A and the standoff A1."""
    standoff = 12 if j_leads else 6
    top, sides = end_view(c, cx, base, body_w, 40, standoff, j_leads, foot=9, reach=8)
    a1x = cx - body_w / 2 - 8 - 9 - 10
    c.ext_h(top, cx + body_w / 2, ax + 4)
    c.vdim(ax, top, base, "A", side="above")
    c.ext_h(base - standoff, a1x - 3, cx - body_w / 2)
    c.vdim(a1x, base - standoff, base, "A1", side="left")


def package_page(name, h, span, span_is_body=False, j_leads=False, bumpers=False, rect=False):
    """Top view with both pin-1 positions and the span (or body) letters; end view with A and
    A1; for a box of 372 x h."""
    c = Canvas(372, h)
    bw, bh = (96, 112) if rect else (104, 104)
    lead = 8 if j_leads else 16
    cy = 44 + bh / 2 + lead
    g = quad_view(c, 100, cy, bw, bh, lead, 6, 5, 6 if rect else 5, j_leads, bumpers)
    pin1_marks(c, g)
    a, b = (g["x0"], g["x1"]) if span_is_body else (g["t0"], g["t1"])
    below = g["y1"] if span_is_body else g["u1"] - lead
    c.hdim(a, b, g["u1"] + 14, span, side="below", ext=(below, below))
    if rect:
        c.vdim(g["t1"] + 14, g["u0"], g["u1"], "D", ext=(g["x1"], g["x1"]))
    side_heights(c, 290, cy + 40, 80, j_leads, 356)
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def lead_detail(c, x, y, lead_letter, width_letter, j_leads=False):
    """One lead from above beside a piece of the body: its width and the length of its foot."""
    c.rect(x, y, x + 8, y + 24, BODY, EDGE)
    if j_leads:
        c.rect(x + 7, y + 6, x + 22, y + 18, LEAD, EDGE)
        c.rect(x + 22, y + 6, x + 46, y + 18, FOOT, EDGE)
        foot0, foot1 = x + 22, x + 46
    else:
        c.rect(x + 7, y + 6, x + 34, y + 18, LEAD, EDGE)
        c.rect(x + 34, y + 6, x + 66, y + 18, FOOT, EDGE)
        foot0, foot1 = x + 34, x + 66
    c.hdim(foot0, foot1, y + 28, lead_letter, side="below", ext=(y + 18, y + 18))
    c.vdim(foot1 + 8, y + 6, y + 18, width_letter, ext=(foot1, foot1))


def pins_page(name, h, letters, bumpers=False):
    """The package with its lead and body letters, and one lead enlarged, for a box of 372 x h."""
    c = Canvas(372, h)
    body = 96
    lead, foot = 22, 11
    cy = h / 2 + (8 if "E1" in letters else 0)
    g = quad_view(c, 130, cy, body, body, lead, 7, 5, 5, bumpers=bumpers, foot=foot)
    lefts, tops = g["lefts"], g["tops"]
    if "E1" in letters:
        c.hdim(g["x0"], g["x1"], g["u0"] - 3, "E1", ext=(g["u0"] - 6, g["u0"] - 6))
    if "D1" in letters:
        c.vdim(g["t1"] + 10, g["y0"], g["y1"], "D1", ext=(g["x1"], g["x1"]))
    if "D" in letters:
        c.hdim(g["t0"], g["t1"], g["u1"] + 6, "D", side="below", ext=(g["y1"], g["y1"]))
    c.vdim(g["t0"] - 6, lefts[0], lefts[1], "e", side="left", ext=(g["t0"] - 9, g["t0"] - 9))
    lead_detail(c, 262, h / 2 - 20, "L", "b" if "b" in letters else "B")
    c.save(name + "_PINS_BITMAP")


def plcc_pins_page():
    """PLCC from above (span D, pitch e, lead width B) and from its end: the J leads' contact
    length L and the row spacing D2 between the contacts of opposite rows."""
    c = Canvas(372, 198)
    g = quad_view(c, 96, 86, 104, 104, 8, 8, 5, 5, j_leads=True)
    lefts, tops = g["lefts"], g["tops"]
    c.hdim(g["t0"], g["t1"], g["u1"] + 24, "D", ext=(g["y1"], g["y1"]))
    c.vdim(g["t0"] - 6, lefts[0], lefts[1], "e", side="left", ext=(g["t0"] - 9, g["t0"] - 9))
    x = tops[-1]
    c.hdim(x - 4, x + 4, g["u0"] - 10, "B", side="right", ext=(g["u0"] - 14, g["u0"] - 14))
    top, sides = end_view(c, 276, 120, 100, 54, 22, True, r=8)
    # D2 above the body: below it, its extension lines would run across L
    lo, hi = sides[-1]["contact"], sides[1]["contact"]
    c.hdim(lo, hi, top - 14, "D2", side="above", ext=(117, 117))
    c.hdim(sides[1]["toe"], sides[1]["outer"], 142, "L", side="right", ext=(122, 122))
    c.save("PLCC_PINS_BITMAP")


def thermal_pad_page():
    c = Canvas(292, 262)
    quad_view(c, 130, 140, 160, 160, 18, 7, 8, 8)
    c.rect(90, 100, 170, 180, LEAD, EDGE)
    c.hdim(90, 170, 30, "E2", ext=(26, 26))
    c.vdim(246, 100, 180, "D2", ext=(170, 170))
    c.save("QFP_THERMALPAD_BITMAP")


def quad_heel_spacing_page():
    """From above: SE between the heels (the inner ends of the feet) of the left and right
    rows, SD between those of the top and bottom rows."""
    c = Canvas(292, 144)
    lead, foot = 22, 11
    g = quad_view(c, 120, 72, 76, 76, lead, 6, 4, 4, foot=foot)
    hx0, hx1 = g["t0"] + foot, g["t1"] - foot
    hy0, hy1 = g["u0"] + foot, g["u1"] - foot
    c.hdim(hx0, hx1, g["u1"] + 2, "SE", side="right", ext=(g["lefts"][-1] + 3, g["lefts"][-1] + 3))
    c.vdim(g["t1"] + 16, hy0, hy1, "SD", ext=(g["tops"][-1] + 3, g["tops"][-1] + 3))
    c.save("QFP_HEELSPACING_BITMAP")


def quad_lands(c, cx, cy, half, n, pitch, length, width):
    """Four rows of n lands, their centres half from the centre; answers the first land of the
    top row and of the left row as boxes."""
    offs = [pitch * (i - (n - 1) / 2) for i in range(n)]
    for o in offs:
        c.rect(cx + o - width / 2, cy - half - length / 2, cx + o + width / 2, cy - half + length / 2, PAD, EDGE)
        c.rect(cx + o - width / 2, cy + half - length / 2, cx + o + width / 2, cy + half + length / 2, PAD, EDGE)
        c.rect(cx - half - length / 2, cy + o - width / 2, cx - half + length / 2, cy + o + width / 2, PAD, EDGE)
        c.rect(cx + half - length / 2, cy + o - width / 2, cx + half + length / 2, cy + o + width / 2, PAD, EDGE)
    top = (cx + offs[0] - width / 2, cy - half - length / 2, cx + offs[0] + width / 2, cy - half + length / 2)
    left = (cx - half - length / 2, cy + offs[0] - width / 2, cx - half + length / 2, cy + offs[0] + width / 2)
    return top, left


def footprint_pages():
    """The lands: pad width X along its row, length Y across it; C1 between the left and right
    rows, C2 between the top and bottom rows (C for a square package); the thermal land X2
    along C2 and Y2 along C1."""
    cx, cy, half, t = 84, 84, 32, 15
    for name, thermal, two in (("QFP_1FOOTPRINTCALC_BITMAP", True, True), ("QFP_2FOOTPRINTCALC_BITMAP", False, True),
                               ("SQUARE_FOOTPRINTCALC_BITMAP", False, False)):
        c = Canvas(172, 172)
        top, left = quad_lands(c, cx, cy, half, 3, 11, 12, 5)
        s = "1" if thermal else ""
        c.hdim(top[0], top[2], 38, "X" + s, side="left", ext=(35, 35))
        c.vdim(62, top[1], top[3], "Y" + s, side="left", shift=4, ext=(59, 59))
        c.hdim(cx - half, cx + half, 150, "C1" if two else "C", side="below", ext=(left[3] + 22, left[3] + 22))
        if two:
            c.vdim(144, cy - half, cy + half, "C2", ext=(top[2] + 22, top[2] + 22))
        if thermal:
            c.rect(cx - t, cy - t, cx + t, cy + t, PAD, EDGE)
            c.hdim(cx - t, cx + t - 1, 30, "Y2", ext=(27, 27))
            c.vdim(30, cy - t, cy + t - 1, "X2", side="left", ext=(27, 27))
        c.save(name)


def silkscreen_pages():
    for name, one, j_leads in (("QUAD_SILKSCREEN_BITMAP", False, False), ("SQUARE_SILKSCREEN_BITMAP", True, True)):
        c = Canvas(222, 192)
        g = quad_view(c, 96, 86, 100, 100, 8 if j_leads else 16, 6, 5, 5, j_leads)
        c.outline(g["x0"] + 6, g["y0"] + 6, g["x1"] - 6, g["y1"] - 6, SILK, 2)
        c.disc(g["x0"] + 14, g["y0"] + 14, 3, SILK)
        c.hdim(g["x0"] + 6, g["x1"] - 6, g["u1"] + 14, "R" if one else "R1", side="below",
               ext=(g["y1"] - 6, g["y1"] - 6))
        if not one:
            c.vdim(g["t1"] + 14, g["y0"] + 6, g["y1"] - 6, "R2", ext=(g["x1"] - 6, g["x1"] - 6))
        c.save(name)


def bumper_outline(x0, y0, x1, y1, inner, bumper, out):
    """What the BQFP footprint draws round its body x0..x1, y0..y1 with bumpers as quad_view
    draws them: a line inner inside each edge that, at each corner, slants out past the bumper,
    outlines it out beyond it with a chamfered corner, and slants back in. Answers the corners
    as point lists (top left, top right, bottom right, bottom left) and the four inner lines."""
    cover, out_x, out_y = bumper
    ex, ey, back, k = out_x + out, out_y + out, cover + out, out + 2
    # top left, from the left line round the bumper to the top line
    tl = [(inner, back + 4), (-ex, back), (-ex, -ey + k), (-ex + k, -ey), (back, -ey), (back + 4, inner)]
    corners = [[(x0 + dx, y0 + dy) for dx, dy in tl], [(x1 - dx, y0 + dy) for dx, dy in tl],
               [(x1 - dx, y1 - dy) for dx, dy in tl], [(x0 + dx, y1 - dy) for dx, dy in tl]]
    a = back + 4
    lines = [((x0 + inner, y0 + a), (x0 + inner, y1 - a)), ((x1 - inner, y0 + a), (x1 - inner, y1 - a)),
             ((x0 + a, y0 + inner), (x1 - a, y0 + inner)), ((x0 + a, y1 - inner), (x1 - a, y1 - inner))]
    return corners, lines


def polyline(c, points, colour, width=1):
    """A line through points, width pixels thick (growing right and down)."""
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        for k in range(width):
            for j in range(width):
                c.line(xa + k, ya + j, xb + k, yb + j, colour)


def bqfp_silkscreen_page():
    """BQFP: the silkscreen runs inside the four lead rows and, at each corner, leaves the body to
    outline the bumper; R1 and R2 between the inner lines."""
    c = Canvas(222, 192)
    g = quad_view(c, 96, 86, 100, 100, 16, 6, 5, 5, bumpers=True)
    s = 6
    corners, lines = bumper_outline(g["x0"], g["y0"], g["x1"], g["y1"], s, (12, 8, 10), 3)
    # the dimensions first, so that the silkscreen crosses their extension lines whole
    end = lines[0][1][1]
    c.hdim(g["x0"] + s, g["x1"] - s, g["u1"] + 14, "R1", side="below", ext=(end, end))
    end = lines[2][1][0]
    c.vdim(g["t1"] + 14, g["y0"] + s, g["y1"] - s, "R2", ext=(end, end))
    for corner in corners:
        polyline(c, corner, SILK, 2)
    for a, b in lines:
        polyline(c, [a, b], SILK, 2)
    c.disc(g["x0"] + s + 8, g["lefts"][0], 3, SILK)
    c.save("BQFP_SILKSCREEN_BITMAP")


def bqfp_mechanical_page():
    """BQFP: the courtyard V1 x V2 round the lead tips; the assembly outline follows the body
    A x B with its four bumpers."""
    c = Canvas(224, 142)
    bumper = (8, 5, 6)
    g = quad_view(c, 54, 58, 64, 64, 10, 4, 3, 3, bumpers=True, bumper=bumper)
    c.outline(g["t0"] - 6, g["u0"] - 6, g["t1"] + 6, g["u1"] + 6, CYARD)
    c.hdim(g["t0"] - 6, g["t1"] + 6, g["u1"] + 16, "V1", side="below")
    c.vdim(g["t1"] + 12, g["u0"] - 6, g["u1"] + 6, "V2")
    ax0, ay0, ax1, ay1 = 150, 36, 192, 78
    corners, lines = bumper_outline(ax0, ay0, ax1, ay1, 0, bumper, 0)
    # the body's edges between the bumpers, the bumpers' outlines at the corners
    outline = corners[0] + corners[1][::-1] + corners[2] + corners[3][::-1]
    polyline(c, outline + outline[:1], ASSY)
    c.disc(ax0 + 9, ay0 + 19, 3, ASSY)
    # A and B from the ends of the body's edges, on past the bumpers
    end = lines[0][1][1]
    c.hdim(ax0, ax1, ay1 + bumper[2] + 12, "A", side="below", ext=(end, end))
    end = lines[2][1][0]
    c.vdim(ax1 + bumper[1] + 9, ay0, ay1, "B", ext=(end, end))
    c.save("BQFP_MECHANICAL_BITMAP")


def mechanical_pages():
    for name, one, j_leads in (("QUAD_MECHANICAL_BITMAP", False, False), ("SQUARE_MECHANICAL_BITMAP", True, True)):
        c = Canvas(224, 142)
        lead = 6 if j_leads else 12
        g = quad_view(c, 62, 58, 62, 62, lead, 4, 4, 4, j_leads)
        c.outline(g["t0"] - 6, g["u0"] - 6, g["t1"] + 6, g["u1"] + 6, CYARD)
        c.hdim(g["t0"] - 6, g["t1"] + 6, g["u1"] + 16, "V" if one else "V1", side="below")
        if not one:
            c.vdim(g["t1"] + 14, g["u0"] - 6, g["u1"] + 6, "V2")
        c.outline(150, 30, 190, 102, ASSY)
        c.disc(157, 37, 3, ASSY)
        c.hdim(150, 190, 112, "A", side="below")
        c.vdim(198, 30, 102, "B")
        c.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_picture("PQFP", "E", 6, 8, 16)
    family_picture("BQFP", "D", 5, 5, 14, bumpers=True)
    family_picture("CQFP", "D", 6, 6, 20, body_letter="D1")
    family_picture("PLCC", "D", 6, 6, 7, j_leads=True)
    package_page("QFP", 222, "E", rect=True)
    package_page("BQFP", 242, "D", bumpers=True)
    package_page("CQFP", 242, "D1", span_is_body=True)
    package_page("PLCC", 242, "D1", span_is_body=True, j_leads=True)
    pins_page("QFP", 176, ["L", "B", "e", "E1", "D1"])
    pins_page("BQFP", 222, ["B", "L", "e", "D1"], bumpers=True)
    pins_page("CQFP", 198, ["b", "L", "D", "e"])
    plcc_pins_page()
    thermal_pad_page()
    quad_heel_spacing_page()
    heel_spacing_page("SQUARE", False)
    footprint_pages()
    silkscreen_pages()
    bqfp_silkscreen_page()
    mechanical_pages()
    bqfp_mechanical_page()
