#pragma once

#include "base/event.h"
#include "base/log.h"

namespace tidecrown {

enum class TimedGiftState { None, OneChest, TwoVortexes, TwoChests };

/// The chest that the whirlpool brings up from time to time.
class TimedGift final : public base::Object {
public:
    [[nodiscard]] bool IsGiftAvailable() const {
        NotBuiltYet("TimedGift::IsGiftAvailable");
        return false;
    }

    TimedGiftState state = TimedGiftState::None;
    /// The new state and the old one.
    base::Event<TimedGiftState, TimedGiftState> timedGiftStateChangeEvent;
};

}  // namespace tidecrown
