#pragma once

#include <string>

#include "base/log.h"
#include "base/ref.h"

namespace tidecrown {

class EncampData;

/// The fleets that lie at anchor on the sea map.
class KingdomEnchampsController final : public base::Object {
public:
    base::Ref<EncampData> CreateEncampData(const std::string& /*userId*/, int /*tileIndex*/,
                                           const std::string& /*armyId*/, bool /*hasHero*/) {
        NotBuiltYet("KingdomEnchampsController::CreateEncampData");
        return {};
    }
    void RemoveEncampmentData(const base::Ref<EncampData>& /*encampment*/, bool /*removeMapData*/) {
        NotBuiltYet("KingdomEnchampsController::RemoveEncampmentData");
    }
};

}  // namespace tidecrown
