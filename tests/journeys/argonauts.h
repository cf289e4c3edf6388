#pragma once

#include <fmt/format.h>

#include "journeys/kingdom_journey.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/network/local_config.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "platform/device.h"

namespace tidecrown {

/// A port that can lead rallies and house an ally's fleet.
inline constexpr const char* WAR_PORT = R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
    {"slot": 7, "code": "BLDEMBASSY", "level": 1}, {"slot": 8, "code": "BLDHALLOFWAR", "level": 1}]})";
inline constexpr const char* CIRCES_PHONE = "0000000000000000000000000000c12c";
inline constexpr int FIVE_MINUTES = 0;  // the first of the waiting times

inline KingdomRalliesController& Rallies() {
    return *Game().kingdom->RallyController;
}

inline KingdomReinforceController& Garrisons() {
    return *Game().kingdom->ReinforceController;
}

inline KingdomUserActionManager& Commands() {
    return *Game().kingdom->UserActionController;
}

inline MarchRequestData Fleet(int tile, int hoplites) {
    return {.dest_tile_id = tile, .troops = {{"HOPLITE_T1", hoplites}}, .dest_kingdom_id = Game().user->KingdomId()};
}

/// The player leads the Argonauts with Circe, who acts through the sandbox, or plays on her own phone while the
/// player's is put away.
class Argonauts {
    test::Sandbox& _sandbox;
    test::Player& _player;

public:
    Argonauts(test::Sandbox& sandbox, test::Player& player) : _sandbox(sandbox), _player(player) {
        _sandbox.EditPlayer(WAR_PORT, self);
        _sandbox.EditPlayer(WAR_PORT, circe);
        // What her phone tells the server.
        const std::string circesDevice = CIRCES_PHONE + LocalConfig::USER_IDENTIFIER();
        _sandbox.EditPlayer(fmt::format(R"({{"account": {{"device_id": "{}"}}}})", circesDevice), circe);
        _player.Relaunch();
        WaitForTheSea();
        Game().alliance->CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
        _player.Settle();
        allianceId = Game().alliance->UserAlliance()->id;
        Act(circe, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", allianceId));
        _player.WaitUntil([this] { return Game().kingdom->GetUserIdByTile(circesPort) == circe; }, "Circe's port");
        EXPECT_EQ(Game().kingdom->GetUserData(circe)->Status(), UserStatus::Allied);
    }

    /// Sends a request as that player, which must be granted, and lets the client hear of it.
    base::json::Value Act(const std::string& userId, std::string_view path, std::string_view body) {
        const base::json::Value answer = _sandbox.Act(userId, path, body);
        EXPECT_EQ(base::json::Encode(answer.At("code")), "0") << path << base::json::Encode(answer);
        _player.Settle();
        return answer.At("data");
    }

    void OnCircesPhone() {
        _player.MoveToDevice(CIRCES_PHONE);
        WaitForTheSea();
        ASSERT_EQ(Game().user->serverUserId(), circe);
    }

    void OnMyPhone() {
        _player.MoveToDevice(_myPhone);
        WaitForTheSea();
        ASSERT_EQ(Game().user->serverUserId(), self);
    }

    const std::string self = Game().user->serverUserId();
    const std::string circe = _sandbox.AddPlayer("Circe");
    const int circesPort = static_cast<int>(_sandbox.StoredPlayer(circe).At("tile").AsDouble());
    std::string allianceId;

private:
    void WaitForTheSea() {
        _player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    }

    const std::string _myPhone = platform::Device::UniqueId();
};

}  // namespace tidecrown
