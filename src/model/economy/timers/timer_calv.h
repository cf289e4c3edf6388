#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "model/network/messages/research_info.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/timer_types.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

struct BuildingInfo;
enum class BuildingId;
enum class GameFlowState;
enum class UnitType;

/// A server timer as the client sees it: its times against the local server clock, its typed extra
/// data, and what its type allows. Times are seconds; a progress runs from 0 to 1.
class TimerCalv final : public base::Object {
public:
    /// The speed-up kinds: `SpeedUp` items shorten the first, `SailSpeedUp` items the second.
    static constexpr std::string_view FIXED_DURATION = "fixed_duration";
    static constexpr std::string_view PERCENTAGE = "percentage";

    explicit TimerCalv(TimerData data);

    [[nodiscard]] const TimerData& Data() const { return _data; }
    [[nodiscard]] const std::string& TimerId() const { return _data._id; }
    [[nodiscard]] const std::string& UserId() const { return _data.user_id; }
    [[nodiscard]] TimerType timerType() const { return _type; }
    [[nodiscard]] TimerSubType timerSubType() const { return _subType; }

    [[nodiscard]] double StartTime() const { return _data.created_at; }
    void SetStartTime(double time) { _data.created_at = time; }
    [[nodiscard]] double EndTime() const { return _data.eta; }
    void SetEndTime(double time) { _data.eta = time; }
    [[nodiscard]] double TotalTime() const { return EndTime() - StartTime(); }
    /// The total before any speed-up.
    [[nodiscard]] double InitialTotalTime() const { return _initialTotalTime; }
    /// An elapsed time that reaches the initial total at the end without a jump, even after a speed-up.
    [[nodiscard]] double CurrentRelativeTime() const { return _currentRelativeTime; }
    [[nodiscard]] double TimeLeft() const { return CustomEndTimeTimeLeft(EndTime()); }
    [[nodiscard]] double TimeElapsed() const;
    [[nodiscard]] double CustomStartTimeTimeLeft(double time) const { return CustomEndTimeTimeLeft(time); }
    [[nodiscard]] double CustomEndTimeTimeLeft(double time) const;

    [[nodiscard]] bool IsComplete() const;
    /// False during the first whole second.
    [[nodiscard]] bool IsInProgress() const;
    [[nodiscard]] float GetProgress() const;
    /// The smoothed progress, for bars.
    [[nodiscard]] float GetRelativeProgress() const;
    /// The share of the remaining time that the last frame took.
    [[nodiscard]] float GetDeltaProgress() const;
    [[nodiscard]] float GetCustomStartTimeProgress(double start) const;
    [[nodiscard]] float GetCustomEndTimeProgress(double end) const;
    [[nodiscard]] float GetCustomRescaledProgress(float timeDiff) const;

    [[nodiscard]] double DelayTime() const { return _delayDuration; }
    /// Ignored once the timer has started.
    void SetDelayTime(double delay);
    [[nodiscard]] bool CheckInDelay() const;

    /// `wallSeconds` is the real time since the last call.
    void UpdateTimer(float wallSeconds);

    [[nodiscard]] int SortPriority() const;
    /// Empty when nothing speeds the timer up.
    [[nodiscard]] std::string_view SpeedUpAction() const;
    [[nodiscard]] bool IsSeenInState(GameFlowState states) const;
    [[nodiscard]] bool CanReceiveHelp() const;
    [[nodiscard]] bool CanBeCanceled() const;
    [[nodiscard]] bool IsTimerOwner() const;
    /// Near enough to its end to be finished for nothing.
    [[nodiscard]] bool IsFree() const;

    [[nodiscard]] bool IsRallyMarch() const;
    [[nodiscard]] bool IsRallyTimer() const { return _subType == TimerSubType::rally_wait; }
    /// A fleet that moves on the map.
    [[nodiscard]] bool IsFleetTimer() const;
    /// A march that ends with a report.
    [[nodiscard]] bool IsReportTimer() const;
    /// A job in the city.
    [[nodiscard]] bool IsTaskTimer() const { return IsFreeTimerType() || IsResearchTimer() || IsTroopsTimer(); }
    /// A construction or an upgrade.
    [[nodiscard]] bool IsFreeTimerType() const;
    [[nodiscard]] bool IsResearchTimer() const { return _type == TimerType::research_research; }
    [[nodiscard]] bool IsTroopsTimer() const;
    [[nodiscard]] bool IsCargoTimer() const { return _type == TimerType::cargo_quests; }
    [[nodiscard]] bool IsAllianceCargoTimer() const { return _type == TimerType::alliance_cargo_quests; }

    /// Always the same object, which the city takes over when the job ends. Null without extra data.
    [[nodiscard]] base::Ref<BuildingInfo> GetBuildingInfo() const;
    [[nodiscard]] int SlotID() const;
    [[nodiscard]] BuildingId BuildingID() const;
    [[nodiscard]] std::string ResearchCode() const;
    /// The level before the job.
    [[nodiscard]] int ResearchLevel() const;
    /// Those being trained or healed.
    [[nodiscard]] TroopTable Troops() const;
    [[nodiscard]] bool HasTroops(UnitType unitType) const;
    /// Of a boost or a shield; empty when it has none.
    [[nodiscard]] std::string BoostCategory() const;

private:
    TimerData _data;
    TimerType _type;
    TimerSubType _subType;
    double _initialTotalTime;
    double _currentRelativeTime;
    bool _delayState = true;  // until the clock reaches the start time
    double _delayDuration = 0;
    float _systemDeltaTime = 0;
    mutable base::Ref<BuildingInfo> _buildingInfo;
};

}  // namespace tidecrown
