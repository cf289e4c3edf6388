#pragma once

#include <gtest/gtest.h>

#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "support/player.h"

namespace tidecrown {

/// The player, and Circe, who acts through the sandbox.
class SocialJourney : public testing::Test {
protected:
    SocialJourney() { WatchBanners(); }

    void Relaunch() {
        player.Relaunch();
        banners.clear();
        WatchBanners();
    }

    void WatchBanners() {
        NotificationManager::OnNotifShow().Add([this](const base::Ref<NotificationData>& banner) {
            banners.push_back(banner->notifTitle + ": " + banner->notifText);
        });
    }

    static AllianceManager& Alliance() { return *Game().alliance; }
    static ChatManager& Chat() { return *Game().chat; }

    /// Sends a request as that player, which must be granted, and lets the game hear of it.
    base::json::Value Act(const std::string& userId, std::string_view path, std::string_view body = "{}") {
        const base::json::Value answer = sandbox.Act(userId, path, body);
        EXPECT_EQ(base::json::Encode(answer.At("code")), "0") << path << base::json::Encode(answer);
        player.Settle();
        return answer.At("data");
    }

    /// The player founds the Argonauts, and Circe joins them.
    void LeadAlliance() {
        Alliance().CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
        player.Settle();
        allianceId = Alliance().UserAlliance()->id;
        Act(circe, "/clans/smart_join", InAlliance());
    }

    /// Circe founds the Sirens.
    void LetCirceFound(std::string_view admission) {
        const std::string form = fmt::format(
            R"({{"name":"Sirens","tag":"SIR","type":"{}","custom_attributes":{{"motto":"Sing"}}}})", admission);
        allianceId = Act(circe, "/clans/create_clan", form).At("id").AsString();
    }

    /// A request's body: the alliance's id, and more keys.
    [[nodiscard]] std::string InAlliance(std::string_view more = {}) const {
        return fmt::format(R"({{"clan_id":"{}"{}{}}})", allianceId, more.empty() ? "" : ",", more);
    }

    /// Takes the first banner that holds these words, and those before it.
    void WaitForBanner(std::string_view part) {
        const auto found = [&] {
            return std::ranges::find_if(banners, [&](const std::string& text) { return base::Contains(text, part); });
        };
        player.WaitUntil([&] { return found() != banners.end(); }, fmt::format("a banner with \"{}\"", part));
        banners.erase(banners.begin(), found() + 1);
    }

    static bool Warned(std::string_view part) {
        return std::ranges::any_of(test::Logged(base::LogType::Warning),
                                   [&](const std::string& line) { return base::Contains(line, part); });
    }

    std::vector<std::string> banners;
    test::Sandbox sandbox;
    const std::string circe = sandbox.AddPlayer("Circe");
    test::Player player{sandbox};
    const std::string self = Game().user->serverUserId();
    std::string allianceId;
};

}  // namespace tidecrown
