#pragma once

#include <string>

#include "model/kingdom/kingdom_item_controller.h"

namespace tidecrown {

class VillageData;
struct VillageItem;

/// The villages on the sea map. Newer news of a village replace it, also when it has moved.
class KingdomVillagesController final : public KingdomItemController {
public:
    KingdomVillagesController();

    /// Null for a tile outside the map.
    base::Ref<VillageData> CreateVillageData(const VillageItem& item);
    base::Ref<VillageData> CreateVillageData(const base::Ref<UserData>& user, int tileIndex);
    void RemoveVillageData(const base::Ref<VillageData>& village);

    void SetVillageShield(const std::string& userId, bool shielded);
    void ChangeVillageLevel(const std::string& userId, int level);
    void ChangeVillageName(const std::string& userId, const std::string& name);
    /// A port has landed on the tile, from wherever it was.
    void SendTeleportEvent(int tileIndex) const { OnVillageTeleported.Raise(tileIndex); }

    /// With the user's id.
    base::Event<const std::string&> OnUserNameChanged;
    /// With the tile on which the port landed.
    base::Event<int> OnVillageTeleported;

private:
    base::Ref<VillageData> Place(const base::Ref<VillageData>& village);
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
};

}  // namespace tidecrown
