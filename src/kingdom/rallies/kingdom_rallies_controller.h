/*
 * Looks rallies up by id and declares the events that carry a rally to its listeners: a change of
 * its status, or a march that joined or left, which is handed over along with the rally.
 */
#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"

namespace tidecrown {

// The names alone are enough here, as both types appear only as the target of references; code
// that reads their members needs their own headers.
class MarchData;
class RallyData;

/// The rallies that concern the player's alliance.
class KingdomRalliesController final : public base::Object {
public:
    [[nodiscard]] std::vector<base::Ref<RallyData>> GetOffensiveRallies() const {
        NotBuiltYet("KingdomRalliesController::GetOffensiveRallies");
        return {};
    }
    [[nodiscard]] std::vector<base::Ref<RallyData>> GetDefensiveRallies() const {
        NotBuiltYet("KingdomRalliesController::GetDefensiveRallies");
        return {};
    }
    void CancelRallyRequest(const std::string& /*timerId*/, const base::Action<const std::string&>& /*onSuccess*/,
                            const base::Action<int>& /*onError*/) {
        NotBuiltYet("KingdomRalliesController::CancelRallyRequest");
    }
    /// Null for an unknown rally.
    [[nodiscard]] base::Ref<RallyData> GetRallyById(const std::string& id) const { return _rallyDict.ValueOr(id); }

    void CreateRallyTimer(const base::Ref<RallyData>& /*rally*/) {
        NotBuiltYet("KingdomRalliesController::CreateRallyTimer");
    }
    void CancelRally(const std::string& /*rallyId*/) { NotBuiltYet("KingdomRalliesController::CancelRally"); }

    base::Event<const base::Ref<RallyData>&> OnRallyStatusUpdate;
    base::Event<const base::Ref<RallyData>&, const base::Ref<MarchData>&> onPlayerJoinedRally;
    base::Event<const base::Ref<RallyData>&, const base::Ref<MarchData>&> onPlayerLeftRally;

private:
    // Keyed by the rally's id, which is separate from the id of its timer. Looking up an absent id
    // adds no entry.
    base::OrderedMap<std::string, base::Ref<RallyData>> _rallyDict;
};

}  // namespace tidecrown
