#!/usr/bin/env python3
"""The dimension rules of check_pictures.py on small drawings: the faults the ball grid, the
power bar and the SOT89 pin pictures once had are found, and nested and chained dimensions as
drafting draws them pass."""
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "resources", "tools"))
# Removed when the run ends, whether the tests pass or fail.
OUT = tempfile.TemporaryDirectory(prefix="ps-pictures-")
os.environ["PS_PICTURES_OUT"] = OUT.name
os.environ.pop("PS_PICTURES_LABELS", None)

import check_pictures  # noqa: E402
import picture_canvas  # noqa: E402
from picture_canvas import BODY, EDGE, LEAD, Canvas  # noqa: E402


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

if __name__ == "__main__":
    unittest.main()
