/*
 * Produces the texts shown for a quest and leads the player to the place where it can be done.
 * GoToQuestPosition picks a walk by quest type, and then raises one event with that type. The
 * walks find their target in the quest's design data and hand it to the current Guidance, which
 * does the moving and pointing; income quests get written advice instead. Misc quests are told
 * apart once more, by name. The class keeps no state of its own beyond the global event.
 */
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
#include "model/game/guidance.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

using Then = Guidance::Then;
using HUDTarget = Guidance::HUDTarget;

// The member pointer selects which text of the quest is read, so all three getters share the
// handling of null and empty. With noneIsEmpty set, a table entry such as "None" or "NONE" counts
// as no text; otherwise it would be looked up as a key.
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

Guidance& Guide() {
    return Guidance::Current();
}

int SlotOf(BuildingId building) {
    const base::Ref<BuildingData> record = Design().buildingData->buildings.ValueOr(base::EnumName(building));
    // The table keeps the slot as text; a missing record or a text that is not a number gives -1.
    return record ? base::ParseInt(record->slot).value_or(-1) : -1;
}

const Then ARROW{};
const Then NO_TARGET{.kind = Then::Kind::NoTargetMessage};

/// Rings of tiles around the player's port.
constexpr int TILE_SEARCH_RADIUS = 30;

}  // namespace

base::Event<QuestType>& QuestsHelper::OnGoToQuestPosition() {
    // This is the one global event of the plain type, so any other code that asks for the same
    // type gets this very object. A second event of QuestType needs a wrapper type, as
    // IdleTaskGoTo has.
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
        // Types without a label, such as GATHER and DEFEAT_NPC, give an empty text.
        default:
            return {};
    }
}

std::string QuestsHelper::GetName(const QuestInstanceData* quest) {
    // Names pass false, so a name that reads "none" is still looked up, unlike the descriptions.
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
    // Length is counted in UTF-16 units. A text exactly at the limit stays whole; one unit more
    // and it is cut to the limit, with the dots added on top, so the result can exceed the limit
    // by three.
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
    // Reached just for a value outside the enumerators above.
    return {};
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
    // Raised after the walk was handed over, and for NONE as well, where no walk took place.
    OnGoToQuestPosition().Raise(type);
}

base::Ref<BuildingInfo> QuestsHelper::TargetBuilding(BuildingId building, int maxLevel) {
    const BuildingsManager& buildings = *Game().buildings;
    // A limit below 1 means no limit, and the highest building is taken.
    if (maxLevel < 1) {
        return buildings.GetBuildingMaxLevelOfId(building);
    }
    base::Ref<BuildingInfo> found;
    for (const auto& each : buildings.GetAllBuildingsOfId(building)) {
        // Picks the highest building strictly below the limit. With levels 3, 5 and 7, a limit of
        // 7 gives the 5, and a limit of 3 gives null. Among equal levels the first one found
        // stays.
        if (each->level < maxLevel && (!found || each->level > found->level)) {
            found = each;
        }
    }
    return found;
}

void QuestsHelper::GoToTargetBuild(const QuestInstanceData& quest) {
    // A build quest needs an empty place, so the walk looks for a free slot and not for a building
    // that already stands.
    Guide().ToFreeSlot(quest.QuestData->GetTargetBuilding());
}

void QuestsHelper::GoToTargetUpgrade(const QuestInstanceData& quest) {
    // Passes the level that the quest asks for, where the other walks to a building pass 0.
    Guide().ToBuilding(quest.QuestData->GetTargetBuilding(), quest.QuestData->GetTargetLevel(), ARROW, ARROW);
}

// The quest is not consulted: whatever it asks to train, the way leads to the barracks.
void QuestsHelper::GoToTargetTrain(const QuestInstanceData& /*quest*/) {
    Guide().ToBuilding(BuildingId::BLDBARRACKS, 0, ARROW, NO_TARGET);
}

void QuestsHelper::GoToTargetResearch(const QuestInstanceData& quest) {
    const auto academy = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY);
    // The research table is keyed by the enumerator's name, hence the conversion; an unknown
    // research gives null.
    const base::Ref<ResearchData> research =
        Design().researchData->GetResearchData(base::EnumName(quest.QuestData->GetTargetResearch()));
    // Each parameter is added only when its object was found, so the panel must cope without
    // either. The result of AddParameter has to be assigned back, as it is what the next step
    // builds on.
    auto parameters = ControllerParameters::Empty();
    if (research) {
        parameters = parameters->AddParameter("Research", research);
    }
    if (academy) {
        parameters = parameters->AddParameter("BuildingData", academy);
    }
    Guide().ToBuilding(BuildingId::BLDACADEMY, 0,
                       {.kind = Then::Kind::Panel, .panel = "ResearchPanel", .parameters = parameters}, NO_TARGET);
}

