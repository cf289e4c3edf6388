#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// Where drawing a rectangle again may begin over the picture that the frame before left: at that record of that
/// pass (its count of records when none), leaving out what comes before it, but for the masks' shapes of that pass,
/// and the pass's clearing.
struct KeptStart {
    size_t pass = 0;
    size_t record = 0;

    auto operator<=>(const KeptStart&) const = default;
};

/// Where a drawing whose shader reads `_Time` may look different at one time than at another, for motion that reaches
/// only part of what it draws (clouds that their shader drifts over a map, whose drawing covers all of the screen): a
/// step of its time then redraws those cells alone. It must mark every cell where a pixel may differ.
class TimeChanges {
public:
    virtual ~TimeChanges() = default;
    /// Marks with 1, in `marked` (the screen's cells of `Damage::CELL` pixels, `cells` of them along each axis, row by
    /// row from the bottom left), each cell where `record` of `list` drawn at `now` may differ from it drawn at
    /// `before`.
    virtual void Mark(const DrawList& list, const DrawList::Record& record, float before, float now, IVec2 cells,
                      std::span<std::uint8_t> marked) const = 0;
};

/// What a frame changes on the screen against the frame drawn before it. The screen is cut into cells, and
/// each cell keeps a hash of all that is drawn over it, in order: a drawing that comes, goes, moves, changes
/// or changes places with another changes the hashes of the cells that it meets, and nothing else does.
class Damage {
public:
    static constexpr int CELL = 16;  // pixels
    /// The pixels of a finer cell, CELL / FINE to a side of a cell: within the cells that changed, a rectangle
    /// keeps only the finer cells over which what is drawn changed.
    static constexpr int FINE = 4;
    /// More rectangles than this are merged, for each costs every draw call that meets it again, and a copy to the
    /// window.
    static constexpr size_t MOST_RECTANGLES = 32;
    /// Cells, from `min` up to but not including `max`.
    struct Block;
    /// A quad lying askew, in pixels, over the cells from `first` to `last`, both included.
    struct Askew {
        std::array<Vec2, 4> corners;
        std::array<std::uint32_t, 6> triangles;
        IVec2 first;
        IVec2 last;
    };

    /// Starts a frame over a screen of `pixels`, whose passes over the whole screen are `keys`, each standing for all
    /// that its pass does to every cell (its camera, its clearing). Gives whether the frame needs the drawings of
    /// the passes: not when a key differs from the frame before (short of the first frame), as when a camera moves,
    /// which damages all of the screen. The frame after such a frame is damaged all over as well, and learns the cells
    /// again.
    /// `clearing` tells, for each pass, whether it clears all of the screen first (a pass not told of does).
    bool Begin(IVec2 pixels, std::vector<size_t> keys, std::vector<bool> clearing = {});
    /// The next of the passes, in the order of their keys. `timeOf` gives the `_Time` that a batch's shader sees, none
    /// when it reads none. The list is read until `End`.
    void Add(size_t key, const DrawList& list,
             const std::function<std::optional<float>(const DrawList::Batch&)>& timeOf);
    /// The rectangles of pixels, apart from one another, that differ from the last frame that ended. All of the
    /// screen at first, after `Forget` and after a change of its size.
    std::vector<Rect> End();
    /// For each rectangle of the last `End`, where its drawing may begin over the picture kept from the frame before,
    /// when what the frame draws there starts as all that the frame before drew there did: rows that come over a
    /// panel need the panel drawn no more.
    [[nodiscard]] std::span<const std::optional<KeptStart>> KeptStarts() const { return _keptStarts; }
    /// The next frame to end is damaged all over.
    void Forget() { _whole = true; }

private:
    /// Which cells of a drawing's cover hide what lies under them: from the cells that it holds whole, row by row.
    struct Hiding {
        Rect pixels;  // the cover's, to tell two drawings apart whose looks share a hash
        IVec2 held;
        IVec2 heldEnd;
        std::uint32_t first = 0;  // in `_hidingCells`
        std::uint64_t frame = 0;  // the last that drew it
    };

