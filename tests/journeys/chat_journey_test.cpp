#include "core/flow/game_flow.h"
#include "engine/render/camera.h"
#include "journeys/social_journey.h"
#include "kingdom/camera/kingdom_camera.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"
#include "layouts/ChatPanel.h"
#include "layouts/HUD.h"
#include "platform/xmpp.h"
#include "social/chat/chat_room.h"
#include "ui/screens/controller_parameters.h"
#include "ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Layout = CNST_ChatPanel;

constexpr int SHARED_TILE = 300 * 512 + 200;
constexpr const char* KINGDOM_ROOM = "sandbox_kingdom-1@conference.localhost";

class ChatJourney : public SocialJourney {
protected:
    /// Circe, in the kingdom's room.
    std::unique_ptr<platform::XmppClient> CirceInTheKingdom() {
        auto peer = sandbox.ChatAs(circe);
        peer->EnterRoom(KINGDOM_ROOM, "sandbox_user-" + circe, false);
        player.Settle();
        return peer;
    }

    /// What a chat line of Circe's carries; a location of -1 shares no place.
    [[nodiscard]] std::string CirceSays(std::string_view text, int location = -1) const {
        const std::string line = fmt::format(
            R"({{"message":"{}","fromName":"Circe","fromRoom":"kingdom1","fromUserId":"{}","location":{}}})", text,
            circe, location);
        return fmt::format(
            R"({{"type":"MESSAGE","server_time":0,"data":{{"subject":"CHAT_MESSAGE","message_body":{}}}}})",
            base::json::Encode(line));
    }

    /// The lines that a peer has heard players write.
    static std::vector<std::string> WrittenLines(platform::XmppClient& peer) {
        std::vector<std::string> lines;
        for (const platform::XmppEvent& event : peer.TakeEvents()) {
            if (event.kind == platform::XmppEvent::Kind::Message && !event.text.empty()) {
                const auto body = base::json::Decode<OnlineEventArgs>(event.text).data.message_body;
                lines.push_back(base::json::Decode<base::json::Value>(body).At("message").AsString());
            }
        }
        return lines;
    }
};

TEST_F(ChatJourney, AKingdomLineAndASharedPlaceReachThePreviewTheChatAndTheMap) {
    const auto peer = CirceInTheKingdom();
    peer->SendMessage(KINGDOM_ROOM, "groupchat", CirceSays("Fair winds to all"));
    peer->SendMessage(KINGDOM_ROOM, "groupchat", CirceSays("Come and see", SHARED_TILE));
    player.WaitUntil([&] { return base::Contains(player.TextOf(CNST_HUD::PATH_SECOND_TEXT_LINE), "Come and see"); },
                     "the preview");
    EXPECT_EQ(player.TextOf(CNST_HUD::PATH_FIRST_TEXT_LINE), "Circe: Fair winds to all");
    EXPECT_EQ(player.TextOf(CNST_HUD::PATH_SECOND_TEXT_LINE), "Circe: Come and see");

    player.Tap(CNST_HUD::PATH_CHAT_BAR);
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    player.WaitForText("Fair winds to all");
    EXPECT_TRUE(player.Sees("Come and see"));
    player.Screenshot("ChatPanel");
    player.TapText("See it on the map");
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.Settle();
    EXPECT_FALSE(UI().IsPanelOpen());
    const base::Ref<KingdomMapController>& map = Game().kingdom->MapController;
    const engine::Vec3 tile = map->mapInfo.GetWorldPosition(SHARED_TILE);
    const engine::Vec3 onScreen = KingdomCamera::Instance()->mainCamera.Lock()->WorldToViewport(tile);
    EXPECT_NEAR(onScreen.x, 0.5, 0.05);
    EXPECT_NEAR(onScreen.y, 0.5, 0.05);
}

TEST_F(ChatJourney, TheBarKeepsFourHundredCharactersAndCtrlEnterSends) {
    const auto peer = CirceInTheKingdom();
    UI().ShowPanel(PaxUINames::CHAT_PANEL, ControllerParameters::Empty()->AddParameter("selected_tap", 0));
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    player.Tap(Layout::PATH_CHAT_TEXT);
    player.Type(std::string(450, 'a'));
    player.Settle();
    EXPECT_EQ(player.TextOf(Layout::PATH_LEGHT_MESSAGE), "400/400");
    EXPECT_THAT(WrittenLines(*peer), testing::IsEmpty());

    player.TypeInto(Layout::PATH_CHAT_TEXT, "Land ho");  // Enter only starts a new line
    EXPECT_EQ(player.TextOf(Layout::PATH_LEGHT_MESSAGE), "");
    player.PressEnter(true);
    player.WaitForText("Land ho");
    EXPECT_EQ(WrittenLines(*peer), std::vector<std::string>{"Land ho"});
    EXPECT_EQ(player.TextOf(Layout::PATH_CHAT_TEXT), "Write a message");
}

}  // namespace
}  // namespace tidecrown
