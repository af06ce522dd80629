#!/usr/bin/env python3
"""Draws the dual-row families' pictures with their dimension letters into ../bitmap/ as 24-bit
bitmaps: the family pictures of the wizard's family list (SOIC, SOP, SOICJ, CFP, 179 x 179) and
the drawings of the family pages (package, thermal pad, heel spacing, fillets, footprint,
silkscreen, courtyard / assembly). Our own plain drawings; letters from a small built-in font."""
import atexit, os, struct, sys

# PS_PICTURES_OUT sends the pictures elsewhere (the test that checks they are reproducible).
OUT = os.environ.get("PS_PICTURES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmap")
BG, BODY, EDGE, LEAD, MARK = (255, 255, 255), (64, 64, 72), (30, 30, 36), (196, 196, 204), (230, 230, 230)
PAD, DIM, SILK, CYARD, ASSY = (200, 150, 60), (20, 70, 170), (40, 150, 60), (170, 60, 160), (120, 120, 120)

# 5 x 7 glyphs, one string of five characters per row.
FONT = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#...", "####.", ".#...", ".#...", ".#...", ".#..."],
    "h": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."],
}


# Labels found cut; the script fails at its end when there are any.
CUT = []


@atexit.register
def report_cut_labels():
    if CUT:
        sys.stderr.write("\n".join(CUT) + "\n")
        os._exit(1)


# The largest size each page picture may have: the inside of the smallest page box that shows
# it. A drawing larger than that is reduced here, once, so the page never shrinks it.
FIT = {}
for names, size in (
        (("BGA_SILKSCREEN_BITMAP",), (222, 192)),
        (("SQUARE_FOOTPRINTCALC_BITMAP", "QFP_1FOOTPRINTCALC_BITMAP", "QFP_2FOOTPRINTCALC_BITMAP"), (172, 172)),
        (("Chip2PinSM_PACKAGE_PAGE_BITMAP", "MoldedComponents_PACKAGE_PAGE_BITMAP",
          "PrecisionWireWound_PACKAGE_PAGE_BITMAP", "MELFComponents_PACKAGE_PAGE_BITMAP", "DPAK_PACKAGE_PAGE_BITMAP",
          "SOT23_3PACKAGE_BITMAP", "SOT23_56PACKAGE_BITMAP", "SOT143_343_1PACKAGE_BITMAP",
          "SOT143_343_2PACKAGE_BITMAP", "SOT89_PACKAGE2_BITMAP", "SOIC_PACKAGE_PAGE_BITMAP",
          "SOICJ_PACKAGE_PAGE_BITMAP", "BGA_PACKAGE_PAGE_BITMAP"), (224, 142)),
        (("CQFP_PINS_BITMAP", "PLCC_PINS_BITMAP"), (372, 198)),
        (("QFP_PINS_BITMAP",), (372, 176)),
        (("DPAK_HEELSPACING_BITMAP", "SOT23_HEELSPACING_BITMAP", "SOT143_343_HEELSPACING_BITMAP",
          "SOT223_HEELSPACING_BITMAP"), (242, 112)),
        (("DPAK_FOOTPRINTCALC_BITMAP", "SOT89_FOOTPRINTCALC_BITMAP", "SOT23_3FOOTPRINTCALC_BITMAP",
          "SOT23_56FOOTPRINTCALC_BITMAP", "SOT143_343_FOOTPRINTCALC_BITMAP", "SOT223_FOOTPRINTCALC_BITMAP"), (172, 192)),
        (("QFN_HEELSPACING_BITMAP", "LCC_HEELSPACING_BITMAP", "QFP_HEELSPACING_BITMAP"), (292, 144)),
        (("QFN_POWERBARS_BITMAP",), (372, 102)),
        (("QFN2ROW_PACKAGE_PAGE_BITMAP",), (372, 122)),
        (("QFN2ROW_1FOOTPRINTCALC_BITMAP", "QFN2ROW_2FOOTPRINTCALC_BITMAP"), (172, 222)),
        (("SOT143_343_1PACKAGE2_BITMAP", "SOT143_343_2PACKAGE2_BITMAP"), (292, 142))):
    for n in names:
        FIT[n] = size