    /// The cells that a drawing meets, from `first` to `last`, both included, and those that its cover holds whole,
    /// which it may hide: from `held` up to `heldEnd`, all of them hidden with `hidesAll`.
    struct Reach {
        IVec2 first;
        IVec2 last;
        IVec2 held;
        IVec2 heldEnd;
        bool hidesAll = false;

        [[nodiscard]] bool Holds() const { return glm::all(glm::lessThan(held, heldEnd)); }
    };

    /// A pass as `Add` takes it, followed once the frame is known to differ from the one before.
    struct Pass {
        size_t key;
        const DrawList* list;
        std::vector<std::optional<float>> times;  // of its batches
        size_t firstTaken;                        // its first drawing in `_looks`
    };
    /// Follows the drawings of the passes that `Add` took.
    void FollowPasses();
    /// Mixes a pass's `key` into every cell, and follows its clearing.
    void StartPass(size_t key);
    [[nodiscard]] Reach ReachOf(const DrawList::Record& record) const;
    /// Keeps a drawing as the finer cells will see it, `look` with its pass's key, where the values of its cells' times
    /// start (`times`, for a drawing that has them), and whether it hides each cell that it holds (`hiding`, unless it
    /// hides all of them).
    void NoteMet(const DrawList::Record& record, size_t look, std::uint32_t times, const Reach& reach,
                 const std::uint8_t* hiding);
    /// Mixes a drawing's `look` in the pass of `key`, with the time of each cell where it has `timesOfCells`, into the
    /// cells that it meets, or starts again from it a cell that it hides, and follows, at the drawing's position
    /// `painting`, the cells that it paints: none for a mask's shape.
    void Follow(const DrawList& list, const DrawList::Record& record, size_t key, size_t look,
                const size_t* timesOfCells, std::optional<std::uint32_t> painting, const Reach& reach,
                const std::uint8_t* hiding);
    /// For a quad lying askew, the columns of the cells that it may touch, row by row from `first` to `last`, as known
    /// from an earlier frame where it lay alike; for a few triangles that hold a picture more closely than its box, as
    /// worked out now, until the next call; null for any other drawing.
    const std::vector<IVec2>* Crossed(const DrawList& list, const DrawList::Record& record, IVec2 first, IVec2 last);
    /// Whether the cover of `record`, drawn as `look` in the pass of `key`, hides each of its held cells, as known from
    /// an earlier frame where it was drawn alike: working it out cell by cell reads its picture's opacity many times.
    const std::uint8_t* HidingCells(size_t key, size_t look, const DrawList::Record& record, IVec2 held, IVec2 heldEnd);
    /// Lets go of what no drawing of the last frame uses, once that is most of it.
    void ForgetUnusedHiding();
    /// Lets go of what was learned of drawings that the frame did not draw.
    void ForgetWhatNoDrawingUsed();
    /// For a drawing whose material tells where its time changes it, drawn as `look` in the pass of `key` at `time`:
    /// for each cell of the screen, a value that stands for the time since which the drawing has looked as it does
    /// there, among the frame's.
    std::uint32_t TimesOfCells(size_t key, size_t look, const DrawList& list, const DrawList::Record& record,
                               float time, const TimeChanges& changes);
    /// Cuts each small block of changed cells down to the finer cells within it over which what is drawn changed,
    /// in pixels of the `screen`, leaving out those that end empty; the larger blocks stay whole. Forgets that the
    /// cells of the larger blocks changed.
    std::vector<Rect> Finer(std::vector<std::uint8_t>& changed, std::span<const Block> blocks, Rect screen);
    /// Follows, for the cells, a drawing (or a clearing) at `position` that leaves the one at `index` at `state`.
    struct Painter {
        size_t* painted;
        const size_t* before;
        std::uint32_t* from;
        std::uint32_t* until;

