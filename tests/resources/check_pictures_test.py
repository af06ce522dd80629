#!/usr/bin/env python3
"""The dimension rules of check_pictures.py on small drawings: the faults the ball grid, the
power bar, the SOT89 and SOT143/343 pin, the footprint and the BQFP assembly pictures once had
are found, and nested and chained dimensions as drafting draws them pass."""
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
OUT = tempfile.mkdtemp()
os.environ["PS_PICTURES_OUT"] = OUT
os.environ.pop("PS_PICTURES_LABELS", None)

import check_pictures  # noqa: E402
import picture_canvas  # noqa: E402
from picture_canvas import ASSY, BODY, EDGE, LEAD, PAD, Canvas  # noqa: E402


def tearDownModule():
    shutil.rmtree(OUT, ignore_errors=True)


def faults_of(draw):
    c = Canvas(224, 142)
    c.rect(24, 20, 84, 80, BODY, EDGE)
    for y in (32, 50, 68):
        for x in (36, 54, 72):
            c.disc(x, y, 5, LEAD)
    draw(c)
    c.save("PICTURE")
    return check_pictures.dimension_faults("PICTURE", picture_canvas.PLACED.pop("PICTURE"))


class DimensionRules(unittest.TestCase):
    def test_nested_and_chained_dimensions_pass(self):
        def draw(c):
            c.vdim(112, 32, 68, "D1", ext=(77, 77))
            c.vdim(146, 20, 80, "D", ext=(84, 84))
            c.hdim(36, 54, 88, "e", side="right", ext=(73, 73))  # shares its left line with E1
            c.hdim(36, 72, 102, "E1", side="below", ext=(73, 73))
        self.assertEqual(faults_of(draw), [])

    def test_an_extension_line_across_another_dimension_line(self):
        def draw(c):  # the ball diameter measured outside the grid and body lengths
            c.vdim(94, 20, 80, "D", ext=(84, 84))
            c.vdim(118, 32, 68, "D1", ext=(77, 77))
            c.vdim(152, 27, 37, "B", ext=(72, 72))
        self.assertEqual(faults_of(draw), [
            "PICTURE: an extension line of D1 runs across the dimension line of D",
            "PICTURE: an extension line of B runs across the dimension line of D",
            "PICTURE: an extension line of B runs across the dimension line of D1"])

    def test_dimension_lines_that_meet(self):
        def draw(c):  # a short width whose arrows run into the length beside it
            c.hdim(70, 75, 20, "X", side="left", ext=(29, 29))
            c.vdim(64, 29, 39, "Y", side="left", ext=(70, 70))
        self.assertIn("PICTURE: the dimension lines of X and Y run into each other", faults_of(draw))

    def test_letters_among_the_extension_lines_of_a_dimension_across_them(self):
        def draw(c):  # a gap's letters pushed along its line between another's extension lines
            c.vdim(150, 40, 60, "B3", ext=(84, 84))
            c.hdim(24, 140, 56, "G3", shift=50)
        self.assertEqual(faults_of(draw), ["PICTURE: 'G3' sits among the extension lines of B3"])

    def test_letters_away_from_their_line(self):
        def draw(c):  # pushed past the end of their line
            c.hdim(36, 72, 100, "G4", shift=-40)
        self.assertEqual(faults_of(draw), ["PICTURE: 'G4' stands away from its dimension line"])

    def test_letters_of_two_dimensions_side_by_side(self):
        def draw(c):  # a pitch, and a width whose letters follow the pitch's in one row
            c.vdim(100, 32, 50, "e", ext=(84, 84))
            c.vdim(149, 42, 50, "B1", side="left", shift=-4)
        self.assertEqual(faults_of(draw), ["PICTURE: 'e' and 'B1' stand side by side and read as one"])

    def test_letters_a_letter_apart_or_in_rows_of_their_own_pass(self):
        # B1 beside e's letters a letter's width from them, and below their row
        for x, y0, y1, shift in ((155, 42, 50, -4), (145, 60, 68, 0)):
            def draw(c):
                c.vdim(100, 32, 50, "e", ext=(84, 84))
                c.vdim(x, y0, y1, "B1", side="left", shift=shift)
            with self.subTest(x=x, y0=y0):
                self.assertEqual(faults_of(draw), [])


def measured_faults_of(draw):
    """What measure_faults finds in a drawing: a body 40 x 60 with a lead out of each side (two
    on the left, one on the right, as SOT23 has them), and draw's dimensions."""
    c = Canvas(224, 142)
    c.rect(60, 40, 100, 100, BODY, EDGE)
    for side, y in (("L", 50), ("L", 90), ("R", 70)):
        x0 = 40 if side == "L" else 99
        c.rect(x0, y - 4, x0 + 21, y + 5, LEAD, EDGE)
    draw(c)
    c.save("PICTURE")
    return check_pictures.measure_faults("PICTURE", picture_canvas.PLACED.pop("PICTURE"),
                                         check_pictures.read_bmp(os.path.join(OUT, "PICTURE.bmp")))


