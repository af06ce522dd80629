#!/usr/bin/env python3
"""The page pictures come from our scripts: each script runs into a scratch folder, every picture
it draws is byte for byte the one the module embeds, and the letters it places are those that
picture_labels.txt gives for it (each as often as listed), whole inside the picture, clear of
the drawing and of each other. The dimensions keep clear of each other too: no line of one runs
across the dimension line of another (an extension line two dimensions share excepted), no
letters sit among the extension lines of a dimension across their own, a dimension's letters
stand at its line, and the letters of two dimensions do not stand side by side as one label.
Each dimension measures what is drawn: each of its ends touches the drawing or has an extension
line from the drawing to the line, its line runs on clear ground (or wholly across the feature
it measures), a vertical one's letters stand beside its line where the line is long enough to
hold them, and no line of it runs across a body (an extension line from a feature on the body's
face excepted)."""
import collections
import filecmp
import json
import os
import struct
import subprocess
import sys
import tempfile

SCRIPTS = ["make_dualrow_pictures.py", "make_quad_pictures.py", "make_nolead_pictures.py",
           "make_sot_pictures.py", "make_twoterminal_pictures.py"]
# How far a dimension's letters may stand from its line (arrow heads included).
ATTACHED = 8
# The letters of two dimensions closer than this in one row read as one label (a letter's width).
SPACE = 12
# The colours that are not the drawing: the ground, the dimensions and extension lines where they
# cross the drawing.
BG, DIM, EXT_LIGHT = (255, 255, 255), (20, 70, 170), (215, 215, 228)
# How far from the end of a dimension, or of an extension line, the drawing may be to be what it
# measures from: along the dimension (a feature's edge may fall a pixel either side of the arrow's
# tip), and across it (a line the arrow head covers shows beside it).
TOUCH, ACROSS = 2, 4
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "picture_labels.txt")


def read_table(path):
    """picture name -> the letters it carries."""
    table = {}
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                name, letters = line.split(":", 1)
                table[name.strip()] = letters.split()
    return table


def letter_faults(name, record, wanted):
    faults = []
    w, h = record["size"]
    labels = record["labels"]
    drawn = collections.Counter(p["text"] for p in labels)
    if drawn != collections.Counter(wanted):
        missing = sorted((collections.Counter(wanted) - drawn).elements())
        extra = sorted((drawn - collections.Counter(wanted)).elements())
        faults.append("%s: letters missing %s, not asked for %s" % (name, missing, extra))
    for p in labels:
        x0, y0, x1, y1 = p["box"]
        if x0 < 0 or y0 < 0 or x1 > w or y1 > h:
            faults.append("%s: %r at (%d, %d)-(%d, %d) is cut by the edge of %d x %d" % (name, p["text"], x0, y0,
                                                                                      x1, y1, w, h))
        if p["ground"]:
            faults.append("%s: %r at (%d, %d) covers the drawing (%s)" % (name, p["text"], x0, y0, p["ground"]))
    for i, a in enumerate(labels):
        for b in labels[i + 1:]:
            (ax0, ay0, ax1, ay1), (bx0, by0, bx1, by1) = a["box"], b["box"]
            if ax0 - 1 < bx1 and bx0 - 1 < ax1 and ay0 - 1 < by1 and by0 - 1 < ay1:
                faults.append("%s: %r and %r run into each other" % (name, a["text"], b["text"]))
    return faults


def meets(a, b, margin=0):
    """Whether boxes [x0, y0, x1, y1) a and b overlap, or come within margin of each other."""
    return a[0] - margin < b[2] and b[0] - margin < a[2] and a[1] - margin < b[3] and b[1] - margin < a[3]


def shared(ext, dim):
    """Whether dim has an extension line on the same row or column as ext, so that the two
    dimensions measure from one feature and ext may pass dim's arrow head."""
    vertical = ext[2] - ext[0] == 1
    for e in dim["exts"]:
        if vertical and e[2] - e[0] == 1 and e[0] == ext[0]:
            return True
        if not vertical and e[3] - e[1] == 1 and e[1] == ext[1]:
            return True
    return False


