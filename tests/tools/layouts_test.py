"""The layout build step: outlines, pieces, checks and constants."""

import sys
import unittest
from pathlib import Path
from types import SimpleNamespace

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tools/layouts"))

import build_layouts
import checks
import constants
import outline
from layer import LayoutError

PIECES = """
Container Element
Text Element ""
VGroup Element *x~
HGroup Element
List Element *x~
Card Container 200x100
  Caption Text 0,0 *x20 "$"
  Body Container 0,20
    ...
  Foot Container 0,-0 *x10
"""
KNOWN = SimpleNamespace(element_types={"Container", "Text", "VGroup", "HGroup", "List"}, sprites={"Frame"},
                        fonts={"Small"}, colors={"RED"}, text_keys={"HELLO"})


def load(source, file="Test.layout"):
    pieces = outline.Pieces()
    pieces.add(outline.parse(PIECES, "pieces"))
    return build_layouts.load(source, Path(file), pieces)[0]


def screen(*lines):
    return load("Root Container\n" + "".join(f"  {line}\n" for line in lines))


def mistakes(build):
    try:
        return "\n".join(checks.problems(build(), KNOWN))
    except LayoutError as error:
        return str(error)


class Outlines(unittest.TestCase):
    def test_places_and_sizes_choose_anchors_and_stretch(self):
        for geometry, origin, size, anchor, stretch in (
                ("10,20 30x40", [10, 20], [30, 40], None, None),
                ("-10,-0 30x40", [680, 1240], [30, 40], "LowerRight", None),
                ("c,c+5 20x40", [350, 625], [20, 40], "MiddleCenter", None),
                ("16,96 *-16x*", [16, 96], [688, 1184], None, "xy"),
                ("=,+8 30x40", [670, 68], [30, 40], "UpperRight", None)):
            with self.subTest(geometry):
                layer = screen("Before Container -0,10 50x50", f"It Container {geometry}").children[1]
                self.assertEqual((layer.origin, layer.size), (origin, size))
                self.assertEqual((layer.parameters.get("anchor"), layer.parameters.get("stretch")), (anchor, stretch))

    def test_groups_place_their_children(self):
        group = screen("Group VGroup padding=10,5 spacing=2", "  A Container *x30", "  Row HGroup *x40 spacing=20",
                       "    L Container", "    R Container").children[0]
        row = group.children[1]
        self.assertEqual((group.size, row.origin, row.size), ([720, 82], [10, 37], [700, 40]))
        self.assertEqual([(cell.origin[0], cell.size[0]) for cell in row.children], [(0, 340), (360, 340)])

    def test_a_piece_takes_a_caption_children_and_adjustments(self):
        card = screen('Mine Card 300x100 "HELLO"', "  Foot none", "  Caption font=Small", "  Extra Text").children[0]
        self.assertEqual(["/".join(path) for _, path in card.walk()],
                         ["Mine", "Mine/Caption", "Mine/Body", "Mine/Body/Extra"])
        caption = card.children[0]
        self.assertEqual((caption.text, caption.parameters["font"], caption.size), ("HELLO", "Small", [300, 20]))


class Checks(unittest.TestCase):
    def test_a_sound_layout_passes(self):
        self.assertEqual(mistakes(lambda: screen(
            'A Text "HELLO" image=Frame fillMethod=Radial90 fill=filled color=RED', 'B Text "12"', "C Text")), "")

    def test_mistakes_name_their_file_line_and_layer(self):
        for line, problem in (("It Blob", "no element type"), ("It Text image=Nope", "no image 'Nope'"),
                              ("It Text font=Nope", "no font"), ("It Text color=Nope", "no color"),
                              ('It Text "NOPE"', "no English text"), ("It Text align=Left", "no value of align"),
                              ("It Text colour=RED", "no parameter"), ("It Text 10;20", "is no type"),
                              ("ItsBorder Text order=2", "order would read as ''"), ("It List", "needs a child"),
                              ("It Text +4,0", "element before"), ("It", "needs a type")):
            with self.subTest(line):
                self.assertRegex(mistakes(lambda: screen(line)), rf"^Test.layout:2: .*It.*{problem}")

    def test_the_chances_of_gear_have_a_tab_for_each_level(self):
        tabs = ["StatsTabs HGroup"] + [f"  Level{level} Text" for level in range(1, 6)]
        self.assertIn("StatsTabs needs 6 tabs", mistakes(lambda: screen(*tabs)))
        self.assertEqual(mistakes(lambda: screen(*tabs, "  Level6 Text")), "")

    def test_drawings_are_checked_too(self):
        for layer, problem in (("A;fillMethod=Radial90;fill=filled", "fill would read as 'Radial90'"),
                               ("A;type=Text", "without text")):
            with self.subTest(layer):
                drawing = f'<svg><g data-name="Root;"><g><rect data-name="{layer}"/></g></g></svg>'
                self.assertRegex(mistakes(lambda: load(drawing, "Test.svg")), f"^Test.svg: Root/A: .*{problem}")
        drawing = '<svg data-name="Root;"><rect data-name="A;" transform="translate(5 5)"/></svg>'
        self.assertIn("count twice", mistakes(lambda: load(drawing, "Test.svg")))


class Constants(unittest.TestCase):
    def test_a_taken_name_gives_way_to_the_whole_path(self):
        root = screen("VGroup Container", "  Title Text", "  Title Text", "  Title Text", "5 Container")
        self.assertEqual(list(constants.layout_constants(root).items()), [
            ("ROOT", "Root"), ("V_GROUP", "VGroup"), ("TITLE", "Title"), ("PATH_ROOT", "Root"),
            ("PATH_V_GROUP", "Root/VGroup"), ("PATH_TITLE", "Root/VGroup/Title"),
            ("PATH_ROOT_VGROUP_TITLE", "Root/VGroup/Title"), ("PATH_5", "Root/5")])


if __name__ == "__main__":
    unittest.main()
