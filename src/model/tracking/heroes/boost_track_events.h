#pragma once

#include <string>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

struct BuildingInfo;
struct ResearchEventArgs;
enum class BuildAction;
enum class BuildEvent;

/// A modifier that the player gained: its code, its amount as text and the family of its group.
struct BoostsTrackEventsData : SimpleTrackEventData {
    TrackText Bonus_formula;
    TrackText Bonus_amount;
    TrackText Bonus_category;
};
JSON_DERIVED_FIELDS(BoostsTrackEventsData, SimpleTrackEventData, Bonus_formula, Bonus_amount, Bonus_category);

struct BonusesTrackEventData final : BoostsTrackEventsData {
    TRACK_PAYLOAD(BonusesTrackEventData);

    TrackText Bonus_source;
    TrackText Bonus_id;
};
JSON_DERIVED_FIELDS(BonusesTrackEventData, BoostsTrackEventsData, Bonus_source, Bonus_id);

/// The modifiers that each finished building level and research level grants.
class BonusesTrackEvent final : public BaseTrackEvent {
public:
    void TrackBonusEvent(const BuildingInfo& building, BuildEvent event);
    void TrackBonusEvent(const ResearchEventArgs& args, bool instant);
    /// Whether a building's modifier is told: a fraction always; a whole number for the power, the market's tax and
    /// codes that are not building attributes.
    [[nodiscard]] static bool IsPercentageValue(const std::string& code, double value);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnBuildEnd(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnResearchComeplete(const ResearchEventArgs& args, bool instant, const std::string& timerId);
};

/// A modifier's amount as the boost records write it: a percentage for a fraction, a plain number otherwise.
[[nodiscard]] std::string BoostAmountText(double value);

}  // namespace tidecrown
