#pragma once

#include "world/realm.h"

/// The requests that come before there is a session.
namespace sandbox {

/// Makes the player on first sight. A platform account wins over the device.
Player& LogIn(Realm& realm, const std::string& deviceId, const std::string& platformId);
Json LoginData(const Realm& realm, const Player& player);
Json Progressions(Realm& realm, const Json& body);

/// The player whose session this is; refuses a wrong ticket, and an expired one unless allowed.
Player& Authenticate(Realm& realm, const std::string& userId, const std::string& ticket, bool allowExpired);

std::string ChatUser(const Player& player);

}  // namespace sandbox
