#!/usr/bin/python3
"""Writes the batch dialog's installation files (our own content), committed under ../install/:

- Templates/: the 23 spreadsheet templates. Sheet "Data" (active): the package type, the field
  names of the type and one example row taken from examples/; sheet "Legend": each field and
  what it holds.
- Help/KX2281 IPC Batch Footprint Generator Reference.pdf: the batch help document; pages 1 to 4
  tell the file format, page 5 onwards one package type each, on the page the dialog opens.
- ../bitmap/PATTERNSMITH_BATCH_FILETYPES.bmp: the file list's images (spreadsheet, text file),
  a 32 x 16 strip with fuchsia as the transparent colour.

Needs the Debian packages python3-xlwt and python3-cairo (/usr/bin/python3).
"""
import csv
import os
import struct

import cairo
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "install")
EXAMPLES = os.path.join(ROOT, "examples")
HELP_FILE = "KX2281 IPC Batch Footprint Generator Reference.pdf"

# Template file, caption, example list, subtype filter (PackageType column) for the example row.
TEMPLATES = [
    ("BGA (Ball Grid Array).xls", "BGA", "BGA.csv", None),
    ("BQFP (Bumpered Quad Flat Pack).xls", "BQFP", "BQFP.csv", None),
    ("CFP (Dual Flat Pack).xls", "CFP", "CFP.csv", None),
    ("Chip Components.xls", "CHIP", "Chip2PinSM.csv", None),
    ("CQFP (Ceramic Quad Flat Pack).xls", "CQFP", "CQFP.csv", None),
    ("DPAK (Transistor outline).xls", "DPAK", "TO.csv", None),
    ("LCC (Leadless Chip Carrier).xls", "LCC", "LCC.csv", None),
    ("MELF Diode.xls", "MELF DIODE", "MELFComponent.csv", "D"),
    ("MELF Resistor.xls", "MELF RESISTOR", "MELFComponent.csv", "R"),
    ("Molded Capacitor_Inductor.xls", "MOLDED CAP/IND", "MoldedComponent.csv", "C"),
    ("Molded Diode.xls", "MOLDED DIODE", "MoldedComponent.csv", "D"),
    ("PLCC (Leaded Chip Carrier Square).xls", "PLCC", "PLCC.csv", None),
    ("PQFP (Plastic Quad Flat Pack).xls", "PQFP", "QFP.csv", None),
    ("QFN (Quad Flat No-Leads).xls", "QFN", "QFN.csv", None),
    ("QFN-2Rows (Quad Flat No-leads, 2 Rows, Square).xls", "QFN-2ROW", "QFN-2ROW.csv", None),
    ("SOIC (Small Outline Integrated Package) 1.27mm Pitch - Gullwing Leads.xls", "SOIC", "SOIC.csv", None),
    ("SOJ (Small outline Package) - J Leads.xls", "SOJ", "SOJ.csv", None),
    ("SOP (Small outline Package) - Gullwing Leads.xls", "SOP", "SOP.csv", None),
    ("SOT23 (Small Outline Transistor).xls", "SOT23", "SOT23.csv", None),
    ("SOT89 (Small Outline Transistor).xls", "SOT89", "SOT89.csv", None),
    ("SOT143_343 (Small Outline Transistor).xls", "SOT143/343", "SOT143_343.csv", None),
    ("SOT223 (Small Outline Transistor).xls", "SOT223", "SOT223.csv", None),
    ("Precision Wire Wound_Inductor.xls", "WIRE WOUND", "PrecisionWireWound.csv", None),
]

