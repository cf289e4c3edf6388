/*
 * Declares the calls about reinforcements, in which a tile index and a user id together name one
 * army, with an event that hands its listeners the same pair.
 */
#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"
#include "base/ref.h"
#include "economy/troops/troop_records.h"

namespace tidecrown {

/// The armies that stand guard in allied villages.
class KingdomReinforceController final : public base::Object {
public:
    void RemoveAllReinforcements(const std::string& /*userId*/) {
        NotBuiltYet("KingdomReinforceController::RemoveAllReinforcements");
    }
    [[nodiscard]] bool IsUserReinforced() const {
        NotBuiltYet("KingdomReinforceController::IsUserReinforced");
        return false;
    }
    [[nodiscard]] bool HasAnyReinforcements(const std::string& /*userId*/) const {
        NotBuiltYet("KingdomReinforceController::HasAnyReinforcements");
        return false;
    }
    void UpdateTroops(int /*tileIndex*/, const std::string& /*userId*/, const TroopTable& /*troops*/) {
        NotBuiltYet("KingdomReinforceController::UpdateTroops");
    }
    void RemoveReinforcement(int /*tileIndex*/, const std::string& /*userId*/) {
        NotBuiltYet("KingdomReinforceController::RemoveReinforcement");
    }

    /// Tile and user id.
    base::Event<int, const std::string&> onReinforcementAdded;
};

}  // namespace tidecrown
