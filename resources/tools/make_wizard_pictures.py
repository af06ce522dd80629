#!/usr/bin/env python3
"""Draws the footprint wizard's pictures into ../bitmap/ (24-bit bitmaps, our own plain artwork):
PATTERNSMITH_WIZARD_SIDE (160 x 527, the start and finish pages) and three 214 x 75 caption
images PATTERNSMITH_CAPTION_FAMILY, _PAGES and _DESTINATION (header of the wizard)."""
import os, struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmap")

class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]
    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c
    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = c
    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0 + 1, c); self.rect(x0, y1 - 1, x1, y1, c)
        self.rect(x0, y0, x0 + 1, y1, c); self.rect(x1 - 1, y0, x1, y1, c)
    def vgradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(self.w):
                self.px[y][x] = c
    def hgradient(self, left, right):
        for x in range(self.w):
            t = x / max(1, self.w - 1)
            c = tuple(int(a + (b - a) * t) for a, b in zip(left, right))
            for y in range(self.h):
                self.px[y][x] = c
    def save(self, name):
        stride = (self.w * 3 + 3) // 4 * 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
            data += bytes(stride - self.w * 3)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(header + info + data)

PAD, BODY, SILK, COURT = (214, 170, 60), (60, 64, 80), (250, 250, 250), (120, 200, 230)

def footprint(c, cx, cy, pitch, pads, pw, ph, span):
    """A dual-row land pattern: pads on both sides, the body outline and the courtyard."""
    h = pitch * (pads - 1)
    c.frame(cx - span // 2 - pw - 6, cy - h // 2 - ph - 6, cx + span // 2 + pw + 6, cy + h // 2 + ph + 6, COURT)
    c.rect(cx - span // 2 + 4, cy - h // 2 - ph, cx + span // 2 - 4, cy + h // 2 + ph, BODY)
    for i in range(pads):
        y = cy - h // 2 + i * pitch
        c.rect(cx - span // 2 - pw, y - ph // 2, cx - span // 2 + 2, y + ph // 2 + 1, PAD)
        c.rect(cx + span // 2 - 2, y - ph // 2, cx + span // 2 + pw, y + ph // 2 + 1, PAD)
    c.rect(cx - span // 2 - pw - 4, cy - h // 2 - 2, cx - span // 2 - pw - 1, cy - h // 2 + 2, SILK)

side = Canvas(160, 527, (0, 0, 0))
side.vgradient((22, 48, 110), (150, 190, 235))
for k in range(4):
    footprint(side, 80, 120 + k * 100, 10, 4 + k, 16, 6, 56 - k * 4)
side.save("PATTERNSMITH_WIZARD_SIDE")

def caption(name, kind):
    c = Canvas(214, 75, (0, 0, 0))
    c.hgradient((255, 255, 255), (190, 210, 240))
    if kind == 0:  # family choice: three small packages
        for k, x in enumerate((60, 110, 160)):
            footprint(c, x, 38, 8, 3 + k, 9, 4, 22)
    elif kind == 1:  # the family's pages: one larger land pattern with dimension marks
        footprint(c, 130, 38, 9, 5, 14, 5, 44)
        c.rect(80, 10, 81, 66, (80, 80, 80)); c.rect(76, 10, 85, 11, (80, 80, 80)); c.rect(76, 65, 85, 66, (80, 80, 80))
    else:  # destination: a library sheet with a footprint going in
        c.rect(120, 8, 190, 68, (250, 250, 250)); c.frame(120, 8, 190, 68, (90, 90, 110))
        for y in range(18, 62, 9):
            c.rect(128, y, 182, y + 3, (170, 180, 200))
        footprint(c, 70, 38, 8, 4, 9, 4, 22)
        c.rect(98, 36, 116, 40, (40, 120, 40))
    c.save(name)

caption("PATTERNSMITH_CAPTION_FAMILY", 0)
caption("PATTERNSMITH_CAPTION_PAGES", 1)
caption("PATTERNSMITH_CAPTION_DESTINATION", 2)
