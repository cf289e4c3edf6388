/*
 * Feeds the game chat lines, mail notices and server answers that claim too much, run too long or
 * come too often, and checks what it shows, stores and asks for. A second account writes raw
 * message bodies through a chat client of its own, while the sandbox forces the answers of the
 * HTTP server. The builders at the top nest into each other, from the account's name to the full
 * envelope, and the fixture enters the kingdom's room before a test begins.
 */
#include "app/flow/game_flow.h"
#include "journeys/social_journey.h"
#include "layouts/pax_ui_names.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/statistics_messages.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "platform/folders.h"
#include "platform/xmpp.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* KINGDOM = "sandbox_kingdom-1@conference.localhost";

std::string AccountOf(const std::string& userId) {
    return "sandbox_user-" + userId;
}

std::string AddressOf(const std::string& userId, std::string_view resource = "QuellonChat") {
    // User 7 becomes sandbox_user-7@localhost/QuellonChat; the mail test names another resource
    // after the slash.
    return fmt::format("{}@localhost/{}", AccountOf(userId), resource);
}

std::string Envelope(std::string_view subject, const std::string& body) {
    // The body is JSON inside JSON: it is encoded once more as a string, so its quotes come out
    // escaped. The subject goes in as it is. Doubled braces are literal ones to fmt.
    return fmt::format(R"({{"type":"MESSAGE","server_time":0,"data":{{"subject":"{}","message_body":{}}}}})", subject,
                       base::json::Encode(body));
}

/// A line as Sinon writes it, claiming whatever `more` says.
std::string Line(const std::string& author, std::string_view room, std::string_view text, std::string_view more = {}) {
    // `more` is pasted before the closing brace, so it is either empty or begins with a comma. A
    // key such as fromName can thus be added at will.
    return Envelope("CHAT_MESSAGE", fmt::format(R"({{"message":{},"fromRoom":"{}","fromUserId":"{}"{}}})",
                                                base::json::Encode(std::string(text)), room, author, more));
}

/// What the attacker can do: a player's account of their own, in the player's kingdom room, and any body at all.
class TrustJourney : public SocialJourney {
protected:
    TrustJourney() { peer->EnterRoom(KINGDOM, AccountOf(sinon), false); }

    static int MessagePopups() {
        return static_cast<int>(std::ranges::count(UI().CurrentPopUps(), std::string_view(PaxUINames::MESSAGE_POP_UP),
                                                   &BaseController::UIObjectType));
    }

    // Declared ahead of `peer`, which is opened with this id; both are ready when the
    // constructor's body enters the room.
    const std::string sinon = sandbox.AddPlayer("Sinon");
    const std::unique_ptr<platform::XmppClient> peer = sandbox.ChatAs(sinon);
};

TEST_F(TrustJourney, ALineShowsTheNameThatTheGameKnowsForItsSenderAndTheTimeItCame) {
    const std::string ownName = Game().user->GetFullName();
    const std::string claim = fmt::format(R"(,"fromName":{},"date":"99999999999")", base::json::Encode(ownName));
    peer->SendMessage(KINGDOM, "groupchat", Line(sinon, "kingdom1", "I am you", claim));
    peer->SendMessage(AddressOf(self), "normal",
                      Line(sinon, "", "Your account is locked", R"(,"fromName":"Game Master")"));
    player.Settle();

    const ChatMessageRef line = Chat().GlobalChat()->Messages.back();
    EXPECT_EQ(line->Message, "I am you");
    EXPECT_EQ(line->From, "Sinon");
    // The claimed date is far from now, so a small age shows that the time of arrival was used.
    EXPECT_LE(line->GetSecondsPassed(), 2);
    const auto& conversation = Chat().PrivateChatMessages.at(sinon);
    EXPECT_EQ(conversation->UserName, "Sinon");
    EXPECT_EQ(conversation->History.back()->From, "Sinon");
}

TEST_F(TrustJourney, ALineLongerThanAnyThatCanBeSentIsDroppedAndNeverStored) {
    const std::string longest(ChatManager::LONGEST_LINE, 'x');
    for (int line = 0; line < 30; ++line) {
        peer->SendMessage(AddressOf(self), "normal", Line(sinon, "", longest + "y"));
    }
    // Exactly the greatest length allowed, after 30 lines that are one character longer, so one
    // line in the history is the right count.
    peer->SendMessage(AddressOf(self), "normal", Line(sinon, "", longest));
    player.Settle();
    EXPECT_TRUE(Warned("longer than any that can be sent"));
    // After a relaunch the history has to come from what was stored.
    player.Relaunch();

    EXPECT_EQ(Chat().PrivateChatMessages.at(sinon)->History.size(), 1U);
    std::uintmax_t stored = 0;
    for (const auto& file : std::filesystem::directory_iterator(platform::Folders::Data())) {
        stored += base::Contains(file.path().filename().string(), ChatManager::SAVE_MESSAGES) ? file.file_size() : 0;
    }
    EXPECT_GT(stored, 0U);
    // 4 << 10 is 4096 bytes, for all stored message files together.
    EXPECT_LT(stored, 4U << 10);
}

TEST_F(TrustJourney, AMailNoticeCountsOnlyInPrivateAndAFloodAsksForTheListAtMostTwice) {
    const std::string notice = Envelope("MAIL_NOTIFICATION", R"({"From":"Sinon","Subject":"Hi"})");
    sandbox.ClearRequests();
    for (int line = 0; line < 20; ++line) {
        peer->SendMessage(KINGDOM, "groupchat", notice);
    }
    player.Settle();
    EXPECT_TRUE(sandbox.Requests("/list_mails_simple").empty());
    EXPECT_TRUE(Warned("Dropped a mail notice"));

    for (int line = 0; line < 20; ++line) {
        peer->SendMessage(AddressOf(self, "QuellonNotifications"), "normal", notice);
    }
    player.Settle();
    const size_t asked = sandbox.Requests("/list_mails_simple").size();
    EXPECT_GE(asked, 1U);
    EXPECT_LE(asked, 2U);
}

TEST_F(TrustJourney, ASessionThatEndsForEveryRequestAtOnceShowsOnePopup) {
    // No path and -1 times: every request is answered this way until the faults are cleared, which
    // must happen before the restart logs in.
    sandbox.Force({.times = -1, .code = 8000});
    Game().online->LoginManager().RequestLoginData();
    player.Settle();
    EXPECT_EQ(MessagePopups(), 1);
    sandbox.ClearFaults();
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(TrustJourney, AnEndlessAnswerIsCutOffAtTheAnswersCapAndTheLogSaysWhy) {
    // 9 << 20 is 9437184 bytes, past the cap of 8388608, which is 8 << 20.
    sandbox.Force({.path = "/get_user_statistics", .body = "{", .repeat = 9 << 20});
    Requests().GetStatistics({sinon});
    player.Settle();
    EXPECT_TRUE(std::ranges::any_of(test::Logged(base::LogType::Log), [](const std::string& line) {
        return base::Contains(line, "Network Error, status = Error</color>: The answer is longer than 8388608 bytes");
    }));
    player.TapText("Restart");
    player.WaitUntilPlaying();
}

TEST_F(TrustJourney, ABundleThatTricklesInFailsAndIsFetchedAgain) {
    sandbox.ClearRequests();
    sandbox.Force({.path = "required_audio", .drip = 1});
    player.MoveToNewDevice();
    // The fetch that failed and the one that followed it.
    EXPECT_EQ(sandbox.Requests("required_audio").size(), 2U);
}

}  // namespace
}  // namespace tidecrown
