/*
 * Holds what is exchanged to open a session, from the ticket request to the full starting state of
 * the player. The login answer extends the ticket answer, so one object carries the ticket and the
 * game data. Its parts arrive from several requests, so a default value in a field may only mean
 * that its request has not been answered yet.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/crafting_messages.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/mail_messages.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/player_records.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/statistics_data.h"

namespace tidecrown {

/// Asks for a new session ticket.
struct TicketDataRequest {
    std::string user_id;
    std::string account_device_id;
    std::string device_id;
};
JSON_FIELDS(TicketDataRequest, user_id, account_device_id, device_id);

struct TicketDataResponse {
    std::string TicketNo;
};
JSON_FIELDS(TicketDataResponse, TicketNo);

/// All that a session starts from. The login answers with the ticket, the profile, the chat servers and
/// the names at the end; the login-data requests fill in the rest.
struct LoginDataResponse : TicketDataResponse {
    UserProfileData user;
    ChatServerData chat_server;
    ChatServerData notification_server;
    // Optional, so an absent troop answer can be told from one that is present but empty.
    std::optional<TroopsResponse> troops;
    std::vector<UserBuildingInfo> buildings;
    UserResearchData researches;
    UserVillageData village;
    InventoryData inventoryItems;
    ModifierValues modifiersValues;
    // Holds owned heroes and shard counts in separate maps, so a code may occur in one without the
    // other.
    HeroesResponseData heroes;
    NPCCitySpawnAndGetResponse NPCCity;
    InventoryResponseData craftingInventory;
    std::vector<base::Ref<ReportResponseData>> reports;
    StatisticsData statistics;
    // These three parts join by id: a launch names its event through event_id, and the quests map
    // in the progress is keyed by launch id.
    GameEventsResponseData events;
    GameEventLaunchesResponseData eventLaunches;
    GameEventsProgressResponseData eventsProgress;
    QuestCompletedResponseData questCompleted;
    GetAllGiftsResponseData gifts;
    TimedQuestsGetResponseData timedQuests;
    GetAllRalliesResponseData rallies;
    std::vector<TimerData> singleplayer_tasks;
    std::vector<TimerData> multiplayer_tasks;
    // Inbox rows pair the mail id with a read flag; the two boxes below have bare integers, as
    // their mails always report themselves as read.
    std::vector<ListMailResponseData> inboxMails;
    std::vector<int> outboxMails;
    std::vector<int> savedMails;
    std::string federated_id;
    std::string zavavizar_access_token;
    std::string server_name;
    std::string brackwell_config;  // for the store
    double start_time = 0;         // of the maintenance that a refusal announces
    float duration = 0;            // of that maintenance, in seconds
};
// The fields are listed by name, so a new member must be added here as well to take part in the
// JSON mapping.
JSON_DERIVED_FIELDS(LoginDataResponse, TicketDataResponse, user, chat_server, notification_server, troops, buildings,
                    researches, village, inventoryItems, modifiersValues, heroes, NPCCity, craftingInventory, reports,
                    statistics, events, eventLaunches, eventsProgress, questCompleted, gifts, timedQuests, rallies,
                    singleplayer_tasks, multiplayer_tasks, inboxMails, outboxMails, savedMails, federated_id,
                    zavavizar_access_token, server_name, brackwell_config, start_time, duration);

}  // namespace tidecrown
