"""The interface's pages: the HUD's pictures taken onto pages of their own, each where it was."""

import struct
import sys
import unittest
import zlib
from dataclasses import replace
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tools/art"))

import atlas
from picture import Picture


def pictures(count, side=100):
    return [Picture(side, side, f"<rect id='{number}'/>") for number in range(count)]


def page_of(shown, side=atlas.SMALL_PAGE_SIDE):
    page = atlas.Page(side)
    for picture in shown:
        assert page.try_add(picture)
    return page


class Gather(unittest.TestCase):
    def test_a_picture_keeps_its_place_and_its_page_keeps_its_size(self):
        shown = pictures(6)
        page = page_of(shown)
        size, places = page.size, dict(page.places)
        kept, gathered = atlas.gather([page], [shown[4], shown[1]])
        self.assertEqual(kept, [page])
        self.assertEqual(page.size, size)
        self.assertEqual(page.places, {picture: places[picture] for picture in shown if picture not in (shown[4], shown[1])})
        self.assertEqual([other.size for other in gathered], [size])
        self.assertEqual(gathered[0].places, {shown[4]: places[shown[4]], shown[1]: places[shown[1]]})

    def test_pictures_share_a_page_only_where_they_lay_apart_on_pages_of_one_size(self):
        ours, theirs, wide = pictures(4), pictures(8)[4:], pictures(20)[8:]
        pages = [page_of(ours), page_of(theirs), page_of(wide, atlas.PAGE_SIDE)]
        self.assertEqual(pages[0].size, pages[1].size)
        self.assertNotEqual(pages[0].size, pages[2].size)
        self.assertEqual(pages[0].places[ours[0]], pages[1].places[theirs[0]])
        kept, gathered = atlas.gather(pages, [ours[0], theirs[1], theirs[0], wide[5]])
        self.assertEqual(kept, pages)
        self.assertEqual(
            [(other.size, list(other.places)) for other in gathered],
            [(pages[0].size, [ours[0], theirs[1]]), (pages[0].size, [theirs[0]]), (pages[2].size, [wide[5]])],
        )

    def test_the_first_listed_takes_the_first_page_and_an_emptied_page_goes(self):
        a, b = pictures(2)
        pages = [page_of([a]), page_of([b])]
        self.assertEqual(pages[0].places[a], pages[1].places[b])
        kept, gathered = atlas.gather(pages, [b, a])
        self.assertEqual(kept, [])
        self.assertEqual([set(other.places) for other in gathered], [{b}, {a}])

    def test_a_page_is_written_halved_while_its_pictures_lie_in_the_first_half_and_its_levels_stay_whole(self):
        cases = [
            ((408, 408), 40, [(4, 4)], (204, 204)),  # 204 halved would leave a smaller level of half a pixel
            ((416, 416), 40, [(4, 4)], (52, 52)),
            ((408, 408), 100, [(4, 4), (4, 200)], (204, 408)),  # one lies across the middle
            ((408, 408), 100, [(4, 4), (112, 4)], (408, 204)),  # its gutter does
        ]
        for size, side, places, written in cases:
            with self.subTest(size=size, places=places):
                page = atlas.Gathered(size)
                for picture, place in zip(pictures(len(places), side), places):
                    self.assertTrue(page.try_add(picture, place))
                self.assertEqual(page.written_size, written)


class PackApart(unittest.TestCase):
    def test_pictures_named_for_pages_of_their_own_share_none_with_the_others_and_keep_their_places(self):
        plain = pictures(30, 400)  # more than one page holds
        later = [replace(picture, pages="Second") for picture in pictures(3, 400)]
        packed = atlas.pack_apart([*later, *plain])
        self.assertEqual(set(packed), {"", "Second"})
        self.assertEqual([picture for page in packed[""] for picture in page.places], plain)
        self.assertEqual([page.places for page in packed["Second"]], [page.places for page in atlas.pack(later)])


