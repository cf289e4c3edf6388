#pragma once

#include <optional>
#include <string>

#include "model/designdata/design_data_client.h"
#include "model/kingdom/rallies/army_group.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/network/messages/rally_record.h"

namespace tidecrown {

/// A joint attack of an alliance, as the sea map follows it: the server's record, the armies that have joined and the
/// phase that its timers have reached.
class RallyData final : public base::Object,
                        public RallyRecord,
                        public ITileDataListener,
                        public IDesignDataClient<UnitData, std::string> {
public:
    enum class State { Wait, LateWait, Attack, Canceled, Ended };

    RallyData() = default;
    explicit RallyData(RallyRecord record) : RallyRecord(std::move(record)) {}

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

    void OnTileIndexChanged(TileData& /*element*/, int newIndex, int /*oldIndex*/) override { dest_tile_id = newIndex; }
    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<UnitData>) const override;

    base::Ref<ArmyGroup> armyGroup = base::Make<ArmyGroup>();

private:
    State _state = State::Wait;
    State _canceledState = State::Wait;
    std::optional<int> _sourceTileId;
};

}  // namespace tidecrown
