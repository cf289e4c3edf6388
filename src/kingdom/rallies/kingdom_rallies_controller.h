#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"

namespace tidecrown {

class RallyData;

/// The rallies that concern the player's alliance.
class KingdomRalliesController final : public base::Object {
public:
    /// Null for an unknown rally.
    [[nodiscard]] base::Ref<RallyData> GetRallyById(const std::string& id) const { return _rallyDict.ValueOr(id); }

    void CreateRallyTimer(const base::Ref<RallyData>& /*rally*/) {
        NotBuiltYet("KingdomRalliesController::CreateRallyTimer");
    }
    void CancelRally(const std::string& /*rallyId*/) { NotBuiltYet("KingdomRalliesController::CancelRally"); }

    base::Event<const base::Ref<RallyData>&> OnRallyStatusUpdate;

private:
    base::OrderedMap<std::string, base::Ref<RallyData>> _rallyDict;
};

}  // namespace tidecrown
