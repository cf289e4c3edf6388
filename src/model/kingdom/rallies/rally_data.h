#pragma once

#include <optional>
#include <string>

#include "model/designdata/design_data_client.h"
#include "model/kingdom/rallies/army_group.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/network/messages/response_capabilities.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/troop_records.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

/// A joint attack of an alliance, as the server describes it.
class RallyData final : public base::Object,
                        public ITroopsResponseData,
                        public ITileDataListener,
                        public IDesignDataClient<UnitData, std::string> {
public:
    enum class State { Wait, LateWait, Attack, Canceled, Ended };

    /// Takes the first participants from `armies`.
    void Init();
    void UpdateState(const TimerCalv& timer) { _state = GetState(timer); }
    /// The state that a timer of the rally brings it to.
    [[nodiscard]] State GetState(const TimerCalv& timer) const;
    void Cancel() { _canceledState = std::exchange(_state, State::Canceled); }
    void End() { _state = State::Ended; }
    [[nodiscard]] State CurrentState() const { return _state; }
    [[nodiscard]] bool Waiting() const { return _state <= State::LateWait; }
    [[nodiscard]] bool Active() const { return _state <= State::Attack; }
    [[nodiscard]] bool WasCanceledInWaiting() const {
        return _state == State::Canceled && _canceledState <= State::LateWait;
    }

    /// These three speak of the army of the march's owner.
    void AddArmy(const MarchData& march);
    void RemoveArmy(const MarchData& march);
    [[nodiscard]] bool HasArmy(const MarchData& march) const;
    [[nodiscard]] bool CanJoinRally(const std::string& userId) const;
    [[nodiscard]] int GetArmyNumber() const { return armyGroup->GetTroopsCount(); }
    [[nodiscard]] int GetUserContribusionArmy(const std::string& userId) const;
    [[nodiscard]] int GetAvailableCapacity() const { return std::max(max_rally_capacity - GetArmyNumber(), 0); }

    [[nodiscard]] bool IsRallyLeader() const;
    [[nodiscard]] bool IsOffensive() const;
    /// The tile that the rally sails from; -1 while it has no timer.
    [[nodiscard]] int SourceTileId();

    [[nodiscard]] const TroopsResponse* Troops() const override { return IfCarried(troops); }
    void OnTileIndexChanged(TileData& /*element*/, int newIndex, int /*oldIndex*/) override { dest_tile_id = newIndex; }
    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<UnitData>) const override;

    std::string rally_id;
    std::string owner_user_id;
    int dest_kingdom_id = 0;
    int dest_tile_id = 0;
    bool has_hero = false;
    std::string timer_id;
    std::string attacking_alliance_id;
    std::string defending_alliance_id;
    std::string attack_alliance_icon;
    std::string defence_alliance_icon;
    int max_rally_capacity = 0;
    std::optional<TroopsResponse> troops;                  // the player's, after creating or joining the rally
    base::OrderedMap<std::string, TroopsResponse> armies;  // by user id
    base::OrderedMap<std::string, std::string> attack_participants;
    TroopTable attack_troops;
    int wio_type = 0;  // the target's `MapElementType`
    RawTile tile_info;
    std::optional<TimerData> task;

    base::Ref<ArmyGroup> armyGroup = base::Make<ArmyGroup>();

private:
    State _state = State::Wait;
    State _canceledState = State::Wait;
    std::optional<int> _sourceTileId;
};
JSON_FIELDS(RallyData, rally_id, owner_user_id, dest_kingdom_id, dest_tile_id, has_hero, timer_id,
            attacking_alliance_id, defending_alliance_id, attack_alliance_icon, defence_alliance_icon,
            max_rally_capacity, troops, armies, attack_participants, attack_troops, wio_type, tile_info, task);

}  // namespace tidecrown
