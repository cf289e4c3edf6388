#pragma once

#include <optional>

#include "base/task.h"
#include "model/kingdom/kingdom_item_controller.h"

namespace tidecrown {

class TileData;
struct GatheringItem;
struct NPCDefeatedResponseData;
struct NPCItem;

/// The raiders on the sea map.
class KingdomNPCsController final : public KingdomItemController {
public:
    void CreateNPCTile(const NPCItem& item);
    /// A raider in sight plays its defeat before its lair takes its place.
    void DefeatNPC(const NPCDefeatedResponseData& data);
    void SendNPCRemoveEvent(int tileIndex) const { OnNPCRemoved.Raise(tileIndex); }

    base::Event<int> OnNPCRemoved;

private:
    static base::Task PlayDefeat(base::Ref<TileData> raider, std::optional<GatheringItem> lair);
};

}  // namespace tidecrown
