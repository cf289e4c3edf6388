#include "model/events/quests/quests_helper.h"

#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/events/quests/misc_quests_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_manager.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using Task = QuestNavigationTask::Ref;
using HUDTarget = SelectHUDElementTask::HUDTarget;

std::string Localized(const QuestInstanceData* quest, const std::string QuestData::* key, bool noneIsEmpty) {
    if (!quest) {
        return {};
    }
    const std::string& text = (*quest->QuestData).*key;
    if (text.empty() || (noneIsEmpty && base::ToLower(text) == "none")) {
        return {};
    }
    return LM::_(text, quest->QuestData->GetLocalizationParameters());
}

void Start(const Task& first) {
    Game().questsManager->QuestNavigationHelper().StartTask(first);
}

/// Ends the walk that runs, its arrow included, before a new one.
void StartAfresh(const Task& first) {
    Game().questsManager->QuestNavigationHelper().EndCurrentTask();
    Start(first);
}

int SlotOf(BuildingId building) {
    const base::Ref<BuildingData> record = Design().buildingData->buildings.ValueOr(base::EnumName(building));
    return record ? base::ParseInt(record->slot).value_or(-1) : -1;
}

Task ToCity() {
    return base::Make<GoToLocationTask>(true);
}

Task ToMap() {
    return base::Make<GoToLocationTask>(false);
}

Task ClosePanels() {
    return base::Make<ClosePanelsTask>();
}

/// A building of that kind, or a slot for a new one, or the message.
Task ToBuildingOrSlot(const Task& building, BuildingId id, const Task& afterSlot) {
    const Task slot = base::Make<SelectSlotForBuildingTask>(id);
    building->Add(QuestTaskType::Fail, slot);
    slot->Add(QuestTaskType::Success, afterSlot);
    slot->Add(QuestTaskType::Fail, QuestsHelper::NoTargetMessage());
    return building;
}

/// Close, to the city, the building or a slot, then the camera and what follows.
void GoToBuildingThen(BuildingId id, int maxLevel, const Task& afterBuilding, const Task& afterSlot) {
    const Task building = base::Make<SelectTargetBuildingTask>(id, maxLevel);
    building->Add(QuestTaskType::Success, afterBuilding);
    ToBuildingOrSlot(building, id, afterSlot);
    Start(QuestsHelper::Chain({ClosePanels(), ToCity(), building}));
}

void FindTile(FindClosestTileTask::Predicate predicate, float arrowOffset) {
    constexpr int RADIUS = 30;
    const Task search = base::Make<FindClosestTileTask>(std::move(predicate), RADIUS);
    search->Add(QuestTaskType::Success, QuestsHelper::FocusAndArrow(arrowOffset));
    search->Add(QuestTaskType::Fail, QuestsHelper::NoTargetMessage());
    Start(QuestsHelper::Chain({ClosePanels(), ToMap(), search}));
}

}  // namespace

base::Event<QuestType>& QuestsHelper::OnGoToQuestPosition() {
    return base::Global<base::Event<QuestType>>();
}

std::string QuestsHelper::GetQuestTypeName(QuestType type) {
    switch (type) {
        case QuestType::BUILD:
            return LM::_("ButtonBuild");
        case QuestType::UPGRADE:
            return LM::_("ButtonUpgrade");
        case QuestType::RESEARCH:
            return LM::_("ButtonResearch");
        case QuestType::TRAIN:
            return LM::_("ButtonTrain");
        case QuestType::INCOME:
            return LM::_("QUEST_TYPE_INCOME");
        case QuestType::MISC:
            return LM::_("QUEST_TYPE_MISC");
        default:
            return {};
    }
}

std::string QuestsHelper::GetName(const QuestInstanceData* quest) {
    return Localized(quest, &QuestData::name, false);
}

std::string QuestsHelper::GetShortDescriptionText(const QuestInstanceData* quest) {
    return Localized(quest, &QuestData::short_description, true);
}

std::string QuestsHelper::GetLongDescriptionText(const QuestInstanceData* quest) {
    return Localized(quest, &QuestData::long_description, true);
}

std::string QuestsHelper::GetPreviewDescription(const QuestInstanceData* quest) {
    const std::string text = GetShortDescriptionText(quest);
    if (base::Utf16Length(text) <= MAX_CHARACTERS_IN_PREVIEW_TEXT) {
        return text;
    }
    return base::TruncateUtf16(text, MAX_CHARACTERS_IN_PREVIEW_TEXT) + "...";
}