def side_by_side(a, b):
    """Whether letter boxes a and b stand in one row closer than the width of a letter, so that
    they read as one label."""
    rows = min(a[3], b[3]) - max(a[1], b[1])
    gap = max(b[0] - a[2], a[0] - b[2])
    return rows >= (a[3] - a[1]) // 2 and 0 <= gap < SPACE


def dimension_faults(name, record):
    faults = []
    labels, dims = record["labels"], record["dims"]
    text = [labels[d["label"]]["text"] for d in dims]
    for i, a in enumerate(dims):
        for j, b in enumerate(dims):
            if i == j:
                continue
            if i < j and meets(a["line"], b["line"]):
                faults.append("%s: the dimension lines of %s and %s run into each other" % (name, text[i], text[j]))
            for e in a["exts"]:
                if meets(e, b["line"]) and not shared(e, b):
                    faults.append("%s: an extension line of %s runs across the dimension line of %s" %
                                  (name, text[i], text[j]))
    owner = {d["label"]: d for d in dims}
    for k, p in enumerate(labels):
        mine = owner.get(k)
        for j, b in enumerate(dims):
            if b is mine or not b["field"] or (mine and mine["axis"] == b["axis"]):
                continue
            if meets(p["box"], b["field"]):
                faults.append("%s: %r sits among the extension lines of %s" % (name, p["text"], text[j]))
        if mine and not meets(p["box"], mine["line"], ATTACHED):
            faults.append("%s: %r stands away from its dimension line" % (name, p["text"]))
    for k, a in enumerate(labels):
        for j in range(k + 1, len(labels)):
            b = labels[j]
            if k in owner and j in owner and side_by_side(a["box"], b["box"]):
                faults.append("%s: %r and %r stand side by side and read as one" % (name, a["text"], b["text"]))
    return sorted(set(faults), key=faults.index)


