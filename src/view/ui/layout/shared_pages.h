#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/ref.h"

namespace engine {
class Texture;
}

namespace tidecrown {

/// The pages of the interface's pictures that most layouts draw from: the backdrop, the bars, the cells and the
/// buttons that nearly every screen shows. A run has the graphics device take them while the player first looks at
/// the city or the sea, so that the first screen opened finds them held rather than decodes them all in its frame.
class SharedPages {
public:
    /// A page counts when at least this share of the layouts name one of its pictures.
    static constexpr double SHARE = 0.4;

    /// Once a run, after its first frame of play: later calls do nothing.
    static void PrepareAhead();
    /// The pages that at least `share` of `layouts`, each a row of picture ids apart by spaces, name a picture of, in
    /// the order in which they first come.
    [[nodiscard]] static std::vector<base::Ref<engine::Texture>> Of(std::span<const std::string_view> layouts,
                                                                    double share);
};

}  // namespace tidecrown
