#include "engine/render/damage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

struct Damage::Block {
    IVec2 min;
    IVec2 max;

    [[nodiscard]] int Area() const { return (max.x - min.x) * (max.y - min.y); }
    [[nodiscard]] Block Around(const Block& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    [[nodiscard]] bool Overlaps(const Block& other) const {
        return glm::all(glm::lessThan(min, other.max)) && glm::all(glm::lessThan(other.min, max));
    }
};

namespace {

using Block = Damage::Block;

/// A rectangle costs as much as redrawing about this many cells, in the draw calls that it repeats and its copy to
/// the window: a cell of the city, with the ground, the sea and the buildings over one another, is about 40 µs of the
/// rasteriser's work, a rectangle about 80 µs of the driver's and the copy's, and a join also takes in cells around
/// what changed.
constexpr int CELLS_A_RECTANGLE = 4;
/// Beyond this many pieces the damage is taken in bands of this many rows of cells, each band as one block around
/// what changed in it, which is what it nearly is.
constexpr size_t MOST_PIECES = 200;
constexpr int BAND_ROWS = 4;
/// Blocks of at most this many cells are cut down to their finer cells; a larger one would gain little of its area
/// for the drawings over it that the finer cells take again.
constexpr int MOST_REFINED_CELLS = 48;
/// Rectangles that cover this share of the screen are joined wherever a join takes in fewer than `MOST_CELLS_JOINED`
/// cells that nothing changed over: the few pixels more cost less than drawing every batch again in each rectangle
/// that it meets, as on a busy sea, whose every step changes nearly all of it. What such a join would not take in is a
/// block that an opaque bar or panel keeps as it was, whose pixels every drawing under it would shade again.
constexpr float MOST_SHARE_IN_RECTANGLES = 0.9F;
constexpr float MOST_CELLS_JOINED = 64;

/// Joins `rectangles`, apart from one another, two at a time, those whose box takes in the fewest pixels that neither
/// holds first, while that is fewer than `most` and the box meets no other.
void JoinWhileTheyWasteLess(std::vector<Rect>& rectangles, float most) {
    const auto area = [](const Rect& rectangle) { return rectangle.width * rectangle.height; };
    const auto around = [](const Rect& a, const Rect& b) {
        return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
    };
    while (rectangles.size() > 1) {
        float least = most;
        std::optional<std::pair<size_t, size_t>> join;
        for (size_t a = 0; a < rectangles.size(); ++a) {
            for (size_t b = a + 1; b < rectangles.size(); ++b) {
                const Rect box = around(rectangles[a], rectangles[b]);
                const float waste = area(box) - area(rectangles[a]) - area(rectangles[b]);
                if (waste >= least) {
                    continue;
                }
                bool meetsAnother = false;
                for (size_t other = 0; other < rectangles.size() && !meetsAnother; ++other) {
                    meetsAnother = other != a && other != b && box.Overlaps(rectangles[other]);
                }
                if (!meetsAnother) {
                    least = waste;
                    join = {a, b};
                }
            }
        }
        if (!join) {
            return;
        }
        rectangles[join->first] = around(rectangles[join->first], rectangles[join->second]);
        rectangles.erase(rectangles.begin() + static_cast<std::ptrdiff_t>(join->second));
    }
}

/// The finer cells of a cell.
constexpr size_t FINE_CELLS = size_t(Damage::CELL / Damage::FINE) * (Damage::CELL / Damage::FINE);

/// Where a cell starts again under a drawing that hides it.
constexpr size_t HIDDEN = 0x5EED;

size_t Mix(size_t hash, size_t part) {
    return (hash ^ part) * 0x9E37'79B9'7F4A'7C15ULL + (hash >> 29);
}

/// Runs of changed cells along each row, with runs of equal span in neighbouring rows joined.
std::vector<Block> Runs(const std::vector<std::uint8_t>& changed, IVec2 cells) {
    std::vector<Block> blocks;
    std::vector<size_t> open;  // of the previous row
    for (int row = 0; row < cells.y; ++row) {
        std::vector<size_t> nowOpen;
        for (int column = 0; column < cells.x;) {
            if (!changed[row * cells.x + column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < cells.x && changed[row * cells.x + column]) {
                ++column;
            }
            const auto same = std::ranges::find_if(
                open, [&](size_t index) { return blocks[index].min.x == start && blocks[index].max.x == column; });
            if (same != open.end()) {
                blocks[*same].max.y = row + 1;
                nowOpen.push_back(*same);
            } else {
                nowOpen.push_back(blocks.size());
                blocks.push_back({{start, row}, {column, row + 1}});
            }
        }
        open = std::move(nowOpen);
    }
    return blocks;
}

/// For each band of rows, the block around its changed cells.
std::vector<Block> Bands(const std::vector<std::uint8_t>& changed, IVec2 cells) {
    std::vector<Block> blocks;
    for (int top = 0; top < cells.y; top += BAND_ROWS) {
        const int bottom = std::min(top + BAND_ROWS, cells.y);
        int left = cells.x;
        int right = -1;
        for (int row = top; row < bottom; ++row) {
            for (int column = 0; column < cells.x; ++column) {
                if (changed[row * cells.x + column]) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                }
            }
        }
        if (right >= 0) {
            blocks.push_back({{left, top}, {right + 1, bottom}});
        }
    }
    return blocks;
}

/// Joins the pair that wastes the fewest cells, while that is cheaper than another rectangle or there are
/// too many, and then whatever overlaps what they make. Of pairs that waste alike, the first in order goes first.
void Merge(std::vector<Block>& blocks) {
    // Blocks keep their places, those joined into others leaving the list of those left; each block knows which later
    // one it wastes least with, so that a join works out again only the pairs that it changes.
    const size_t count = blocks.size();
    std::vector<std::uint32_t> left(count);  // in order
    std::vector<int> areas(count);
    for (size_t index = 0; index < count; ++index) {
        left[index] = static_cast<std::uint32_t>(index);
        areas[index] = blocks[index].Area();
    }
    const auto wasteOf = [&](size_t a, size_t b) { return blocks[a].Around(blocks[b]).Area() - areas[a] - areas[b]; };
    std::vector<std::uint8_t> gone(count, 0);
    std::vector<int> waste(count * count);  // of `a` with a later `b`, at `a * count + b`
    {
        // Each corner in a column of its own, so that a row of the pairs is worked out several at a time.
        std::vector<int> minX(count);
        std::vector<int> minY(count);
        std::vector<int> maxX(count);
        std::vector<int> maxY(count);
        for (size_t index = 0; index < count; ++index) {
            minX[index] = blocks[index].min.x;
            minY[index] = blocks[index].min.y;
            maxX[index] = blocks[index].max.x;
            maxY[index] = blocks[index].max.y;
        }
        for (size_t a = 0; a < count; ++a) {
            int* row = &waste[a * count];
            for (size_t b = a + 1; b < count; ++b) {
                row[b] = (std::max(maxX[a], maxX[b]) - std::min(minX[a], minX[b])) *
                             (std::max(maxY[a], maxY[b]) - std::min(minY[a], minY[b])) -
                         areas[a] - areas[b];
            }
        }
    }
    struct Pair {
        int waste = std::numeric_limits<int>::max();
        size_t with = 0;
    };
    std::vector<Pair> best(count);
    const auto findBest = [&](size_t a) {
        Pair found{std::numeric_limits<int>::max(), count};
        const int* row = &waste[a * count];
        for (auto b = std::ranges::upper_bound(left, a); b != left.end(); ++b) {
            if (row[*b] < found.waste) {
                found = {row[*b], *b};
            }
        }
        best[a] = found;
    };
    for (size_t a = 0; a < count; ++a) {
        findBest(a);
    }
    while (left.size() > 1) {
        size_t first = count;
        for (const std::uint32_t a : left) {
            if (best[a].with < count && (first == count || best[a].waste < best[first].waste)) {
                first = a;
            }
        }
        if (best[first].waste > CELLS_A_RECTANGLE && left.size() <= Damage::MOST_RECTANGLES) {
            break;
        }
        const auto join = [&](size_t other) {
            blocks[first] = blocks[first].Around(blocks[other]);
            areas[first] = blocks[first].Area();
            gone[other] = 1;
            left.erase(std::ranges::lower_bound(left, other));
        };
        join(best[first].with);
        for (bool joined = true; joined;) {
            joined = false;
            for (const std::uint32_t other : left) {
                if (other != first && blocks[other].Overlaps(blocks[first])) {
                    join(other);
                    joined = true;
                    break;
                }
            }
        }
        for (const std::uint32_t a : left) {
            if (a != first) {
                waste[std::min<size_t>(a, first) * count + std::max<size_t>(a, first)] =
                    wasteOf(std::min<size_t>(a, first), std::max<size_t>(a, first));
            }
        }
        findBest(first);
        for (const std::uint32_t a : left) {
            if (a == first) {
                continue;
            }
            if (best[a].with < count && (gone[best[a].with] || best[a].with == first)) {
                findBest(a);
            } else if (a < first && (waste[a * count + first] < best[a].waste ||
                                     (waste[a * count + first] == best[a].waste && first < best[a].with))) {
                best[a] = {waste[a * count + first], first};
            }
        }
    }
    for (size_t index = 0; index < left.size(); ++index) {
        blocks[index] = blocks[left[index]];
    }
    blocks.resize(left.size());
}

/// The changed cells of a frame, row by row from the left, those of each row from `rowStarts` at the row to `rowStarts`
/// at the next, and how many cells changed above and left of each corner of the screen's `grid` of cells
/// (`changedBefore`), to pass over the drawings that meet none at once.
struct ChangedCells {
    std::span<const IVec2> cells;
    std::span<const std::uint32_t> rowStarts;
    const std::vector<int>& changedBefore;
    IVec2 grid;

