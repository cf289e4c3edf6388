"""Turns pictures into PNG files and packs those into pages. Every rendering is cached by its source."""

import os
import struct
import subprocess
import zlib
from collections import defaultdict
from concurrent.futures import ThreadPoolExecutor

from files import SourceError
from picture import Picture, digest, tag

PAGE_SIDE = 2048
# The interface shows a few of its many small pictures at a time, and a page reaches the graphics device whole once
# one of its pictures is drawn: small pages, each of pictures that lie in one folder, keep that to what is shown.
SMALL_PAGE_SIDE = 512
GUTTER = 4  # pixels around each picture, enough for two smaller levels of the texture
LEVELS = 2  # that the game makes of a page, each half the size of the one before
BLEED = 3  # how far its edge is repeated into them
# How far from a pixel that is not clear the filtering of the smallest level may read a pixel that is not clear: that
# level's pixels stand for four by four, each read within one of its own, so a little under five; and one to spare.
REACH = 6
# The same for the second largest level, whose pixels stand for two by two: a little under two, and one to spare. The
# game draws a picture on the outline of this reach where it shows it at half its size or larger, which reads no
# smaller level.
NEAR_REACH = 3
BAND_STEP = 2  # pixels between the rows where an outline's bands may meet
PIECE_COST = 400  # pixels that a band more must save: each is two more triangles for the rasteriser to set up
# Rows left unfiltered and deflated as tightly as it goes: flat-shaded art packs smaller so than with a filter chosen
# for each row, and the game decodes it in half the time. The pixels are the same.
REPACK = ["optipng", "-quiet", "-force", "-nx", "-f0", "-zc9", "-zm9", "-zs0"]


class Renderer:
    def __init__(self, cache):
        self._cache = cache
        self._used = set()
        cache.mkdir(parents=True, exist_ok=True)

    def png_of(self, picture):
        return self._cache / f"{digest(' '.join(REPACK) + picture.svg)}.png"

    def render(self, pictures):
        """`pictures` maps each picture to where it came from."""
        wanted = {self.png_of(picture): (picture, origin) for picture, origin in pictures.items()}
        self._used |= wanted.keys()
        with ThreadPoolExecutor(os.cpu_count()) as pool:
            list(pool.map(lambda png: self._convert(png, *wanted[png]), (png for png in wanted if not png.exists())))

    def forget_unused(self):
        for stale in set(self._cache.iterdir()) - self._used:
            stale.unlink()

    @staticmethod
    def _convert(png, picture, origin):
        # A page can only show files that lie beside its source.
        source, aside = png.with_suffix(".svg"), png.with_suffix(".part")
        source.write_text(picture.svg)
        for command in (["rsvg-convert", "--output", aside, source], [*REPACK, aside]):
            result = subprocess.run(command, capture_output=True, text=True)
            if result.returncode != 0:
                raise SourceError(origin, result.stderr.strip())
        aside.replace(png)
        source.unlink()


def _chunks(png):
    chunks, at = {}, 8
    while at < len(png):
        (length,), kind = struct.unpack(">I", png[at : at + 4]), png[at + 4 : at + 8]
        chunks[kind] = chunks.get(kind, b"") + png[at + 8 : at + 8 + length]
        at += 12 + length
    return chunks


def as_grey(png):
    """A PNG of `Renderer`'s, whose pixels are all opaque and of equal colours, as a grey one: the game holds such a
    picture in one channel, a quarter of what four take."""
    chunks = _chunks(png)
    width, height, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    channels = {2: 3, 6: 4}[kind] if depth == 8 else 0
    rows, stride = zlib.decompress(chunks[b"IDAT"]), width * channels + 1
    grey = bytearray()
    for top in range(0, height * stride, stride):
        row = rows[top + 1 : top + stride]
        if rows[top] != 0 or row[0::channels] != row[1::channels] or row[0::channels] != row[2::channels]:
            raise ValueError("the picture is not grey")
        if channels == 4 and row[3::4].count(255) != width:
            raise ValueError("the picture is not opaque")
        grey += b"\0" + row[0::channels]

    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return png[:8] + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(grey), 9)) + chunk(b"IEND", b"")


