"""Turns pictures into PNG files and packs those into pages. Every rendering is cached by its source."""

import math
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
# The same for the largest level alone, whose filtering reads within one of its pixels: a little under one, and one to
# spare. The game draws a picture on the outline of this reach where its shader reads it half a level sharper and shows
# it at 0.74 of its size or larger, which reads no other level.
FIRST_LEVEL_REACH = 2
BAND_STEP = 2  # pixels between the rows where an outline's bands may meet
PIECE_COST = 400  # pixels that a band more must save: each is two more triangles for the rasteriser to set up
MOST_BAND = 64  # rows of a band, so that its lines follow the picture's edges where they bend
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
    """Convex pieces, in bands from the top of a picture at `place` of a page, that hold every pixel of it that its
    drawing may show: all within `reach` of a pixel that is not clear. Each is its corners, in pixels from the
    picture's top left. A band's sides lean as the picture's edges do, and a band more is taken where it saves more
    pixels than it costs."""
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
    bands = {}  # between two cuts: the piece and its pixels
    for first, start in enumerate(cuts):
        for end in cuts[first + 1 : first + 1 + MOST_BAND // BAND_STEP]:
            bands[start, end] = _band(reached[start:end], start, width)

    def cost(start, end):
        piece, pixels = bands[start, end]
        return pixels + PIECE_COST * (len(piece) - 2) / 2 if piece else 0

    best = {height: (0, [])}  # from a cut to the bottom: the pixels drawn and the cuts taken
    for start in reversed(cuts[:-1]):
        best[start] = min((cost(start, end) + best[end][0], [end, *best[end][1]]) for end in cuts if (start, end) in bands)
    pieces, start = [], 0
    for end in best[0][1]:
        if bands[start, end][0]:
            pieces.append(bands[start, end][0])
        start = end
    return pieces


def _band(reached, start, width):
    """The piece that holds the rows `reached` from row `start` down, with the pixels it takes: each side the line that
    leans closest to its rows at the band's middle, within the picture."""
    rows = [(start + at, span) for at, span in enumerate(reached) if span]
    if not rows:
        return None, 0
    top, bottom = rows[0][0], rows[-1][0] + 1
    left = _side([(row, span[0]) for row, span in rows], (top + bottom) / 2, 1)
    right = _side([(row, span[1]) for row, span in rows], (top + bottom) / 2, -1)
    # Outward to a sixteenth of a pixel: a side through two lowered ends lies wholly beyond the one it stands for.
    corners = [
        [math.floor(left(top) * 16) / 16, top],
        [math.ceil(right(top) * 16) / 16, top],
        [math.ceil(right(bottom) * 16) / 16, bottom],
        [math.floor(left(bottom) * 16) / 16, bottom],
    ]
    corners = _clip(_clip(corners, 0, 1), width, -1)
    pixels = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(corners, corners[1:] + corners[:1])) / 2
    return corners, pixels


def _side(edges, middle, sign):
    """The line x = f(y) with every row's edge (the row, x), which covers y from row to row + 1, on the side of it
    away from the picture (`sign` 1 for the left), as close to them as it goes at `middle`: the edge of their hull
    that passes there."""
    points = sorted((row + down, sign * x) for row, x in edges for down in (0, 1))
    chain = []
    for point in points:
        while len(chain) >= 2:
            (y1, x1), (y2, x2) = chain[-2], chain[-1]
            if (y2 - y1) * (point[1] - x1) - (x2 - x1) * (point[0] - y1) > 0:
                break
            chain.pop()
        chain.append(point)
    for (y1, x1), (y2, x2) in zip(chain, chain[1:]):
        if y1 <= middle <= y2 and y2 > y1:
            return lambda y: sign * (x1 + (x2 - x1) * (y - y1) / (y2 - y1))
    return lambda y: sign * chain[0][1]


def _clip(corners, bound, sign):
    """The convex piece cut to sign * x >= sign * bound, a corner added where a side crosses it."""
    kept = []
    for a, b in zip(corners, corners[1:] + corners[:1]):
        inside_a, inside_b = sign * (a[0] - bound) >= 0, sign * (b[0] - bound) >= 0
        if inside_a:
            kept.append(a)
        if inside_a != inside_b:
            kept.append([bound, a[1] + (b[1] - a[1]) * (bound - a[0]) / (b[0] - a[0])])
    return [corner for at, corner in enumerate(kept) if corner != kept[at - 1]]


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


def pack_apart(pictures):
    """Packs the pictures of each name of pages apart from the others, as `pack` does: that name's pages, by name."""
    apart = defaultdict(list)
    for picture in pictures:
        apart[picture.pages].append(picture)
    return {name: pack(shown) for name, shown in apart.items()}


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