class Outline(unittest.TestCase):
    PLACE, SIZE = (8, 4), (120, 60)

    def page(self, shown):
        """Opacity rows of a page with a picture at `PLACE`, whose pixels in `shown` are opaque, and opaque pixels
        around it that the picture's outline must not take in."""
        rows = [bytearray([255]) * 140 for _ in range(70)]
        for y in range(self.SIZE[1]):
            for x in range(self.SIZE[0]):
                rows[self.PLACE[1] + y][self.PLACE[0] + x] = 255 if (x, y) in shown else 0
        return [bytes(row) for row in rows]

    @staticmethod
    def area(piece):
        return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(piece, piece[1:] + piece[:1])) / 2

    def inside(self, pieces, x, y):
        """Whether the pixel at x, y lies wholly within one of the convex pieces."""

        def holds(piece):
            sign = 1 if self.area(piece) > 0 else -1
            return all(
                sign * ((b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0])) >= 0
                for a, b in zip(piece, piece[1:] + piece[:1])
                for px, py in ((x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1))
            )

        return any(holds(piece) for piece in pieces)

    def test_the_pieces_hold_what_the_filtering_reads_around_a_picture_and_little_more(self):
        diagonal = {(x, x // 4 + 10) for x in range(4, 116)}  # a line askew, as a ship's hull lies
        width, height = self.SIZE
        areas = {}
        for reach in (atlas.REACH, atlas.NEAR_REACH):
            pieces = atlas.outline(self.page(diagonal), self.PLACE, self.SIZE, reach)
            for x, y in diagonal:
                for near_x in range(max(0, x - reach), min(width, x + reach + 1)):
                    for near_y in range(max(0, y - reach), min(height, y + reach + 1)):
                        self.assertTrue(self.inside(pieces, near_x, near_y), (reach, near_x, near_y))
            areas[reach] = sum(abs(self.area(piece)) for piece in pieces)
            self.assertTrue(all(0 <= x <= width and 0 <= y <= height for piece in pieces for x, y in piece))
        # The sides lean along the line, where upright bands would take a staircase of boxes around it.
        self.assertLess(areas[atlas.REACH], 0.3 * width * height)
        self.assertLess(areas[atlas.NEAR_REACH], 0.6 * areas[atlas.REACH])

    def test_a_clear_picture_has_no_pieces_and_an_opaque_one_its_whole_box(self):
        self.assertEqual(atlas.outline(self.page(set()), self.PLACE, self.SIZE), [])
        whole = {(x, y) for x in range(self.SIZE[0]) for y in range(self.SIZE[1])}
        self.assertEqual(atlas.outline(self.page(whole), self.PLACE, self.SIZE), [[[0, 0], [120, 0], [120, 60], [0, 60]]])


def png(width, rows):
    """Unfiltered rows of (red, green, blue, opacity) pixels, as `Renderer` leaves them."""
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


class Halved(unittest.TestCase):
    def test_each_pixel_is_the_rounded_mean_of_four_as_the_games_next_level(self):
        white = lambda opacity: (255, 255, 255, opacity) if opacity else (0, 0, 0, 0)
        rows = [[white(o) for o in (0, 1, 10, 255)], [white(o) for o in (1, 0, 11, 255)]]
        half = atlas.opacity_rows(atlas.halved(png(4, rows)))
        self.assertEqual(half, [bytes([1, 133])])  # (2 + 2) >> 2 and (531 + 2) >> 2
        self.assertEqual(atlas._chunks(atlas.halved(png(4, rows)))[b"IHDR"][:8], struct.pack(">II", 2, 1))

    def test_a_picture_of_two_colours_is_refused(self):
        with self.assertRaises(ValueError):
            atlas.halved(png(2, [[(255, 255, 255, 9), (255, 0, 0, 9)], [(0, 0, 0, 0), (0, 0, 0, 0)]]))


if __name__ == "__main__":
    unittest.main()
