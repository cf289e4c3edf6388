#pragma once

#include "base/log.h"
#include "base/ref.h"
#include "network/messages/response_capabilities.h"

namespace tidecrown {

/// The flame that grants its modifiers for as long as the player keeps it fuelled.
class EternalFlame final : public base::Object {
public:
    void OnFlameIsOut(const ModifierValues& /*modifiers*/) { NotBuiltYet("EternalFlame::OnFlameIsOut"); }
};

}  // namespace tidecrown
