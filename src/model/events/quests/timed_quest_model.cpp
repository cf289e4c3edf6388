/*
 * Fills the cargo manager's two lists from the server's answers and decides when a new offer may
 * be asked for. It holds no cargo of its own: ListOf hands out the lists of Game().cargo, so
 * changes made here show wherever those are read. AddQuest does not replace a listed index, which
 * is why entries to be renewed are removed first. OnQuestsReceived and OnQuestsRefreshed belong to
 * this object, while finished cargo is reported through the manager's OnCargoQuestTrack.
 */
#include "model/events/quests/timed_quest_model.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

void TimedQuestModel::InitQuestsLists(const TimedQuestsGetResponseData& data) {
    // The timer of the next offer comes with the offer alone: without it nothing would ask for that offer.
    if (data.task) {
        Game().timers->CreateTimer(*data.task);
    }
    DropOffers(Game().cargo->addedCargoQuests);
    DropOffers(Game().cargo->addedAllianceCargoQuests);
    AddAll(data.normal_cargo_quests, CargoType::NORMAL, true);
    AddAll(data.alliance_cargo_quests, CargoType::ALLIANCE, true);
    OnQuestsReceived.Raise();
}

// Only InitQuestsLists passes track as true; a reload or a refresh adds DONE quests without
// raising the event.
void TimedQuestModel::AddAll(const base::OrderedMap<std::string, CargoQuestItem>& offer, CargoType type, bool track) {
    for (const auto& [index, quest] : offer) {
        AddQuest(quest, type, index);
        if (track && quest.status == "DONE") {
            Game().cargo->OnCargoQuestTrack.Raise(quest, QuestStatus::Achieved, type);
        }
    }
}

void TimedQuestModel::AddQuest(const CargoQuestItem& quest, CargoType type, const std::string& index) {
    CargoQuests* list = ListOf(type);
    if (!list || list->contains(index)) {
        return;
    }
    const CargoState* state = Design().timedQuestsData->cargoStateDictionary.Find(quest.status);
    const std::optional<int> number = base::ParseInt(index);
    // The digit test turns away a text such as -7 even if it parses as a number. An empty index
    // passes that test, so it is for ParseInt to refuse.
    if (!state || !number || !std::ranges::all_of(index, [](char c) { return c >= '0' && c <= '9'; })) {
        base::Log::Warning("Cargo quest {} with status '{}' left out", index, quest.status);
        return;
    }
    auto item = base::Make<CargoQuestInstanceItem>();
    item->questItem = quest;
    item->cargoType = type;
    item->cargoState = *state;
    item->index = *number;
    list->TryAdd(index, item);
}

void TimedQuestModel::GetCurrentQuests() {
    Requests().GetCargoQuests(Guarded([this](const TimedQuestsGetResponseData& data) {
        // The lists are cleared only once the answer is there, so the old entries remain until
        // then. Unloading and collectable cargo is replaced too, unlike in InitQuestsLists.
        Game().cargo->addedCargoQuests.clear();
        Game().cargo->addedAllianceCargoQuests.clear();
        AddAll(data.normal_cargo_quests, CargoType::NORMAL, false);
        AddAll(data.alliance_cargo_quests, CargoType::ALLIANCE, false);
        OnQuestsReceived.Raise();
    }));
}

void TimedQuestModel::RefreshCurrentQuests(const base::Ref<ButtonComponent>& button, CargoType type) {
    if (!IsRefreshPosible(type)) {
        ButtonComponent::TryStopLoading(button);
        Prompts::ShowMessage(LM::_("POP_UP_CARGO_REFRESH_TITLE"), LM::_("POP_UP_CARGO_REFRESH_CONTENT"),
                             LM::_("ButtonOK"));
        return;
    }
    // The weak reference keeps a pending request from holding the button alive, so listeners of
    // OnQuestsRefreshed may get null.
    const base::Weak<ButtonComponent> asker = button;
    Requests().CargoChance(
        TimedQuestsChanceRequestData(type), Guarded([this, asker, type](const TimedQuestsChanceResponseData& data) {
            // ListOf cannot be null here, as IsRefreshPosible has refused a type without a list.
            DropOffers(*ListOf(type));
            AddAll(type == CargoType::NORMAL ? data.normal_cargo_quests : data.alliance_cargo_quests, type, false);
            Game().notifications->CreateNotification(base::Make<TaskNotification>(base::Ref<ItemData>()));
            OnQuestsRefreshed.Raise(asker.Lock());
        }));
}

bool TimedQuestModel::IsRefreshPosible(CargoType type) const {
    const CargoQuests* list = ListOf(type);
    if (!list) {
        return false;
    }
    // With 3 slots, 2 entries allow a refresh, and 3 entries allow it only if one of them is still
    // an offer (OFFLOAD).
    return std::ssize(*list) < GetSlots() ||
           std::ranges::any_of(
               *list, [](const auto& entry) { return entry.second->cargoState == CargoState::OFFLOAD; });
}

// Falls back to 1 also when the ship's level has no design data or no SLOTS entry.
int TimedQuestModel::GetSlots() const {
    const base::Ref<BuildingInfo> ship = buildingInfo();
    if (!ship) {
        return 1;
    }
    const base::Ref<BuildingLevel> level = Design().buildingData->GetBuildingLevel(*ship);
    const double* slots = level ? level->extradata.Find(SLOTS) : nullptr;
    return slots ? base::ToInt(*slots) : 1;
}

base::Ref<BuildingInfo> TimedQuestModel::buildingInfo() const {
    return Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDBLACKMARKETSHIP);
}

TimedQuestModel::CargoQuests* TimedQuestModel::ListOf(CargoType type) const {
    switch (type) {
        case CargoType::NORMAL:
            return &Game().cargo->addedCargoQuests;
        case CargoType::ALLIANCE:
            return &Game().cargo->addedAllianceCargoQuests;
    }
    return nullptr;
}

// Goes over the keys rather than the entries, because it erases from the list on the way.
void TimedQuestModel::DropOffers(CargoQuests& list) {
    for (const std::string& index : list.Keys()) {
        if (list.at(index)->cargoState == CargoState::OFFLOAD) {
            list.erase(index);
        }
    }
}

}  // namespace tidecrown
