/*
 * Collects the details of a city job and words the rows that show them. The Read methods run while
 * a notification is constructed and store the troop count, names and levels; the Row methods later
 * format those stored values during Compose. TaskNotification uses both halves for jobs finished
 * at once and for cargo, and TimerNotification draws on the same base for jobs that end with a
 * timer. Each constructor must therefore call the reader whose fields its row will show.
 */
#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/research/research_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/quest_messages.h"
#include "model/social/notifications/notification_const.h"
#include "model/social/notifications/notifications.h"
#include "model/text/lm.h"

namespace tidecrown {

using namespace NotificationConst;

// A heal takes every kind of wounded troop at once, so the banner counts them all, not the first kind alone.
void JobNotification::ReadTroops(const TroopTable& troops) {
    // Starting from zero makes a repeated call replace the total. A table with 40 of one unit and
    // 25 of another gives 65.
    troopsCount = 0;
    for (const auto& [unit, count] : troops) {
        troopsCount += count;
    }
}

void JobNotification::ReadBuilding(const BuildingInfo& building) {
    const base::Ref<BuildingData> data = Design().buildingData->buildings.ValueOr(building.codeName());
    // A building without design data gets an empty name, but its level is still taken from the
    // building itself.
    bldDataName = data ? data->name : "";
    bldDataLvl = building.level;
}

void JobNotification::ReadResearch(const std::string& code) {
    const base::Ref<ResearchData> data = Design().researchData->GetResearchData(code);
    rscDataName = data ? data->GetName() : "";
    // The level comes from the research manager at this moment, not from the message or timer, so
    // the banner shows whatever level is held when the notification is constructed.
    rscDataLvl = Game().research->GetResearchLevel(code);
}

// The number has to be a value of Rarity, since it is cast and used as the key of the table. What
// is stored is a text key, which CargoRow translates.
void JobNotification::ReadCargo(int rarity) {
    cargoQuality = Design().timedQuestsData->questRarity.ValueOr(static_cast<Rarity>(rarity));
}

BannerContent JobNotification::TroopsRow(std::string_view id) const {
    return Row(id, {{TROUPS_NUMBER, troopsCount}});
}

BannerContent JobNotification::BuildingRow() const {
    return Row(BUILDINGCOMPLETED, {{BUILDING_NAME, LM::_(bldDataName)}, {LEVEL_NUMBER, bldDataLvl}});
}

// The research name is passed as it is, because ReadResearch stored it already translated;
// building and cargo names are still text keys and go through LM first.
BannerContent JobNotification::ResearchRow() const {
    return Row(RESEARCHCOMPLETED, {{RESEARCH_NAME, rscDataName}, {LEVEL_NUMBER, rscDataLvl}});
}

BannerContent JobNotification::CargoRow(std::string_view id) const {
    return Row(id, {{CARGO_QUALITY, LM::_(cargoQuality)}});
}

TaskNotification::TaskNotification(const TrainRequestData& training) : taskType(TaskType::troops_train) {
    ReadTroops(training.troops);
}

TaskNotification::TaskNotification(const HealRequestData& healing) : taskType(TaskType::troops_heal) {
    ReadTroops(healing.troops);
}

// The building must not be null, as it is dereferenced straight away.
TaskNotification::TaskNotification(const base::Ref<BuildingInfo>& building) : taskType(TaskType::building_building) {
    ReadBuilding(*building);
}

TaskNotification::TaskNotification(const ResearchInstantResponseData& research)
    : taskType(TaskType::research_research) {
    // The response contributes only the research code; the name and level are looked up from it.
    ReadResearch(research.research_code);
}

TaskNotification::TaskNotification(const TimedQuestsCollectResponseData& cargo) : taskType(TaskType::cargo_collected) {
    ReadCargo(cargo.rarity);
}

// The task type decides which stored fields are read, so it must agree with the reader that the
// constructor called. Refreshed cargo quests need no details, and NONE gives blank content.
BannerContent TaskNotification::Compose() const {
    switch (taskType) {
        case TaskType::troops_train:
            return TroopsRow(TRAININGCOMPLETED);
        case TaskType::troops_heal:
            return TroopsRow(HEALINGCOMPLETED);
        case TaskType::building_building:
            return BuildingRow();
        case TaskType::research_research:
            return ResearchRow();
        case TaskType::cargo_collected:
            return CargoRow(CARGOREWARDSCOLLECTED);
        case TaskType::chance_use:
            return Row(CARGOREFRESHED);
        default:
            return {};
    }
}

}  // namespace tidecrown
