#pragma once

#include "base/ref.h"

namespace tidecrown {

/// Counts the cells in view of something that lies on several cells, such as a march on both its ends.
/// It is shown from the first of them to come into view until the last one leaves.
class MultiTileObject final : public base::Object {
public:
    [[nodiscard]] bool active() const { return activeCount > 0; }
    /// True for the first cell in view.
    bool ActivateElement() { return ++activeCount == 1; }
    /// True for the last cell to leave the view.
    bool DeactivateElement() { return --activeCount == 0; }

    int activeCount = 0;
};

}  // namespace tidecrown
