/*
 * Builds the address of a server endpoint on demand, and holds the session strings, preference
 * keys and request limits beside it. An endpoint function passes a path family and the rest of the
 * path to `Url`, which puts them behind `GAME_PATH`. That reads the current server configuration,
 * so one must be chosen before the first address is asked for. `GetBuyItemBuyURL` and
 * `GetMarchURL` choose among the endpoint functions by type. The session strings are shared
 * mutable state, while the other data members are constants.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/network/request_error.h"

namespace tidecrown {

// A scoped enum declared without an underlying type has `int`, so it can be passed by value from
// here on without its enumerators. The full definitions must keep `int`, or the declarations
// conflict.
enum class ItemType;
enum class MarchType;

/// The catalogue of the server's endpoints, and the values that travel with every request.
/// Addresses follow the current server configuration, and throw when there is none.
class OnlineConstants {
public:
    // All members are static, so there is nothing to construct.
    OnlineConstants() = delete;

    // The session, as the login issued it.
    static inline std::string UserId;
    // The session strings are empty until something assigns them. They are inline, so the whole
    // program shares one copy, and they have no lock: a write must not overlap a read or write on
    // another thread.
    static inline std::string TicketNo;
    static inline std::string AccountDeviceId;

    static std::string Version() { return "1.0.3"; }
    /// The device's identifier, followed by the test user's.
    static std::string DeviceID();
    /// The game's id in the support ticket service.
    static std::string KeltoUID();
    // The application id is appended as `?id=`, so the page from the settings must not carry a
    // query of its own.
    static std::string RATE_US_ANDTROID_LINK();

    // Preference keys
    static constexpr const char* TRACKING_CONSENT = "TrackingConsent";
    // The text is what finds a stored preference, not the constant's name. The constant may be
    // renamed freely, but another text would no longer find the values already stored on devices.
    static constexpr const char* TERMS_AND_CONDITIONS = "TermsAndConditions";
    static constexpr const char* IAP_PERFORMED = "IapPerformed";
    static constexpr const char* SOUND_FX = "SoundFx";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* GOLD_CONFIRMATION = "GoldPurchaseConfirm";
    // The spelling inside the quotes is part of the key and has to stay as it is for stored values
    // to be found.
    static constexpr const char* LOYALITY_CONFIRMATION = "LoyalityPurchaseConfirm";

    // Mind the units in this group: this limit of 10000 is 10 seconds, while `RETRY_DELAY` counts
    // whole seconds, so its 3 would be 3000 on this scale.
    static constexpr int REQUEST_TIMEOUT = 10000;  // milliseconds
    /// The largest answer, the sea map's, is about 5 MB; one that runs on is cut off here.
    static constexpr size_t MAX_ANSWER_BYTES = size_t{8} << 20;
    static constexpr int RETRY_TIMEOUT = 0;
    static constexpr int RETRY_COUNT = 3;
    static constexpr int RETRY_DELAY = 3;                    // seconds
    // A float, because the delay is a fraction of a second: 0.2 is 200 milliseconds. Stored as an
    // `int` like `RETRY_DELAY`, it would become 0.
    static constexpr float SPERVER_SPAM_RERTY_DELAY = 0.2f;  // seconds

    /// The identifier of a result code; some are text keys.
    static std::string GetErrorMessage(int code);
    /// Failures of the account flows are deliberately silent.
    static void ShowErrorPopup(int /*code*/) {}
    // The second overload lets code that holds a whole `RequestError` make the same call as code
    // that holds only a number. Neither does anything, so a caller that needs a visible message
    // must show it by other means.
    static void ShowErrorPopup(const RequestError<>& /*error*/) {}

    // Read from the configuration at each call. A caller that keeps the returned string does not
    // follow a later change of server.
    static std::string GAME_SERVER();
    static std::string DESIGN_DATA_SERVER();
    // `DeviceID` does not include this prefix, so a caller that wants it must add it.
    static std::string EDITOR_DEVICE_PREFIX();
    // Gives the bare scheme, and the callers add `://`. One flag, `useSSL`, decides it for both
    // the game server and the design data server.
    static std::string TRANSFER_PROTOCOL();
    // Throws without a configuration, as the addresses do, although it returns only a flag.
    static bool SEND_VERSION();
    /// Ends without a slash.
    static std::string GAME_PATH();
    /// Ends with a slash.
    static std::string DESIGN_DATA();

    /// None, with an error logged, for a kind that has no such endpoint.
    static std::optional<std::string> GetBuyItemBuyURL(ItemType type);
    // Covers attack, reinforce, outward gathering and outward encamping. `GATHER_OUTWARD`, for
    // example, gives the path `/marches/gathering`. Any other type gives none and logs an error.
    // Scouting, rallies and recalls have functions of their own.
    static std::optional<std::string> GetMarchURL(MarchType type);

    // Path families
    static constexpr std::string_view API_PATH = "";
    // A family starts with a slash and ends without one, because `Url` adds no separator. With a
    // closing slash here, `/game/` and `/login` would give `/game//login`.
    static constexpr std::string_view GAME_SERVICE = "/game";
    static constexpr std::string_view BUILDING_SERVICE = "/building";
    static constexpr std::string_view TROOP_SERVICE = "/troops";
    static constexpr std::string_view RESEARCH_SERVICE = "/research";
    static constexpr std::string_view TASK_SERVICE = "/tasks";
    static constexpr std::string_view RESOURCES_SERVICE = "/resources";
    static constexpr std::string_view VILLAGE_SERVICE = "/village";
    static constexpr std::string_view SHOP_SERVICE = "/shop";
    static constexpr std::string_view CLAN_SERVICE = "/clans";
    static constexpr std::string_view WORLD_SERVICE = "/world";
    static constexpr std::string_view MARCH_SERVICE = "/marches";
    // Lies below `MARCH_SERVICE` but is written out in full, so a change to `/marches` must be
    // made in both constants. `CREATE_RALLY` gives `/marches/rally/create`.
    static constexpr std::string_view RALLY_SERVICE = "/marches/rally";
    static constexpr std::string_view REPORTS_SERVICE = "/reports";
    static constexpr std::string_view CRAFTING_SERVICE = "/crafting";
    static constexpr std::string_view HEROES = "/heroes";
    static constexpr std::string_view QUEST = "/quest";
    static constexpr std::string_view GIFTS = "/gifts";
    static constexpr std::string_view CARGO_SERVICE = "/cargo_quests";
    static constexpr std::string_view STATISTICS = "/statistics";
    static constexpr std::string_view MAILBOX = "/mailbox";
    static constexpr std::string_view BACKUP = "/backup";
    static constexpr std::string_view FTUE = "/ftue";
    static constexpr std::string_view DEBUG = "/debug";
    static constexpr std::string_view USERS = "/users";
    // The path is shorter than the constant's name. When matching a logged request to its
    // function, search for the path text.
    static constexpr std::string_view CRASH = "/cr";
    static constexpr std::string_view BRACKWELL_SERVICE = "/brackwell";
    // A family of its own, not a path below `BRACKWELL_SERVICE`: an underscore follows the shared
    // word, not a slash.
    static constexpr std::string_view IAP_STORE = "/brackwell_store";

    // The account, the session and the preference backup
    static std::string LOGIN_PATH() { return Url(GAME_SERVICE, "/login"); }
    // Like the other endpoint functions, this returns a new string at each call. It cannot be a
    // constant, since the server is known only at run time.
    static std::string TICKET_REFRESH() { return Url(GAME_SERVICE, "/refresh_ticket"); }
    static std::string CLIENT_COMPATIBILITY() { return Url(GAME_SERVICE, "/check_client_compatibility"); }
    static std::string PROGRESION_STATUS() { return Url(GAME_SERVICE, "/progressions"); }
    // The path is `/game/delete_user`: the request names the user, not merely some progress, as
    // what is to be deleted.
    static std::string DELETE_PROGRESSION() { return Url(GAME_SERVICE, "/delete_user"); }
    static std::string ASSOC_GOOGLE_PLAY() { return Url(GAME_SERVICE, "/assoc_ggp"); }
    static std::string ASSOC_GAME_CENTER() { return Url(GAME_SERVICE, "/assoc_gc"); }
    static std::string PUSH_NOTIFICATIONS() { return Url(GAME_SERVICE, "/register_for_push_notifications"); }
    static std::string SAVE_PUSH_NOTIFICATION_Options() {
        return Url(GAME_SERVICE, "/save_push_notifications_options");
    }
    static std::string BACKUP_SAVE() { return Url(BACKUP, "/save"); }
    static std::string BACKUP_RETRIEVE() { return Url(BACKUP, "/retrieve"); }

    // The city: buildings, troops and research
    static std::string CONSTRUCT_BUILD() { return Url(BUILDING_SERVICE, "/build"); }
    static std::string UPGRADE_BUILD() { return Url(BUILDING_SERVICE, "/upgrade"); }
    // The same `/cancel` ending serves buildings, troops, research, crafting and rallies. Only the
    // family tells them apart, so a wrong family still gives a plausible address.
    static std::string CANCEL_BUILD() { return Url(BUILDING_SERVICE, "/cancel"); }
    static std::string DECONSTRUCT_BUILD() { return Url(BUILDING_SERVICE, "/deconstruct"); }
    static std::string BUILDING_DATA() { return Url(BUILDING_SERVICE, "/get_buildings"); }
    static std::string TRAIN_TROOPS() { return Url(TROOP_SERVICE, "/train"); }
    static std::string TRAIN_MYTHIC() { return Url(TROOP_SERVICE, "/train_mythic"); }
    static std::string HEAL_TROOPS() { return Url(TROOP_SERVICE, "/heal"); }
    static std::string CANCEL_TRAIN_TROOPS() { return Url(TROOP_SERVICE, "/cancel"); }
    static std::string DISMISS_TROOPS() { return Url(TROOP_SERVICE, "/dismiss"); }
    // Some paths use hyphens and others underscores, as here and in the next function. The
    // separator is part of the address, so making them uniform on this side alone would change the
    // endpoint that is asked for.
    static std::string GET_ARMY() { return Url(TROOP_SERVICE, "/get-army"); }
    static std::string GET_TROOPS() { return Url(TROOP_SERVICE, "/get_user_troops"); }
    static std::string RESEARCH() { return Url(RESEARCH_SERVICE, "/research"); }
    static std::string CANCEL_RESEARCH() { return Url(RESEARCH_SERVICE, "/cancel"); }
    static std::string RESEARCHES_DATA() { return Url(RESEARCH_SERVICE, "/get_researches"); }
    static std::string GET_TASKS() { return Url(TASK_SERVICE, "/get_tasks"); }
    static std::string GET_RESOURCES() { return Url(RESOURCES_SERVICE, ""); }
    static std::string VILLAGE_NAME() { return Url(VILLAGE_SERVICE, "/change-name"); }
    static std::string VILLAGE_DATA() { return Url(VILLAGE_SERVICE, "/get_village_data"); }
    static std::string MODIFIER_DATA() { return Url(VILLAGE_SERVICE, "/get_modifiers"); }
    static std::string SPAWN_AND_GET_NPCS() { return Url(VILLAGE_SERVICE, "/get_npcs"); }
    static std::string SET_PROTECTED_RESOURCES() { return Url(VILLAGE_SERVICE, "/set_protected_resources"); }

    // Items, heroes, crafting and the store
    static std::string BUY_BUFF() { return Url(SHOP_SERVICE, "/buy_buff"); }
    // `GetBuyItemBuyURL` returns this for shields, anti-scouts, teleports and chests, so a change
    // here affects four item types.
    static std::string BUY_UTILITY() { return Url(SHOP_SERVICE, "/buy_utility"); }
    static std::string BUY_RESOURCE() { return Url(SHOP_SERVICE, "/buy_resource"); }
    // Shared by `SpeedUp` and `SailSpeedUp`, so the address does not tell the server which of the
    // two is bought.
    static std::string BUY_SPEEDUP() { return Url(SHOP_SERVICE, "/buy_speedup"); }
    static std::string GET_SPEEDUP() { return Url(SHOP_SERVICE, "/get_speedup_items"); }
    static std::string GET_BUFF_ITEMS() { return Url(SHOP_SERVICE, "/get_buff_items"); }
    static std::string GET_UTILITY() { return Url(SHOP_SERVICE, "/get_utility_items"); }
    static std::string GET_RESOURCE() { return Url(SHOP_SERVICE, "/get_resource_items"); }
    // Items are bought through the shop family but used through the family they act on: a speed-up
    // goes to `/tasks/speedup`, a resource item to `/resources/use_resource_item`.
    static std::string USE_SPEEDUP_ITEM() { return Url(TASK_SERVICE, "/speedup"); }
    static std::string USE_RESOURCE_ITEM() { return Url(RESOURCES_SERVICE, "/use_resource_item"); }
    static std::string USER_UTILIY_ITEM() { return Url(API_PATH, "/utility/use_utility_item"); }
    static std::string GET_HEROES() { return Url(HEROES, "/user-heroes"); }
    static std::string UPGRADE_SKILL() { return Url(HEROES, "/upgrade_skill"); }
    // The path speaks of the whole skill tree, whereas `UPGRADE_SKILL` speaks of a single skill.
    static std::string RESET_SKILL() { return Url(HEROES, "/reset_skill_tree"); }
    static std::string HERO_ITEM_EQUIP() { return Url(HEROES, "/equip"); }
    static std::string HERO_ITEM_UNEQUIP() { return Url(HEROES, "/unequip"); }
    static std::string HERO_SET_LEADER() { return Url(HEROES, "/set_city_leader"); }
    static std::string ADD_SUPPORT_HERO() { return Url(HEROES, "/add_support_hero"); }
    static std::string REMOVE_SUPPORT_HERO() { return Url(HEROES, "/remove_support_hero"); }
    // A switch has its own endpoint and need not be made of a removal followed by an addition.
    static std::string SWITCH_SUPPORT_HERO() { return Url(HEROES, "/switch_support_hero"); }
    static std::string CRAFT() { return Url(CRAFTING_SERVICE, "/craft"); }
    static std::string CFRATING_CANCEL() { return Url(CRAFTING_SERVICE, "/cancel"); }
    static std::string UPGRADE_MATERIAL() { return Url(CRAFTING_SERVICE, "/upgrade_material"); }
    static std::string BREAK_ITEM() { return Url(CRAFTING_SERVICE, "/break_hero_item"); }
    static std::string GET_INVENTORY() { return Url(CRAFTING_SERVICE, "/get_inventory"); }
    static std::string IAP_AVAILABLE_TRADES() { return Url(IAP_STORE, "/user_available_trades"); }
    // Starting, cancelling, validating and fetching rewards are separate requests. Nothing here
    // ties them together, so their order is up to the caller.
    static std::string IAP_START() { return Url(IAP_STORE, "/start_iap"); }
    static std::string IAP_CANCEL() { return Url(IAP_STORE, "/cancel_iap"); }
    static std::string IAP_VALIDATE() { return Url(IAP_STORE, "/validate_iap"); }
    static std::string IAP_GET_REWARDS() { return Url(IAP_STORE, "/get_finished_transaction_rewards"); }

    // Alliances
    static std::string CREATE_ALLIANCE() { return Url(CLAN_SERVICE, "/create_clan"); }
    // The functions say alliance where the paths say clan. Both words mean the same thing here, so
    // search for both when tracing a request.
    static std::string EDIT_ALLIANCE() { return Url(CLAN_SERVICE, "/edit_clan"); }
    static std::string DELETE_ALLIANCE() { return Url(CLAN_SERVICE, "/delete_clan"); }
    static std::string LIST_ALLIANCE() { return Url(CLAN_SERVICE, "/list_clans"); }
    static std::string USER_ALLIANCE() { return Url(CLAN_SERVICE, "/user_clan"); }
    static std::string LOAD_ALLIANCE() { return Url(CLAN_SERVICE, "/clan_info"); }
    static std::string JOIN_ALLIANCE() { return Url(CLAN_SERVICE, "/smart_join"); }
    static std::string LEAVE_ALLIANCE() { return Url(CLAN_SERVICE, "/leave_clan"); }
    static std::string TRANSFER_LEADERSHIP() { return Url(CLAN_SERVICE, "/transfer_ownership"); }
    static std::string PENDING_APPLICATIONS() { return Url(CLAN_SERVICE, "/pending_applications"); }
    // One application, by its path `/answer_application`, despite the plural in the function's
    // name. The next function is the one for several.
    static std::string ANSWER_APPLICATIONS() { return Url(CLAN_SERVICE, "/answer_application"); }
    static std::string ANSWER_MULTIPLE_APPLICATIONS() { return Url(CLAN_SERVICE, "/answer_multiple_applications"); }
    static std::string PENDING_INVITES() { return Url(CLAN_SERVICE, "/get_pending_invitations"); }
    static std::string INVITE_PLAYERS() { return Url(CLAN_SERVICE, "/invite_players"); }
    static std::string CHANGE_ROLE() { return Url(CLAN_SERVICE, "/change_role"); }
    static std::string KICK_PLAYER() { return Url(CLAN_SERVICE, "/kick_player"); }
    static std::string REQUEST_ALLIANCE_HELP() { return Url(CLAN_SERVICE, "/request_help"); }
    static std::string OFFER_ALLIANCE_HELP() { return Url(CLAN_SERVICE, "/offer_help"); }
    static std::string GET_HELP_REQUEST() { return Url(CLAN_SERVICE, "/get_help_requests"); }
    static std::string GET_CLAN_REINFORCEMENTS() { return Url(CLAN_SERVICE, "/get_reinforcements"); }
    // Served by the statistics family, although the other functions of this group use
    // `CLAN_SERVICE`.
    static std::string GET_ALLIANCE_PROFILE() { return Url(STATISTICS, "/get_alliance_profile"); }

    // Marches, rallies and the sea map
    static std::string ATTACK() { return Url(MARCH_SERVICE, "/attack"); }
    // `GetMarchURL` returns this for `MarchType::REINFORCE`. The attack, gathering and encamping
    // addresses around it are reached the same way.
    static std::string REINFORCE() { return Url(MARCH_SERVICE, "/reinforce"); }
    static std::string GATHER() { return Url(MARCH_SERVICE, "/gathering"); }
    static std::string ENCAMP() { return Url(MARCH_SERVICE, "/encamping"); }
    static std::string SCOUT() { return Url(MARCH_SERVICE, "/scout"); }
    static std::string SEND_RESOURCE() { return Url(MARCH_SERVICE, "/send_resource"); }
    static std::string SEND_RESOURCE_LIMITS() { return Url(MARCH_SERVICE, "/send_resource_limits"); }
    // `GetMarchURL` never returns this: `MarchType::ATTACK` leads to `/marches/attack`. A march
    // against an NPC has to ask for this address by name.
    static std::string ATTACK_NPC() { return Url(MARCH_SERVICE, "/attack_npc"); }
    static std::string INTRERRUPT() { return Url(MARCH_SERVICE, "/interrupt"); }
    static std::string RECALL_GATHER() { return Url(MARCH_SERVICE, "/recall_gathering"); }
    // Recalls of gatherers, encampments and reinforcements each have an endpoint, so the caller
    // must know what kind of march it is calling back.
    static std::string RECALL_ENCAMPMENT() { return Url(MARCH_SERVICE, "/recall_encampment"); }
    static std::string REINFORCE_RECALL() { return Url(MARCH_SERVICE, "/recall_reinforcements"); }
    static std::string REINFORCE_DISMISS() { return Url(MARCH_SERVICE, "/dismiss_reinforcers"); }
    static std::string REINFORCE_CAPACITY() { return Url(MARCH_SERVICE, "/get_ally_reinforce_capacity"); }
    static std::string GET_ENEMY_MARCH_TROOPS() { return Url(MARCH_SERVICE, "/get_enemy_march_troops"); }
    static std::string CREATE_RALLY() { return Url(RALLY_SERVICE, "/create"); }
    static std::string JOIN_RALLY() { return Url(RALLY_SERVICE, "/join"); }
    // The path is `/marches/rally/cancel`; no rally path here contains the word recall.
    static std::string RECALL_RALLY() { return Url(RALLY_SERVICE, "/cancel"); }
    static std::string GET_ALL_RALLIES() { return Url(RALLY_SERVICE, "/get_all_rallies"); }
    static std::string DISPATCH() { return Url(WORLD_SERVICE, "/dispatch"); }
    static std::string GET_LATEST_SPAWNED_TILES() { return Url(WORLD_SERVICE, "/get_latest_spawned_tiles"); }
    static std::string GET_TILES() { return Url(WORLD_SERVICE, "/get-tiles"); }
    static std::string TELEPORT() { return Url(WORLD_SERVICE, "/teleport"); }

    // Quests, events, gifts, cargo and statistics
    static std::string QUESTS_CLAIM_REWARD() { return Url(QUEST, "/claim-quest-reward"); }
    static std::string TRIGGER_MISC_QUEST() { return Url(QUEST, "/trigger_misc_quest"); }
    static std::string QUESTS_COMPLETED() { return Url(QUEST, "/get_completed_quests"); }
    static std::string EVENTS() { return Url(QUEST, "/events"); }
    // The rest of a path may hold several segments, since `Url` appends it unchanged: this gives
    // `/quest/events/launches`.
    static std::string EVENTS_LAUNCHES() { return Url(QUEST, "/events/launches"); }
    static std::string EVENTS_PROGRESS() { return Url(QUEST, "/get_events_progress"); }
    static std::string EVENTS_LEADERBOARD() { return Url(QUEST, "/leaderboard"); }
    static std::string EVENTS_CLAIM_REWARD() { return Url(QUEST, "/claim-event-reward"); }
    // Differs from `EVENTS_CLAIM_REWARD` only by the word leaderboard. The two rewards are claimed
    // separately.
    static std::string EVENTS_CLAIM_LEADERBOARD_REWARD() { return Url(QUEST, "/claim-event-leaderboard-reward"); }
    static std::string GIFTS_ALL() { return Url(GIFTS, "/all"); }
    static std::string GIFTS_CLAIM() { return Url(GIFTS, "/claim"); }
    static std::string GET_CARGO_QUESTS() { return Url(CARGO_SERVICE, "/get_cargo_quests"); }
    static std::string CARGO_OFFLOAD() { return Url(CARGO_SERVICE, "/offload_cargo"); }
    static std::string CARGO_QUESTS_CLAIM_REWARD() { return Url(CARGO_SERVICE, "/collect_cargo"); }
    static std::string CARGO_CHANCE() { return Url(CARGO_SERVICE, "/cargo_chance"); }
    // This and `TIMED_GIFT` are grouped here by feature, but their paths lie in the village
    // family, not under `/quest` or `/gifts`.
    static std::string REFUEL_FLAME() { return Url(VILLAGE_SERVICE, "/refuel_flame"); }
    static std::string TIMED_GIFT() { return Url(VILLAGE_SERVICE, "/timed_gift"); }
    static std::string GET_STATISTICS() { return Url(STATISTICS, "/get_user_statistics"); }
    // The path says update, not upgrade.
    static std::string UPGRADE_STATISTICS() { return Url(STATISTICS, "/update_statistics"); }

    // Mail and reports
    static std::string SEND_MAIL() { return Url(MAILBOX, "/send_mail"); }
    static std::string SEND_CLAN_MAIL() { return Url(MAILBOX, "/send_clan_mail"); }
    static std::string READ_MAIL() { return Url(MAILBOX, "/read_mail"); }
    static std::string SAVE_MAIL() { return Url(MAILBOX, "/save_mail"); }
    static std::string SAVE_OUTBOX_MAIL() { return Url(MAILBOX, "/save_outbox_mail"); }
    static std::string DELETE_MAIL() { return Url(MAILBOX, "/delete_mail"); }
    // Inbox, outbox and saved mails have separate delete paths, so the caller must remember which
    // list a mail came from.
    static std::string DELETE_OUTBOX_MAIL() { return Url(MAILBOX, "/delete_outbox_mail"); }
    static std::string DELETE_SAVED_MAIL() { return Url(MAILBOX, "/delete_saved_mail"); }
    static std::string GET_MAILS() { return Url(MAILBOX, "/get_mails"); }
    static std::string GET_OUTBOX_MAILS() { return Url(MAILBOX, "/get_outbox_mails"); }
    // The three list paths end in `_simple` and are distinct from the `/get_mails` and
    // `/get_outbox_mails` endpoints above. Saved mails have only the list form here.
    static std::string LIST_INBOX_MAILS() { return Url(MAILBOX, "/list_mails_simple"); }
    static std::string LIST_OUTBOX_MAILS() { return Url(MAILBOX, "/list_outbox_mails_simple"); }
    static std::string LIST_SAVED_MAILS() { return Url(MAILBOX, "/list_saved_mails_simple"); }
    static std::string REPORT() { return Url(REPORTS_SERVICE, ""); }
    static std::string REPORT_DELETE() { return Url(REPORTS_SERVICE, "/delete"); }

    // The tutorial and the developer tools
    static std::string FTUE_ACTIVATE_STEP() { return Url(FTUE, "/activate_step"); }
    // The capitals in `NPC` are part of the path, and URL paths are case-sensitive.
    static std::string FTUE_ADD_CITY_NPC() { return Url(FTUE, "/add_city_NPC"); }
    static std::string FTUE_REMOVE_NPC() { return Url(FTUE, "/remove_city_NPC"); }
    static std::string FTUE_TOGGLE_CITY_NPC_SPAWN() { return Url(FTUE, "/set_npc_spawn_allowed"); }
    static std::string FTUE_BUILDING_REMOVE() { return Url(FTUE, "/building/remove"); }
    // A developer tool outside the `/debug` family, like `DEBUG_ADD_SHARDS` and
    // `ADD_HARD_CURRENCY`. The prefix alone does not tell which requests are such tools.
    static std::string DEBUG_RESET_QUEST() { return Url(QUEST, "/reset-quest"); }
    static std::string FTUE_RESET_STEP() { return Url(FTUE, "/debug/reset_step"); }
    // A `string_view` has no `+`, so `USERS` is copied into a string first. That temporary lives
    // until the call to `Url` has returned, so the view of it stays valid. The path is
    // `/debug/users/give_hc`.
    static std::string DEBUG_GIVE_HC() { return Url(DEBUG, std::string(USERS) + "/give_hc"); }
    static std::string DEBUG_GIVE_AC() { return Url(DEBUG, std::string(USERS) + "/give_ac"); }
    static std::string DEBUG_ADD_ENERGY() { return Url(DEBUG, "/add_energy"); }
    static std::string DEBUG_BUILD() { return Url(DEBUG, "/building/build"); }
    static std::string DEBUG_ADD_SHARDS() { return Url(HEROES, "/add_shards"); }
    static std::string DEBUG_ADD_MATERIALS() { return Url(DEBUG, "/add_materials"); }
    static std::string DEBUG_GLOBAL_EVENTS_SPEEDUP() { return Url(DEBUG, "/speedup_events"); }
    static std::string POPULATE_KINGDOM() { return Url(DEBUG, "/world/populate"); }
    static std::string SERVER_CRASH() { return Url(CRASH, "/debug_crash"); }
    static std::string ADD_HARD_CURRENCY() { return Url(RESOURCES_SERVICE, "/add_hard_currency"); }

private:
    // Both parts must bring their own leading slash, and neither is escaped, so they must already
    // be valid URL text. The views are copied into the result and need to live only for the call.
    static std::string Url(std::string_view family, std::string_view rest);
};

}  // namespace tidecrown
