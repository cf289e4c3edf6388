/*
 * Drives the chat and the public profile through the player's own screens, while a second player,
 * Circe, writes and listens through a bare XMPP client. The fixture builds the nested JSON of a
 * chat message and unpacks it again, so that a test can compare what was typed with what a peer
 * heard. Each chat test first lets Circe join the kingdom's room, then sends or types lines and
 * waits for the screens to catch up. Later steps of a test rely on the conversations, names and
 * open panels that earlier steps left behind.
 */
#include "app/flow/game_flow.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "journeys/social_journey.h"
#include "layouts/ChangeUsernamePopup.h"
#include "layouts/ChatPanel.h"
#include "layouts/HUD.h"
#include "layouts/PrivateChatPanel.h"
#include "layouts/PublicProfilePanel.h"
#include "layouts/RoomManagementPanel.h"
#include "model/game/controller_parameters.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/registry/sprites.h"
#include "model/social/chat/chat_room.h"
#include "model/text/lm.h"
#include "platform/xmpp.h"
#include "support/analytics.h"
#include "view/content/sprite_assets.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Layout = CNST_ChatPanel;

// This makes 153800. The same number goes into Circe's message and into GetWorldPosition, so the
// place shared and the place checked cannot drift apart.
constexpr int SHARED_TILE = 300 * 512 + 200;
constexpr const char* KINGDOM_ROOM = "sandbox_kingdom-1@conference.localhost";

class ChatJourney : public SocialJourney {
protected:
    /// Circe, in the kingdom's room.
    std::unique_ptr<platform::XmppClient> CirceInTheKingdom() {
        // The caller owns the client and must keep it for as long as Circe is to speak or listen.
        auto peer = sandbox.ChatAs(circe);
        peer->EnterRoom(KINGDOM_ROOM, "sandbox_user-" + circe, false);
        // Lets the game deal with her arrival first, so that it does not mix with the lines a test
        // sends next.
        player.Settle();
        return peer;
    }

    /// What a chat line of Circe's carries; a location of -1 shares no place.
    [[nodiscard]] std::string CirceSays(std::string_view text, int location = -1) const {
        // The text goes in unescaped, so it must hold no quotes or backslashes. Doubled braces are
        // how fmt writes a single one.
        const std::string line = fmt::format(
            R"({{"message":"{}","fromName":"Circe","fromRoom":"kingdom1","fromUserId":"{}","location":{}}})", text,
            circe, location);
        // The body is JSON carried as a string within JSON. Encode quotes and escapes the inner
        // object, so that message_body holds one long string and not a nested object.
        return fmt::format(
            R"({{"type":"MESSAGE","server_time":0,"data":{{"subject":"CHAT_MESSAGE","message_body":{}}}}})",
            base::json::Encode(line));
    }

