#pragma once

#include <map>
#include <string>

#include "model/kingdom/kingdom_item_controller.h"

namespace tidecrown {

class EncampData;
struct EncampmentItem;

/// The fleets that lie at anchor on the sea map.
class KingdomEnchampsController final : public KingdomItemController {
public:
    /// An encampment that the user already has on the tile stays. Null for a tile outside the map.
    base::Ref<EncampData> CreateEncampData(const std::string& userId, int tileIndex, const std::string& armyId,
                                           bool hasHero);
    base::Ref<EncampData> CreateEncampData(const EncampmentItem& item);
    void RemoveEncampmentData(const base::Ref<EncampData>& encampment, bool removeMapData);
    void SendEncampmentEvent(int tileIndex) const { onEncampmentChanged.Raise(tileIndex); }

    /// The fleet stays on the sea until its camp appears on the tile that it sailed for.
    void RegisterUncompleteEncampOutwardMarch(const base::Ref<MarchData>& march);
    /// Takes the fleet that waits for a camp on the tile off the map, when there is one.
    void TryCompleteMarch(int tileIndex);

    base::Event<int> onEncampmentChanged;
    /// By destination tile, one for each.
    std::map<int, base::Ref<MarchData>> marchesWaitingToComplete;
};

}  // namespace tidecrown
