/*
 * Copies the server's cargo offers into the two lists of the cargo manager. InitQuestsLists runs
 * AddAll for the normal list and then the alliance list, and raises OnQuestsReceived once both are
 * filled. Cargo that is already listed is left untouched, so repeating an offer adds nothing.
 */
#include "events/quests/timed_quest_model.h"

#include "core/game_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/cargo_quests_data.h"
#include "events/quests/quest_instance_data.h"
#include "events/quests/timed_quests_manager.h"
#include "network/messages/quest_messages.h"

namespace tidecrown {
namespace {

void AddAll(TimedQuestsManager::CargoQuests& target, const base::OrderedMap<std::string, CargoQuestItem>& offer,
            CargoType type) {
    TimedQuestsManager& cargo = *Game().cargo;
    const auto& states = Design().timedQuestsData->cargoStateDictionary;
    for (const auto& [key, item] : offer) {
        if (target.contains(key)) {
            // Skipping keeps the object that others may hold, and its state; a changed status in
            // the offer is not taken over here.
            continue;
        }
        auto quest = base::Make<CargoQuestInstanceItem>();
        quest->questItem = item;
        quest->cargoType = type;
        // A status that the design table does not know counts as OFFLOAD.
        quest->cargoState = states.ValueOr(item.status, CargoState::OFFLOAD);
        // The key "7" gives 7; a key that is no number gives 0.
        quest->index = base::ParseInt(key).value_or(0);
        target.TryAdd(key, quest);
        // Raised after the insertion, so a listener already finds the cargo in the list. Cargo
        // that was listed before does not raise it again.
        if (item.status == "DONE") {
            cargo.OnCargoQuestTrack.Raise(item, QuestStatus::Achieved, type);
        }
    }
}

}  // namespace

void TimedQuestModel::InitQuestsLists(const TimedQuestsGetResponseData& data) {
    TimedQuestsManager& cargo = *Game().cargo;
    AddAll(cargo.addedCargoQuests, data.normal_cargo_quests, CargoType::NORMAL);
    AddAll(cargo.addedAllianceCargoQuests, data.alliance_cargo_quests, CargoType::ALLIANCE);
    // Raised even when nothing new was added.
    OnQuestsReceived.Raise();
}

}  // namespace tidecrown
