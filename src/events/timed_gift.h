#pragma once

#include "base/log.h"

namespace tidecrown {

/// The chest that the whirlpool brings up from time to time.
class TimedGift final : public base::Object {
public:
    enum class State { None, OneChest, TwoChests };

    [[nodiscard]] bool IsGiftAvailable() const {
        NotBuiltYet("TimedGift::IsGiftAvailable");
        return false;
    }

    /// The new state and the old one.
    base::Event<State, State> timedGiftStateChangeEvent;
};

}  // namespace tidecrown
