#pragma once

#include <string>

#include "kingdom/kingdom_item_controller.h"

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

    base::Event<int> onEncampmentChanged;
};

}  // namespace tidecrown
