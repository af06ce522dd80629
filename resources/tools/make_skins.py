#!/usr/bin/env python3
"""Draws the control set's skins and writes them as "img" resources (zlib level 9 of a
4-byte length, a 40-byte bitmap header and bottom-up blue, green, red, alpha rows with
straight alpha) into ../rcdata/. Our own artwork: plain shapes in the XP palette."""
import os, struct, zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rcdata")

def img(w, h, px):
    """px(x, y) -> (r, g, b, a), y from the top."""
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b, a = px(x, y)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 32, 0, w * h * 4, 0, 0, 0, 0)
    data = struct.pack("<I", 40 + w * h * 4) + header + b"".join(rows)
    return zlib.compress(data, 9)

def save(name, w, h, px):
    with open(os.path.join(OUT, name + ".img"), "wb") as f:
        f.write(img(w, h, px))

def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))

def rounded(x, y, w, h, r=3):
    """0 outside the rounded rectangle, 1 on its border, 2 inside."""
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    d2 = (x - cx) ** 2 + (y - cy) ** 2
    if d2 > (r + 0.5) ** 2:
        return 0
    if x in (0, w - 1) or y in (0, h - 1) or d2 > (r - 0.5) ** 2:
        return 1
    return 2

def pushbutton():
    # normal, hot, pressed, disabled, defaulted
    faces = [((255, 255, 255), (236, 235, 230)), ((255, 255, 255), (240, 232, 206)),
             ((226, 225, 218), (244, 243, 238)), ((245, 244, 234), (245, 244, 234)),
             ((255, 255, 255), (236, 235, 230))]
    borders = [(0, 60, 116), (0, 60, 116), (0, 60, 116), (201, 199, 186), (0, 60, 116)]
    def px(x, y):
        cell, cy = divmod(y, 23)
        k = rounded(x, cy, 20, 23)
        if k == 0:
            return (0, 0, 0, 0)
        if k == 1:
            return borders[cell] + (255,)
        top, bottom = faces[cell]
        c = mix(top, bottom, cy / 22)
        if cell == 1 and (cy in (1, 21) or x in (1, 18)):
            c = (248, 179, 48)
        if cell == 4 and (cy in (1, 21) or x in (1, 18)):
            c = (137, 173, 228)
        return c + (255,)
    save("XPPUSHBUTTON", 20, 115, px)

def checkbox():
    def px(x, y):
        cell, cy = divmod(y, 13)
        state, kind = cell % 4, cell // 4  # normal, hot, pressed, disabled; unchecked, checked, mixed
        border = (28, 81, 128) if state != 3 else (202, 200, 187)
        if x in (0, 12) or cy in (0, 12):
            return border + (255,)
        face = [(244, 244, 240), (255, 240, 207), (176, 176, 167), (255, 255, 255)][state]
        c = mix(face, (255, 255, 255), (x + cy) / 22)
        if state == 1 and (x in (1, 11) or cy in (1, 11)):
            c = (248, 179, 48)
        mark = (33, 161, 33) if state != 3 else (202, 200, 187)
        if kind == 1 and 3 <= x <= 9:
            ys = {3: 6, 4: 7, 5: 8, 6: 7, 7: 6, 8: 5, 9: 4}[x]
            if ys - 1 <= cy <= ys + 1:
                c = mark
        if kind == 2 and 3 <= x <= 9 and 3 <= cy <= 9:
            c = mark
        return c + (255,)
    save("XPCHECKBOX", 13, 156, px)

def radiobutton():
    def px(x, y):
        cell, cy = divmod(y, 13)
        state, checked = cell % 4, cell // 4
        d = ((x - 6) ** 2 + (cy - 6) ** 2) ** 0.5
        if d > 6.5:
            return (0, 0, 0, 0)
        border = (28, 81, 128) if state != 3 else (202, 200, 187)
        if d > 5.5:
            a = int(255 * min(1.0, 6.5 - d + 0.5))
            return border + (max(0, min(255, a)),)
        face = [(244, 244, 240), (255, 240, 207), (176, 176, 167), (255, 255, 255)][state]
        c = mix(face, (255, 255, 255), (x + cy) / 22)
        if checked and d < 2.6:
            c = (33, 161, 33) if state != 3 else (202, 200, 187)
        return c + (255,)
    save("XPRADIOBUTTON", 13, 104, px)

def scrollpattern():
    save("STDSCROLLPATTERN", 8, 8, lambda x, y: ((255, 255, 255, 255) if (x + y) % 2 == 0 else (192, 192, 192, 255)))

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    pushbutton(); checkbox(); radiobutton(); scrollpattern()
