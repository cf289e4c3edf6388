"""The interface's pages: the HUD's pictures taken onto pages of their own, each where it was."""

import sys
import unittest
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

if __name__ == "__main__":
    unittest.main()
