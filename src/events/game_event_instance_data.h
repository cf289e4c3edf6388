#pragma once

#include <string>

#include "base/log.h"

namespace tidecrown {

/// An announced or running game event.
class GameEventRunningInstanceData final : public base::Object {
public:
    [[nodiscard]] bool HasEventStarted() const {
        NotBuiltYet("GameEventRunningInstanceData::HasEventStarted");
        return false;
    }
    /// Until its start while it is announced, else until its end.
    [[nodiscard]] float GetSecondsLeft() const {
        NotBuiltYet("GameEventRunningInstanceData::GetSecondsLeft");
        return 0;
    }

    std::string Name;
};

}  // namespace tidecrown