# Help caption, page, example list.
HELP = [("BGA", 5, "BGA.csv"), ("BQFP", 6, "BQFP.csv"), ("CFP", 7, "CFP.csv"), ("CHIP", 8, "Chip2PinSM.csv"),
        ("CQFP", 9, "CQFP.csv"), ("DPAK", 10, "TO.csv"), ("LCC", 11, "LCC.csv"), ("MELF", 12, "MELFComponent.csv"),
        ("MOLDED", 13, "MoldedComponent.csv"), ("PLCC", 14, "PLCC.csv"), ("PQFP", 15, "QFP.csv"),
        ("QFN", 16, "QFN.csv"), ("QFN-2ROW", 17, "QFN-2ROW.csv"), ("SOIC", 18, "SOIC.csv"), ("SOJ", 19, "SOJ.csv"),
        ("SOP", 20, "SOP.csv"), ("SOT23", 21, "SOT23.csv"), ("SOT89", 22, "SOT89.csv"),
        ("SOT143/343", 23, "SOT143_343.csv"), ("SOT223", 24, "SOT223.csv"), ("WIRE WOUND", 25, "PrecisionWireWound.csv")]

COMMON = {
    "FootprintName": "Footprint name to use; empty: the name is calculated from the package data",
    "CorvaneCode": "Package code used by the Corvane naming methods",
    "ManufPkgCode": "Manufacturer's package code (manufacturer naming methods)",
    "PCBLibrary": "Target PcbLib name for the per-PcbLibrary-field naming method",
    "Manufacturer": "Manufacturer name (manufacturer naming methods, folder name)",
    "FootprintDescription": "Description of the footprint; empty: calculated",
    "DensityLevel": "Density level: L (least), N (nominal) or M (most)",
    "PinCount": "Number of pins",
    "Pitch": "Pin pitch (mm)",
    "PackageType": "Sub-type letter of the component (for example C, R, I, D)",
    "PositivePin": "Pin number of the positive terminal (polarised parts)",
    "Cathode": "Pin number of the cathode (diodes)",
    "AbsentPins": "Comma-separated list of pin numbers that are not present",
    "ThermalPadExists": "True when the package has a thermal pad",
    "PinOrder": "Order of the pin numbers, separated by blanks",
    "Rows": "Number of ball rows", "Columns": "Number of ball columns",
}


def describe(field):
    if field in COMMON:
        return COMMON[field]
    for suffix, word in (("min", "minimum"), ("max", "maximum"), ("nom", "nominal"), ("ave", "average")):
        if field.endswith(suffix) and len(field) > len(suffix):
            return "Dimension %s, %s value (mm)" % (field[: -len(suffix)], word)
    return "Package value %s (see the help document's page of this type)" % field


