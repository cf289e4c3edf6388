#pragma once

#include "base/ref.h"

namespace tidecrown {

/// Owns one area of the game's state. A restart replaces every manager, so none may be kept across it.
class BaseManager : public base::Object {
public:
    /// The game restarts: forget everything.
    virtual void Reset() {}
    /// The game quits: release what is held.
    virtual void Close() {}
    /// Every manager has received its part of the login data.
    virtual void GameDataLoaded() {}
};

}  // namespace tidecrown