std::string QuestsHelper::GetBuildingSlotName(BuildingsType type) {
    switch (type) {
        case BuildingsType::URBAN:
            return LM::_("URBAN_SLOT");
        case BuildingsType::RURAL:
            return LM::_("RURAL_SLOT");
        case BuildingsType::PRESET:
            return LM::_("PRESET_SLOT");
    }
    return {};
}

Task QuestsHelper::Chain(std::initializer_list<Task> steps) {
    Task previous;
    for (const Task& step : steps) {
        if (previous) {
            previous->Add(QuestTaskType::Success, step);
        }
        previous = step;
    }
    return *steps.begin();
}

Task QuestsHelper::FocusAndArrow(float offset) {
    return Chain({base::Make<FocusCameraAtTargetTask>(), base::Make<AddHighlightTask>(true, offset),
                  base::Make<RemoveHighlightTask>()});
}

Task QuestsHelper::NoTargetMessage() {
    return base::Make<ShowMessageTask>(LM::_("POP_UP_UNABLE_PERFORM_TITLE"),
                                       LM::_("POP_UP_NO_AVAILABLE_TARGET_CONTENT"));
}

Task QuestsHelper::HighlightSlotForBuildingTask(BuildingId building) {
    const Task slot = base::Make<SelectSlotForBuildingTask>(building);
    return Chain({ToCity(), slot, FocusAndArrow(10)});
}

Task QuestsHelper::HighlightPresetBuliding(BuildingId building) {
    return Chain({ToCity(), base::Make<SelectTargetBuildingTask>(building), FocusAndArrow(10)});
}

Task QuestsHelper::HighlightHudElementTask(HUDTarget target) {
    const Task select = base::Make<SelectHUDElementTask>(target);
    std::ignore = Chain({select, base::Make<AddHighlightTask>(false, 10), base::Make<RemoveHighlightTask>()});
    // The quest bar stands in the city alone; at sea its place is another button's.
    return target == HUDTarget::Quests ? Chain({ToCity(), select}) : select;
}

void QuestsHelper::GoToQuestPosition(const QuestInstanceData& quest) {
    const QuestType type = quest.QuestData->QuestType;
    switch (type) {
        case QuestType::BUILD:
            GoToTargetBuild(quest);
            break;
        case QuestType::UPGRADE:
            GoToTargetUpgrade(quest);
            break;
        case QuestType::RESEARCH:
            GoToTargetResearch(quest);
            break;
        case QuestType::TRAIN:
            GoToTargetTrain(quest);
            break;
        case QuestType::INCOME:
            GoToTargetIncome(quest);
            break;
        case QuestType::DEFEAT_NPC:
            GoToNPC(quest);
            break;
        case QuestType::GATHER:
            GoToGatherResource(quest);
            break;
        case QuestType::QUESTS_COLLECT_CHESTS:
            GoToVortexChest();
            break;
        case QuestType::MISC:
            GoToTargetMisc(quest);
            break;
        case QuestType::NONE:
            break;
    }
    OnGoToQuestPosition().Raise(type);
}

void QuestsHelper::GoToTargetBuild(const QuestInstanceData& quest) {
    const BuildingId target = quest.QuestData->GetTargetBuilding();
    const Task highlight = HighlightSlotForBuildingTask(target);
    // The slot step is the second of the chain.
    highlight->OnSuccessTask()->Add(QuestTaskType::Fail, NoTargetMessage());
    Start(Chain({ClosePanels(), highlight}));
}

void QuestsHelper::GoToTargetUpgrade(const QuestInstanceData& quest) {
    const Task focus = FocusAndArrow(10);
    GoToBuildingThen(quest.QuestData->GetTargetBuilding(), quest.QuestData->GetTargetLevel(), focus, focus);
}

void QuestsHelper::GoToTargetTrain(const QuestInstanceData& /*quest*/) {
    GoToBuildingThen(BuildingId::BLDBARRACKS, 0, FocusAndArrow(10),
                     Chain({base::Make<FocusCameraAtTargetTask>(), NoTargetMessage()}));
}

