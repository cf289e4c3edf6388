/*
 * Turns an idle queue into a destination for the player. A task is first mapped to a quest type
 * and the best open quest of that type is sought; failing that, the task's building is used, if it
 * has one. HasQuests runs the same search as GoToTargetPosition, so the two agree on whether a
 * quest is there to go to. Apart from the global event, nothing is stored here: each call reads
 * the quest and building managers afresh.
 */
#include "model/events/quests/idle_task_helper.h"

#include <algorithm>

#include "base/globals.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/guidance.h"

namespace tidecrown {
namespace {

// Gives this event a type of its own. Globals are told apart by type, and QuestsHelper already
// uses the plain event of QuestType, so without the wrapper both classes would share one event.
struct IdleTaskGoTo {
    base::Event<QuestType> event;
};

QuestsManager::Quests OpenQuests(QuestType type) {
    // Each criterion needs its flag as well as its value. Together they leave quests of the type
    // that are not recommended, not achieved and have no reward waiting.
    const QuestRequestFilter filter{.FilterQuestType = true,
                                    .QuestType = type,
                                    .FilterIsRecommended = true,
                                    .IsRecommended = false,
                                    .FilterIsAchieved = true,
                                    .IsAchieved = false,
                                    .FilterIsUnclaimed = true,
                                    .IsUnclaimed = false};
    return Game().questsManager->GetQuests(&filter);
}

}  // namespace

base::Event<QuestType>& IdleTaskHelper::onGoToQuestPosition() {
    return base::Global<IdleTaskGoTo>().event;
}

QuestType IdleTaskHelper::GetQustType(IdleTask task) {
    switch (task) {
        case IdleTask::BUILD:
            return QuestType::BUILD;
        case IdleTask::RESEARCH:
            return QuestType::RESEARCH;
        case IdleTask::TRAIN:
            return QuestType::TRAIN;
        default:
            // Tasks without a quest type get NONE, which GetFirstQuest answers with null, so the
            // walk goes on to the building.
            return QuestType::NONE;
    }
}

BuildingId IdleTaskHelper::GetBuildingTarget(IdleTask task) {
    switch (task) {
        case IdleTask::TRAIN:
            return BuildingId::BLDBARRACKS;
        case IdleTask::SUMMON:
            return BuildingId::BLDWALL;
        case IdleTask::REGULAR_CARGO:
        case IdleTask::ALLIANCE_CARGO:
            return BuildingId::BLDBLACKMARKETSHIP;
        // BUILD and RESEARCH end here: with no open quest there is no building to fall back on,
        // and the player is not moved.
        default:
            return BuildingId::_occupied;
    }
}

base::Ref<QuestInstanceData> IdleTaskHelper::GetFirstQuest(QuestType type) {
    if (type == QuestType::NONE) {
        return nullptr;
    }
    QuestsManager::Quests quests = OpenQuests(type);
    if (!quests.empty()) {
        // The lowest DisplayPriority comes first, and the stable sort keeps the manager's order
        // among equals: of priorities 3, 1, 1 the first 1 is taken.
        std::ranges::stable_sort(quests, [](const auto& a, const auto& b) {
            return QuestInstanceData::PriorityCompareFunction(*a, *b) < 0;
        });
        return quests.front();
    }
    // An idle builder can also upgrade, so upgrade quests stand in when no build quest is open;
    // the first is taken in the order GetQuests gives.
    if (type == QuestType::BUILD) {
        const QuestsManager::Quests upgrades = OpenQuests(QuestType::UPGRADE);
        return upgrades.empty() ? nullptr : upgrades.front();
    }
    return nullptr;
}

void IdleTaskHelper::GoToQuest(const QuestInstanceData& quest) {
    switch (quest.QuestData->QuestType) {
        case QuestType::BUILD:
            QuestsHelper::GoToTargetBuild(quest);
            break;
        // Reached from the BUILD task too, as GetFirstQuest may hand back an upgrade quest for it.
        case QuestType::UPGRADE:
            QuestsHelper::GoToTargetUpgrade(quest);
            break;
        case QuestType::RESEARCH:
            QuestsHelper::GoToTargetResearch(quest);
            break;
        case QuestType::TRAIN:
            QuestsHelper::GoToTargetTrain(quest);
            break;
        default:
            break;
    }
}

void IdleTaskHelper::GoToBuild(BuildingId building) {
    const Guidance::Then arrow{};
    Guidance::Current().ToBuilding(building, 0, arrow, arrow);
}

void IdleTaskHelper::GoToTargetPosition(IdleTask task) {
    // The quest takes precedence over the building: TRAIN with an open quest follows the quest,
    // and without one leads to the barracks.
    if (const auto quest = GetFirstQuest(GetQustType(task))) {
        GoToQuest(*quest);
    } else if (const BuildingId building = GetBuildingTarget(task); building != BuildingId::_occupied) {
        GoToBuild(building);
    }
}

// For BUILD this is also true when just an upgrade quest is open.
bool IdleTaskHelper::HasQuests(IdleTask task) {
    return static_cast<bool>(GetFirstQuest(GetQustType(task)));
}

bool IdleTaskHelper::HasBuilding(BuildingId id) {
    return static_cast<bool>(Game().buildings->GetBuildingMaxLevelOfId(id));
}

bool IdleTaskHelper::IsFirstBuilding(BuildingId id) {
    // Counts the occupied slots by building code; none gives false, just as two do.
    return std::ranges::count(Game().buildings->availableBuildings, id,
                              [](const auto& slot) { return slot.second->building_code; }) == 1;
}

int IdleTaskHelper::GetCapacity(BuildingId id, BuildingsOtherAtrributes attribute) {
    const auto building = Game().buildings->GetBuildingMaxLevelOfId(id);
    // Either lookup can come back empty, the building or the design row for its level, and both
    // cases end in 0.
    const auto level =
        building ? Design().buildingData->GetBuildingLevel(building->building_code, building->level) : nullptr;
    return level ? level->GetAtribute<int>(attribute) : 0;
}

}  // namespace tidecrown
