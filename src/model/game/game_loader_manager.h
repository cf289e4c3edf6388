#pragma once

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

/// Tells who waits for it that every manager has had its part of the login data.
class GameLoaderManager final : public BaseManager {
public:
    /// After every manager's `Init`, before any `GameDataLoaded`.
    base::Event<> onInitEvent;
};

}  // namespace tidecrown