void QuestsHelper::GoToTargetResearch(const QuestInstanceData& quest) {
    const auto academy = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY);
    const base::Ref<ResearchData> research =
        Design().researchData->GetResearchData(base::EnumName(quest.QuestData->GetTargetResearch()));
    auto parameters = ControllerParameters::Empty();
    if (research) {
        parameters = parameters->AddParameter("Research", research);
    }
    if (academy) {
        parameters = parameters->AddParameter("BuildingData", academy);
    }
    GoToBuildingThen(
        BuildingId::BLDACADEMY, 0,
        Chain({base::Make<FocusCameraAtTargetTask>(), base::Make<ShowPanelTask>("ResearchPanel", parameters)}),
        Chain({base::Make<FocusCameraAtTargetTask>(), NoTargetMessage()}));
}

void QuestsHelper::GoToTargetIncome(const QuestInstanceData& quest) {
    const QuestData& data = *quest.QuestData;
    const BuildingId producer = data.GetTargetResourceBuilding();
    const base::Ref<BuildingData> record = producer == BuildingId::BLDNOTAVAILABLE
                                               ? nullptr
                                               : Design().buildingData->buildings.ValueOr(base::EnumName(producer));
    const std::string building =
        record ? LM::_(record->name) : "MISSING BUILDING FOR RESOURCCE - " + data.GetTargetResourceName();
    const std::string text = LM::_(
        "To achieve this quest, upgrade your existing {AppropriateRssBuildingName}, build more of these "
        "buildings or research {IncreaseAppropriateRssProduction}.",
        {{"{AppropriateRssBuildingName}", building},
         {"{IncreaseAppropriateRssProduction}", Formatter::FormatResourceAmount(data.ProgressDestination, 999)}});
    Start(Chain({ClosePanels(), base::Make<ShowMessageTask>(LM::_("Sage advice"), text)}));
}

void QuestsHelper::GoToNPC(const QuestInstanceData& quest) {
    const int level = quest.QuestData->GetTargetLevel();
    FindTile(
        [level](const TileData* tile) {
            const auto* npc = dynamic_cast<const NPCData*>(tile);
            return npc && npc->level == level;
        },
        20);
}

void QuestsHelper::GoToGatherResource(const QuestInstanceData& quest) {
    const std::string resource = quest.QuestData->GetTargetResourceName();
    FindTile(
        [resource](const TileData* tile) {
            const auto* spot = dynamic_cast<const GatherData*>(tile);
            return spot && spot->resource == resource;
        },
        10);
}

void QuestsHelper::GoToVortexChest() {
    StartAfresh(
        Chain({ClosePanels(), ToCity(), base::Make<SelectSlotTask>(SlotOf(BuildingId::BLDHOURLYGIFT), "firstVortex"),
               FocusAndArrow(10)}));
}

void QuestsHelper::GoToEternalFlame() {
    // The fire burns at the top of the lighthouse, so the arrow stands as low over it as over a building's foot.
    StartAfresh(Chain({ClosePanels(), ToCity(), base::Make<SelectSlotTask>(SlotOf(BuildingId::BLDLIGHTHOUSE), "fire"),
                       FocusAndArrow(10)}));
}

void QuestsHelper::GoToCargo() {
    StartAfresh(Chain({ClosePanels(), HighlightPresetBuliding(BuildingId::BLDBLACKMARKETSHIP)}));
}

void QuestsHelper::GoToPresetBuilding(BuildingId building) {
    Start(Chain({ClosePanels(), HighlightPresetBuliding(building)}));
}

void QuestsHelper::GoToTargetMisc(const QuestInstanceData& quest) {
    using Misc = MiscQuestsManager::MiscQuests;
    const auto misc = base::ParseEnum<Misc>(quest.QuestData->name);
    if (!misc) {
        return;
    }
    Task then;
    switch (*misc) {
        case Misc::QUESTS_JOIN_ALLIANCE:
            then = HighlightHudElementTask(HUDTarget::Alliance);
            break;
        case Misc::QUESTS_COLLECT_REWARDS:
            then = HighlightHudElementTask(HUDTarget::Quests);
            break;
        case Misc::QUESTS_GO_MAP:
            then = HighlightHudElementTask(HUDTarget::Map);
            break;
        case Misc::QUESTS_GO_CHAT:
            then = HighlightHudElementTask(HUDTarget::Chat);
            break;
        case Misc::QUESTS_GO_EVENTS:
            then = HighlightPresetBuliding(BuildingId::BLDEVENTSBUILDING);
            break;
        case Misc::QUESTS_GO_CARGO:
            then = HighlightPresetBuliding(BuildingId::BLDBLACKMARKETSHIP);
            break;
        default:
            break;
    }
    Start(then ? Chain({ClosePanels(), then}) : ClosePanels());
}

}  // namespace tidecrown
