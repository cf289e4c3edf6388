#pragma once

namespace tidecrown {

/// Once per login, removes the withdrawn rows that no manager's state refers to. The start-up calls it once the
/// player's map sector has been preloaded, when the managers of the sea hold what they use.
class DesignDataResolver {
public:
    static void Resolve();
};

}  // namespace tidecrown
