#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/troop_records.h"
#include "model/network/messages/user_resources_data.h"

namespace tidecrown {

struct PlayerLogin;

// The player's state, as the login and its data requests deliver it.

/// How one kind of push notification announces itself.
NAMED_ENUM(NotificationOption, Disabled, Text, Sound, Everything);

struct UserAllianceInfo {
    std::string clan_id;  // empty without an alliance
    std::string clan_tag;
};
JSON_FIELDS(UserAllianceInfo, clan_id, clan_tag);

struct UserProfileData {
    std::string _id;
    int kingdom_id = 0;
    std::string chat_user;
    std::string chat_password;
    int maptile_id = 0;
    std::string federated_id;
    UserAllianceInfo user_info;
    std::string name;
    base::OrderedMap<std::string, NotificationOption> pn_options;
    std::string account_device_id;
};
JSON_FIELDS(UserProfileData, _id, kingdom_id, chat_user, chat_password, maptile_id, federated_id, user_info, name,
            pn_options, account_device_id);

/// Where an XMPP server is.
struct ChatServerData {
    std::string host;
    std::string uri;
    std::string domain;
};
JSON_FIELDS(ChatServerData, host, uri, domain);

struct ReceivedResourcesData {
    std::int64_t amount = 0;
    double date = 0;
};
JSON_FIELDS(ReceivedResourcesData, amount, date);

struct EternalFlameData {
    double eternal_flame_last_update = 0;  // server time of the last refuel
    int streak = 0;                        // refuels in a row
};
JSON_FIELDS(EternalFlameData, eternal_flame_last_update, streak);

struct TimedGiftData {
    double timed_gift_last_update = 0;  // server time of the last claim
};
JSON_FIELDS(TimedGiftData, timed_gift_last_update);

struct TimedRewardsData {
    EternalFlameData eternal_flame;
    TimedGiftData timed_gift;
};
JSON_FIELDS(TimedRewardsData, eternal_flame, timed_gift);

/// The energy that the player had at a server time.
struct Energy {
    float value = 0;
    double last_update = 0;
};
JSON_FIELDS(Energy, value, last_update);

struct UserVillageData {
    std::string _id;
    std::string user_id;
    std::string village_id;
    int kingdom_id = 0;
    int maptile_id = 0;
    int power = 0;
    std::string name;
    UserResourcesData resources;
    base::OrderedMap<std::string, double> protected_resources;  // in the vault, by resource name
    ReceivedResourcesData helps_offered;
    ReceivedResourcesData received_resources;
    TimedRewardsData timed_rewards;
    Energy energy;
};
JSON_FIELDS(UserVillageData, _id, user_id, village_id, kingdom_id, maptile_id, power, name, resources,
            protected_resources, helps_offered, received_resources, timed_rewards, energy);

/// What the login says of the player, as the user manager takes it.
[[nodiscard]] PlayerLogin PlayerLoginOf(const UserProfileData& profile, const UserVillageData& village);

struct UserBuildingInfo {
    int slot_id = 0;
    int level = 0;
    std::string code;
};
JSON_FIELDS(UserBuildingInfo, slot_id, level, code);

struct UserBuildingsData {
    std::vector<UserBuildingInfo> buildings;
};
JSON_FIELDS(UserBuildingsData, buildings);

struct UserTroopsData {
    std::optional<TroopsResponse> troops;
};
JSON_FIELDS(UserTroopsData, troops);

struct UserResearchData {
    base::OrderedMap<std::string, int> researches;  // level by research code
};
JSON_FIELDS(UserResearchData, researches);

struct UserTaskData {
    std::vector<TimerData> singleplayer_tasks;
    std::vector<TimerData> multiplayer_tasks;  // marches and rallies
};
JSON_FIELDS(UserTaskData, singleplayer_tasks, multiplayer_tasks);

/// One of the four item lists.
struct UserItemsData {
    base::OrderedMap<std::string, int> items;  // count by item code
};
JSON_FIELDS(UserItemsData, items);

/// The four item lists together.
struct InventoryData {
    base::OrderedMap<std::string, int> speedup_items;
    base::OrderedMap<std::string, int> resource_items;
    base::OrderedMap<std::string, int> utility_items;
    base::OrderedMap<std::string, int> buff_items;
};
JSON_FIELDS(InventoryData, speedup_items, resource_items, utility_items, buff_items);

}  // namespace tidecrown