    /// Calls `visit` with each changed cell that `drawing` meets and its place in the list.
    template <class Visit>
    void Meeting(const Damage::Met& drawing, const Visit& visit) const {
        constexpr int SIDE = Damage::CELL / Damage::FINE;
        const IVec2 first = drawing.min / SIDE;
        const IVec2 last = drawing.max / SIDE;
        const auto at = [&](int column, int row) { return changedBefore[row * (grid.x + 1) + column]; };
        if (at(last.x + 1, last.y + 1) - at(first.x, last.y + 1) - at(last.x + 1, first.y) + at(first.x, first.y) ==
            0) {
            return;
        }
        // The changed cells of a row stand together in the list, from the left.
        for (int row = first.y; row <= last.y; ++row) {
            const auto end = cells.begin() + rowStarts[row + 1];
            auto cell = std::lower_bound(cells.begin() + rowStarts[row], end, first.x,
                                         [](IVec2 changedCell, int column) { return changedCell.x < column; });
            for (; cell != end && cell->x <= last.x; ++cell) {
                visit(*cell, static_cast<size_t>(cell - cells.begin()));
            }
        }
    }
};

/// Of each changed cell, the drawings from `from` up to `until`, by their places among the frame's, over which the two
/// frames' differ: from the first that differs and meets it in either frame to the last. Drawings at the same place in
/// both, alike and with their cells hidden alike, do the same to a cell, so that only those between decide which of
/// its finer cells changed; a drawing after them that hid the cell would have left it unchanged. All of them when the
/// frames hold different counts of drawings.
struct Differing {
    std::vector<std::uint32_t> from;
    std::vector<std::uint32_t> until;
    std::uint32_t first = 0;  // of all the changed cells
    std::uint32_t end = 0;

