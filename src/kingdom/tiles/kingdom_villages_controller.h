/*
 * Declares changes to a village's name, shield and level that are addressed by a user id and not
 * by tile, and the making of a village from a server item.
 */
#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

// Declared by name only, so code that looks inside a village or an item must include the header
// that defines it.
class VillageData;
struct VillageItem;

/// The villages on the sea map.
class KingdomVillagesController final : public base::Object {
public:
    void ChangeVillageName(const std::string& /*userId*/, const std::string& /*name*/) {
        NotBuiltYet("KingdomVillagesController::ChangeVillageName");
    }
    base::Ref<VillageData> CreateVillageData(const VillageItem& /*item*/) {
        NotBuiltYet("KingdomVillagesController::CreateVillageData");
        return {};
    }
    void SetVillageShield(const std::string& /*userId*/, bool /*shielded*/) {
        NotBuiltYet("KingdomVillagesController::SetVillageShield");
    }
    void ChangeVillageLevel(const std::string& /*userId*/, int /*level*/) {
        NotBuiltYet("KingdomVillagesController::ChangeVillageLevel");
    }

    base::Event<const std::string&> OnUserNameChanged;
};

}  // namespace tidecrown
