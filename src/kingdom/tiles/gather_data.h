#pragma once

#include <string>

#include "base/log.h"
#include "kingdom/tiles/tile_data.h"
#include "kingdom/users/user_listeners.h"

namespace tidecrown {

class ResourceTileData;

class IGatherDataListener : public IUserStatusChangeListener {
public:
    /// Null when the spot has become free.
    virtual void OnOccupantChanged(const base::Ref<UserData>& occupant) = 0;

protected:
    ~IGatherDataListener() = default;
};

/// A gathering spot. Its owner is whoever occupies it.
class GatherData final : public TileData {
public:
    [[nodiscard]] base::Ref<ResourceTileData> GetResourceData() const {
        NotBuiltYet("GatherData::GetResourceData");
        return nullptr;
    }
    GatherData() { elementType = MapElementType::GATHERING; }

    [[nodiscard]] bool IsLair() const { return !lairID.empty(); }
    [[nodiscard]] double GetGatherSpeed() const {
        NotBuiltYet("GatherData::GetGatherSpeed");
        return 0;
    }

    std::string resource;
    int level = 0;
    /// Set when the spot is the lair that a defeated raider left.
    std::string lairID;
    /// The spot's view.
    base::WeakInterface<IGatherDataListener> gatherDataListener;
};

}  // namespace tidecrown