def reduce(px, w, h, tw, th):
    """px (rows of colours) reduced to fit tw x th, each pixel the average of the area it covers."""
    f = min(tw / w, th / h)
    nw, nh = max(1, int(w * f)), max(1, int(h * f))
    out = []
    for oy in range(nh):
        ya, yb = oy / f, min(h, (oy + 1) / f)
        row = []
        for ox in range(nw):
            xa, xb = ox / f, min(w, (ox + 1) / f)
            acc, area = [0.0, 0.0, 0.0], 0.0
            y = int(ya)
            while y < yb:
                wy = min(yb, y + 1) - max(ya, y)
                x = int(xa)
                while x < xb:
                    wx = min(xb, x + 1) - max(xa, x)
                    c = px[y][x]
                    for k in range(3):
                        acc[k] += c[k] * wx * wy
                    area += wx * wy
                    x += 1
                y += 1
            row.append(tuple(int(round(v / area)) for v in acc))
        out.append(row)
    return out, nw, nh


def luminance(c):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class Canvas:
    def __init__(self, w, h, inset=0):
        """A drawing of w x h; with an inset, the picture saved is that much smaller on every
        side (drawn for a page box of w x h, it fits inside the box's frame unscaled)."""
        self.w, self.h, self.inset = w, h, inset
        self.px = [[BG] * w for _ in range(h)]
        self.labels = []

    def dot(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, edge=None):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                on_edge = edge and (x in (int(x0), int(x1) - 1) or y in (int(y0), int(y1) - 1))
                self.px[y][x] = edge if on_edge else c

    def outline(self, x0, y0, x1, y1, c, width=1):
        for k in range(width):
            self.hline(x0, x1, y0 + k, c)
            self.hline(x0, x1, y1 - 1 - k, c)
            self.vline(x0 + k, y0, y1, c)
            self.vline(x1 - 1 - k, y0, y1, c)

    def hline(self, x0, x1, y, c):
        for x in range(int(min(x0, x1)), int(max(x0, x1))):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(int(min(y0, y1)), int(max(y0, y1))):
            self.dot(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def text(self, x, y, s, c=DIM, scale=2):
        """Text with its top left corner at (x, y); drawn last, over everything else, by save."""
        self.labels.append((x, y, s, c, scale))

    def draw_text(self, x, y, s, c, scale):
        for ch in s:
            glyph = FONT.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "#":
                            self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += 6 * scale

    @staticmethod
    def text_width(s, scale=2):
        return len(s) * 6 * scale - scale

    def hdim(self, x0, x1, y, label, above=True):
        """A horizontal dimension from x0 to x1 at y with arrow heads and its letters."""
        self.hline(x0, x1, y, DIM)
        for k in range(4):
            self.vline(x0 + k, y - (3 - k), y + (4 - k), DIM)
            self.vline(x1 - 1 - k, y - (3 - k), y + (4 - k), DIM)
        tw = self.text_width(label)
        ty = y - 17 if above else y + 4
        lo, right, bottom = self.inset, self.w - self.inset, self.h - self.inset
        if ty < lo or ty + 14 > bottom:  # no room on that side: the letters go to the other
            ty = y + 4 if above else y - 17
        tx = min(max((x0 + x1) / 2 - tw / 2, lo), right - tw - 1)
        self.text(tx, ty, label)

    def vdim(self, x, y0, y1, label, left=False):
        self.vline(x, y0, y1, DIM)
        for k in range(4):
            self.hline(x - (3 - k), x + (4 - k), y0 + k, DIM)
            self.hline(x - (3 - k), x + (4 - k), y1 - 1 - k, DIM)
        tw = self.text_width(label)
        tx = x - tw - 4 if left else x + 5
        lo, right, bottom = self.inset, self.w - self.inset, self.h - self.inset
        if tx < lo or tx + tw + 1 > right:  # no room on that side: the letters go to the other
            tx = x + 5 if left else x - tw - 4
        ty = min(max((y0 + y1) / 2 - 7, lo), bottom - 14)
        self.text(tx, ty, label)

    def place_labels(self, name):
        """Every label lies whole inside the picture and keeps a contrast of at least 4.5:1 against
        what lies under it: its own colour when that reads, else the dimension blue, black or
        white, else the label gets a plate of the background colour."""
        for x, y, s, c, scale in self.labels:
            gx0, gy0 = int(x), int(y)
            gx1, gy1 = int(x + self.text_width(s, scale)) + 1, int(y + 7 * scale)
            lo, right, bottom = self.inset, self.w - self.inset, self.h - self.inset
            x0, y0, x1, y1 = max(lo, gx0 - 1), max(lo, gy0 - 1), min(right, gx1 + 1), min(bottom, gy1 + 1)
            if gx0 < lo or gy0 < lo or gx1 > right or gy1 > bottom:
                CUT.append("%s: label %r at (%d, %d)-(%d, %d) is cut by the picture's edge %d x %d"
                           % (name, s, gx0 - lo, gy0 - lo, gx1 - lo, gy1 - lo, right - lo, bottom - lo))
                continue
            under = {self.px[yy][xx] for yy in range(y0, y1) for xx in range(x0, x1)}
            for colour in (c, DIM, (0, 0, 0), (255, 255, 255)):
                if all(contrast(colour, u) >= 4.5 for u in under):
                    break
            else:
                self.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, BG)
                colour = c if contrast(c, BG) >= 4.5 else DIM
            self.draw_text(x, y, s, colour, scale)
        self.labels = []

    def content_box(self, pad=3):
        """The drawn part with a margin of pad pixels of background around it."""
        ys = [y for y in range(self.h) if any(c != BG for c in self.px[y])]
        xs = [x for x in range(self.w) if any(self.px[y][x] != BG for y in range(self.h))]
        if not xs:
            return 0, 0, self.w, self.h
        return (max(0, xs[0] - pad), max(0, ys[0] - pad), min(self.w, xs[-1] + 1 + pad),
                min(self.h, ys[-1] + 1 + pad))

    def save(self, name, trim=None):
        """Page pictures are trimmed to what is drawn, so that they fit their page boxes at the
        size they are drawn (the family list's square pictures keep their size)."""
        self.place_labels(name)
        if trim is None:
            trim = (self.w, self.h) != (179, 179)
        n = self.inset
        x0, y0, x1, y1 = n, n, self.w - n, self.h - n
        if trim:
            cx0, cy0, cx1, cy1 = self.content_box()
            x0, y0, x1, y1 = max(x0, cx0), max(y0, cy0), min(x1, cx1), min(y1, cy1)
        w, h = x1 - x0, y1 - y0
        px = [r[x0:x1] for r in self.px[y0:y1]]
        tw, th = FIT.get(name, (w, h))
        if w > tw or h > th:
            px, w, h = reduce(px, w, h, tw, th)
        stride = (w * 3 + 3) // 4 * 4
        rows = []
        for y in range(h - 1, -1, -1):
            row = bytearray()
            for r, g, b in px[y]:
                row += bytes((b, g, r))
            rows.append(bytes(row) + bytes(stride - w * 3))
        data = b"".join(rows)
        head = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(head + info + data)


