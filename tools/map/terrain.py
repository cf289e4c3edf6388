"""The geography of the sea map, the same at every build: the client's saved map, the sandbox's, and a chart."""

import random
import struct
import zlib

from Map.islands import KINDS, TILE

SIZE = 512
SEED = 12
ISLANDS = 1500
HOME = (192, 192)  # where the sandbox settles its players
HOME_RANGE = 12
# Kind, row and column from HOME: enough land for a view, and room for ports between.
HOME_ISLANDS = [(5, -6, -2), (3, 4, 7), (6, -3, 9), (4, 4, -4), (0, 0, 1), (7, 8, 2), (2, -9, 4), (1, -2, -7), (6, -11, -7)]


def covered(kind, row, column):
    return [(row + down, column - across) for down, across in KINDS[kind].cells]


def scatter():
    """Kind, row and column of every island. None touches another, and chance leaves the home waters alone."""
    islands, kept_free, chance = [], set(), random.Random(SEED)

    def place(kind, row, column):
        islands.append((kind, row, column))
        kept_free.update((r + dr, c + dc) for r, c in covered(kind, row, column) for dr in (-1, 0, 1) for dc in (-1, 0, 1))

    for kind, row, column in HOME_ISLANDS:
        place(kind, HOME[0] + row, HOME[1] + column)
    kept_free.update((HOME[0] + r, HOME[1] + c) for r in range(-HOME_RANGE, HOME_RANGE) for c in range(-HOME_RANGE, HOME_RANGE))
    while len(islands) < ISLANDS:
        island = chance.randrange(len(KINDS)), chance.randrange(SIZE), chance.randrange(SIZE)
        if all(0 <= r < SIZE and 0 <= c < SIZE and (r, c) not in kept_free for r, c in covered(*island)):
            place(*island)
    return islands


def layout_file(kind):
    height, width = len(kind.rows), len(kind.rows[0])
    removed = (c * height + r + 1 for c in range(width) for r in range(height) if (r, c) not in kind.cells)
    return f"removedGrids: #({', '.join(map(str, removed))})\nhorizontalTile:{width}\nverticalTile:{height}\n"


def saved_map(islands):
    def record(kind, row, column):
        tiles = [r * SIZE + c for r, c in covered(kind, row, column)]
        return {"tileIndexes": tiles, "prefabId": kind, "position": {"x": (column + 1) * TILE, "z": row * TILE}}

    return {"MapDataContainer": {"rows": SIZE, "columns": SIZE, "Islands": [record(*island) for island in islands]}}


def matrix_of(islands):
    matrix = [[0] * SIZE for _ in range(SIZE)]
    for island in islands:
        for row, column in covered(*island):
            matrix[row][column] = 1
    return matrix


def server_map(matrix):
    sea = [row * SIZE + column for row in range(SIZE) for column in range(SIZE) if not matrix[row][column]]
    return {"matrix": matrix, "tile_indexes": sea}


def chart_png(matrix):
    """One grey pixel a tile, white for land."""

    def chunk(content):
        return struct.pack(">I", len(content) - 4) + content + struct.pack(">I", zlib.crc32(content))

    pixels = b"".join(b"\0" + bytes(255 * tile for tile in row) for row in matrix)
    header = b"IHDR" + struct.pack(">IIBBBBB", SIZE, SIZE, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(header) + chunk(b"IDAT" + zlib.compress(pixels)) + chunk(b"IEND")