def bumpered_outline(c):
    """An assembly outline whose edges end at two bumpers at its lower corners."""
    for x in (150, 189):
        c.vline(x, 40, 88, ASSY)
    c.hline(150, 190, 40, ASSY)
    c.hline(158, 182, 99, ASSY)
    for x0 in (144, 182):
        c.outline(x0, 88, x0 + 14, 106, ASSY)
        c.body(x0, 88, x0 + 14, 106)


class MeasureRules(unittest.TestCase):
    def test_dimensions_from_what_they_measure_pass(self):
        def draw(c):
            c.hdim(40, 119, 120, "E", side="below", ext=(95, 75))  # from the leads' lower edges
            c.hdim(60, 99, 28, "E1", ext=(40, 40))  # from the body's upper corners
            c.vdim(30, 50, 90, "e1", side="left", ext=(40, 40))  # from the left leads' tips
            c.vdim(126, 40, 99, "D", ext=(100, 100))
            c.vdim(112, 66, 74, "b", ext=(120, 120))  # short: its arrows outside
        self.assertEqual(measured_faults_of(draw), [])

    def test_ends_on_nothing_drawn(self):
        # QFP's thermal land and QFN-2ROW's pitches: no extension lines to what they measure,
        # or extension lines that begin in the air short of it
        for ext, fault in ((None, "an end of E1 is on nothing drawn and has no extension line"),
                           ((34, 34), "an extension line of E1 starts on nothing drawn")):
            def draw(c):
                c.hdim(60, 99, 28, "E1", ext=ext)
            with self.subTest(ext=ext):
                self.assertEqual(measured_faults_of(draw), ["PICTURE: " + fault])

    def test_an_extension_line_short_of_its_dimension_line(self):
        def draw(c):
            for y in (50, 90):
                c.ext_h(y, 40, 24)
            c.vdim(18, 50, 90, "e1", side="left")
        self.assertEqual(measured_faults_of(draw),
                         ["PICTURE: an extension line of e1 stops short of its dimension line"])

    def test_lines_across_the_body(self):
        def across(c):  # the right lead's centre line from its tip, over the body, to the left
            c.ext_h(50, 40, 24)
            c.ext_h(70, 120, 24)
            c.vdim(27, 50, 70, "e", side="left")

        def over(c):  # the body's width with its line over the body
            c.hdim(60, 99, 60, "E1", side="below")

        def bumper(c):  # BQFP's assembly outline: A from its edges' ends, through the bumpers
            bumpered_outline(c)
            c.hdim(150, 189, 118, "A", side="below", ext=(88, 88))
        for draw, fault in ((across, "an extension line of e runs across the body"),
                            (over, "the dimension line of E1 runs across the body"),
                            (bumper, "an extension line of A runs across the body")):
            with self.subTest(draw=draw.__name__):
                self.assertIn("PICTURE: " + fault, measured_faults_of(draw))

    def test_lines_behind_the_body_or_from_its_face_pass(self):
        def behind(c):  # the right lead's centre line from the body's far edge
            c.ext_h(50, 40, 24)
            c.ext_h(70, 60, 24)
            c.vdim(27, 50, 70, "e", side="left")

        def face(c):  # a pad on the body's face, measured from its edges
            c.rect(70, 60, 90, 80, PAD, EDGE)
            c.vdim(134, 60, 79, "D2", ext=(89, 89))

        def beyond(c):  # A in line with the edges, from beyond the bumpers that end them
            bumpered_outline(c)
            c.hdim(150, 189, 118, "A", side="below", ext=(106, 106))
        for draw in (behind, face, beyond):
            with self.subTest(draw=draw.__name__):
                self.assertEqual(measured_faults_of(draw), [])

    def test_a_line_over_the_drawing(self):
        # SOT23's pitch from lead centre to lead centre over the leads (DPAK's silkscreen length
        # across the lands); a lead's width drawn across that lead alone passes
        for x, y0, y1, letter, faults in ((50, 50, 90, "e", ["PICTURE: the dimension line of e runs over the drawing"]),
                                          (50, 46, 54, "b", [])):
            def draw(c):
                c.vdim(x, y0, y1, letter, side="left")
            with self.subTest(letter=letter):
                self.assertEqual(measured_faults_of(draw), faults)

    def test_letters_past_the_end_of_a_vertical_dimension(self):
        # SOT143/343's e2 above its line beside another's letters; a dimension too short for
        # its letters, or a horizontal one with its letters in its row, may have them so
        for y0, y1, letter, side, faults in (
                (50, 90, "e1", "above", ["PICTURE: 'e1' stands past the end of its dimension, not beside it"]),
                (46, 54, "b", "above", []), (50, 90, "e1", "left", [])):
            def draw(c):
                c.vdim(30, y0, y1, letter, side=side, ext=(40, 40))
                c.hdim(60, 99, 28, "E1", side="right", ext=(40, 40))
            with self.subTest(letter=letter, side=side):
                self.assertEqual(measured_faults_of(draw), faults)

if __name__ == "__main__":
    unittest.main()