    Differing(std::span<const Damage::Met> now, std::span<const std::uint8_t> hidesNow,
              std::span<const Damage::Met> before, std::span<const std::uint8_t> hidesBefore,
              const ChangedCells& changed) {
        const size_t count = changed.cells.size();
        if (now.size() != before.size()) {
            from.assign(count, 0);
            until.assign(count, std::numeric_limits<std::uint32_t>::max());
            end = std::numeric_limits<std::uint32_t>::max();
            return;
        }
        from.assign(count, std::numeric_limits<std::uint32_t>::max());
        until.assign(count, 0);
        first = std::numeric_limits<std::uint32_t>::max();
        const auto alike = [&](const Damage::Met& a, const Damage::Met& b) {
            if (a.look != b.look || a.min != b.min || a.max != b.max || a.held != b.held || a.heldEnd != b.heldEnd ||
                a.times != Damage::Met::NONE || b.times != Damage::Met::NONE ||
                (a.hides == Damage::Met::NONE) != (b.hides == Damage::Met::NONE)) {
                return false;
            }
            const IVec2 held = a.heldEnd - a.held;
            return a.hides == Damage::Met::NONE ||
                   std::equal(&hidesNow[a.hides], &hidesNow[a.hides] + static_cast<ptrdiff_t>(held.x) * held.y,
                              &hidesBefore[b.hides]);
        };
        for (size_t index = 0; index < now.size(); ++index) {
            if (alike(now[index], before[index])) {
                continue;
            }
            const auto place = static_cast<std::uint32_t>(index);
            const auto take = [&](IVec2 /*cell*/, size_t slot) {
                from[slot] = std::min(from[slot], place);
                until[slot] = place + 1;
            };
            changed.Meeting(now[index], take);
            changed.Meeting(before[index], take);
            first = std::min(first, place);
            end = place + 1;
        }
    }
};

/// The hash of every finer cell within the `changed` cells, of all that `met` draws over it in order among what
/// `differing` leaves to it, starting again under a drawing that hides all of its cell (`hides`): a finer cell whose
/// hash stays as it was shows what it showed. `hashes` holds the finer cells of each changed cell together, row by
/// row, at its place in the list times `FINE_CELLS`: a frame reaches few cells of the screen, and scattered over all
/// of it they would each wait for memory.
void HashFiner(std::span<const Damage::Met> met, std::span<const std::uint8_t> hides, std::span<const size_t> cellTimes,
               const ChangedCells& changed, const Differing& differing, IVec2 fine, std::vector<size_t>& hashes) {
    constexpr int SIDE = Damage::CELL / Damage::FINE;
    // Most drawings cover the cells that they meet whole, and give each of a cell's finer cells the same hash: a cell
    // keeps one hash for all of them until a drawing covers only some.
    struct Cell {
        size_t hash = 1;
        bool split = false;
    };
    std::vector<Cell> states(changed.cells.size());
    const auto hash = [&](const Damage::Met& drawing, IVec2 cell, size_t slot) {
        const IVec2 cellFrom = cell * SIDE;
        const IVec2 cellTo = glm::min(cellFrom + SIDE, fine) - 1;
        const IVec2 from = glm::max(drawing.min, cellFrom);
        const IVec2 to = glm::min(drawing.max, cellTo);
        const IVec2 held = cell - drawing.held;
        const int heldWidth = drawing.heldEnd.x - drawing.held.x;
        const bool hidden = drawing.hides != Damage::Met::NONE && glm::all(glm::greaterThanEqual(held, IVec2(0))) &&
                            glm::all(glm::lessThan(cell, drawing.heldEnd)) &&
                            hides[drawing.hides + held.y * heldWidth + held.x] != 0;
        Cell& state = states[slot];
        size_t* const finer = &hashes[slot * FINE_CELLS];
        const size_t look =
            drawing.times == Damage::Met::NONE
                ? drawing.look
                : Mix(drawing.look, cellTimes[drawing.times + static_cast<size_t>(cell.y * changed.grid.x + cell.x)]);
        if (from == cellFrom && to == cellTo) {
            if (hidden) {
                state = {Mix(HIDDEN, look), false};
                return;
            }
            if (!state.split) {
                state.hash = Mix(state.hash, look);
                return;
            }
        } else if (!state.split) {
            std::fill_n(finer, FINE_CELLS, state.hash);
            state.split = true;
        }
        for (int y = from.y; y <= to.y; ++y) {
            size_t* row = finer + (y - cellFrom.y) * SIDE;
            for (int x = from.x - cellFrom.x; x <= to.x - cellFrom.x; ++x) {
                row[x] = hidden ? Mix(HIDDEN, look) : Mix(row[x], look);
            }
        }
    };
    const size_t end = std::min<size_t>(met.size(), differing.end);
    for (size_t index = differing.first; index < end; ++index) {
        const Damage::Met& drawing = met[index];
        changed.Meeting(drawing, [&](IVec2 cell, size_t slot) {
            if (index >= differing.from[slot] && index < differing.until[slot]) {
                hash(drawing, cell, slot);
            }
        });
    }
    for (size_t slot = 0; slot < changed.cells.size(); ++slot) {
        if (!states[slot].split) {
            std::fill_n(&hashes[slot * FINE_CELLS], FINE_CELLS, states[slot].hash);
        }
    }
}

/// A quad lying askew over the cells from `first` to `last`: its box takes in many cells that it never reaches, as a
/// long route across the sea does. None for a quad that keeps to its box, or whose corners a shader moves.
std::optional<Damage::Askew> AskewQuad(const DrawList& list, const DrawList::Record& record, IVec2 first, IVec2 last) {
    constexpr int FEWEST_CELLS = 3;  // along each side, below which the box is as good
    constexpr size_t CORNERS = 4;
    if (record.vertexCount != CORNERS || record.indexCount != QUAD_TRIANGLES.size() || record.cover ||
        glm::any(glm::lessThan(last - first + 1, IVec2(FEWEST_CELLS))) ||
        (record.material && record.material->GetShader() && !record.material->GetShader()->VertexCode().empty())) {
        return std::nullopt;
    }
    Damage::Askew quad{.triangles = QUAD_TRIANGLES, .first = first, .last = last};
    const Vec2 half = Vec2(list.TargetSize()) / 2.0F;
    for (size_t corner = 0; corner < quad.corners.size(); ++corner) {
        const Vec2 clip(TransformPoint(list.ToClip(), list.Vertices()[record.firstVertex + corner].position));
        quad.corners[corner] = (clip + 1.0F) * half;
    }
    const auto& corners = quad.corners;
    const bool upright = (corners[0].x == corners[1].x && corners[2].x == corners[3].x) ||
                         (corners[0].y == corners[1].y && corners[2].y == corners[3].y);
    if (upright) {
        return std::nullopt;
    }
    if (!record.quads) {
        const std::vector<std::uint32_t>& indices = list.Batches()[record.batch].indices;
        for (size_t index = 0; index < quad.triangles.size(); ++index) {
            quad.triangles[index] = indices[record.firstIndex + index] - record.firstVertex;
            if (quad.triangles[index] >= CORNERS) {
                return std::nullopt;
            }
        }
    }
    return quad;
}

/// A few triangles over the cells from `first` to `last` that hold a picture more closely than its box, as the pieces
/// of a ship's outline do, in pixels: their corners into `corners` and their triangles into `triangles`. False for a
/// drawing of quads, for more triangles than are worth following, for a box of few cells, or where a shader moves the
/// corners.
bool FewTriangles(const DrawList& list, const DrawList::Record& record, IVec2 first, IVec2 last,
                  std::vector<Vec2>& corners, std::vector<std::uint32_t>& triangles) {
    constexpr int FEWEST_CELLS = 3;  // along each side, below which the box is as good
    constexpr size_t MOST_TRIANGLES = 32;
    if (record.quads || record.vertexCount <= 4 || record.indexCount > 3 * MOST_TRIANGLES || record.cover ||
        glm::any(glm::lessThan(last - first + 1, IVec2(FEWEST_CELLS))) ||
        (record.material && record.material->GetShader() && !record.material->GetShader()->VertexCode().empty())) {
        return false;
    }
    const Vec2 half = Vec2(list.TargetSize()) / 2.0F;
    corners.clear();
    for (size_t corner = 0; corner < record.vertexCount; ++corner) {
        const Vec2 clip(TransformPoint(list.ToClip(), list.Vertices()[record.firstVertex + corner].position));
        corners.push_back((clip + 1.0F) * half);
    }
    const std::vector<std::uint32_t>& indices = list.Batches()[record.batch].indices;
    triangles.assign(indices.begin() + record.firstIndex, indices.begin() + record.firstIndex + record.indexCount);
    for (std::uint32_t& index : triangles) {
        index -= record.firstVertex;
        if (index >= corners.size()) {
            return false;
        }
    }
    return true;
}

/// The columns of cells, row by row from `first` to `last`, that triangles may touch.
std::vector<IVec2> ColumnsCrossed(std::span<const Vec2> corners, std::span<const std::uint32_t> triangles, IVec2 first,
                                  IVec2 last) {
    // A pixel is drawn when its centre lies within a triangle; a pixel's breadth more allows for rounding.
    constexpr float SLACK = 1;
    constexpr float TO_CELLS = 1.0F / Damage::CELL;
    const auto rowLow = [](int row) { return float(row * Damage::CELL) - SLACK; };
    const auto rowHigh = [](int row) { return float((row + 1) * Damage::CELL) + SLACK; };
    thread_local std::vector<Vec2> spans;  // of each row, leftmost and rightmost; kept for its room
    spans.assign(static_cast<size_t>(last.y - first.y + 1),
                 {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()});
    // Edge by edge, over the rows whose band its ends reach: the pieces of a route hold dozens of triangles of a row
    // or two each across a screen of rows. Where the edges lie within a row, and where they cross its top and bottom.
    for (size_t edge = 0; edge < triangles.size(); ++edge) {
        const Vec2 a = corners[triangles[edge]];
        const Vec2 b = corners[triangles[edge % 3 == 2 ? edge - 2 : edge + 1]];
        int from = first.y;
        int to = last.y;
        if (std::isfinite(a.y) && std::isfinite(b.y)) {
            // The rows whose cell, with the slack on either side, meets the edge's span: from the row below the one
            // that holds its lowest point less the slack (which that row reaches on the rows' boundary) to the row
            // that holds its highest point plus the slack.
            const auto row = [&](float y) {
                return int(std::clamp(std::floor(y * TO_CELLS), float(first.y - 1), float(last.y + 1)));
            };
            from = std::max(from, row(std::min(a.y, b.y) - SLACK) - 1);
            to = std::min(to, row(std::max(a.y, b.y) + SLACK));
        }
        for (int row = from; row <= to; ++row) {
            const float low = rowLow(row);
            const float high = rowHigh(row);
            Vec2& span = spans[static_cast<size_t>(row - first.y)];
            const auto take = [&](float x) {
                span.x = std::min(span.x, x);
                span.y = std::max(span.y, x);
            };
            if (a.y >= low && a.y <= high) {
                take(a.x);
            }
            for (const float y : {low, high}) {
                if ((a.y - y) * (b.y - y) < 0) {
                    take(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
                }
            }
        }
    }
    std::vector<IVec2> columns;
    columns.reserve(spans.size());
    for (const Vec2 span : spans) {
        const float left = span.x;
        const float right = span.y;
        if (left > right) {
            columns.emplace_back(1, 0);  // none in this row
            continue;
        }
        columns.emplace_back(std::max(first.x, int(std::floor((left - SLACK) / Damage::CELL))),
                             std::min(last.x, int(std::floor((right + SLACK) / Damage::CELL))));
    }
    return columns;
}

}  // namespace

bool Damage::Begin(IVec2 pixels, std::vector<size_t> keys, std::vector<bool> clearing) {
    if (pixels != _pixels) {
        _pixels = pixels;
        _cells = (pixels + CELL - 1) / CELL;
        _fine = (pixels + FINE - 1) / FINE;
        _whole = true;
        _hiding.clear();
        _hidingCells.clear();
    }
    ++_frame;
    _hidingCellsUsed = 0;
    _moved = !_keys.empty() && keys != _keys;
    _keys = std::move(keys);
    _clearing = std::move(clearing);
    _clearing.resize(_keys.size(), true);
    _passStarts.clear();
    _position = 0;
    _keptStarts.clear();
    _passes.clear();
    _takenNow.clear();
    _looks.clear();
    if (!_moved) {
        const size_t count = static_cast<size_t>(_cells.x) * _cells.y;
        _now.assign(count, 1);
        _metNow.clear();
        _metHidesNow.clear();
        _cellTimesNow.clear();
        if (_paintedBefore.size() != count) {
            _paintedBefore.assign(count, 0);
        }
        _paintedNow.assign(count, 1);
        _matchUntil.assign(count, NO_MATCH);
        _matchFrom.resize(count);
        for (size_t cell = 0; cell < count; ++cell) {
            _matchFrom[cell] = _paintedBefore[cell] == 1 ? 0 : NO_MATCH;  // nothing was drawn there
        }
    }
    return !_moved;
}

void Damage::Add(size_t key, const DrawList& list,
                 const std::function<std::optional<float>(const DrawList::Batch&)>& timeOf) {
    if (_moved) {
        return;
    }
    const std::span<const DrawList::Batch> batches = list.Batches();
    Pass& pass =
        _passes.emplace_back(Pass{key, &list, std::vector<std::optional<float>>(batches.size()), _takenNow.size()});
    std::ranges::transform(batches, pass.times.begin(), timeOf);
    for (const DrawList::Record& record : list.Records()) {
        if (record.area.IsEmpty()) {
            continue;
        }
        const size_t drawn = list.LookOf(record);
        const std::optional<float> time = pass.times[record.batch];
        _looks.push_back(drawn);
        _takenNow.push_back(Mix(Mix(drawn, time ? std::bit_cast<std::uint32_t>(*time) | size_t(1) << 40 : 0), key));
    }
}

void Damage::FollowPasses() {
    for (const Pass& pass : _passes) {
        const size_t key = pass.key;
        const DrawList& list = *pass.list;
        StartPass(key);
        const std::span<const DrawList::Batch> batches = list.Batches();
        const std::span<const DrawList::Record> records = list.Records();
        const std::uint32_t firstPosition = _position;
        _position += static_cast<std::uint32_t>(records.size());
        size_t taken = pass.firstTaken;
        for (const DrawList::Record& record : records) {
            if (record.area.IsEmpty()) {
                continue;
            }
            const std::uint32_t position = firstPosition + static_cast<std::uint32_t>(&record - records.data());
            const size_t drawn = _looks[taken++];
            // A drawing whose material tells where its time changes it looks different only in the cells that it
            // marks.
            const std::optional<float> time = pass.times[record.batch];
            const TimeChanges* changes = time && record.material ? record.material->GetTimeChanges().get() : nullptr;
            const size_t look =
                changes ? drawn : Mix(drawn, time ? std::bit_cast<std::uint32_t>(*time) | size_t(1) << 40 : 0);
            const std::uint32_t cellTimes =
                changes ? TimesOfCells(key, drawn, list, record, *time, *changes) : Met::NONE;
            const Reach reach = ReachOf(record);
            const std::uint8_t* hiding =
                reach.Holds() && !reach.hidesAll ? HidingCells(key, drawn, record, reach.held, reach.heldEnd) : nullptr;
            NoteMet(record, Mix(look, key), cellTimes, reach, hiding);
            // A mask's shape writes the stencil alone: it changes what the drawings after it give, and no pixel.
            const bool paints = batches[record.batch].state.stencil == DrawList::Stencil::Test;
            Follow(list, record, key, look, changes ? &_cellTimesNow[cellTimes] : nullptr,
                   paints ? std::optional(position) : std::nullopt, reach, hiding);
        }
    }
}

void Damage::StartPass(size_t key) {
    // A pass that clears draws over every cell; one that does not changes what its drawings give, and nothing else.
    const bool clears = _clearing[_passStarts.size()];
    const std::uint32_t position = _position;
    _passStarts.push_back(position);
    const Painter painted = Painted();
    size_t* const now = _now.data();
    const size_t count = _now.size();
    for (size_t cell = 0; cell < count; ++cell) {
        now[cell] = Mix(now[cell], key);
        if (clears) {
            painted(cell, position, now[cell]);
        }
    }
    ++_position;
}

Damage::Reach Damage::ReachOf(const DrawList::Record& record) const {
    constexpr float TO_CELLS = 1.0F / CELL;
    // The pixels of a cell, along one axis: the last cells may end at the screen's edge.
    const auto start = [](int cell) { return float(cell * CELL); };
    const auto end = [](int cell, int pixels) { return float(std::min((cell + 1) * CELL, pixels)); };
    Reach reach;
    reach.first = glm::clamp(IVec2(glm::floor(record.area.Min() * TO_CELLS)), IVec2(0), _cells - 1);
    reach.last = glm::clamp(IVec2(glm::ceil(record.area.Max() * TO_CELLS)) - 1, IVec2(0), _cells - 1);
    reach.held = reach.first;
    reach.heldEnd = reach.first;
    const std::optional<DrawList::Cover>& cover = record.cover;
    if (!cover) {
        return reach;
    }
    const Vec2 min = cover->pixels.Min();
    const Vec2 max = cover->pixels.Max();
    for (int axis = 0; axis < 2; ++axis) {
        while (reach.held[axis] <= reach.last[axis] && start(reach.held[axis]) < min[axis]) {
            ++reach.held[axis];
        }
        reach.heldEnd[axis] = reach.held[axis];
        while (reach.heldEnd[axis] <= reach.last[axis] && end(reach.heldEnd[axis], _pixels[axis]) <= max[axis]) {
            ++reach.heldEnd[axis];
        }
    }
    // Hiding all of them hides each of them, for a cover whose picture lies within its texture.
    const bool within =
        !cover->texture || (glm::all(glm::greaterThanEqual(glm::min(cover->uvAtMin, cover->uvAtMax), Vec2(0))) &&
                            glm::all(glm::lessThanEqual(glm::max(cover->uvAtMin, cover->uvAtMax), Vec2(1))));
    reach.hidesAll =
        within && reach.Holds() &&
        cover->Hides(Rect::FromCorners({start(reach.held.x), start(reach.held.y)},
                                       {end(reach.heldEnd.x - 1, _pixels.x), end(reach.heldEnd.y - 1, _pixels.y)}));
    return reach;
}

void Damage::NoteMet(const DrawList::Record& record, size_t look, std::uint32_t times, const Reach& reach,
                     const std::uint8_t* hiding) {
    constexpr float TO_FINE = 1.0F / FINE;
    Met& met = _metNow.emplace_back(
        Met{.min = glm::clamp(IVec2(glm::floor(record.area.Min() * TO_FINE)), IVec2(0), _fine - 1),
            .max = glm::clamp(IVec2(glm::ceil(record.area.Max() * TO_FINE)) - 1, IVec2(0), _fine - 1),
            .look = look,
            .times = times});
    if (!reach.Holds()) {
        return;
    }
    met.held = reach.held;
    met.heldEnd = reach.heldEnd;
    met.hides = static_cast<std::uint32_t>(_metHidesNow.size());
    const size_t count = static_cast<size_t>(reach.heldEnd.x - reach.held.x) * (reach.heldEnd.y - reach.held.y);
    if (reach.hidesAll) {
        _metHidesNow.insert(_metHidesNow.end(), count, 1);
    } else {
        _metHidesNow.insert(_metHidesNow.end(), hiding, hiding + count);
    }
}

void Damage::Follow(const DrawList& list, const DrawList::Record& record, size_t key, size_t look,
                    const size_t* timesOfCells, std::optional<std::uint32_t> painting, const Reach& reach,
                    const std::uint8_t* hiding) {
    const auto& [first, last, held, heldEnd, hidesAll] = reach;
    const std::vector<IVec2>* const crossed = Crossed(list, record, first, last);
    // What the loops over the cells read is taken by value, so that it stays in registers while they write the cells.
    const Painter painted = Painted();
    const auto lookAt = [=](size_t cell) { return timesOfCells ? Mix(look, timesOfCells[cell]) : look; };
    // A cell that the drawing hides no longer shows anything drawn before it.
    const auto hidden = [=](size_t cell) { return Mix(Mix(HIDDEN, key), lookAt(cell)); };
    for (int row = first.y; row <= last.y; ++row) {
        const size_t rowStart = static_cast<size_t>(row) * _cells.x;
        size_t* const cells = &_now[rowStart];
        const auto set = [=](int column, size_t state) {
            cells[column] = state;
            if (painting) {
                painted(rowStart + column, *painting, state);
            }
        };
        const auto over = [=](int from, int to) {
            if (timesOfCells) {
                for (int column = from; column < to; ++column) {
                    set(column, Mix(cells[column], Mix(look, timesOfCells[rowStart + column])));
                }
                return;
            }
            for (int column = from; column < to; ++column) {
                set(column, Mix(cells[column], look));
            }
        };
        if (crossed) {
            const IVec2 columns = (*crossed)[row - first.y];
            over(columns.x, columns.y + 1);
            continue;
        }
        if (row < held.y || row >= heldEnd.y || held.x >= heldEnd.x) {
            over(first.x, last.x + 1);
            continue;
        }
        over(first.x, held.x);
        if (hidesAll) {
            for (int column = held.x; column < heldEnd.x; ++column) {
                set(column, hidden(rowStart + column));
            }
        } else {
            const std::uint8_t* hides = &hiding[(row - held.y) * (heldEnd.x - held.x)];
            for (int column = held.x; column < heldEnd.x; ++column) {
                set(column, hides[column - held.x] != 0 ? hidden(rowStart + column)
                                                        : Mix(cells[column], lookAt(rowStart + column)));
            }
        }
        over(heldEnd.x, last.x + 1);
    }
}

const std::vector<IVec2>* Damage::Crossed(const DrawList& list, const DrawList::Record& record, IVec2 first,
                                          IVec2 last) {
    const std::optional<Askew> quad = AskewQuad(list, record, first, last);
    if (!quad) {
        if (!FewTriangles(list, record, first, last, _fewCorners, _fewTriangles)) {
            return nullptr;
        }
        _fewColumns = ColumnsCrossed(_fewCorners, _fewTriangles, first, last);
        return &_fewColumns;
    }
    static_assert(sizeof(Askew) == 4 * sizeof(Vec2) + QUAD_TRIANGLES.size() * sizeof(std::uint32_t) + 2 * sizeof(IVec2),
                  "compared and hashed as bytes");
    const std::string_view bytes(reinterpret_cast<const char*>(&*quad), sizeof(Askew));
    const auto [entry, isNew] = _crossed.try_emplace(std::hash<std::string_view>()(bytes));
    Crossing& crossing = entry->second;
    if (isNew || std::memcmp(&crossing.quad, &*quad, sizeof(Askew)) != 0) {
        crossing.quad = *quad;
        crossing.columns = ColumnsCrossed(quad->corners, quad->triangles, quad->first, quad->last);
    }
    crossing.frame = _frame;
    return &crossing.columns;
}

const std::uint8_t* Damage::HidingCells(size_t key, size_t look, const DrawList::Record& record, IVec2 held,
                                        IVec2 heldEnd) {
    const DrawList::Cover& cover = *record.cover;
    const size_t known = cover.texture && cover.texture->IsOpacityKnown() ? 1 : 2;
    const auto [entry, isNew] = _hiding.try_emplace(Mix(Mix(look, key), known));
    Hiding& hiding = entry->second;
    const IVec2 size = heldEnd - held;
    if (!isNew && hiding.pixels == cover.pixels && hiding.held == held && hiding.heldEnd == heldEnd) {
        if (hiding.frame != _frame) {
            hiding.frame = _frame;
            _hidingCellsUsed += static_cast<size_t>(size.x) * size.y;
        }
        return &_hidingCells[hiding.first];
    }
    hiding = {cover.pixels, held, heldEnd, static_cast<std::uint32_t>(_hidingCells.size()), _frame};
    _hidingCellsUsed += static_cast<size_t>(size.x) * size.y;
    const auto start = [](int cell) { return float(cell * CELL); };
    const auto end = [this](int cell, int axis) { return float(std::min((cell + 1) * CELL, _pixels[axis])); };
    for (int row = held.y; row < heldEnd.y; ++row) {
        for (int column = held.x; column < heldEnd.x; ++column) {
            _hidingCells.push_back(
                cover.Hides(Rect::FromCorners({start(column), start(row)}, {end(column, 0), end(row, 1)})) ? 1 : 0);
        }
    }
    return &_hidingCells[hiding.first];
}

std::uint32_t Damage::TimesOfCells(size_t key, size_t look, const DrawList& list, const DrawList::Record& record,
                                   float time, const TimeChanges& changes) {
    const size_t count = static_cast<size_t>(_cells.x) * _cells.y;
    Timed& timed = _timed[Mix(look, key)];
    // The cells are known from the frame before, if it drew the drawing and its picture stayed.
    if (_whole || timed.frame + 1 != _frame || timed.since.size() != count) {
        timed.since.assign(count, _frame);
    } else if (timed.time != time) {
        _marked.assign(count, 0);
        changes.Mark(list, record, timed.time, time, _cells, _marked);
        for (size_t cell = 0; cell < count; ++cell) {
            if (_marked[cell] != 0) {
                timed.since[cell] = _frame;
            }
        }
    }
    timed.time = time;
    timed.frame = _frame;
    const auto first = static_cast<std::uint32_t>(_cellTimesNow.size());
    _cellTimesNow.insert(_cellTimesNow.end(), timed.since.begin(), timed.since.end());
    return first;
}

void Damage::ForgetUnusedHiding() {
    constexpr size_t FEWEST = 4096;  // cells, below which nothing is let go
    if (_hidingCells.size() < FEWEST || _hidingCells.size() < 2 * _hidingCellsUsed) {
        return;
    }
    std::vector<std::uint8_t> kept;
    kept.reserve(2 * _hidingCellsUsed);
    for (auto entry = _hiding.begin(); entry != _hiding.end();) {
        Hiding& hiding = entry->second;
        if (hiding.frame != _frame) {
            entry = _hiding.erase(entry);
            continue;
        }
        const IVec2 size = hiding.heldEnd - hiding.held;
        const auto from = _hidingCells.begin() + hiding.first;
        hiding.first = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), from, from + static_cast<std::ptrdiff_t>(size.x) * size.y);
        ++entry;
    }
    _hidingCells = std::move(kept);
}

