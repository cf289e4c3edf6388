#pragma once

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// A scene may name it, but it takes no part: logging is the work of `CustomLogHandler`.
class LogsHandler final : public engine::Behaviour {
    void WhenWoken() override { Destroy(); }
};

}  // namespace tidecrown
