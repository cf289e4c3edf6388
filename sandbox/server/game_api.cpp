/*
 * Turns a request into a JSON envelope that holds either the rule's data or a refusal. Answer
 * deals with the compatibility check, progressions and login itself, and authenticates the player
 * for the rest; AnswerAs starts with a known player. Both then look up the endpoint through Run,
 * inside Enveloped, which turns exceptions into codes. No lock is taken here, so the caller must
 * hold the one that guards the realm.
 */
#include "server/game_api.h"

#include "base/log.h"
#include "rules/account.h"
#include "rules/rules.h"

namespace sandbox {
namespace {

constexpr int INCOMPATIBLE_CLIENT = 8009;

template <class Rule>
Json Enveloped(Realm& realm, const std::string& path, Rule rule) {
    try {
        return Envelope(realm, 0, rule());
    } catch (const Refusal& refusal) {
        // A refusal keeps its own code, with its message standing in when it has no data; other
        // exceptions are logged and share the general code.
        return Envelope(realm, refusal.code, refusal.data.is_null() ? Json(refusal.what()) : refusal.data);
    } catch (const std::exception& error) {
        base::Log::Warning("{}: {}", path, error.what());
        return Envelope(realm, Refusal::GENERAL, std::string("Bad request: ") + error.what());
    }
}

Json Run(Realm& realm, Player& player, const std::string& path, const Json& body) {
    // With developer mode off, a developer path is refused just like an unknown one.
    const Endpoint endpoint = IsDeveloperPath(path) && !realm.developerMode ? nullptr : FindEndpoint(path);
    Require(endpoint != nullptr, "The sandbox has no rules for " + path);
    CatchUp(realm, player);
    return endpoint({realm, player, body});
}

}  // namespace

Json Envelope(const Realm& realm, int code, Json data) {
    return {{"code", code},
            {"data", std::move(data)},
            {"server_time", realm.Now()},
            {"req_time", 0},
            {"notifications", Json::array()}};
}

Json Answer(Realm& realm, const ApiRequest& request) {
    // Set once the session is accepted, so a call that its rule then refuses still takes the
    // player's notifications along.
    std::string caller;
    Json envelope = Enveloped(realm, request.path, [&]() -> Json {
        if (request.path == "/game/check_client_compatibility") {
            Require(!request.header("Version").empty(), "No version", INCOMPATIBLE_CLIENT);
            return "ok";
        }
        if (request.path == "/game/progressions") {
            return Progressions(realm, request.body);
        }
        if (request.path == "/game/login") {
            return LoginData(realm, LogIn(realm, request.header("DeviceId"), request.header("GooglePlayAcc")));
        }
        const bool refreshing = request.path == "/game/refresh_ticket";
        Player& player = Authenticate(realm, request.header("user_id"), request.header("TicketNo"), refreshing);
        caller = player.id;
        return Run(realm, player, request.path, request.body);
    });

    if (const auto found = realm.world.players.find(caller); found != realm.world.players.end()) {
        // Takes the list and leaves an empty one, so each notification goes out once.
        envelope["notifications"] = std::exchange(found->second.notifications, {});
    }
    return envelope;
}

Json AnswerAs(Realm& realm, Player& player, const std::string& path, const Json& body) {
    return Enveloped(realm, path, [&] { return Run(realm, player, path, body); });
}

}  // namespace sandbox