std::vector<Rect> Damage::End() {
    const Rect screen = Rect::FromCorners(Vec2(0), _pixels);
    if (_moved) {
        _whole = true;  // for the cells of the next frame are compared with none
        return {screen};
    }
    const bool whole = std::exchange(_whole, false) || _before.size() != _now.size();
    if (!whole && _takenNow == _takenBefore) {
        // Every cell is as it was, and so is all that was learned of the drawings: the frame counts as the one before,
        // which spares a walk of all of that in every frame that changes nothing.
        _passes.clear();
        --_frame;
        _hidingCellsUsed = _hidingCellsUsedBefore;
        return {};
    }
    FollowPasses();
    _passes.clear();
    std::vector<Rect> rectangles;
    if (whole) {
        rectangles.push_back(screen);
    } else {
        std::vector<std::uint8_t> changed(_now.size());
        for (size_t cell = 0; cell < _now.size(); ++cell) {
            changed[cell] = _now[cell] != _before[cell] ? 1 : 0;
        }
        std::vector<Block> blocks = Runs(changed, _cells);
        if (blocks.size() > MOST_PIECES) {
            blocks = Bands(changed, _cells);
        }
        Merge(blocks);
        rectangles = Finer(changed, blocks, screen);
        FindKeptStarts(rectangles);
        float area = 0;
        for (const Rect& rectangle : rectangles) {
            area += rectangle.width * rectangle.height;
        }
        // Unless a rectangle may begin over the kept picture, which a join would lose.
        if (area >= MOST_SHARE_IN_RECTANGLES * screen.width * screen.height &&
            std::ranges::none_of(_keptStarts, [](const std::optional<KeptStart>& kept) { return kept.has_value(); })) {
            JoinWhileTheyWasteLess(rectangles, MOST_CELLS_JOINED * CELL * CELL);
            _keptStarts.clear();
        }
    }
    std::swap(_before, _now);
    std::swap(_paintedBefore, _paintedNow);
    std::swap(_metBefore, _metNow);
    std::swap(_metHidesBefore, _metHidesNow);
    std::swap(_cellTimesBefore, _cellTimesNow);
    std::swap(_takenBefore, _takenNow);
    _hidingCellsUsedBefore = _hidingCellsUsed;
    ForgetWhatNoDrawingUsed();
    return rectangles;
}

