#pragma once

#include <string>

#include "base/ref.h"

namespace tidecrown {

/// What the economy asks of the sea map's state, which stands above it. The kingdom's manager registers itself when
/// it is made; without it the sea keeps no shield back and no tile has an owner.
class SeaQueries {
public:
    virtual ~SeaQueries() = default;

    /// Null while no sea has registered, or once it is gone.
    [[nodiscard]] static base::Ref<SeaQueries> Current() { return _current.Lock(); }
    static void Register(const base::Weak<SeaQueries>& sea) { _current = sea; }

    /// The player's port lies where no shield may be raised.
    [[nodiscard]] virtual bool IsPlayerInDangerousWaters() = 0;
    /// The player has fleets out against others.
    [[nodiscard]] virtual bool HasPlayerOffensiveMarches() = 0;
    /// Empty for a tile without an owner.
    [[nodiscard]] virtual std::string GetUserIdByTile(int tileIndex) const = 0;

private:
    static inline base::Weak<SeaQueries> _current;
};

}  // namespace tidecrown