    /// The lines that a peer has heard players write.
    static std::vector<std::string> WrittenLines(platform::XmppClient& peer) {
        std::vector<std::string> lines;
        for (const platform::XmppEvent& event : peer.TakeEvents()) {
            // Messages without text are passed over, since an empty string cannot be decoded as
            // JSON.
            if (event.kind == platform::XmppEvent::Kind::Message && !event.text.empty()) {
                // Undoes the two layers that CirceSays puts on: the first Decode yields
                // message_body as a string, the second reads the player's words out of that
                // string.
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
    // The lines are sent in order, so once the second stands in the lower row of the preview, the
    // first should stand above it and both can be compared exactly.
    player.WaitUntil([&] { return base::Contains(player.TextOf(CNST_HUD::PATH_SECOND_TEXT_LINE), "Come and see"); },
                     "the preview");
    EXPECT_EQ(player.TextOf(CNST_HUD::PATH_FIRST_TEXT_LINE), "Circe: Fair winds to all");
    EXPECT_EQ(player.TextOf(CNST_HUD::PATH_SECOND_TEXT_LINE), "Circe: Come and see");

    player.Tap(CNST_HUD::PATH_CHAT_BAR);
    player.WaitForScreen(PaxUINames::CHAT_PANEL);
    player.WaitForText("Fair winds to all");
    EXPECT_TRUE(player.Sees("Come and see"));
    player.Screenshot("ChatPanel");
    // The first line carries location -1 and shares no place, so this link belongs to the second.
    player.TapText("See it on the map");
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.Settle();
    EXPECT_FALSE(UI().IsPanelOpen());
    const base::Ref<KingdomMapController>& map = Game().kingdom->MapController;
    const engine::Vec3 tile = map->mapInfo.GetWorldPosition(SHARED_TILE);
    // Viewport coordinates run from 0 to 1, so 0.5 in both is the middle of the view. The margin
    // lets 0.54 pass but not 0.56.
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
    // Of the 450 characters typed, the bar keeps the 400 it allows.
    EXPECT_EQ(player.TextOf(Layout::PATH_LEGHT_MESSAGE), "400/400");
    EXPECT_THAT(WrittenLines(*peer), testing::IsEmpty());

    player.TypeInto(Layout::PATH_CHAT_TEXT, "Land ho");  // Enter only starts a new line
    EXPECT_EQ(player.TextOf(Layout::PATH_LEGHT_MESSAGE), "");
    player.PressEnter(true);
    player.WaitForText("Land ho");
    // The whole list is compared, so the 400 letters that stood in the bar before must not have
    // been sent along.
    EXPECT_EQ(WrittenLines(*peer), std::vector<std::string>{"Land ho"});
    EXPECT_EQ(player.TextOf(Layout::PATH_CHAT_TEXT), "Write a message");

    // Closing the chat tells the analytics of both lines at once.
    player.TypeInto(Layout::PATH_CHAT_TEXT, "Drop anchor");
    player.PressEnter(true);
    player.WaitForText("Drop anchor");
    EXPECT_THAT(test::AnalyticsPayloads("chat_messages"), testing::IsEmpty());
    player.PressBack();
    player.Settle();
    const std::vector<base::json::Value> told = test::AnalyticsPayloads("chat_messages");
    ASSERT_EQ(told.size(), 1U);
    // Encode writes a number as bare digits and a string in quotes, so this also checks that the
    // count is a number.
    EXPECT_EQ(base::json::Encode(told[0].At("Global_chat_messages")), "2");
}

TEST_F(ChatJourney, AnAvatarLeadsToAPrivateConversationThatIsReadAnsweredAndDeleted) {
    const auto peer = CirceInTheKingdom();
    peer->SendMessage(KINGDOM_ROOM, "groupchat", CirceSays("Ahoy"));
    UI().ShowPanel(PaxUINames::CHAT_PANEL, ControllerParameters::Empty()->AddParameter("selected_tap", 0));
    player.WaitForText("Ahoy");
    const auto rows = UI().CurrentController()->Find<ListComponent>(Layout::PATH_LIST_MESSAGE);
    // Rows count from 0 at the oldest line, so row 0 is the welcome and the last row is what Circe
    // has just written.
    const auto avatar = [&](int row) {
        return rows->GetRow(row)->Find("Icon")->FindComponent<engine::Image>()->GetSprite();
    };
    const base::Ref<engine::Sprite> theGames = SpriteAssets::GetSprite(Sprites::CHAT_AVATAR->Path());
    EXPECT_EQ(avatar(0), theGames) << "the room's welcome, which nobody wrote";
    EXPECT_NE(avatar(rows->Count() - 1), theGames) << "Circe, who has no hero, shows as the game itself";
    player.TapNode(&rows->GetRow(rows->Count() - 1)->Find("Icon")->GetNode());
    player.WaitForScreen(PaxUINames::PUBLIC_PROFILE_PANEL);
    player.TapText("Contact");
    player.WaitForScreen(PaxUINames::CONTACT_OPTIONS_POPUP);
    player.TapText("Private chat");
    player.WaitForScreen(PaxUINames::PRIVATE_CHAT_PANEL);
    player.TypeInto(CNST_PrivateChatPanel::PATH_CHAT_TEXT, "Shall we sail at dawn?");
    player.PressEnter(true);
    player.WaitForText("Shall we sail at dawn?");
    // Contains and not equality, since Circe also sits in the kingdom's room and may have heard
    // lines there, her own among them.
    EXPECT_THAT(WrittenLines(*peer), testing::Contains("Shall we sail at dawn?"));

    // Shaped like the result of CirceSays, but without room or location. It is sent three times
    // below, each time with the screens in a different state.
    const std::string privateLine = fmt::format(
        R"({{"type":"MESSAGE","server_time":0,"data":{{"subject":"CHAT_MESSAGE","message_body":{}}}}})",
        base::json::Encode(fmt::format(R"({{"message":"At dawn","fromName":"Circe","fromUserId":"{}"}})", circe)));
    peer->SendMessage(fmt::format("sandbox_user-{}@localhost/QuellonChat", self), "normal", privateLine);
    player.WaitForText("At dawn");
    player.Settle();
    // The map is keyed by the other player's id. The conversation is on screen when the line
    // arrives, so nothing is left unread.
    EXPECT_EQ(Chat().PrivateChatMessages.at(circe)->UnreadMessages, 0);  // read as it came

    UI().ShowPanel(PaxUINames::ROOM_MANAGEMENT_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::ROOM_MANAGEMENT_PANEL);
    player.WaitForText("Circe");
    EXPECT_FALSE(player.Find(CNST_RoomManagementPanel::PATH_NOTIFICATION_ICON));
    // The same line now arrives while the list is open and not the conversation, so the unread
    // count goes from 0 to 1.
    peer->SendMessage(fmt::format("sandbox_user-{}@localhost/QuellonChat", self), "normal", privateLine);
    player.WaitUntil([&] { return player.Find(CNST_RoomManagementPanel::PATH_NOTIFICATION_ICON) != nullptr; },
                     "the unread badge");
    EXPECT_EQ(player.TextOf(CNST_RoomManagementPanel::PATH_NOTIFICATION_NUMBER), "1");
    player.Screenshot("RoomManagementPanel");
    // Circe's is the one conversation there is, so row 0 is hers; opening it must bring the count
    // back to 0.
    player.TapNode(&UI().CurrentController()
                        ->Find<ListComponent>(CNST_RoomManagementPanel::PATH_ROOMS_LIST)
                        ->GetRow(0)
                        ->GetNode());
    player.WaitForScreen(PaxUINames::PRIVATE_CHAT_PANEL);
    player.Settle();
    EXPECT_EQ(Chat().PrivateChatMessages.at(circe)->UnreadMessages, 0);
    player.Screenshot("PrivateChatPanel");
    // Each bubble, the player's own too, stays within its line, and the lines above the bar where answers are written.
    const auto lines = UI().CurrentController()->Find<ListComponent>(CNST_PrivateChatPanel::PATH_LIST_MESSAGE);
    // Screen y grows upwards here: a rectangle's y is its lower edge and Max().y its upper one.
    const engine::Rect bar =
        engine::RectTransform::Of(*player.Find(CNST_PrivateChatPanel::PATH_CHAT_BAR_BG)).ScreenRect();
    for (int i = 0; i < lines->Count(); ++i) {
        const engine::Rect line = lines->GetRow(i)->GetRect().ScreenRect();
        const engine::Rect bubble = lines->GetRow(i)->Find("MessageContainer")->GetRect().ScreenRect();
        EXPECT_GE(bubble.y, line.y - 0.5F) << "line " << i;
        EXPECT_LE(bubble.Max().y, line.Max().y + 0.5F) << "line " << i;
        // Half a unit is allowed for rounding. With the bar's top at 120, a line that starts at
        // 119.6 passes and one at 119.4 fails.
        EXPECT_GE(line.y, bar.Max().y - 0.5F) << "line " << i;
    }
    player.Tap(CNST_PrivateChatPanel::PATH_DELETE_BUTTON);
    player.WaitForScreen(PaxUINames::ROOM_MANAGEMENT_PANEL);
    player.Settle();
    // This list and the hint below are held while Medea and Circe write again, so the panel must
    // stay open until those checks are done.
    const auto conversations = UI().CurrentController()->Find<ListComponent>(CNST_RoomManagementPanel::PATH_ROOMS_LIST);
    EXPECT_EQ(conversations->Count(), 0);
    EXPECT_FALSE(Chat().PrivateChatMessages.contains(circe));
    // With no conversation left, the page says what to do before any search.
    const auto empty = UI().CurrentController()->Find(CNST_RoomManagementPanel::PATH_EMPTY);
    player.WaitForText(LM::_("CHAT_NO_CONVERSATIONS"));
    player.Screenshot("RoomManagementPanel_empty");

    // The conversation that spoke last leads the list.
    const std::string medea = sandbox.AddPlayer("Medea");
    const auto second = sandbox.ChatAs(medea);
    second->SendMessage(
        fmt::format("sandbox_user-{}@localhost/QuellonChat", self), "normal",
        fmt::format(
            R"({{"type":"MESSAGE","server_time":0,"data":{{"subject":"CHAT_MESSAGE","message_body":{}}}}})",
            base::json::Encode(fmt::format(R"({{"message":"Hello","fromName":"Medea","fromUserId":"{}"}})", medea))));
    player.WaitUntil([&] { return conversations->Count() == 1; }, "Medea's conversation");
    EXPECT_FALSE(empty->IsVisible());
    // Circe's deleted conversation is created anew by this line. Medea spoke first and Circe last,
    // so Circe must lead; plain order of arrival would give the reverse.
    peer->SendMessage(fmt::format("sandbox_user-{}@localhost/QuellonChat", self), "normal", privateLine);
    player.WaitUntil([&] { return conversations->Count() == 2; }, "Circe's conversation again");
    EXPECT_EQ(conversations->GetRow(0)->GetCustomParameter<std::string>("id"), circe);
    EXPECT_EQ(conversations->GetRow(1)->GetCustomParameter<std::string>("id"), medea);

    // A name that nobody bears is answered, not met with a blank page.
    player.TypeInto(CNST_RoomManagementPanel::PATH_QUERY, "Polyphemus");
    player.WaitForText(LM::_("CHAT_NO_PLAYER_FOUND"));
    player.Screenshot("RoomManagementPanel_no_match");

    // Of the alliance's members, the player itself is nobody to write to.
    while (UI().IsPanelOpen()) {
        player.PressBack();
    }
    LeadAlliance();
    UI().ShowPanel(PaxUINames::ROOM_MANAGEMENT_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::ROOM_MANAGEMENT_PANEL);
    // This name does exist, unlike Polyphemus, so an empty result here comes from leaving the
    // player out.
    player.TypeInto(CNST_RoomManagementPanel::PATH_QUERY, Game().user->villageName());
    player.WaitForText(LM::_("CHAT_NO_PLAYER_FOUND"));
}

TEST_F(ChatJourney, APlayerRenamesItselfAndChangesItsMottoForOthersToSee) {
    using Profile = CNST_PublicProfilePanel;
    using Popup = CNST_ChangeUsernamePopup;
    player.Tap(CNST_HUD::PATH_POWER_ICON);
    player.WaitForScreen(PaxUINames::PUBLIC_PROFILE_PANEL);
    const std::string details =
        "Root/HeaderContainer/PlayerDetails/PlayerDetailsContainer/PlayersDetailsCell/"
        "PlayerDetailsCellContainer/";
    player.Tap(details + "EditPlayerNameButton");
    player.WaitForScreen(PaxUINames::CHANGE_USERNAME_POPUP);
    player.TypeInto(Popup::PATH_USER_NAME_INPUT, "Circe");
    player.Tap(Popup::PATH_O_K_BUTTON);
    player.WaitForText("Another ruler already bears that name.");
    player.TapText("OK");
    player.Tap(details + "EditPlayerNameButton");
    // A tag in square brackets is barred both at the start and within the name. The disabled
    // button stops it, whereas a taken name is refused after the tap.
    for (const char* name : {"[OAR]Captain", "Cap[OAR]tain"}) {
        player.TypeInto(Popup::PATH_USER_NAME_INPUT, name);
        EXPECT_FALSE(UI().CurrentPopUps().back()->Find<ButtonComponent>(Popup::PATH_O_K_BUTTON)->GetEnabledState())
            << name;
    }
    player.TypeInto(Popup::PATH_USER_NAME_INPUT, "Odysseus");
    player.Tap(Popup::PATH_O_K_BUTTON);
    player.WaitUntil([&] { return player.TextOf(details + "PlayerName") == "Odysseus"; }, "the new name");

    // The motto is edited in the same pop-up, so the paths of the name's input and button serve
    // again.
    player.Tap(details + "EditPlayerMottoButton");
    player.TypeInto(Popup::PATH_USER_NAME_INPUT, "Homeward bound");
    player.Tap(Popup::PATH_O_K_BUTTON);
    player.WaitForText("Homeward bound");
    player.LetTimePass(2min);  // the figures go to the server in batches
    player.Screenshot("PublicProfilePanel");
    // Asked on Circe's behalf about the player's id, so this is what the server tells others and
    // not what the player's own game remembers.
    const base::json::Value seen =
        sandbox.Act(circe, "/statistics/get_user_statistics", fmt::format(R"({{"user_id":"{}"}})", self)).At("data");
    EXPECT_EQ(seen.At("user_properties").At("user_name").AsString(), "Odysseus");
    EXPECT_EQ(seen.At("user_properties").At("motto").AsString(), "Homeward bound");
    EXPECT_FALSE(player.Find(Profile::PATH_ROOT) == nullptr);
}

}  // namespace
}  // namespace tidecrown