void Damage::ForgetWhatNoDrawingUsed() {
    std::erase_if(_timed, [this](const auto& timed) { return timed.second.frame != _frame; });
    ForgetUnusedHiding();
    std::erase_if(_crossed, [this](const auto& entry) { return entry.second.frame != _frame; });
}

void Damage::FindKeptStarts(std::vector<Rect>& rectangles) {
    // Drawings over a rectangle's edges, as a bar over the end of a list, are drawn after what it gains, where the
    // frame before drew them last; a rectangle so loses the rows of cells along its top and bottom that cannot begin
    // over the kept picture to rectangles of their own.
    constexpr int MOST_ROWS_LEFT_OUT = 4;
    _keptStarts.clear();
    std::vector<Rect> split;
    split.reserve(rectangles.size());
    const auto start = [this](std::uint32_t from) -> std::optional<KeptStart> {
        // A start on a pass's own position is that pass's first record, its clearing left out: only a pass that
        // does not clear is begun so.
        const auto pass = static_cast<size_t>(std::ranges::upper_bound(_passStarts, from) - _passStarts.begin());
        if (pass == 0) {
            return KeptStart{0, 0};  // no passes
        }
        if (from != _passStarts[pass - 1]) {
            return KeptStart{pass - 1, from - _passStarts[pass - 1] - 1};
        }
        return _clearing[pass - 1] ? std::nullopt : std::optional(KeptStart{pass - 1, 0});
    };
    for (const Rect& rectangle : rectangles) {
        const IVec2 first = glm::clamp(IVec2(glm::floor(rectangle.Min() / float(CELL))), IVec2(0), _cells - 1);
        const IVec2 last = glm::clamp(IVec2(glm::ceil(rectangle.Max() / float(CELL))) - 1, IVec2(0), _cells - 1);
        // For each row of cells, the latest start of its cells' drawing over what they kept, and the first drawing of
        // any of them that the frame before did not draw, before which that start must lie.
        const auto rows = static_cast<size_t>(last.y - first.y + 1);
        std::vector<std::uint32_t> from(rows, 0);
        std::vector<std::uint32_t> until(rows, NO_MATCH);
        for (size_t row = 0; row < rows; ++row) {
            const size_t rowStart = static_cast<size_t>(first.y + static_cast<int>(row)) * _cells.x;
            for (int column = first.x; column <= last.x; ++column) {
                from[row] = std::max(from[row], _matchFrom[rowStart + column]);
                until[row] = std::min(until[row], _matchUntil[rowStart + column]);
            }
        }
        const auto fits = [&](size_t row) { return from[row] != NO_MATCH && from[row] <= until[row]; };
        size_t low = 0;
        size_t high = rows;
        while (low < high && low < MOST_ROWS_LEFT_OUT && !fits(low)) {
            ++low;
        }
        while (high > low && rows - high < MOST_ROWS_LEFT_OUT && !fits(high - 1)) {
            --high;
        }
        std::optional<KeptStart> kept;
        if (low < high) {
            const std::uint32_t latest = *std::max_element(from.begin() + low, from.begin() + high);
            const std::uint32_t earliest = *std::min_element(until.begin() + low, until.begin() + high);
            kept = latest != NO_MATCH && latest <= earliest ? start(latest) : std::nullopt;
        }
        if (!kept) {
            split.push_back(rectangle);
            _keptStarts.emplace_back();
            continue;
        }
        // In pixels, the rows of cells from `low` up to `high`, and those below and above.
        const auto edge = [&](size_t row) {
            return std::clamp(float((first.y + static_cast<int>(row)) * CELL), rectangle.Min().y, rectangle.Max().y);
        };
        const auto band = [&](float bottom, float top, std::optional<KeptStart> from) {
            if (top > bottom) {
                split.push_back(Rect::FromCorners({rectangle.Min().x, bottom}, {rectangle.Max().x, top}));
                _keptStarts.push_back(from);
            }
        };
        band(rectangle.Min().y, edge(low), std::nullopt);
        band(edge(low), edge(high), kept);
        band(edge(high), rectangle.Max().y, std::nullopt);
    }
    rectangles = std::move(split);
}

