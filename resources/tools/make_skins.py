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

BMPOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bitmap")

def save_bmp(name, w, h, px):
    """A 24-bit bitmap file; px(x, y) -> (r, g, b), y from the top."""
    stride = (w * 3 + 3) // 4 * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px(x, y)[:3]
            row += bytes((b, g, r))
        row += bytes(stride - w * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    head = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    with open(os.path.join(BMPOUT, name + ".bmp"), "wb") as f:
        f.write(head + info + data)

FACE = [(244, 244, 240), (255, 240, 207), (205, 205, 195), (245, 244, 234)]  # normal, hot, pressed, disabled
BORDER = [(122, 152, 175), (122, 152, 175), (122, 152, 175), (201, 199, 186)]
INK = [(77, 97, 133), (77, 97, 133), (77, 97, 133), (201, 199, 186)]
MAGENTA = (255, 0, 255)

def cells(w, ch, n, face):
    """A vertical strip of n cells, each w x ch, drawn by face(state, x, y)."""
    return (w, ch * n, lambda x, y: face(y // ch, x, y % ch))

def button_face(w, h, r=2):
    def f(state, x, y):
        k = rounded(x, y, w, h, r)
        if k == 0:
            return (0, 0, 0, 0)
        if k == 1:
            return BORDER[state] + (255,)
        return mix((255, 255, 255), FACE[state], y / max(1, h - 1)) + (255,)
    return f

def arrow(direction, w, h, state, x, y, colour=None, alpha=True):
    """A crisp solid triangle, 7 pixels across its base and 4 deep, pointing up, down, left or
    right, centred in w x h."""
    c = colour or INK[state]
    across, along = (x, y) if direction in ("up", "down") else (y, x)
    span_across, span_along = (w, h) if direction in ("up", "down") else (h, w)
    a0, d0 = (span_across - 7) // 2, (span_along - 4) // 2
    depth = along - d0 if direction in ("down", "right") else d0 + 3 - along
    inside = 0 <= depth <= 3 and abs(across - (a0 + 3)) <= 3 - depth
    if inside:
        return c + (255,)
    return (0, 0, 0, 0) if alpha else MAGENTA

def spins():
    for name in ("UP", "DOWN", "LEFT", "RIGHT"):
        save("XPSPINBTN" + name, *cells(15, 16, 4, button_face(15, 16)))
    for name in ("UP", "DOWN"):
        save("XPSPINGLYPH" + name, *cells(7, 6, 4, lambda s, x, y, d=name.lower(): arrow(d, 7, 6, s, x, y)))
    for name in ("LEFT", "RIGHT"):
        save("XPSPINGLYPH" + name, *cells(6, 7, 4, lambda s, x, y, d=name.lower(): arrow(d, 6, 7, s, x, y)))

def progress():
    def frame(w, h):
        def px(x, y):
            k = rounded(x, y, w, h, 2)
            if k == 0:
                return (0, 0, 0, 0)
            return (104, 104, 104, 255) if k == 1 else (255, 255, 255, 255)
        return px
    save("XPPROGRESSBARHORZ", 9, 19, frame(9, 19))
    save("XPPROGRESSBARVERT", 19, 9, frame(19, 9))
    def chunk(w, h, horizontal):
        def px(x, y):
            t = y / (h - 1) if horizontal else x / (w - 1)
            edge = abs(t - 0.5) * 2
            return mix((122, 226, 112), (37, 178, 41), edge) + (255,)
        return px
    save("XPPROGRESSCHUNKHORZ", 10, 12, chunk(10, 12, True))
    save("XPPROGRESSCHUNKVERT", 12, 10, chunk(12, 10, False))

def caption_images():
    blue = [(61, 149, 255), (109, 179, 255), (0, 84, 227), (150, 180, 230)]
    red = [(226, 92, 58), (247, 137, 106), (196, 58, 26), (230, 170, 150)]
    def button(palette):
        def f(cell, x, y):
            state, inactive = cell % 4, cell >= 4
            k = rounded(x, y, 21, 21, 3)
            if k == 0:
                return (0, 0, 0, 0)
            if k == 1:
                return (255, 255, 255, 255) if not inactive else (200, 210, 230, 255)
            base = palette[state]
            if inactive:
                base = mix(base, (200, 200, 210), 0.6)
            return mix(mix(base, (255, 255, 255), 0.35), base, y / 20) + (255,)
        return f
    save("CAPTIONBUTTON", *cells(21, 21, 8, button(blue)))
    save("CLOSEBUTTON", *cells(21, 21, 8, button(red)))
    def glyph(shape):
        def f(cell, x, y):
            state, inactive = cell % 4, cell >= 4
            c = (255, 255, 255) if state != 3 and not inactive else (190, 200, 220)
            return c + (255,) if shape(x, y) else (0, 0, 0, 0)
        return f
    shapes = {
        "CLOSEBUTTONGLYPH": lambda x, y: 2 <= x <= 10 and 2 <= y <= 10 and (abs(x - y) <= 1 or abs(x + y - 12) <= 1),
        "MAXBUTTONGLYPH": lambda x, y: 2 <= x <= 10 and 2 <= y <= 10 and (x in (2, 10) or y in (2, 3, 10)),
        "MINBUTTONGLYPH": lambda x, y: 2 <= x <= 7 and 8 <= y <= 10,
        "RESTOREBUTTONGLYPH": lambda x, y: (4 <= x <= 10 and 2 <= y <= 7 and (x in (4, 10) or y in (2, 3, 7))) or
                                           (2 <= x <= 8 and 5 <= y <= 10 and (x in (2, 8) or y in (5, 6, 10))),
        "HELPBUTTONGLYPH": lambda x, y: ((y in (2, 3) and 4 <= x <= 8) or (x in (8, 9) and 3 <= y <= 5) or
                                         (y == 6 and 6 <= x <= 8) or (x in (6, 7) and 6 <= y <= 7) or (x in (6, 7) and 9 <= y <= 10)),
    }
    for name, shape in shapes.items():
        save(name, *cells(13, 13, 8, glyph(shape)))
    def frame_part(w, h, caption=False):
        def px(x, y):
            half = h // 2
            inactive = y >= half
            yy = y - half if inactive else y
            base = (0, 84, 227) if not inactive else (122, 150, 223)
            top = (61, 149, 255) if not inactive else (157, 185, 235)
            if caption:
                k = rounded(x, yy, w, half + 8, 7)
                if k == 0:
                    return (0, 0, 0, 0)
                return mix(top, base, yy / max(1, half - 1)) + (255,)
            return mix(top, base, 0.6) + (255,)
        return px
    save("FRAMECAPTION", 66, 58, frame_part(66, 58, True))
    save("FRAMELEFT", 5, 62, frame_part(5, 62))
    save("FRAMERIGHT", 5, 62, frame_part(5, 62))
    save("FRAMEBOTTOM", 49, 10, frame_part(49, 10))

def bitmaps():
    os.makedirs(BMPOUT, exist_ok=True)
    face = button_face(15, 16)
    save_bmp("XPCOMBOBUTTON", 15, 64, lambda x, y: (face(y // 16, x, y % 16)[:3] if face(y // 16, x, y % 16)[3] else (255, 255, 255)))
    def pair(w, h, shape):
        return lambda x, y: ((0, 0, 0) if x < w else (160, 160, 160)) if shape(x % w, y) else MAGENTA
    save_bmp("XPCOMBO", 20, 7, pair(10, 7, lambda x, y: 1 <= y <= 4 and abs(x - 4.5) <= 4 - y + 0.5 and y >= 1))
    save_bmp("STDCOMBO", 18, 5, pair(9, 5, lambda x, y: abs(x - 4) <= 4 - y))
    save_bmp("XPELLIPSIS", 20, 4, pair(10, 4, lambda x, y: y >= 2 and x in (1, 2, 4, 5, 7, 8)))
    folder = lambda x, y: (y == 1 and 1 <= x <= 4) or (2 <= y <= 9 and x in (0, 11)) or y in (2, 9) or (y == 4 and 0 <= x <= 11)
    save_bmp("XPDIR", 24, 11, pair(12, 11, folder))
    page = lambda x, y: 1 <= y <= 10 and ((x in (2, 9)) or y in (1, 10) or (y in (4, 6, 8) and 4 <= x <= 7))
    save_bmp("XPFILENAME", 24, 11, pair(12, 11, page))
    # The shaft: a soft channel with a darker line along both long edges; the corners of the
    # arrow buttons and thumbs that lie over it take its colour of the same state.
    shafts = [(243, 241, 236), (238, 237, 229), (226, 224, 214), (250, 249, 246)]
    def shaft(vertical):
        def px(x, y):
            state, across = y // 17, (x if vertical else y % 17)
            base = shafts[state]
            if across in (0, 16):
                return mix(base, (160, 160, 150), 0.25)
            return mix(base, (255, 255, 255), 0.5 * (1 - abs(across - 8) / 8))
        return px
    save_bmp("SCROLLSHAFTHORIZONTAL", 17, 68, shaft(False))
    save_bmp("SCROLLSHAFTVERTICAL", 17, 68, shaft(True))
    def on_shaft(face, ch):
        def px(x, y):
            state = y // ch
            c = face(state, x, y % ch)
            return c[:3] if c[3] else shafts[state]
        return px
    save_bmp("SCROLLARROWS", 17, 68, on_shaft(button_face(17, 17), 17))
    dirs = ["up", "down", "left", "right"]
    save_bmp("SCROLLARROWGLYPHS", 9, 144, lambda x, y: arrow(dirs[y // 36], 9, 9, (y // 9) % 4, x, y % 9, alpha=False)[:3])
    save_bmp("SCROLLTHUMBHORIZONTAL", 22, 60, on_shaft(button_face(22, 15), 15))
    save_bmp("SCROLLTHUMBVERTICAL", 15, 88, on_shaft(button_face(15, 22), 22))
    grip_h = lambda x, y: INK[y // 8] if (x % 2 == 0 and 1 <= y % 8 <= 6) else MAGENTA
    grip_v = lambda x, y: INK[y // 8] if ((y % 8) % 2 == 0 and 1 <= x <= 6) else MAGENTA
    save_bmp("SCROLLTHUMBGRIPPERHORIZONTAL", 8, 32, grip_h)
    save_bmp("SCROLLTHUMBGRIPPERVERTICAL", 8, 32, grip_v)
    # rows: vertical second (down), vertical first (up), horizontal second (right), horizontal first (left)
    rows = ["down", "up", "right", "left"]
    save_bmp("STDARROWS", 16, 32, lambda x, y: arrow(rows[y // 8], 8, 8, 0 if x < 8 else 3, x % 8, y % 8,
                                                    colour=(0, 0, 0) if x < 8 else (128, 128, 128), alpha=False)[:3])
    kinds = {
        "BBOK": lambda x, y: abs(y - (12 - abs(x - 7) if x >= 7 else 12 - (7 - x))) <= 1 and 3 <= x <= 15,
        "BBCANCEL": lambda x, y: 4 <= x <= 14 and 4 <= y <= 14 and (abs(x - y) <= 1 or abs(x + y - 18) <= 1),
        "BBHELP": lambda x, y: ((y in (3, 4) and 6 <= x <= 11) or (x in (11, 12) and 4 <= y <= 7) or (y == 8 and 8 <= x <= 11)
                                or (x in (8, 9) and 8 <= y <= 10) or (x in (8, 9) and 13 <= y <= 14)),
        "BBYES": lambda x, y: abs(y - (12 - abs(x - 7) if x >= 7 else 12 - (7 - x))) <= 1 and 3 <= x <= 15,
        "BBNO": lambda x, y: ((x - 9) ** 2 + (y - 9) ** 2) ** 0.5 // 1 in (5, 6) or (abs(x - y) <= 1 and 5 <= x <= 13),
        "BBCLOSE": lambda x, y: (3 <= x <= 9 and 2 <= y <= 15 and (x in (3, 9) or y in (2, 15))) or (y == 9 and 10 <= x <= 15),
        "BBABORT": lambda x, y: ((x - 9) ** 2 + (y - 9) ** 2) <= 36 and not (7 <= y <= 10 and 5 <= x <= 13),
        "BBRETRY": lambda x, y: 5 <= ((x - 9) ** 2 + (y - 9) ** 2) ** 0.5 <= 6.5 and not (x > 9 and y < 7),
        "BBIGNORE": lambda x, y: (abs(x - 6) <= 1 and 3 <= y <= 14) or (abs(x - 12) <= 1 and 3 <= y <= 14),
        "BBALL": lambda x, y: abs(y - (12 - abs(x - 7) if x >= 7 else 12 - (7 - x))) <= 1 and 3 <= x <= 15 or (y == 15 and 3 <= x <= 15),
    }
    colours = {"BBOK": (0, 128, 0), "BBYES": (0, 128, 0), "BBALL": (0, 128, 0), "BBCANCEL": (192, 0, 0),
               "BBNO": (192, 0, 0), "BBABORT": (192, 0, 0), "BBHELP": (0, 0, 160), "BBRETRY": (0, 96, 160),
               "BBCLOSE": (128, 96, 0), "BBIGNORE": (96, 96, 96)}
    for name, shape in kinds.items():
        save_bmp(name, 36, 18, lambda x, y, s=shape, c=colours[name]: (c if x < 18 else (128, 128, 128)) if s(x % 18, y) else (0, 128, 128))

def wizard_bitmaps():
    """The wizard header's background (stretched) and the keyline under its picture."""
    os.makedirs(BMPOUT, exist_ok=True)
    save_bmp("WIZARD_TOPBACK", 96, 80, lambda x, y: mix((255, 255, 255), (226, 236, 248), (x / 95) ** 2)[:3])
    save_bmp("WIZARD_KEYLINE", 214, 3, lambda x, y: mix((255, 255, 255), (90, 126, 180) if y == 1 else (196, 212, 232), min(1, x / 120))[:3])

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    pushbutton(); checkbox(); radiobutton(); scrollpattern()
    spins(); progress(); caption_images(); bitmaps(); wizard_bitmaps()
