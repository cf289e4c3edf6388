/*
 * Keeps the players' accounts: login and tickets, linked identities, names, push settings and
 * backups. LogIn finds or creates a player and issues a ticket, LoginData describes the result to
 * the client, and Authenticate turns a ticket back into its player. The handlers listed in
 * AccountRules work on the player that their Call carries. They refuse bad input through Require,
 * before they change the account, and answer with JSON.
 */
#include "rules/account.h"

#include "base/encoding.h"
#include "base/text.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr double TICKET_LIFETIME = 12 * 60 * 60;
constexpr int MAX_NAME_LENGTH = 20;

constexpr int TICKET_INVALID = 8000;
constexpr int TICKET_EXPIRED = 8008;
constexpr int NAME_IN_USE = 8501;
constexpr int NAME_NOT_ALLOWED = 8502;
constexpr int NO_PLATFORM_ID = 10300;
constexpr int ALREADY_LINKED = 10304;

// Searches all players for the one whose given account field equals the id. An empty id matches
// nobody; otherwise it would find the first player who has not linked that kind of identity.
Player* Owner(Realm& realm, std::string Account::* identity, const std::string& id) {
    for (auto& [key, player] : realm.world.players) {
        if (!id.empty() && player.account.*identity == id) {
            return &player;
        }
    }
    return nullptr;
}

// Replaces the ticket, so the one from an earlier login stops working.
void IssueTicket(const Realm& realm, Player& player) {
    player.account.ticket = base::SecureRandomHex(16);
    player.account.ticket_expiry = realm.Now() + TICKET_LIFETIME;
}

Json RefreshTicket(const Call& call) {
    // Several requests may find the ticket expired at once, so it keeps its value.
    call.player.account.ticket_expiry = call.realm.Now() + TICKET_LIFETIME;
    return {{"TicketNo", call.player.account.ticket}};
}

Json DeleteUser(const Call& call) {
    DeletePlayer(call.realm, call.player);
    return "ok";
}

Json LinkPlatformAccount(const Call& call) {
    const std::string id = call.Text("ggp_id");
    // An empty id gives no owner here and is refused in the next line. Linking the same id again
    // is accepted, because the owner is then the caller.
    const Player* owner = Owner(call.realm, &Account::platform_id, id);
    Require(!id.empty(), "No account id", NO_PLATFORM_ID);
    Require(!owner || owner == &call.player, "That account has a city already", ALREADY_LINKED);
    call.player.account.platform_id = id;
    return "ok";
}

Json RegisterForPush(const Call& call) {
    call.player.account.push_token = call.Text("registration_id");
    return LoginData(call.realm, call.player);
}

Json SavePushOptions(const Call& call) {
    call.player.account.push_options = call.body.at("push_notifications_options").get<Counts>();
    return "ok";
}

Json SaveBackup(const Call& call) {
    // Merges into the stored backup: a null erases its key, another value replaces it, and keys
    // that are not sent stay as they are.
    for (const auto& [key, bytes] : call.body.at("kwargs").items()) {
        if (bytes.is_null()) {
            call.player.account.backup.erase(key);
        } else {
            call.player.account.backup[key] = bytes.get<std::vector<int>>();
        }
    }
    return "ok";
}

/// Others see a member's name after the alliance's tag in brackets, so a name may hold no such form of its own.
bool WearsATag(std::string_view name) {
    // Looking at the first opening bracket is enough, since a closing one after a later bracket
    // also follows the first. "[AB]Tom" and "x[]" are caught, "a]b[" is not.
    const size_t open = name.find('[');
    return open != std::string_view::npos && name.find(']', open + 1) != std::string_view::npos;
}

Json ChangeName(const Call& call) {
    const std::string name = base::Trim(call.Text("name"));
    // The length is counted in UTF-16 units after trimming, so an emoji that needs a surrogate
    // pair counts as two, and a name of blanks alone is refused as empty.
    Require(!name.empty() && base::Utf16Length(name) <= MAX_NAME_LENGTH, "Not a name");
    Require(!WearsATag(name), "A name may not wear an alliance's tag", NAME_NOT_ALLOWED);
    for (const auto& [id, other] : call.realm.world.players) {
        // The caller's own entry is passed over, so "tom" may become "Tom" while another player's
        // "TOM" blocks it.
        Require(id == call.player.id || !base::EqualsIgnoreCase(other.name, name), "The name is taken", NAME_IN_USE);
    }
    call.player.name = name;
    call.realm.PushToAll(call.realm.Update("NAME_CHANGE", {{"village_id", call.player.id}, {"new_name", name}}));
    return {{"name", name}};
}