std::vector<Rect> Damage::Finer(std::vector<std::uint8_t>& changed, std::span<const Block> blocks, Rect screen) {
    constexpr int SIDE = CELL / FINE;
    std::vector<Rect> rectangles;
    // The cells of the larger blocks are left as they are, and are no longer taken for changed here.
    for (const Block& block : blocks) {
        if (block.Area() > MOST_REFINED_CELLS) {
            rectangles.push_back(
                Rect::FromCorners(Vec2(block.min * CELL), Vec2(block.max * CELL)).Intersection(screen));
            for (int row = block.min.y; row < block.max.y; ++row) {
                std::fill_n(&changed[row * _cells.x + block.min.x], block.max.x - block.min.x, 0);
            }
        }
    }
    // How many cells changed above and left of each corner, to pass over the drawings that meet none at once, and the
    // changed cells themselves, in one pass over the screen.
    const size_t stride = static_cast<size_t>(_cells.x) + 1;
    std::vector<int> changedBefore(stride * (_cells.y + 1), 0);
    std::vector<IVec2> changedCells;
    std::vector<std::uint32_t> slots(changed.size());  // of each changed cell in `changedCells`
    std::vector<std::uint32_t> rowStarts(static_cast<size_t>(_cells.y) + 1);
    for (int row = 0; row < _cells.y; ++row) {
        rowStarts[row] = static_cast<std::uint32_t>(changedCells.size());
        const std::uint8_t* cells = &changed[static_cast<size_t>(row) * _cells.x];
        const int* above = &changedBefore[row * stride];
        int* here = &changedBefore[(row + 1) * stride];
        int inRow = 0;
        for (int column = 0; column < _cells.x; ++column) {
            inRow += cells[column];
            here[column + 1] = above[column + 1] + inRow;
            if (cells[column]) {
                slots[row * _cells.x + column] = static_cast<std::uint32_t>(changedCells.size());
                changedCells.emplace_back(column, row);
            }
        }
    }
    rowStarts[_cells.y] = static_cast<std::uint32_t>(changedCells.size());
    _fineNow.resize(changedCells.size() * FINE_CELLS);
    _fineBefore.resize(changedCells.size() * FINE_CELLS);
    const ChangedCells changedOnes{changedCells, rowStarts, changedBefore, _cells};
    const Differing differing(_metNow, _metHidesNow, _metBefore, _metHidesBefore, changedOnes);
    HashFiner(_metNow, _metHidesNow, _cellTimesNow, changedOnes, differing, _fine, _fineNow);
    HashFiner(_metBefore, _metHidesBefore, _cellTimesBefore, changedOnes, differing, _fine, _fineBefore);

    for (const Block& block : blocks) {
        if (block.Area() > MOST_REFINED_CELLS) {
            continue;
        }
        IVec2 min(std::numeric_limits<int>::max());
        IVec2 max(-1);
        for (int row = block.min.y; row < block.max.y; ++row) {
            for (int column = block.min.x; column < block.max.x; ++column) {
                if (!changed[row * _cells.x + column]) {
                    continue;
                }
                const IVec2 from = IVec2(column, row) * SIDE;
                const IVec2 to = glm::min(from + SIDE, _fine);
                const size_t first = slots[row * _cells.x + column] * FINE_CELLS;
                for (int y = from.y; y < to.y; ++y) {
                    for (int x = from.x; x < to.x; ++x) {
                        const size_t at = first + (y - from.y) * SIDE + (x - from.x);
                        if (_fineNow[at] != _fineBefore[at]) {
                            min = glm::min(min, IVec2(x, y));
                            max = glm::max(max, IVec2(x, y));
                        }
                    }
                }
            }
        }
        if (max.x >= 0) {
            rectangles.push_back(Rect::FromCorners(Vec2(min * FINE), Vec2((max + 1) * FINE)).Intersection(screen));
        }
    }
    return rectangles;
}

}  // namespace engine
