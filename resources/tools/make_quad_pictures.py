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
from picture_canvas import ASSY, BODY, CYARD, DIM, EDGE, FOOT, LEAD, MARK, OUT, PAD, RING, SILK, Canvas  # noqa: E402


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
    below = g["lefts"][-1] + 3  # the last leads' lower edge
    c.hdim(g["t0"], g["t1"], 158, letter, side="below", ext=(below, below))
    if body_letter:
        c.vdim(g["t1"] + 6, g["y0"], g["y1"], body_letter, ext=(g["x1"], g["x1"]))
    c.save(name + "_PACKAGE_BITMAP", trim=False)


def side_heights(c, cx, base, body_w, j_leads, ax):
    """The end view with the height A and the standoff A1, both from the board line, which runs
    on under them."""
    standoff = 12 if j_leads else 6
    top, sides = end_view(c, cx, base, body_w, 40, standoff, j_leads, foot=9, reach=8)
    a1x = cx - body_w / 2 - 8 - 9 - 10
    c.hline(a1x - 4, ax + 4, base, EDGE)
    c.ext_h(top, cx + body_w / 2, ax + 4)
    c.vdim(ax, top, base - 1, "A", side="right")
    c.ext_h(base - standoff, a1x - 3, cx - body_w / 2)
    c.vdim(a1x, base - standoff, base - 1, "A1", side="left")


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
    below = g["y1"] if span_is_body else g["lefts"][-1] + 3
    c.hdim(a, b, g["u1"] + 14, span, side="below", ext=(below, below))
    if rect:  # from the outer edge of the last lead of the top and the bottom row
        edge = g["tops"][-1] + 3
        c.vdim(g["t1"] + 14, g["u0"], g["u1"], "D", ext=(edge, edge))
    side_heights(c, 290, cy + 40, 80, j_leads, 354)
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
    if "E1" in letters:  # from the body's upper corners, past the top row
        c.hdim(g["x0"], g["x1"] - 1, g["u0"] - 3, "E1", ext=(g["y0"], g["y0"]))
    if "D1" in letters:
        c.vdim(g["t1"] + 10, g["y0"], g["y1"] - 1, "D1", ext=(g["x1"], g["x1"]))
    if "D" in letters:
        below = lefts[-1] + 4
        c.hdim(g["t0"], g["t1"], g["u1"] + 6, "D", side="below", ext=(below, below))
    c.vdim(g["t0"] - 6, lefts[0], lefts[1], "e", side="left", ext=(g["t0"], g["t0"]))
    lead_detail(c, 262, h / 2 - 20, "L", "b" if "b" in letters else "B")
    c.save(name + "_PINS_BITMAP")


def plcc_pins_page():
    """PLCC from above (span D, pitch e, lead width B) and from its end: the J leads' contact
    length L and the row spacing D2 between the contacts of opposite rows."""
    c = Canvas(372, 198)
    g = quad_view(c, 96, 86, 104, 104, 8, 8, 5, 5, j_leads=True)
    lefts, tops = g["lefts"], g["tops"]
    below = lefts[-1] + 4
    c.hdim(g["t0"], g["t1"], g["u1"] + 24, "D", ext=(below, below))
    c.vdim(g["t0"] - 6, lefts[0], lefts[1], "e", side="left", ext=(g["t0"], g["t0"]))
    x = tops[-1]
    c.hdim(x - 4, x + 3, g["u0"] - 10, "B", side="right", ext=(g["u0"], g["u0"]))
    top, sides = end_view(c, 276, 120, 100, 54, 22, True, r=8)
    # D2 above the body: below it, its extension lines would run across L. They rise from the
    # contacts and pass behind the body.
    lo, hi = sides[-1]["contact"], sides[1]["contact"]
    for x in (lo, hi):
        c.vline(x, 98, 117, DIM)
    c.hdim(lo, hi, top - 14, "D2", side="above", ext=(top, top))
    c.hdim(sides[1]["toe"], sides[1]["outer"], 142, "L", side="below", ext=(122, 122))
    c.save("PLCC_PINS_BITMAP")


def thermal_pad_page():
    """The package from below: the exposed pad on the body's face, E2 and D2 from its edges,
    which fall between the leads."""
    c = Canvas(292, 262)
    quad_view(c, 130, 140, 160, 160, 18, 7, 8, 8)
    c.rect(94, 104, 166, 176, LEAD, EDGE)
    c.hdim(94, 165, 30, "E2", ext=(104, 104))
    c.vdim(246, 104, 175, "D2", ext=(165, 165))
    c.save("QFP_THERMALPAD_BITMAP")


