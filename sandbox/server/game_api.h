#pragma once

#include "world/realm.h"

namespace sandbox {

struct ApiRequest {
    std::string path;
    std::function<std::string(const char* name)> header;
    Json body;
};

/// Runs one request of the game's API and returns its envelope, for a refusal too.
Json Answer(Realm& realm, const ApiRequest& request);
/// The same for a player, without a session and without taking the player's waiting events.
Json AnswerAs(Realm& realm, Player& player, const std::string& path, const Json& body);

Json Envelope(const Realm& realm, int code, Json data);

}  // namespace sandbox