def read_example(name, subtype):
    with open(os.path.join(EXAMPLES, name), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    ptype = rows[0][0].strip()
    fields = rows[1]
    for row in rows[2:]:
        if not row or not any(row):
            continue
        if subtype and "PackageType" in fields and row[fields.index("PackageType")] != subtype:
            continue
        return ptype, fields, row
    raise SystemExit("no example row in %s for %s" % (name, subtype))


def make_templates():
    folder = os.path.join(OUT, "Templates")
    os.makedirs(folder, exist_ok=True)
    bold = xlwt.easyxf("font: bold on")
    for file_name, caption, example, subtype in TEMPLATES:
        ptype, fields, row = read_example(example, subtype)
        wb = xlwt.Workbook(encoding="utf-8")
        data = wb.add_sheet("Data")
        data.write(0, 0, ptype, bold)
        for c, name in enumerate(fields):
            data.write(1, c, name, bold)
            data.col(c).width = 256 * max(10, len(name) + 2)
        for c, value in enumerate(row):
            if value != "":
                data.write(2, c, value)
        legend = wb.add_sheet("Legend")
        legend.write(0, 0, "%s template: fields of the 'Data' sheet" % caption, bold)
        legend.write(1, 0, "Field", bold)
        legend.write(1, 1, "Meaning", bold)
        legend.write(2, 0, "(cell A1)")
        legend.write(2, 1, "Package type of the file: %s" % ptype)
        for r, name in enumerate(fields):
            legend.write(3 + r, 0, name)
            legend.write(3 + r, 1, describe(name))
        legend.col(0).width = 256 * 24
        legend.col(1).width = 256 * 80
        data.set_selected(True)
        wb.set_active_sheet(0)
        wb.save(os.path.join(folder, file_name))


def make_help():
    folder = os.path.join(OUT, "Help")
    os.makedirs(folder, exist_ok=True)
    w, h = 595, 842  # A4 in points
    surface = cairo.PDFSurface(os.path.join(folder, HELP_FILE), w, h)
    surface.set_metadata(cairo.PDF_METADATA_TITLE, "IPC Batch Footprint Generator Reference")
    surface.set_metadata(cairo.PDF_METADATA_CREATE_DATE, "2026-01-01T00:00:00")
    ctx = cairo.Context(surface)

    def text(x, y, s, size=11, bold=False):
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                             cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        ctx.set_font_size(size)
        ctx.move_to(x, y)
        ctx.show_text(s)

    def footer(n, label=None):
        text(w - 90, h - 30, "Page %d" % n, 9)
        # The page label names the page's package type, readable without rendering the page.
        surface.set_page_label(label or str(n))
        ctx.show_page()

    intro = [
        ("IPC Batch Footprint Generator Reference", [
            "The batch generator turns package list files into footprints in PcbLib files.",
            "Each list file holds the packages of one package type.",
            "Templates for every type are in the Templates folder of the installation.",
        ]),
        ("Package list files", [
            "Cell A1 (first line) names the package type.",
            "The second row names the fields; each further row is one package.",
            "Files are .xls workbooks (the active sheet is read) or comma-separated .csv files.",
        ]),
        ("Naming and libraries", [
            "The batch dialog chooses the library layout: all footprints in the current PcbLib,",
            "one PcbLib per input file, per footprint, per PcbLibrary field, per manufacturer",
            "or per package code, as the footprint mode of the command offers.",
        ]),
        ("Report", [
            "On completion an HTML report lists every input file, its packages and problems.",
            "The following pages describe the fields of each package type.",
        ]),
    ]
    for n, (title, lines) in enumerate(intro, 1):
        text(50, 80, title, 20, True)
        for i, line in enumerate(lines):
            text(50, 130 + 18 * i, line)
        footer(n)
    for caption, page, example in HELP:
        ptype, fields, _ = read_example(example, None)
        text(50, 80, "Package type %s" % caption, 20, True)
        text(50, 110, "Type name in cell A1: %s" % ptype)
        y = 145
        text(50, y, "Field", 11, True)
        text(200, y, "Meaning", 11, True)
        for name in fields:
            y += 16
            if y > h - 60:
                break
            text(50, y, name, 10)
            text(200, y, describe(name), 10)
        footer(page, caption)
    surface.finish()


def make_file_type_images():
    fuchsia = (255, 0, 255)
    px = [[fuchsia] * 32 for _ in range(16)]

    def rect(x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                px[y][x] = c

    for ox, accent in ((0, (30, 120, 60)), (16, (70, 90, 150))):
        rect(ox + 2, 1, ox + 14, 15, (120, 120, 120))   # outline
        rect(ox + 3, 2, ox + 13, 14, (255, 255, 255))   # page
        rect(ox + 3, 2, ox + 13, 5, accent)             # header band
    for y in (7, 10, 13):                               # spreadsheet: a grid
        rect(3, y, 13, y + 1, (30, 120, 60))
    for x in (6, 9):
        rect(x, 5, x + 1, 14, (30, 120, 60))
    for y in (7, 9, 11):                                # text file: lines
        rect(19, y, 29 - (y % 3), y + 1, (70, 70, 70))
    stride = (32 * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(15, -1, -1):
        for r, g, b in px[y]:
            data += bytes((b, g, r))
        data += bytes(stride - 96)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 32, 16, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(ROOT, "resources", "bitmap", "PATTERNSMITH_BATCH_FILETYPES.bmp"), "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    make_templates()
    make_help()
    make_file_type_images()
