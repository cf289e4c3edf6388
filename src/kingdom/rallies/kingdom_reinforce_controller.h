#pragma once

#include <string>

#include "base/log.h"
#include "base/ref.h"
#include "economy/troops/troop_records.h"

namespace tidecrown {

/// The armies that stand guard in allied villages.
class KingdomReinforceController final : public base::Object {
public:
    [[nodiscard]] bool IsUserReinforced() const {
        NotBuiltYet("KingdomReinforceController::IsUserReinforced");
        return false;
    }
    void UpdateTroops(int /*tileIndex*/, const std::string& /*userId*/, const TroopTable& /*troops*/) {
        NotBuiltYet("KingdomReinforceController::UpdateTroops");
    }
    void RemoveReinforcement(int /*tileIndex*/, const std::string& /*userId*/) {
        NotBuiltYet("KingdomReinforceController::RemoveReinforcement");
    }
};

}  // namespace tidecrown
