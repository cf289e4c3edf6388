#pragma once

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

struct LoginDataResponse;

/// Hands each manager its part of the login data.
class GameLoaderManager final : public BaseManager {
public:
    void InitManagers(const LoginDataResponse& userData);

    /// After every manager's `Init`, before any `GameDataLoaded`.
    base::Event<> onInitEvent;
};

}  // namespace tidecrown