Json ListTasks(const Call& call) {
    // Both lists are there even when the player has no timers.
    Json tasks = {{"singleplayer_tasks", Json::array()}, {"multiplayer_tasks", Json::array()}};
    for (const Timer* timer : call.realm.TimersOf(call.player)) {
        if (timer->name.starts_with('_')) {
            continue;  // the server's own bookkeeping
        }
        tasks[timer->multiplayer ? "multiplayer_tasks" : "singleplayer_tasks"].push_back(call.realm.Describe(*timer));
    }
    return tasks;
}

}  // namespace

// The platform account is tried before the device, so a linked player gets the same city on a new
// device. A player is created only when neither is known, and only then are the two ids stored; a
// login that finds a player leaves them unchanged.
Player& LogIn(Realm& realm, const std::string& deviceId, const std::string& platformId) {
    Require(!deviceId.empty(), "No device id");
    Player* player = Owner(realm, &Account::platform_id, platformId);
    if (!player) {
        player = Owner(realm, &Account::device_id, deviceId);
    }
    if (!player) {
        player = &CreatePlayer(realm);
        player->account.device_id = deviceId;
        player->account.platform_id = platformId;
    }
    IssueTicket(realm, *player);
    player->notifications.clear();  // the login data holds their outcome
    return *player;
}

// Only reads the player, so the ticket must have been issued before. Chat and notifications share
// one server.
Json LoginData(const Realm& realm, const Player& player) {
    const Json chatServer = {{"host", "127.0.0.1"}, {"uri", realm.chatUri}, {"domain", "localhost"}};
    return {{"TicketNo", player.account.ticket},
            {"user",
             {{"_id", player.id},
              {"kingdom_id", KINGDOM_ID},
              {"chat_user", ChatUser(player)},
              {"chat_password", player.account.chat_password},
              {"maptile_id", player.tile},
              {"user_info", {{"clan_id", player.alliance_id}, {"clan_tag", player.alliance_tag}}},
              {"name", player.name},
              {"pn_options", player.account.push_options},
              {"account_device_id", player.account.device_id}}},
            {"chat_server", chatServer},
            {"notification_server", chatServer},
            {"server_name", SERVER_NAME},
            {"brackwell_config", "sandbox"}};
}

// Tells which of the sent ids already have a player, without creating one. An id that is absent or
// null is read as empty and so gives false.
Json Progressions(Realm& realm, const Json& body) {
    return {{"device_id", Owner(realm, &Account::device_id, Optional<std::string>(body, "device_id")) != nullptr},
            {"gc_id", false},
            {"ggp_id", Owner(realm, &Account::platform_id, Optional<std::string>(body, "ggp_id")) != nullptr},
            {"email", false}};
}

// The ticket finds the player and the user id must then agree with it. A ticket issued at second
// 1000 expires at 44200, and that second itself is already refused unless allowExpired is set.
Player& Authenticate(Realm& realm, const std::string& userId, const std::string& ticket, bool allowExpired) {
    Player* player = Owner(realm, &Account::ticket, ticket);
    Require(player && player->id == userId, "Invalid ticket", TICKET_INVALID);
    Require(allowExpired || realm.Now() < player->account.ticket_expiry, "Expired ticket", TICKET_EXPIRED);
    return *player;
}

// The login data gives this name to the client, and ChatHost uses it for the player's account,
// room and online files, so all of them have to get it from here.
std::string ChatUser(const Player& player) {
    return base::ToLower(SERVER_NAME) + "_user-" + player.id;
}

// Maps each path to its handler. Retrieving a backup returns the whole map that SaveBackup
// maintains.
Rules AccountRules() {
    return {.endpoints = {
                {"/backup/retrieve", [](const Call& call) { return Json(call.player.account.backup); }},
                {"/backup/save", SaveBackup},
                {"/game/assoc_ggp", LinkPlatformAccount},
                {"/game/delete_user", DeleteUser},
                {"/game/refresh_ticket", RefreshTicket},
                {"/game/register_for_push_notifications", RegisterForPush},
                {"/game/save_push_notifications_options", SavePushOptions},
                {"/tasks/get_tasks", ListTasks},
                {"/village/change-name", ChangeName},
            }};
}

}  // namespace sandbox
