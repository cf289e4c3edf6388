#pragma once

#include <string>

#include "base/enum_names.h"
#include "base/json.h"

namespace tidecrown {

/// The custom data of the online services' game-start event.
struct GameStartData {
    NAMED_MEMBER_ENUM(AuthProvider, GameCenter, Skarn, GooglePlay, SilentLogin, NotDefined);

    /// Reads the device and the saved tracking data.
    static GameStartData Make();

    [[nodiscard]] static std::string GetAuthProvider() { return base::EnumName(AuthProvider::SilentLogin); }
    [[nodiscard]] static std::string GetPlayerId() { return "NOT_DEFINED"; }
    [[nodiscard]] std::string GetSerializedData() const { return base::json::Encode(*this); }

    std::string subVersion = "SoftLaunch";
    std::string osVersion;
    std::string hardware;
    int pushNotif = 0;  // 1 when a notification opened the application
    std::string typeNotif;
    std::string acq_marketing_id = "-";
    std::string providerAuth = GetAuthProvider();
    std::string playerId = GetPlayerId();
    std::string installDate;
};
JSON_FIELDS(GameStartData, subVersion, osVersion, hardware, pushNotif, typeNotif, acq_marketing_id, providerAuth,
            playerId, installDate);

}  // namespace tidecrown