def read_bmp(path):
    """The pixels of a 24-bit bitmap as rows of (r, g, b), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    w, h = struct.unpack_from("<ii", data, 18)
    stride = (w * 3 + 3) // 4 * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = data[offset + y * stride:offset + y * stride + w * 3]
        rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(w)])
    return rows


def drawing_near(px, x, y, rx, ry):
    """Whether the drawing (anything but the ground and the dimensions) comes within rx across and
    ry down of (x, y)."""
    for yy in range(max(0, y - ry), min(len(px), y + ry + 1)):
        for xx in range(max(0, x - rx), min(len(px[0]), x + rx + 1)):
            if px[yy][xx] not in (BG, DIM, EXT_LIGHT):
                return True
    return False


def far_ends(ext, dim):
    """The end of extension line ext away from the line of dim, as [(x, y)]; both ends of one
    that runs as far past the line as it comes from its feature."""
    x0, y0, x1, y1 = ext
    x, y = dim["ends"][0]
    if x1 - x0 == 1:  # vertical, from a feature above or below the line
        a, b, da, db = (x0, y0), (x0, y1 - 1), abs(y0 - y), abs(y1 - 1 - y)
    else:
        a, b, da, db = (x0, y0), (x1 - 1, y0), abs(x0 - x), abs(x1 - 1 - x)
    return [a, b] if da == db else [a] if da > db else [b]


def inside(point, box):
    """Whether point lies inside box, within its outline."""
    return box[0] < point[0] < box[2] - 1 and box[1] < point[1] < box[3] - 1


def measure_faults(name, record, px):
    """What each dimension measures from (px: the picture's pixels): its ends on the drawing or
    extension lines from the drawing to it, its line on clear ground, its letters beside it
    where it holds them, and no body under its lines."""
    faults = []
    labels, dims, bodies = record["labels"], record["dims"], record.get("bodies", [])
    for d in dims:
        text = labels[d["label"]]["text"]
        # the ends: an extension line on the end's column (row), else the drawing at the tip
        for ex, ey in d["ends"]:
            along = ex if d["axis"] == "h" else ey
            mine = [e for e in d["exts"] if (e[2] - e[0] == 1 if d["axis"] == "h" else e[3] - e[1] == 1)
                    and abs((e[0] if d["axis"] == "h" else e[1]) - along) <= 1]
            if not mine:
                if not (drawing_near(px, ex, ey, TOUCH, ACROSS) if d["axis"] == "h"
                        else drawing_near(px, ex, ey, ACROSS, TOUCH)):
                    faults.append("%s: an end of %s is on nothing drawn and has no extension line" % (name, text))
                continue
            for e in mine:
                if not meets(e, d["line"], 1):
                    faults.append("%s: an extension line of %s stops short of its dimension line" % (name, text))
                if not any(drawing_near(px, fx, fy, TOUCH, TOUCH) for fx, fy in far_ends(e, d)):
                    faults.append("%s: an extension line of %s starts on nothing drawn" % (name, text))
        # a vertical dimension's letters beside its line where it is long enough to hold them:
        # above or below its end they sit on the extension line there (a horizontal one's may
        # follow its line in its row)
        x0, y0, x1, y1 = labels[d["label"]]["box"]
        lo, hi = sorted(end[1] for end in d["ends"])
        if d["axis"] == "v" and hi - lo + 1 >= y1 - y0 and not lo <= (y0 + y1) / 2 <= hi:
            faults.append("%s: %r stands past the end of its dimension, not beside it" % (name, text))
        # its line on clear ground, or all of it across the one feature it measures (a lead's
        # width drawn over the lead)
        over = [tuple(c) for c in d.get("over", [])]
        if BG in over and len(over) > 1:
            faults.append("%s: the dimension line of %s runs over the drawing" % (name, text))
        # no line across a body
        for b in bodies:
            core = [b[0] + 1, b[1] + 1, b[2] - 1, b[3] - 1]
            if meets(d["line"], core):
                faults.append("%s: the dimension line of %s runs across the body" % (name, text))
            for e in d["exts"]:
                if meets(e, core) and not any(inside(end, b) for end in far_ends(e, d)):
                    faults.append("%s: an extension line of %s runs across the body" % (name, text))
    return sorted(set(faults), key=faults.index)


def main(resources):
    tools, bitmaps = os.path.join(resources, "tools"), os.path.join(resources, "bitmap")
    table = read_table(TABLE)
    faults = []
    with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as placed_dir:
        env = dict(os.environ, PS_PICTURES_OUT=out, PS_PICTURES_LABELS=placed_dir)
        for script in SCRIPTS:
            run = subprocess.run([sys.executable, os.path.join(tools, script)], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                faults.append("%s failed:\n%s" % (script, run.stderr))
        placed = {}
        for f in sorted(os.listdir(placed_dir)):
            with open(os.path.join(placed_dir, f)) as j:
                records = json.load(j)
            placed.update(records)
        made = sorted(os.listdir(out))
        if not made:
            faults.append("no pictures drawn")
        for name in made:
            embedded = os.path.join(bitmaps, name)
            if not os.path.exists(embedded):
                faults.append("%s is drawn but not embedded" % name)
            elif not filecmp.cmp(os.path.join(out, name), embedded, shallow=False):
                faults.append("%s differs from the embedded picture: run the scripts again" % name)
        for name in sorted(placed):
            if name not in table:
                faults.append("%s: not in %s" % (name, os.path.basename(TABLE)))
            else:
                faults += letter_faults(name, placed[name], table[name])
            faults += dimension_faults(name, placed[name])
            if os.path.exists(os.path.join(out, name + ".bmp")):
                faults += measure_faults(name, placed[name], read_bmp(os.path.join(out, name + ".bmp")))
        for name in sorted(set(table) - set(placed)):
            faults.append("%s: listed in %s but drawn by no script" % (name, os.path.basename(TABLE)))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
