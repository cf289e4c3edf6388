#pragma once

namespace tidecrown {

/// Once per login, removes the withdrawn rows that no manager's state refers to.
class DesignDataResolver {
public:
    /// Resolves now, or as soon as the player's map sector has been preloaded.
    static void Init();
    static void Resolve();
};

}  // namespace tidecrown