def halved(png):
    """A PNG of `Renderer`'s with four channels and one colour wherever it is not clear, at half its size, each pixel
    the rounded mean of four as the game makes a picture's next level: a picture that its shader reads only there is
    held so, without the larger level and the smaller ones."""
    chunks = _chunks(png)
    width, height, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or kind != 6 or width % 2 or height % 2:
        raise ValueError("the picture has no opacity of its own, or an odd side")
    rows, stride = zlib.decompress(chunks[b"IDAT"]), width * 4 + 1
    if any(rows[top] != 0 for top in range(0, height * stride, stride)):
        raise ValueError("the picture's rows are filtered")
    pixels = [rows[top + 1 : top + stride] for top in range(0, height * stride, stride)]
    colours = {bytes(row[at : at + 3]) for row in pixels for at in range(0, len(row), 4) if row[at + 3]}
    if len(colours) > 1:
        raise ValueError("the picture is not of one colour")
    colour = colours.pop() if colours else b"\0\0\0"
    half = bytearray()
    for y in range(0, height, 2):
        half += b"\0"
        for x in range(0, width * 4, 8):
            opacity = (pixels[y][x + 3] + pixels[y][x + 7] + pixels[y + 1][x + 3] + pixels[y + 1][x + 7] + 2) >> 2
            half += (colour if opacity else b"\0\0\0") + bytes([opacity])

    def chunk(kind, content):
        return struct.pack(">I", len(content)) + kind + content + struct.pack(">I", zlib.crc32(kind + content))

    header = struct.pack(">IIBBBBB", width // 2, height // 2, 8, 6, 0, 0, 0)
    return png[:8] + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(half), 9)) + chunk(b"IEND", b"")


def opacity_rows(png):
    """The opacity of each row of a PNG of `Renderer`'s with four channels, whose rows are left unfiltered."""
    chunks = _chunks(png)
    width, height, depth, kind = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or kind != 6:
        raise ValueError("the picture has no opacity of its own")
    rows, stride = zlib.decompress(chunks[b"IDAT"]), width * 4 + 1
    if any(rows[top] != 0 for top in range(0, height * stride, stride)):
        raise ValueError("the picture's rows are filtered")
    return [rows[top + 4 : top + stride : 4] for top in range(0, height * stride, stride)]


def outline(opacity, place, size, reach=REACH):
    """Rectangles, in bands from the top of a picture at `place` of a page, that hold every pixel of it that its
    drawing may show: all within `reach` of a pixel that is not clear. Each is its corners, in pixels from the
    picture's top left. A band more is taken where it saves more pixels than it costs."""
    x, y = place
    width, height = size
    spans = []
    for row in opacity[y : y + height]:
        seen = row[x : x + width]
        shown = seen.rstrip(b"\0")
        spans.append((len(seen) - len(seen.lstrip(b"\0")), len(shown)) if shown else None)
    reached = []
    for top in range(height):
        near = [span for span in spans[max(0, top - reach) : top + reach + 1] if span]
        row = (min(span[0] for span in near) - reach, max(span[1] for span in near) + reach) if near else None
        reached.append(row and (max(0, row[0]), min(width, row[1])))

    cuts = sorted({*range(0, height, BAND_STEP), height})
    widths = {}  # of the band between two cuts
    for first, start in enumerate(cuts):
        left, right, taken = width, 0, start
        for end in cuts[first + 1 :]:
            for span in filter(None, reached[taken:end]):
                left, right = min(left, span[0]), max(right, span[1])
            widths[start, end] = left, right
            taken = end

    def cost(start, end):
        left, right = widths[start, end]
        return (right - left) * (end - start) + PIECE_COST if right > left else 0

    best = {height: (0, [])}  # from a cut to the bottom: the pixels drawn and the cuts taken
    for start in reversed(cuts[:-1]):
        best[start] = min(((cost(start, end) + best[end][0], [end, *best[end][1]]) for end in cuts if end > start))
    pieces, start = [], 0
    for end in best[0][1]:
        left, right = widths[start, end]
        if right > left:
            pieces.append([[left, start], [right, start], [right, end], [left, end]])
        start = end
    return pieces


