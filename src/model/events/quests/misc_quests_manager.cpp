/*
 * Watches panels, claimed quests and game states, and tells the server when one of them fulfils a
 * quest that is known by its name. Each handler translates its signal into a MiscQuests value and
 * passes it to SendTriggerMiscQuest, which drops values already reported. The set of reported
 * quests is seeded from the player preferences in Init and grows with each successful request.
 * Init needs the quest table and the quests manager to be ready, and Reset undoes its three
 * subscriptions.
 */
#include "model/events/quests/misc_quests_manager.h"

#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

using MiscQuests = MiscQuestsManager::MiscQuests;

std::optional<MiscQuests> ForPanel(const ControllerType& type) {
    if (type == ControllerType("ChatPanelController")) {
        return MiscQuests::QUESTS_GO_CHAT;
    }
    if (type == ControllerType("GameEventsPanelController")) {
        return MiscQuests::QUESTS_GO_EVENTS;
    }
    // Other panels fulfil no quest, so opening them reports nothing.
    return std::nullopt;
}

}  // namespace

void MiscQuestsManager::Init() {
    if (const auto shown = PlayerPrefsManager::GetArray<std::string>(QuestsManager::KEY_ACHIEVED_QUEST_ID_LIST)) {
        for (const auto& quest : Design().questsData->GetQuestsByIds(*shown)) {
            // The saved list holds ids of quests of all kinds; those whose name is not a
            // MiscQuests value are passed over.
            if (const auto misc = base::ParseEnum<MiscQuests>(quest->name)) {
                _achieved.insert(*misc);
            }
        }
    }
    Screens().OnPanelOpened.Add(this, &MiscQuestsManager::OnPanelOpened);
    Game().questsManager->OnQuestClaimed.Add(this, &MiscQuestsManager::OnQuestClaimed);
    Flow().OnStateChangeEvent.Add(this, &MiscQuestsManager::OnStateChange);
}

void MiscQuestsManager::Reset() {
    BaseManager::Reset();
    // Must mirror the subscriptions in Init, or a later Init would add the handlers a second time.
    Screens().OnPanelOpened.Remove(this, &MiscQuestsManager::OnPanelOpened);
    Game().questsManager->OnQuestClaimed.Remove(this, &MiscQuestsManager::OnQuestClaimed);
    Flow().OnStateChangeEvent.Remove(this, &MiscQuestsManager::OnStateChange);
}

MiscQuests MiscQuestsManager::BuildingQuestMapping(BuildingId building) {
    // Other buildings give NOT_IMPLEMENTED, which SendTriggerMiscQuest ignores, so callers need
    // not check.
    return building == BuildingId::BLDBLACKMARKETSHIP ? MiscQuests::QUESTS_GO_CARGO : MiscQuests::NOT_IMPLEMENTED;
}

void MiscQuestsManager::OnPanelOpened(const ControllerType& type, const std::string& /*screen*/,
                                      const ParametersRef& parameters) {
    if (type == ControllerType("WelcomePanelController")) {
        // The welcome panel serves various buildings, so the parameter decides which one was
        // opened; without it nothing is reported.
        if (const auto building = parameters->GetObject<BuildingInfo>("BuildingData")) {
            SendTriggerMiscQuest(BuildingQuestMapping(building->building_code));
        }
    } else if (const auto misc = ForPanel(type)) {
        SendTriggerMiscQuest(*misc);
    }
}

void MiscQuestsManager::OnQuestClaimed() {
    SendTriggerMiscQuest(MiscQuests::QUESTS_COLLECT_REWARDS);
}

void MiscQuestsManager::OnStateChange(GameFlowState state) {
    // Fires on every entry to the sea map; the check against _achieved keeps later entries quiet.
    if (state == GameFlowState::KINGDOM) {
        SendTriggerMiscQuest(MiscQuests::QUESTS_GO_MAP);
    }
}

void MiscQuestsManager::SendTriggerMiscQuest(MiscQuests quest) {
    if (quest == MiscQuests::NOT_IMPLEMENTED || _achieved.contains(quest)) {
        return;
    }
    const base::Ref<QuestData> data = GetMiscQuestInstance(quest);
    if (!data) {
        return;
    }
    // The quest is remembered once the server has accepted it, so after a failed request the next
    // trigger tries again.
    Requests().SendTriggerMiscQuest({.quest_id = data->id},
                                    Guarded([this, quest](const std::string&) { _achieved.insert(quest); }));
}

base::Ref<QuestData> MiscQuestsManager::GetMiscQuestInstance(MiscQuests quest) {
    for (const auto& data : Design().questsData->QuestDataList()) {
        // The match is exact, including case, and the first quest of that name wins.
        if (data->name == base::EnumName(quest)) {
            return data;
        }
    }
    return nullptr;
}

}  // namespace tidecrown