// More income has no single place to walk to, so the player gets a text that names the producing
// building and the resource.
void QuestsHelper::GoToTargetIncome(const QuestInstanceData& quest) {
    const QuestData& data = *quest.QuestData;
    const BuildingId producer = data.GetTargetResourceBuilding();
    // BLDNOTAVAILABLE stands for a resource without a producer and is not looked up; it ends in
    // the same substitute text as a building missing from the table.
    const base::Ref<BuildingData> record = producer == BuildingId::BLDNOTAVAILABLE
                                               ? nullptr
                                               : Design().buildingData->buildings.ValueOr(base::EnumName(producer));
    const std::string building =
        record ? LM::_(record->name) : "MISSING BUILDING FOR RESOURCCE - " + data.GetTargetResourceName();
    // The whole English sentence serves as the text key, so rewording it here changes the key. The
    // placeholder names must match those in the parameter list letter for letter.
    const std::string text = LM::_(
        "To achieve this quest, upgrade your existing {AppropriateRssBuildingName}, build more of these "
        "buildings or research {IncreaseAppropriateRssProduction}.",
        {{"{AppropriateRssBuildingName}", building},
         {"{IncreaseAppropriateRssProduction}", Formatter::FormatResourceAmount(data.ProgressDestination, 999)}});
    Guide().Advise(LM::_("Sage advice"), text);
}

void QuestsHelper::GoToNPC(const QuestInstanceData& quest) {
    const int level = quest.QuestData->GetTargetLevel();
    // The level is captured by value, so the search does not depend on the quest staying alive.
    Guide().ToTile(
        [level](const TileData* tile) {
            // The cast gives null for other kinds of tile and for a null tile, so both are
            // skipped. The level must match exactly: a quest for level 5 passes over a level 6
            // opponent.
            const auto* npc = dynamic_cast<const NPCData*>(tile);
            return npc && npc->level == level;
        },
        TILE_SEARCH_RADIUS, 20);
}

void QuestsHelper::GoToGatherResource(const QuestInstanceData& quest) {
    const std::string resource = quest.QuestData->GetTargetResourceName();
    // Works like GoToNPC, but matches gathering tiles by resource name; the lambda holds its own
    // copy of the string.
    Guide().ToTile(
        [resource](const TileData* tile) {
            const auto* spot = dynamic_cast<const GatherData*>(tile);
            return spot && spot->resource == resource;
        },
        TILE_SEARCH_RADIUS, 10);
}

void QuestsHelper::GoToVortexChest() {
    // A walk still under way is ended first, so that it does not compete with the new pointer.
    Guide().EndWalk();
    Guide().ToSlotPart(SlotOf(BuildingId::BLDHOURLYGIFT), "firstVortex");
}

void QuestsHelper::GoToEternalFlame() {
    // The fire burns at the top of the lighthouse, so the arrow stands as low over it as over a building's foot.
    Guide().EndWalk();
    Guide().ToSlotPart(SlotOf(BuildingId::BLDLIGHTHOUSE), "fire");
}

void QuestsHelper::GoToCargo() {
    Guide().EndWalk();
    // The same target as QUESTS_GO_CARGO in GoToTargetMisc, but with the current walk ended
    // beforehand. The empty last argument names no follow-up, unlike NO_TARGET in the training and
    // research walks.
    Guide().ToBuilding(BuildingId::BLDBLACKMARKETSHIP, 0, ARROW, std::nullopt);
}

void QuestsHelper::GoToPresetBuilding(BuildingId building) {
    Guide().ToBuilding(building, 0, ARROW, std::nullopt);
}

void QuestsHelper::GoToTargetMisc(const QuestInstanceData& quest) {
    using Misc = MiscQuestsManager::MiscQuests;
    // The quest's name doubles as the enumerator. A name that is none of them returns at once and
    // leaves the open screens alone.
    const auto misc = base::ParseEnum<Misc>(quest.QuestData->name);
    if (!misc) {
        return;
    }
    switch (*misc) {
        case Misc::QUESTS_JOIN_ALLIANCE:
            return Guide().ToHudElement(HUDTarget::Alliance);
        case Misc::QUESTS_COLLECT_REWARDS:
            return Guide().ToHudElement(HUDTarget::Quests);
        case Misc::QUESTS_GO_MAP:
            return Guide().ToHudElement(HUDTarget::Map);
        case Misc::QUESTS_GO_CHAT:
            return Guide().ToHudElement(HUDTarget::Chat);
        case Misc::QUESTS_GO_EVENTS:
            return Guide().ToBuilding(BuildingId::BLDEVENTSBUILDING, 0, ARROW, std::nullopt);
        case Misc::QUESTS_GO_CARGO:
            return Guide().ToBuilding(BuildingId::BLDBLACKMARKETSHIP, 0, ARROW, std::nullopt);
        // Known quests without a place of their own, such as QUESTS_GATHER_RESOURCES, just close
        // the screens.
        default:
            return Guide().CloseScreens();
    }
}

}  // namespace tidecrown