def top_view(c, cx, top, bottom, body_w, lead, lead_w, pins, j_leads=False):
    """Body and two rows of leads; answers the x of the body edges and lead tips and the lead ys."""
    x0, x1 = cx - body_w / 2, cx + body_w / 2
    pitch = (bottom - top) / (pins // 2)
    ys = []
    for i in range(pins // 2):
        y = top + pitch * (i + 0.5) - lead_w / 2
        ys.append(y)
        if j_leads:  # J leads curl back under the body: only their bends show
            c.rect(x0 - lead, y, x0 + 4, y + lead_w, LEAD, EDGE)
            c.rect(x1 - 4, y, x1 + lead, y + lead_w, LEAD, EDGE)
        else:
            c.rect(x0 - lead, y, x0, y + lead_w, LEAD, EDGE)
            c.rect(x1, y, x1 + lead, y + lead_w, LEAD, EDGE)
    c.rect(x0, top, x1, bottom, BODY, EDGE)
    c.disc(x0 + 10, top + 10, 4, MARK)
    return x0, x1, x0 - lead, x1 + lead, ys, pitch


def family_picture(name, span_letter, body_letter, pins, lead, body_w, lead_w, j_leads=False):
    c = Canvas(179, 179)
    x0, x1, t0, t1, ys, pitch = top_view(c, 82, 34, 140, body_w, lead, lead_w, pins, j_leads)
    c.hdim(t0, t1, 164, span_letter, above=True)
    c.hdim(x0, x1, 24, body_letter)
    c.vdim(t1 + 12, 34, 140, "D")
    c.vdim(t0 - 6, ys[0] + lead_w / 2, ys[1] + lead_w / 2, "e", left=True)
    c.save(name + "_PACKAGE_BITMAP")


def side_view(c, x0, x1, base, height, standoff, lead_drop=True):
    """Side view of a body on its leads over a board line; answers the body's top."""
    top = base - height
    c.hline(x0 - 30, x1 + 30, base, EDGE)
    c.rect(x0, top, x1, base - standoff, BODY, EDGE)
    if lead_drop:
        mid = (top + base - standoff) / 2
        for sx, d in ((x0, -1), (x1, 1)):
            c.rect(min(sx, sx + d * 12), mid - 2, max(sx, sx + d * 12), mid + 2, LEAD)
            c.rect(min(sx + d * 10, sx + d * 14), mid, max(sx + d * 10, sx + d * 14), base, LEAD)
            c.rect(min(sx + d * 12, sx + d * 24), base - 4, max(sx + d * 12, sx + d * 24), base, LEAD)
    return top


def package_page(name, span_letter, body_letter, j_leads=False):
    c = Canvas(224, 142)
    x0, x1, t0, t1, ys, pitch = top_view(c, 58, 28, 112, 44, 12 if not j_leads else 7, 7, 8, j_leads)
    c.hdim(t0, t1, 122, span_letter, above=False)
    c.hdim(x0, x1, 20, body_letter)
    c.vdim(t1 + 8, 28, 112, "D")
    c.vdim(t0 - 4, ys[0] + 3.5, ys[1] + 3.5, "e", left=True)
    # one lead, enlarged: width B and length L
    c.rect(140, 14, 186, 26, LEAD, EDGE)
    c.hdim(140, 186, 36, "L", above=False)
    c.vdim(190, 14, 26, "B")
    top = side_view(c, 132, 172, 128, 44, 8)
    c.vdim(204, top, 128, "A")
    c.vdim(104, 120, 128, "A1", left=True)
    c.save(name + "_PACKAGE_PAGE_BITMAP")


def cfp_pages():
    c = Canvas(292, 242)
    x0, x1, t0, t1, ys, pitch = top_view(c, 90, 40, 200, 80, 40, 8, 10)
    c.hdim(x0, x1, 28, "E1")
    c.vdim(t1 + 10, 40, 200, "D")
    top = side_view(c, 210, 262, 226, 40, 6, lead_drop=False)
    c.vdim(278, top, 226, "A")
    c.vdim(204, 220, 226, "A1", left=True)
    c.save("CFP_PACKAGE_PAGE_BITMAP")

    c = Canvas(292, 192)
    x0, x1, t0, t1, ys, pitch = top_view(c, 120, 30, 170, 70, 44, 10, 8)
    c.hdim(t0, t1, 184, "Df", above=True)
    c.hdim(x1 + 8, t1, 24, "Lf")
    c.vdim(t0 - 6, ys[0], ys[0] + 10, "B", left=True)
    c.vdim(t1 + 12, ys[0] + 5, ys[1] + 5, "e")
    c.save("CFP_PINS_BITMAP")


def thermal_pad_page():
    c = Canvas(242, 242)
    x0, x1, t0, t1, ys, pitch = top_view(c, 110, 40, 210, 110, 24, 8, 8)
    c.rect(80, 75, 140, 175, LEAD, EDGE)
    c.hdim(80, 140, 62, "E2")
    c.vdim(150, 75, 175, "D2")
    c.save("SOIC_THERMALPAD_BITMAP")


def heel_spacing_page():
    c = Canvas(242, 182)
    x0, x1, t0, t1, ys, pitch = top_view(c, 121, 40, 160, 90, 36, 10, 6)
    c.hdim(x0, x1, 28, "S")
    c.save("DUALROW_HEELSPACING_BITMAP")


def fillet_pages():
    for name, word in (("TOE", "toe"), ("HEEL", "heel"), ("SIDE", "side")):
        c = Canvas(112, 92)
        c.rect(10, 60, 102, 70, PAD, EDGE)  # the land
        if name == "SIDE":  # the lead seen end on, with solder either side
            for k in range(14):
                c.hline(40 - k, 72 + k, 60 - k, (150, 150, 160))
            c.rect(44, 38, 68, 60, LEAD, EDGE)
        else:
            c.rect(20, 50, 86, 58, LEAD, EDGE)
            c.rect(14, 22, 26, 58, LEAD, EDGE)
            fx = 86 if name == "TOE" else 26
            d = 1 if name == "TOE" else 1
            for k in range(12):
                c.hline(fx, fx + d * (12 - k), 59 - k, (150, 150, 160))
        c.text(56 - Canvas.text_width(word) / 2, 8, word)
        c.save("DUALROW_" + name + "FILLET_BITMAP")


def footprint_pages():
    for name, thermal in (("SOIC_1FOOTPRINTCALC_BITMAP", True), ("SOIC_2FOOTPRINTCALC_BITMAP", False)):
        c = Canvas(172, 172)
        xs = (30, 112)
        pw, ph = 30, 10
        for i in range(4):
            y = 40 + i * 28
            for x in xs:
                c.rect(x, y, x + pw, y + ph, PAD, EDGE)
        suffix = "1" if thermal else ""
        c.hdim(xs[0], xs[0] + pw, 30, "Y" + suffix)
        c.vdim(xs[0] - 4, 40, 50, "X" + suffix, left=True)
        c.hdim(xs[0] + pw / 2, xs[1] + pw / 2, 150, "C", above=False)
        if thermal:
            c.rect(70, 56, 102, 120, PAD, EDGE)
            c.hdim(70, 102, 132, "Y2", above=False)
            c.vdim(106 + 40, 56, 120, "X2")
        c.save(name)


def silkscreen_page():
    c = Canvas(222, 192)
    x0, x1, t0, t1, ys, pitch = top_view(c, 111, 40, 160, 70, 28, 8, 6)
    c.outline(x0 + 6, 36, x1 - 6, 164, SILK, 2)
    c.hdim(x0 + 6, x1 - 6, 26, "R1")
    c.vdim(t1 + 12, 36, 164, "R2")
    c.save("DUALROW_SILKSCREEN_BITMAP")


def mechanical_page():
    c = Canvas(224, 142)
    x0, x1, t0, t1, ys, pitch = top_view(c, 80, 30, 116, 50, 18, 7, 6)
    c.outline(t0 - 8, 22, t1 + 8, 124, CYARD)
    c.hdim(t0 - 8, t1 + 8, 12, "V1")
    c.vdim(t1 + 14, 22, 124, "V2")
    c.outline(150, 30, 190, 116, ASSY)
    c.disc(158, 38, 4, ASSY)
    c.hdim(150, 190, 130, "A", above=False)
    c.vdim(196, 30, 116, "B")
    c.save("DUALROW_MECHANICAL_BITMAP")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    family_picture("SOIC", "H", "E", 8, 22, 70, 8)
    family_picture("SOP", "H", "E", 14, 20, 70, 6)
    family_picture("SOICJ", "E", "E1", 8, 9, 70, 8, j_leads=True)
    family_picture("CFP", "Df", "E1", 10, 30, 60, 6)
    package_page("SOIC", "H", "E")
    package_page("SOICJ", "E", "E1", j_leads=True)
    cfp_pages()
    thermal_pad_page()
    heel_spacing_page()
    fillet_pages()
    footprint_pages()
    silkscreen_page()
    mechanical_page()