class Page:
    """Rows of pictures, filled from the tallest down. A picture larger than the page has one of its own."""

    def __init__(self, side=PAGE_SIDE):
        self.places = {}  # the top left corner of each picture
        self._side = side
        self._rows = []  # [used width, top, height]

    @property
    def height(self):
        return sum(row[2] for row in self._rows)

    @property
    def size(self):
        return max(row[0] for row in self._rows), self.height

    def take(self, pictures):
        """The places of those of `pictures` that it holds, which it lets go of. The others keep theirs, and the page
        its size."""
        return {picture: self.places.pop(picture) for picture in list(self.places) if picture in pictures}

    def try_add(self, picture):
        width, height = (-(-side // 4) * 4 + 2 * GUTTER for side in picture.pixels)
        if self._rows and width > self._side:
            return False
        row = next((row for row in self._rows if row[0] + width <= self._side and height <= row[2]), None)
        if not row:
            if self._rows and self.height + height > self._side:
                return False
            row = [0, self.height, height]
            self._rows.append(row)
        self.places[picture] = (row[0] + GUTTER, row[1] + GUTTER)
        row[0] += width
        return True

    def as_picture(self, renderer):
        return Picture(*self.size, _body(renderer, self.places))


class Gathered:
    """Pictures taken out of pages of one size, each in the place that it had there. A picture's texture coordinates
    are its place over its page's size, which the rasteriser rounds, so that a drawing of it keeps every pixel only
    where both stay the same."""

    def __init__(self, size):
        self.size = size  # of the pages that its pictures came from
        self.places = {}

    def try_add(self, picture, place):
        if any(_overlap(_box(picture, place), _box(other, at)) for other, at in self.places.items()):
            return False
        self.places[picture] = place
        return True

    @property
    def written_size(self):
        """The page's size halved, across and down, for as long as its pictures lie in the first half and each
        smaller level of the half is still half of the one before. A picture's texture coordinates are then twice
        what they were, which the rasteriser's arithmetic doubles exactly, so every pixel drawn of it stays the same,
        and the graphics device holds a half or a quarter of the page."""
        boxes = [_box(picture, place) for picture, place in self.places.items()]
        size = list(self.size)
        for axis in (0, 1):
            end = max(box[2 + axis] for box in boxes)
            while size[axis] % (2 << LEVELS) == 0 and end <= size[axis] // 2:
                size[axis] //= 2
        return tuple(size)

    def as_picture(self, renderer):
        return Picture(*self.written_size, _body(renderer, self.places))


def pack(pictures):
    """Fills each page as far as it goes."""
    pages = []
    for picture in sorted(dict.fromkeys(pictures), key=lambda picture: -picture.pixels[1]):
        if not any(page.try_add(picture) for page in pages):
            pages.append(Page())
            pages[-1].try_add(picture)
    return pages


def pack_by_folder(pictures):
    """`pictures` maps each path to its picture. Small pages that follow the folders, one after another, so that
    the pictures of a folder share as few pages as they can."""
    folders = defaultdict(list)
    for path, picture in pictures.items():
        folders[path.rpartition("/")[0].lower()].append(picture)
    pages = []
    for folder in sorted(folders):
        for picture in sorted(dict.fromkeys(folders[folder]), key=lambda picture: -picture.pixels[1]):
            placed = any(picture in page.places for page in pages)
            if not placed and not (pages and pages[-1].try_add(picture)):
                pages.append(Page(SMALL_PAGE_SIDE))
                pages[-1].try_add(picture)
    return pages


def gather(pages, pictures):
    """Takes `pictures` out of `pages` onto as few pages of their own as keep each where it was on a page of the size
    that it had, the first of them first. Gives the pages that still hold something, then those of `pictures`."""
    held = {}
    for page in pages:
        size = page.size
        held |= {picture: (size, place) for picture, place in page.take(set(pictures)).items()}
    gathered = []
    for picture in filter(held.__contains__, pictures):
        size, place = held[picture]
        if not any(other.size == size and other.try_add(picture, place) for other in gathered):
            gathered.append(Gathered(size))
            gathered[-1].try_add(picture, place)
    return [page for page in pages if page.places], gathered


def _box(picture, place):
    """What a picture takes of a page with its gutter: left, top, right, bottom."""
    width, height = (-(-side // 4) * 4 for side in picture.pixels)
    return place[0] - GUTTER, place[1] - GUTTER, place[0] + width + GUTTER, place[1] + height + GUTTER


def _overlap(box, other):
    return box[0] < other[2] and other[0] < box[2] and box[1] < other[3] and other[1] < box[3]


def _body(renderer, places):
    return "".join(_paste(renderer.png_of(picture).name, picture, *place) for picture, place in places.items())


def _paste(file, picture, x, y):
    """The picture, and around it shifted copies of which only the outermost pixels show."""
    width, height = picture.pixels
    image = tag("image", href=file, width=width, height=height)
    shifts = range(-BLEED, BLEED + 1) if picture.bleed else (0,)

    def window(shift, side):
        return (0, side) if shift == 0 else (0 if shift < 0 else side - 1, 1)

    copies = ""
    for dx in shifts:
        for dy in shifts:
            (left, w), (top, h) = window(dx, width), window(dy, height)
            copies += tag(
                "svg", image, x=x + left + dx, y=y + top + dy, width=w, height=h, viewBox=f"{left} {top} {w} {h}"
            )
    return copies
