#!/usr/bin/env python3
"""Draws the wizard's package pictures (top views, 179 x 179, 24-bit bitmaps) into ../bitmap/
as <FAMILY>_PACKAGE_BITMAP.bmp. Our own plain drawings: body, leads or pads, pin-1 mark."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_canvas import OUT, write_bmp  # noqa: E402

S = 179
BG, BODY, EDGE, LEAD, MARK = (255, 255, 255), (64, 64, 72), (30, 30, 36), (196, 196, 204), (230, 230, 230)

class Canvas:
    def __init__(self):
        self.px = [[BG] * S for _ in range(S)]
    def rect(self, x0, y0, x1, y1, c, edge=None):
        for y in range(max(0, int(y0)), min(S, int(y1))):
            for x in range(max(0, int(x0)), min(S, int(x1))):
                on_edge = edge and (x in (int(x0), int(x1) - 1) or y in (int(y0), int(y1) - 1))
                self.px[y][x] = edge if on_edge else c
    def disc(self, cx, cy, r, c):
        for y in range(max(0, int(cy - r - 1)), min(S, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 1)), min(S, int(cx + r + 2))):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = c
    def save(self, name):
        write_bmp(name + "_PACKAGE_BITMAP", self.px)

def quad(name, per_side=8, lead=18, body=100, lead_w=6, bumpers=False):
    c = Canvas()
    b0, b1 = (S - body) / 2, (S + body) / 2
    pitch = (body - 24) / per_side
    for i in range(per_side):
        p = b0 + 12 + pitch * (i + 0.5) - lead_w / 2
        c.rect(b0 - lead, p, b0, p + lead_w, LEAD, EDGE)
        c.rect(b1, p, b1 + lead, p + lead_w, LEAD, EDGE)
        c.rect(p, b0 - lead, p + lead_w, b0, LEAD, EDGE)
        c.rect(p, b1, p + lead_w, b1 + lead, LEAD, EDGE)
    c.rect(b0, b0, b1, b1, BODY, EDGE)
    if bumpers:
        for bx, by in ((b0 - 8, b0 - 8), (b1 - 6, b0 - 8), (b0 - 8, b1 - 6), (b1 - 6, b1 - 6)):
            c.rect(bx, by, bx + 14, by + 14, BODY, EDGE)
    c.disc(b0 + 14, b0 + 14, 5, MARK)
    c.save(name)

def leadless(name, per_side=6, thermal=True, rows=1, body=110):
    c = Canvas()
    b0, b1 = (S - body) / 2, (S + body) / 2
    c.rect(b0, b0, b1, b1, BODY, EDGE)
    pitch = (body - 30) / per_side
    for r in range(rows):
        depth = 5 + r * 14
        for i in range(per_side):
            p = b0 + 15 + pitch * (i + 0.5) - 4 + (pitch / 2 if r else 0)
            if p + 8 > b1 - 12:
                continue
            c.rect(b0 + depth - 5, p, b0 + depth + 7, p + 8, LEAD, EDGE)
            c.rect(b1 - depth - 7, p, b1 - depth + 5, p + 8, LEAD, EDGE)
            c.rect(p, b0 + depth - 5, p + 8, b0 + depth + 7, LEAD, EDGE)
            c.rect(p, b1 - depth - 7, p + 8, b1 - depth + 5, LEAD, EDGE)
    if thermal:
        c.rect(S / 2 - 25, S / 2 - 25, S / 2 + 25, S / 2 + 25, LEAD, EDGE)
    c.disc(b0 + 8, b0 + 8, 3, MARK)
    c.save(name)

def bga():
    c = Canvas()
    c.rect(24, 24, 155, 155, BODY, EDGE)
    for i in range(8):
        for j in range(8):
            c.disc(36 + i * 15.5, 36 + j * 15.5, 5, LEAD)
    c.rect(24, 24, 36, 30, MARK)
    c.save("BGA")

def sot(name, leads_bottom, leads_top, tab_top=False, body=(50, 60, 129, 119)):
    c = Canvas()
    x0, y0, x1, y1 = body
    for x in leads_bottom:
        c.rect(x - 6, y1, x + 6, y1 + 28, LEAD, EDGE)
    for x, w in leads_top:
        c.rect(x - w / 2, y0 - 28, x + w / 2, y0, LEAD, EDGE)
    if tab_top:
        c.rect(x0 + 4, y0 - 36, x1 - 4, y0, LEAD, EDGE)
    c.rect(x0, y0, x1, y1, BODY, EDGE)
    c.save(name)

def chip():
    c = Canvas()
    c.rect(40, 60, 139, 119, (180, 150, 110), EDGE)
    c.rect(40, 60, 64, 119, LEAD, EDGE)
    c.rect(115, 60, 139, 119, LEAD, EDGE)
    c.save("SM")

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    # SOIC, SOP, SOICJ and CFP carry their dimension letters: make_dualrow_pictures.py draws them;
    # PQFP, BQFP, CQFP and PLCC likewise: make_quad_pictures.py; QFN, QFN2ROW, LCC and BGA:
    # make_nolead_pictures.py.
    # SOT23, SOT143_343, SOT223, SOT89 and DPAK carry their letters: make_sot_pictures.py draws them.
    chip()
