/*
 * Sends analytics records for the modifiers that a finished building level or research level
 * grants. OnInit subscribes to the building and research managers, whose callbacks lead to the two
 * TrackBonusEvent overloads; these look the level up in the design data and walk its modifiers.
 * Building modifiers are filtered by IsPercentageValue, while research modifiers all go out.
 */
#include "model/tracking/heroes/boost_track_events.h"

#include <cmath>

#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/building_types.h"
#include "model/economy/research/research_manager.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

std::string BoostAmountText(double value) {
    // The flag is true when the value has a fractional part: 0.15 differs from its truncation 0,
    // while 3.0 equals its own.
    return Formatter::BuildingAttributeFormatter(value, value != std::trunc(value));
}

void BonusesTrackEvent::OnInit() {
    Game().research->onResearchEvent.Add(this, &BonusesTrackEvent::OnResearchComeplete);
    Game().buildings->SubscribeToBuildingUpdates(this, &BonusesTrackEvent::OnBuildEnd);
}

void BonusesTrackEvent::OnUninit() {
    // A manager may already be gone at this point, so each is checked before its handler is
    // removed. OnInit has no such check and needs both to exist.
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &BonusesTrackEvent::OnResearchComeplete);
    }
    if (Game().buildings) {
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &BonusesTrackEvent::OnBuildEnd);
    }
}

void BonusesTrackEvent::OnBuildEnd(const base::Ref<BuildingInfo>& building, BuildAction /*action*/, BuildEvent event) {
    if (event == BuildEvent::End || event == BuildEvent::Instant) {
        TrackBonusEvent(*building, event);
    }
}

void BonusesTrackEvent::OnResearchComeplete(const ResearchEventArgs& args, bool instant,
                                            const std::string& /*timerId*/) {
    TrackBonusEvent(args, instant);
}

bool BonusesTrackEvent::IsPercentageValue(const std::string& code, double value) {
    if (value != std::trunc(value)) {
        return true;
    }
    // The fallback doubles as the answer for unknown codes: one that does not parse becomes
    // POWERINCREASE and passes. So 5.0 passes for MARKETTAX or an unknown code, but not for
    // another building attribute.
    const auto attribute = Utils::TryParse<BuildingsOtherAtrributes>(code, BuildingsOtherAtrributes::POWERINCREASE);
    return attribute == BuildingsOtherAtrributes::POWERINCREASE || attribute == BuildingsOtherAtrributes::MARKETTAX;
}

void BonusesTrackEvent::TrackBonusEvent(const BuildingInfo& building, BuildEvent event) {
    const base::Ref<BuildingData> design = Design().buildingData->buildings.ValueOr(building.codeName());
    const base::Ref<BuildingLevel> level = design ? design->GetLevel(building.level) : nullptr;
    if (!level) {
        return;
    }
    for (const auto& [code, value] : level->modifiers) {
        auto data = std::make_unique<BonusesTrackEventData>();
        data->Bonus_id = NextId(BONUSES_ID, saved().bonusesId);
        // An instant build refers to the current build id; one that ran its time refers to the id
        // that the events saver holds.
        data->Bonus_source = event == BuildEvent::Instant ? CurrentId(BUILD_ID, saved().buildId)
                                                          : tracking().EventsSaver->onGoingBuildingId;
        if (!IsPercentageValue(code, value)) {
            continue;
        }
        data->Bonus_amount = Formatter::BuildingAttributeFormatter(value, true);
        data->Bonus_formula = code;
        data->Bonus_category = std::string(base::EnumName(tracking().BonusCategoryOf(code)));
        SendEvent(std::move(data));
    }
}

void BonusesTrackEvent::TrackBonusEvent(const ResearchEventArgs& args, bool instant) {
    const base::Ref<ResearchData> research = Design().researchData->researches.ValueOr(args.research.research_code);
    // One id covers the whole level and is shared by the records of its modifiers, unlike the
    // building overload, which draws ids inside its loop.
    const std::string bonusId = NextId(BONUSES_ID, saved().bonusesId);
    const base::Ref<ResearchLevel> level = research ? research->GetLevel(args.research.level) : nullptr;
    if (!level) {
        return;
    }
    const TrackText source =
        instant ? TrackText(CurrentId(RESEARCH_ID, saved().researchId)) : tracking().EventsSaver->onGoingResearchId;
    // Read once per level, so its records all carry the same amount text.
    const std::string amount = research->GetStat(args.research.level, "Level");
    for (const auto& [code, value] : level->modifiers) {
        auto data = std::make_unique<BonusesTrackEventData>();
        data->Bonus_id = bonusId;
        data->Bonus_source = source;
        data->Bonus_amount = amount;
        data->Bonus_formula = code;
        data->Bonus_category = std::string(base::EnumName(tracking().BonusCategoryOf(code)));
        SendEvent(std::move(data));
    }
}

}  // namespace tidecrown