        void operator()(size_t index, std::uint32_t position, size_t state) const {
            painted[index] = state;
            // Positions only grow, so the first drawing after a match stays; a cell without one has none to keep.
            until[index] = std::min(until[index], position);
            if (state == before[index]) [[unlikely]] {
                from[index] = position + 1;
                until[index] = NO_MATCH;
            }
        }
    };
    [[nodiscard]] Painter Painted() {
        return {_paintedNow.data(), _paintedBefore.data(), _matchFrom.data(), _matchUntil.data()};
    }
    /// Where each rectangle may begin over the kept picture; a rectangle may give up rows of cells along its top and
    /// bottom for that, as rectangles of their own.
    void FindKeptStarts(std::vector<Rect>& rectangles);

public:
    /// A drawing as the finer cells see it: those that it meets, from `min` up to and including `max`.
    struct Met {
        static constexpr std::uint32_t NONE = ~std::uint32_t(0);

        IVec2 min;
        IVec2 max;
        size_t look;  // with its pass's key
        /// The cells that it may hide, from `held` up to `heldEnd`, and where whether it hides each of them starts
        /// among the frame's.
        IVec2 held{0};
        IVec2 heldEnd{0};
        std::uint32_t hides = NONE;
        /// Where the values of `TimesOfCells` start among the frame's, for a drawing that has them.
        std::uint32_t times = NONE;
    };

private:
    IVec2 _pixels{0};
    IVec2 _cells{0};
    std::vector<size_t> _now;
    std::vector<size_t> _before;
    std::vector<size_t> _keys;
    IVec2 _fine{0};  // finer cells along each axis
    std::vector<Met> _metNow;
    std::vector<Met> _metBefore;
    std::vector<std::uint8_t> _metHidesNow;  // whether each drawing hides each cell that it holds
    std::vector<std::uint8_t> _metHidesBefore;
    // Of each cell: what had been drawn over it by the frame's last drawing or clearing there, without the passes
    // that draw nothing there after it; since when the frame's drawing there is as far as the frame before went
    // (the position after a drawing's, in `_passStarts`' count), and the first drawing to go further.
    static constexpr std::uint32_t NO_MATCH = ~std::uint32_t(0);
    std::vector<size_t> _paintedNow;
    std::vector<size_t> _paintedBefore;
    std::vector<std::uint32_t> _matchFrom;
    std::vector<std::uint32_t> _matchUntil;
    std::vector<bool> _clearing;
    std::vector<std::uint32_t> _passStarts;  // the position of each pass's own, its records' following it
    std::uint32_t _position = 0;
    std::vector<std::optional<KeptStart>> _keptStarts;
    std::vector<size_t> _fineNow;  // kept for their memory
    std::vector<size_t> _fineBefore;
    bool _whole = true;
    bool _moved = false;  // this frame, which follows no cells
    std::uint64_t _frame = 0;
    std::unordered_map<size_t, Hiding> _hiding;  // by the drawing's look and pass
    /// Of a drawing whose material tells where its time changes it: the time that it was last drawn at, and for each
    /// cell the frame since which it has looked as it does there.
    struct Timed {
        float time = 0;
        std::uint64_t frame = 0;  // the last that drew it
        std::vector<std::uint64_t> since;
    };
    std::unordered_map<size_t, Timed> _timed;  // by the drawing's look and pass
    std::vector<size_t> _cellTimesNow;         // of each such drawing, all the cells of the screen
    std::vector<size_t> _cellTimesBefore;
    std::vector<std::uint8_t> _marked;  // kept for its memory
    struct Crossing {
        Askew quad;
        std::vector<IVec2> columns;
        std::uint64_t frame = 0;  // the last that drew it
    };
    std::unordered_map<size_t, Crossing> _crossed;  // by the quad's bytes
    std::vector<Vec2> _fewCorners;                  // kept for their memory
    std::vector<std::uint32_t> _fewTriangles;
    std::vector<IVec2> _fewColumns;
    std::vector<std::uint8_t> _hidingCells;
    size_t _hidingCellsUsed = 0;  // this frame
    size_t _hidingCellsUsedBefore = 0;
    std::vector<Pass> _passes;
    /// Of each drawing of the frame, its look with its time and its pass's key, which is all that the damage makes of
    /// it depends on, with the passes' keys and the screen's size: a frame whose drawings are all as the frame
    /// before's, in the same order, changes nothing.
    std::vector<size_t> _takenNow;
    std::vector<size_t> _takenBefore;
    std::vector<size_t> _looks;  // of the drawings taken, as `DrawList::LookOf` gives them
};

}  // namespace engine
