#pragma once

#include "model/kingdom/kingdom_item_controller.h"

namespace tidecrown {

class GatherData;
struct GatheringItem;

/// The gathering spots on the sea map. A gather timer occupies its spot.
class KingdomGatheringsController final : public KingdomItemController {
public:
    KingdomGatheringsController();

    /// A spot that is already on the tile stays.
    void CreateGatheringTile(const GatheringItem& item);
    void OnOccupyGather(const base::Ref<TimerCalv>& timer);
    void OnReleaseGather(int tileIndex, bool removedFromMap);
    void OnReleaseGather(const base::Ref<GatherData>& spot, bool removedFromMap);

    void SendGatherEvent(int tileIndex) const { onGatherChanged.Raise(tileIndex); }
    void SendGatherRemoveEvent(int tileIndex) const { onGatherRemoved.Raise(tileIndex); }

    base::Event<int> onGatherChanged;
    base::Event<int> onGatherRemoved;

private:
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
};

}  // namespace tidecrown
