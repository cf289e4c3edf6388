#pragma once

#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// What a frame changes on the screen against the frame drawn before it. The screen is cut into cells, and
/// each cell keeps a hash of all that is drawn over it, in order: a drawing that comes, goes, moves, changes
/// or changes places with another changes the hashes of the cells that it meets, and nothing else does.
class Damage {
public:
    static constexpr int CELL = 16;  // pixels
    /// More rectangles than this are merged, for each costs every draw call that meets it again.
    static constexpr size_t MOST_RECTANGLES = 32;

    /// Starts a frame over a screen of `pixels`.
    void Begin(IVec2 pixels);
    /// A pass over the whole screen. `key` stands for all that it does to every cell (its camera, its clearing);
    /// `timeOf` gives what the time does to the pixels of a batch, 0 when nothing.
    void Add(size_t key, const DrawList& list, const std::function<size_t(const DrawList::Batch&)>& timeOf);
    /// The rectangles of pixels, apart from one another, that differ from the last frame that ended. All of the
    /// screen at first, after `Forget` and after a change of its size.
    std::vector<Rect> End();
    /// The next frame to end is damaged all over.
    void Forget() { _whole = true; }

private:
    IVec2 _pixels{0};
    IVec2 _cells{0};
    std::vector<size_t> _now;
    std::vector<size_t> _before;
    bool _whole = true;
};

}  // namespace engine
