/*
 * Holds the known rallies by id, answers lookups on them and sends the player's rally requests.
 * `Init` needs the march controller, whose events drive the rallies from then on, and `Reset`
 * takes the handlers off again. Screens learn of changes through the three events and may follow
 * one rally's armies by subscription.
 */
#pragma once

#include <string>
#include <vector>

#include "model/kingdom/kingdom_item_controller.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

class RallyData;
struct GetAllRalliesResponseData;
struct MarchRequestData;
struct RallyRecord;

/// The rallies that concern the player's alliance. Requests change nothing here: pushed events and timers do.
class KingdomRalliesController final : public KingdomItemController {
public:
    using RallyRef = base::Ref<RallyData>;

    void Init(const GetAllRalliesResponseData& rallies);
    void Reset();
    // May be called again with a newer answer, as rallies already held are skipped.
    void UpdateRalliesData(const GetAllRalliesResponseData& rallies);
    /// A known rally, and one without a timer, is ignored.
    void CreateRallyTimer(const RallyRecord& record);
    // Cancels locally, with timers and events, and sends nothing; `CancelRallyRequest` is the one
    // that asks the server. An unknown id is ignored.
    void CancelRally(const std::string& rallyId);

    void CreateRally(const MarchRequestData& march, int waitingOption, const base::Action<>& onSucceded,
                     const base::Action<int>& onFailed);
    void JoinRally(const std::string& rallyId, const TroopTable& troops, const base::Action<>& onSucceded,
                   const base::Action<int>& onFailed);
    void CancelRallyRequest(const RallyData& rally, const base::Action<const std::string&>& onSuccess,
                            const base::Action<int>& onError);
    /// Fails with 0 when no rally has that timer.
    void CancelRallyRequest(const std::string& timerId, const base::Action<const std::string&>& onSuccess,
                            const base::Action<int>& onError);

    [[nodiscard]] const base::OrderedMap<std::string, RallyRef>& Rallies() const { return _rallyDict; }
    /// These give the first that fits, or null.
    [[nodiscard]] RallyRef GetRallyById(const std::string& id) const { return _rallyDict.ValueOr(id); }
    // Matches the timer the rally began with as well as that of its present phase.
    [[nodiscard]] RallyRef GetRallyByTimer(const std::string& timerId) const;
    [[nodiscard]] RallyRef GetRallyByOwner(const std::string& userId) const;
    [[nodiscard]] RallyRef GetRallyByOwnerTile(int tileIndex) const;
    // Considers offensive rallies only, while `GetRallyByDestination` gives those of either side.
    [[nodiscard]] RallyRef GetAvailableRallyByDestination(int tileIndex) const;

    [[nodiscard]] std::vector<RallyRef> GetRallyByDestination(int tileIndex) const;
    [[nodiscard]] std::vector<RallyRef> GetOffensiveRallies() const;
    [[nodiscard]] std::vector<RallyRef> GetDefensiveRallies() const;

    /// Only a known rally takes the listener: the answer is `None` for another.
    base::ListenerId SubscribeToRallyArmiesUpdates(const std::string& rallyId, const base::Action<>& listener);
    // Takes the id that the subscription returned, along with the same rally id.
    void UnsubscribeToRallyArmiesUpdates(const std::string& rallyId, base::ListenerId listener);

    // Raised for a new phase, a cancel, a finished march and a player who leaves, but not for one
    // who joins.
    base::Event<const RallyRef&> OnRallyStatusUpdate;
    base::Event<const RallyRef&, const base::Ref<MarchData>&> onPlayerJoinedRally;
    base::Event<const RallyRef&, const base::Ref<MarchData>&> onPlayerLeftRally;

private:
    using RallyTest = std::function<bool(const RallyData&)>;

    [[nodiscard]] std::vector<RallyRef> FindAll(const RallyTest& fits) const;
    // Filters the whole map before it takes the first match.
    [[nodiscard]] RallyRef FindFirst(const RallyTest& fits) const;
    void OnMarchCreated(const base::Ref<MarchData>& march);
    void OnJoinMarchCreated(const base::Ref<MarchData>& march);
    void OnMarchFinished(const base::Ref<MarchData>& march);

    // Holds no null entries and no rally without a task, as the searches dereference both.
    base::OrderedMap<std::string, RallyRef> _rallyDict;
};

}  // namespace tidecrown