def quad_heel_spacing_page():
    """From above: SE between the heels (the inner ends of the feet) of the left and right
    rows, SD between those of the top and bottom rows."""
    c = Canvas(292, 144)
    lead, foot = 20, 10
    g = quad_view(c, 120, 57, 70, 70, lead, 6, 4, 4, foot=foot)
    hx0, hx1 = g["t0"] + foot, g["t1"] - foot
    hy0, hy1 = g["u0"] + foot, g["u1"] - foot
    c.hdim(hx0, hx1, g["u1"] + 4, "SE", side="below", ext=(g["lefts"][-1] + 3, g["lefts"][-1] + 3))
    c.vdim(g["t1"] + 16, hy0, hy1, "SD", ext=(g["tops"][-1] + 3, g["tops"][-1] + 3))
    c.save("QFP_HEELSPACING_BITMAP")


def land_rows(c, cx, cy, half, n, pitch, length, width, skip=()):
    """Four rows of n lands whose centres lie half from the centre (cx, cy), drawn on whole
    pixels. Answers the rows as lists of boxes [x0, y0, x1, y1): "top" and "bottom" from left to
    right, "left" and "right" from top to bottom; skip: (row, index) of lands left out."""
    offs = [int(round(pitch * (i - (n - 1) / 2))) for i in range(n)]
    a, b = -(width // 2), width - width // 2
    rows = {"top": [], "bottom": [], "left": [], "right": []}
    for o in offs:
        rows["top"].append([cx + o + a, cy - half - length // 2, cx + o + b, cy - half - length // 2 + length])
        rows["bottom"].append([cx + o + a, cy + half - length // 2, cx + o + b, cy + half - length // 2 + length])
        rows["left"].append([cx - half - length // 2, cy + o + a, cx - half - length // 2 + length, cy + o + b])
        rows["right"].append([cx + half - length // 2, cy + o + a, cx + half - length // 2 + length, cy + o + b])
    for name, row in rows.items():
        for i, box in enumerate(row):
            if (name, i) not in skip:
                c.rect(*box, PAD, EDGE)
    return rows


def land_pattern_dims(c, rows, cx, cy, half, x, y, c1, c2=None):
    """The spacings and the land's own size, each at a side of its own: C1 (left to right row)
    above, C2 (top to bottom row) to the left, both from the rows' centre lines; the land's width
    x on the first land of the bottom row (its letters to the left), its length y on the last one
    (its letters to the right). Square packages have one spacing, c1, and no c2."""
    lt, rt = rows["left"][0], rows["right"][0]
    c.hdim(cx - half, cx + half, 24, c1, side="above", ext=(lt[1], rt[1]))
    if c2:
        tl, bl = rows["top"][0], rows["bottom"][0]
        c.vdim(28, cy - half, cy + half, c2, side="left", ext=(tl[0], bl[0]))
    first, last = rows["bottom"][0], rows["bottom"][-1]
    c.hdim(first[0], first[2] - 1, first[3] + 30, x, side="left", ext=(first[3], first[3]))
    c.vdim(last[2] + 8, last[1], last[3] - 1, y, side="right", ext=(last[2] - 1, last[2] - 1))


def footprint_pages():
    """The lands: pad width X along its row, length Y across it; C1 between the left and right
    rows, C2 between the top and bottom rows (C for a square package); the thermal land X2
    along C2 and Y2 along C1, from extension lines that run out between the lands."""
    cx, cy, half, t = 84, 84, 32, 12
    for name, thermal, two in (("QFP_1FOOTPRINTCALC_BITMAP", True, True), ("QFP_2FOOTPRINTCALC_BITMAP", False, True),
                               ("SQUARE_FOOTPRINTCALC_BITMAP", False, False)):
        c = Canvas(172, 172)
        rows = land_rows(c, cx, cy, half, 4, 12, 12, 5)
        s = "1" if thermal else ""
        land_pattern_dims(c, rows, cx, cy, half, "X" + s, "Y" + s, "C1" if two else "C", "C2" if two else None)
        if thermal:
            thermal_land(c, cx, cy, t, "Y2", "X2", rows)
        c.save(name)


def thermal_land(c, cx, cy, t, across, along, rows, shift=10):
    """The thermal land, 2t square at the centre, its edges in the gaps between the lands: its
    width across (along C1) below the bottom row, its length along (along C2) right of the right
    row."""
    c.rect(cx - t, cy - t, cx + t, cy + t, PAD, EDGE)
    c.hdim(cx - t, cx + t - 1, rows["bottom"][0][3] + 8, across, side="below", shift=shift,  # clear of x's arrow
           ext=(cy + t - 1, cy + t - 1))
    c.vdim(rows["right"][0][2] + 22, cy - t, cy + t - 1, along, ext=(cx + t - 1, cx + t - 1))


def silkscreen_pages():
    for name, one, j_leads in (("QUAD_SILKSCREEN_BITMAP", False, False), ("SQUARE_SILKSCREEN_BITMAP", True, True)):
        c = Canvas(222, 192)
        g = quad_view(c, 96, 86, 100, 100, 8 if j_leads else 16, 6, 5, 5, j_leads)
        c.outline(g["x0"] + 6, g["y0"] + 6, g["x1"] - 6, g["y1"] - 6, SILK, 2)
        c.disc(g["x0"] + 14, g["y0"] + 14, 3, SILK)
        box = (g["x0"] + 6, g["y0"] + 6, g["x1"] - 6, g["y1"] - 6)
        c.box_hdim(box, g["u1"] + 14, "R" if one else "R1")
        if not one:
            c.box_vdim(box, g["t1"] + 14, "R2")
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
    # in line with the inner lines, from beyond the bumpers' outlines (2 wide) that end them
    below, beside = corners[3][4][1] + 2, corners[1][2][0] + 2
    c.hdim(g["x0"] + s, g["x1"] - s, g["u1"] + 14, "R1", side="below", ext=(below, below))
    c.vdim(g["t1"] + 14, g["y0"] + s, g["y1"] - s, "R2", ext=(beside, beside))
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
    court = (g["t0"] - 6, g["u0"] - 6, g["t1"] + 6, g["u1"] + 6)
    c.outline(*court, CYARD)
    c.box_hdim(court, g["u1"] + 16, "V1")
    c.box_vdim(court, g["t1"] + 12, "V2")
    ax0, ay0, ax1, ay1 = 150, 36, 192, 78
    corners, lines = bumper_outline(ax0, ay0, ax1, ay1, 0, bumper, 0)
    # the body's edges between the bumpers, the bumpers' outlines at the corners
    outline = corners[0] + corners[1][::-1] + corners[2] + corners[3][::-1]
    polyline(c, outline + outline[:1], ASSY)
    c.body(ax0, ay0, ax1 + 1, ay1 + 1)
    for corner in corners:
        xs, ys = [p[0] for p in corner], [p[1] for p in corner]
        c.body(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
    c.disc(ax0 + 9, ay0 + 19, 3, ASSY)
    # A and B in line with the body's edges, from beyond the bumpers that hide their ends
    out_x, out_y = bumper[1], bumper[2]
    c.hdim(ax0, ax1, ay1 + out_y + 12, "A", side="below", ext=(ay1 + out_y + 1, ay1 + out_y + 1))
    c.vdim(ax1 + out_x + 9, ay0, ay1, "B", ext=(ax1 + out_x + 1, ax1 + out_x + 1))
    c.save("BQFP_MECHANICAL_BITMAP")


def mechanical_pages():
    for name, one, j_leads in (("QUAD_MECHANICAL_BITMAP", False, False), ("SQUARE_MECHANICAL_BITMAP", True, True)):
        c = Canvas(224, 142)
        lead = 6 if j_leads else 12
        g = quad_view(c, 62, 58, 62, 62, lead, 4, 4, 4, j_leads)
        court = (g["t0"] - 6, g["u0"] - 6, g["t1"] + 6, g["u1"] + 6)
        c.outline(*court, CYARD)
        c.box_hdim(court, g["u1"] + 16, "V" if one else "V1")
        if not one:
            c.box_vdim(court, g["t1"] + 14, "V2")
        assembly = (150, 30, 190, 102)
        c.outline(*assembly, ASSY)
        c.body(*assembly)
        c.disc(157, 37, 3, ASSY)
        c.box_hdim(assembly, 112, "A")
        c.box_vdim(assembly, 198, "B")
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
