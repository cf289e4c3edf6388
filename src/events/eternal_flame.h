#pragma once

#include "base/event.h"
#include "base/log.h"
#include "base/ref.h"
#include "network/messages/response_capabilities.h"

namespace tidecrown {

enum class FlameState { Unknown, Out, Low, High };

/// The flame that grants its modifiers for as long as the player keeps it fuelled.
class EternalFlame final : public base::Object {
public:
    void OnFlameIsOut(const ModifierValues& /*modifiers*/) { NotBuiltYet("EternalFlame::OnFlameIsOut"); }
    [[nodiscard]] bool IsEternalFlameAvailable() const {
        NotBuiltYet("EternalFlame::IsEternalFlameAvailable");
        return false;
    }

    /// With the streak.
    base::Event<FlameState, int> flameStateChange;
};

}  // namespace tidecrown
