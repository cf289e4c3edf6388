/*
 * Tests the game's two chat links, one for conversations and one for notifications, against a live
 * XMPP server. Lines are built as JSON with `Line` and `Envelope`, then sent by another player's
 * client or by a separate Python script. `AwaitEvents`, `Settle` or `WaitUntil` lets them reach
 * the game before its rooms and private conversations are compared. The tests cover history,
 * limits, floods, lost links, a second device and forged input.
 */
#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "journeys/social_journey.h"
#include "model/registry/sprites.h"
#include "model/social/chat/chat_helper.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "platform/process.h"
#include "platform/xmpp.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// The room's address on the chat server. Inside a line the same room goes by the game's own id,
// "kingdom1".
constexpr const char* KINGDOM = "sandbox_kingdom-1@conference.localhost";

// Serves as the local part of a chat address and as the name under which a client enters a room.
std::string AccountOf(const std::string& userId) {
    return "sandbox_user-" + userId;
}

// The resource picks the link: the default reaches the conversations, "QuellonNotifications" the
// other one. Both are logged in to the same account.
std::string AddressOf(const std::string& userId, std::string_view resource = "QuellonChat") {
    return fmt::format("{}@localhost/{}", AccountOf(userId), resource);
}

// The body is JSON packed as a string inside JSON, so a receiver decodes twice. `Encode` supplies
// the quotes and escapes, which is why that placeholder stands bare: the body null arrives as the
// string "null".
std::string Envelope(std::string_view type, std::string_view subject, const std::string& body) {
    return fmt::format(R"({{"type":"{}","server_time":0,"data":{{"subject":"{}","message_body":{}}}}})", type, subject,
                       base::json::Encode(body));
}

/// `more` holds further keys, each after a comma.
std::string Line(const std::string& author, std::string_view room, std::string_view text, std::string_view more = {}) {
    // An empty room makes the line a private one. The text goes in unescaped, so it must hold no
    // quotes or backslashes.
    return Envelope("MESSAGE", "CHAT_MESSAGE",
                    fmt::format(R"({{"message":"{}","fromRoom":"{}","fromUserId":"{}"{}}})", text, room, author, more));
}

/// What players wrote.
Texts TextsOf(const ChatMessages& messages) {
    Texts texts;
    for (const ChatMessageRef& message : messages) {
        // Lines without a user id are not a player's and would upset the exact comparisons.
        if (!message->FromUserId.empty()) {
            texts.push_back(message->Message);
        }
    }
    return texts;
}

// Taking the events empties the peer's queue, so each call returns only what was heard since the
// last one.
Texts BodiesHeardBy(platform::XmppClient& peer) {
    Texts bodies;
    for (const platform::XmppEvent& event : peer.TakeEvents()) {
        if (event.kind == platform::XmppEvent::Kind::Message && !event.text.empty()) {
            bodies.push_back(event.text);
        }
    }
    return bodies;
}

/// A client of another make, on a player's chat account, doing one of the jobs of `stranger.py`. Its lines are
/// read with `ReadLine`. Debian's interpreter, which its packages serve.
platform::Process Stranger(test::Sandbox& sandbox, const std::string& userId, std::vector<std::string> job) {
    // The job comes last because it varies in length; the connection details before it keep fixed
    // positions.
    std::vector<std::string> arguments = {"/usr/bin/python3",
                                          (test::SourceDir() / "tests/journeys/stranger.py").string(),
                                          base::Split(sandbox.Control("flush").AsString(), ":").back(),
                                          AccountOf(userId),
                                          sandbox.StoredPlayer(userId).At("account").At("chat_password").AsString(),
                                          (sandbox.StateDir() / "server.crt").string()};
    arguments.insert(arguments.end(), job.begin(), job.end());
    return platform::Process({.arguments = arguments, .captureOutput = true, .logFile = test::TempDir() / "stranger"});
}

// The import fails with a non-zero exit status where the package is missing, and the tests that
// need it then skip instead of failing.
bool HasStrangersClient() {
    platform::Process probe(
        {.arguments = {"/usr/bin/python3", "-c", "import slixmpp"}, .logFile = test::TempDir() / "stranger"});
    return probe.Wait(60) == 0;
}

std::string ReadFrom(platform::Process& stranger) {
    constexpr double PATIENCE = 120;  // seconds; each of its questions waits 20 at most
    // The fallback equals none of the expected answers, so a silent script fails the comparison
    // with a message that points to its log.
    return stranger.ReadLine(PATIENCE).value_or("(nothing: see the log 'stranger')");
}

constexpr const char* NO_STRANGERS_CLIENT =
    "Skipped: python3-slixmpp, an XMPP client of another make, is not installed";

// The links connect separately, so one being up says nothing about the other. Also passed as a
// condition to `WaitUntil`.
bool AreLinksUp() {
    return Game().chat->CurrentState() == ChatManager::State::Connected &&
           Game().ejabberdEvents->CurrentState() == ChatManager::State::Connected;
}

TEST_F(SocialJourney, ChatLinesShowOnceAndSurviveARestart) {
    const auto peer = sandbox.ChatAs(circe);
    // Circe has to be in the room before the player writes, or her client would not hear the line.
    peer->EnterRoom(KINGDOM, AccountOf(circe), false);
    player.Settle();
    // The angle brackets and the ampersand are XML's special characters and must come through the
    // stream unchanged.
    Chat().SendChatLocationMessage(Chat().GlobalChat(), "Land <ho> & all", 77);
    // Read straight after sending, before another frame runs, because it has to equal the date
    // inside the line.
    const std::int64_t sentAt = ChatMessageData::GetTimePassedCurrent();
    player.Settle();
    // Compared as exact text, so the order of the keys and the absence of spaces are part of the
    // check.
    const std::string expected = fmt::format(
        R"({{"date":"{}","message":"Land <ho> & all","fromName":"{}","fromRoom":"kingdom1","fromUserId":"{}",)"
        R"("heroId":"Hector","location":77}})",
        sentAt, Game().user->GetFullName(), self);
    const Texts heard = BodiesHeardBy(*peer);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(base::json::Decode<OnlineEventArgs>(heard[0]).data.message_body, expected);

    peer->SendMessage(KINGDOM, "groupchat", Line(circe, "kingdom1", "Welcome"));
    // Both private lines go unread, which gives the count of 2 below. Answering her does not mark
    // them as read.
    peer->SendMessage(AddressOf(self), "normal", Line(circe, "", "Psst", R"(,"fromName":"Circe")"));
    peer->SendMessage(AddressOf(self), "normal", Line(circe, "", "Come", R"(,"fromName":"Circe")"));
    player.Settle();
    Chat().SendPrivateChatMessage(circe, "No", "Circe", "Hector");
    player.Settle();
    EXPECT_EQ(TextsOf(Chat().GlobalChat()->Messages), (Texts{"Land <ho> & all", "Welcome"}));
    // Previews count back from the newest line: 0 is "Welcome" and 1 is the player's line with the
    // location.
    EXPECT_EQ(ChatHelper::GetPreviewMessageText(Chat().SelectedRoom(), 1)->Location, 77);
    EXPECT_FALSE(ChatHelper::GetPreviewMessageText(Chat().SelectedRoom(), 1)->IsHistory);
    EXPECT_EQ(Chat().UndreaMessages(), 2);
    EXPECT_EQ(BodiesHeardBy(*peer).size(), 2U);  // her own echo, and the answer

    player.Wait(2s);
    GameFlow::Instance().RestartGame(false);
    player.WaitUntilPlaying();
    player.Settle();
    // Private lines, the unread count and the room's lines must all return once each. Lines that
    // come back this way are marked as history, which the live ones were not.
    EXPECT_EQ(TextsOf(Chat().PrivateChatMessages.at(circe)->History), (Texts{"Psst", "Come", "No"}));
    EXPECT_EQ(Chat().UndreaMessages(), 2);
    EXPECT_EQ(TextsOf(Chat().GlobalChat()->Messages), (Texts{"Land <ho> & all", "Welcome"}));
    EXPECT_TRUE(Chat().GlobalChat()->Messages.at(1)->IsHistory);

    // Marking as read and, further down, deleting are each followed by a relaunch, to show that
    // the change is kept and not undone by what is loaded again.
    Chat().MarkPrivateMessageRead(circe);
    player.Relaunch();
    EXPECT_EQ(Chat().PrivateChatMessages.at(circe)->UserName, "Circe");
    EXPECT_EQ(Chat().UndreaMessages(), 0);

    Chat().DeletePrivateChatMessage(circe);
    player.Relaunch();
    EXPECT_TRUE(Chat().PrivateChatMessages.empty());
}

TEST_F(SocialJourney, ARoomKeepsItsLatestLinesUnderTheirAuthorsKnownNameAndLatestHero) {
    const auto peer = sandbox.ChatAs(circe);
    peer->EnterRoom(KINGDOM, AccountOf(circe), false);
    int renamings = 0;
    Chat().GlobalChat()->OnUserUpdates.Add([&] { ++renamings; });
    for (int line = 1; line <= 26; ++line) {
        const char* author = line < 20 ? R"(,"fromName":"Circe")" : R"(,"fromName":"Kirke","heroId":"Artemis")";
        peer->SendMessage(KINGDOM, "groupchat", Line(circe, "kingdom1", std::to_string(line), author));
    }
    sandbox.AwaitEvents();
    player.Step();  // all that has arrived shows in one frame
    // A reference, so it follows the room as lines arrive and names are filled in.
    const ChatMessages& lines = Chat().GlobalChat()->Messages;
    EXPECT_EQ(lines.back()->Message, "26");
    player.WaitUntil([&] { return lines.front()->From == "Circe"; }, "the name that the server knows");

    EXPECT_EQ(lines.size(), 25U);
    // Of 26 lines the room keeps 25, so "1" has gone and "2" is the oldest.
    EXPECT_EQ(lines.front()->Message, "2");
    EXPECT_EQ(lines.front()->From, "Circe");  // whatever the lines claim
    EXPECT_EQ(lines.front()->HeroId, "Artemis");
    // All 26 lines have one author, so a single update covers them, however many arrive together.
    EXPECT_EQ(renamings, 1);
}

TEST_F(SocialJourney, AFloodInARoomHoldsBackNoOtherPlayersLine) {
    if (!HasStrangersClient()) {
        GTEST_SKIP() << NO_STRANGERS_CLIENT;
    }
    constexpr int FLOOD = 1'500;
    const std::string outsider = sandbox.AddPlayer("Sinon");
    const auto peer = sandbox.ChatAs(circe);
    peer->EnterRoom(KINGDOM, AccountOf(circe), false);
    // The {n} is left alone by fmt, being part of an argument and not of a format string, and
    // reaches the script as written.
    platform::Process stranger = Stranger(
        sandbox, outsider, {"flood", KINGDOM, std::to_string(FLOOD), Line(outsider, "kingdom1", "Buy gold {n}")});
    ASSERT_EQ(ReadFrom(stranger), "sent");
    const ChatMessages& lines = Chat().GlobalChat()->Messages;
    // Waits until the flood shows, so that Circe's line has to compete with a backlog.
    player.WaitUntil([&] { return !TextsOf(lines).empty(); }, "the flood");

    peer->SendMessage(KINGDOM, "groupchat", Line(circe, "kingdom1", "Ahoy"));
    sandbox.AwaitEvents();  // Circe's line, and the flood so far, are with the player's links
    // One frame only: the game must work through everything that has arrived, not a fixed share
    // per frame.
    player.Step();
    // Copied, since the room's lines go on changing with the flood.
    const std::string newest = TextsOf(lines).back();
    EXPECT_LE(lines.size(), ChatRoom::MESSAGES_LIMIT);

    // The server passes the room's lines on in one order to all who are in it, and the flood goes on.
    ASSERT_TRUE(peer->Synchronize());
    // Circe's client was in the room before the flood began, so what it heard gives the order in
    // which lines were passed on.
    const Texts heard = BodiesHeardBy(*peer);
    // Gives the line's position, or the size of the list if it was not heard. That is why the
    // check below first makes sure "Ahoy" lies within the list.
    const auto place = [&](const std::string& text) {
        // The closing quote keeps a text from matching a longer one that begins in the same way.
        const std::string quoted = text + R"(\")";  // as the line's text ends inside its envelope
        return std::ranges::find_if(heard, [&](const std::string& body) { return base::Contains(body, quoted); }) -
               heard.begin();
    };
    ASSERT_LT(place("Ahoy"), std::ssize(heard));
    EXPECT_GE(place(newest), place("Ahoy")) << newest;  // the frame after it arrived shows it, or what came later
}

TEST_F(SocialJourney, EveryQuestionToTheGamesChatIdentitiesHasAnAnswer) {
    if (!HasStrangersClient()) {
        GTEST_SKIP() << NO_STRANGERS_CLIENT;
    }
    const std::vector<std::string> links = {AddressOf(self), AddressOf(self, "QuellonNotifications")};
    std::vector<std::string> questions = {"ask"};
    questions.insert(questions.end(), links.begin(), links.end());
    platform::Process asker = Stranger(sandbox, sandbox.AddPlayer("Sinon"), questions);
    // The script reports three lines for each address, in the order the addresses were given, so
    // the reads must follow the same order.
    for (const std::string& link : links) {
        // XMPP asks for a reply to every query, and an error counts as one. Only the ping gets a
        // positive result.
        EXPECT_EQ(ReadFrom(asker), "features service-unavailable") << link;
        EXPECT_EQ(ReadFrom(asker), "version service-unavailable") << link;
        EXPECT_EQ(ReadFrom(asker), "ping result") << link;
    }
    // Being questioned must not cost either link its connection.
    EXPECT_TRUE(AreLinksUp());
}

TEST_F(SocialJourney, AStrangersErrorPresencesCutNobodyOff) {
    if (!HasStrangersClient()) {
        GTEST_SKIP() << NO_STRANGERS_CLIENT;
    }
    const std::string outsider = sandbox.AddPlayer("Sinon");
    const std::vector<std::string> links = {AddressOf(self), AddressOf(self, "QuellonNotifications")};
    // Counting starts while both links are up, so any login from here on would mean that one was
    // cut off and came back.
    int logins = 0;
    for (ChatServiceBaseManager* link : std::vector<ChatServiceBaseManager*>{&Chat(), Game().ejabberdEvents.Get()}) {
        link->OnLoginCompleted.Add([&] { ++logins; });
    }
    // Kept for comparison by identity: a room that was left and entered again would be another
    // object, even with the same lines.
    const base::Ref<ChatRoom> kingdom = Chat().GlobalChat();

    std::vector<std::string> errors = {"presence-errors", "40"};
    errors.insert(errors.end(), links.begin(), links.end());
    platform::Process pest = Stranger(sandbox, outsider, errors);
    ASSERT_EQ(ReadFrom(pest), "sent");
    sandbox.AwaitEvents();
    player.Settle();
    const auto peer = sandbox.ChatAs(circe);
    // A line sent after the errors and still delivered shows that the link works and does not
    // merely claim to be connected.
    peer->SendMessage(AddressOf(self), "normal", Line(circe, "", "Still there?"));
    player.WaitUntil([&] { return Chat().PrivateChatMessages.contains(circe); }, "Circe's line");
    EXPECT_TRUE(AreLinksUp());
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(Chat().GlobalChat(), kingdom);
    EXPECT_EQ(std::ranges::count_if(test::Logged(base::LogType::Warning),
                                    [](const std::string& line) { return base::Contains(line, "error presence"); }),
              2);  // once for each link

    // A room that turns the player away ends the player's presence there, and nothing else.
    std::vector<std::string> left;
    Chat().OnLeftChatRoom.Add([&](const std::string& roomId) { left.push_back(roomId); });
    // The player is no member of this alliance, so the server refuses entry. The room id is
    // "alliance" followed by "c9".
    Chat().JoinAllianceRoom("c9");
    sandbox.AwaitEvents();
    player.WaitUntil([&] { return !Chat().AllianceChat(); }, "the refusal");
    EXPECT_EQ(left, Texts{"alliancec9"});
    EXPECT_TRUE(Warned("turned the player away"));
    EXPECT_TRUE(AreLinksUp());
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(Chat().GlobalChat(), kingdom);
}

TEST_F(SocialJourney, AllConversationsTogetherKeepTheLatestLinesOfTheLatestActive) {
    constexpr int OTHERS = 60;
    const auto lineOf = [](const std::string& text) {
        return base::Make<ChatMessageData>("", "Argos", "u9", text, "", "", -1, false);
    };
    // The conversations are put in directly, which trims nothing. They run from "u90", the oldest,
    // to "u959", the latest, and each is filled to the limit of a single room.
    for (int other = 0; other < OTHERS; ++other) {
        const auto conversation = base::Make<PrivateChatConversation>("Argos", "");
        for (size_t line = 0; line < ChatRoom::MESSAGES_LIMIT; ++line) {
            conversation->History.push_back(lineOf(fmt::format("{} {}", other, line)));
        }
        Chat().PrivateChatMessages.TryAdd(fmt::format("u9{}", other), conversation);
    }
    const auto peer = sandbox.ChatAs(circe);
    // The arrival of a real line is what sets off the trimming across all conversations.
    peer->SendMessage(AddressOf(self), "normal", Line(circe, "", "Psst"));
    player.WaitUntil([&] { return Chat().PrivateChatMessages.contains(circe); }, "Circe's line");

    // Counts anew on each call, as it is used both before and after the relaunch.
    const auto lines = [] {
        size_t count = 0;
        for (const auto& [userId, conversation] : Chat().PrivateChatMessages) {
            count += conversation->History.size();
        }
        return count;
    };
    // Exactly the limit must remain, so no more is dropped than needed. The loss falls on the
    // longest inactive: "u90" is gone, while "u959" still begins with its first line, "59 0".
    EXPECT_EQ(lines(), ChatManager::PRIVATE_LINES_LIMIT);
    EXPECT_FALSE(Chat().PrivateChatMessages.contains("u90"));
    EXPECT_EQ(TextsOf(Chat().PrivateChatMessages.at(fmt::format("u9{}", OTHERS - 1))->History).front(),
              fmt::format("{} 0", OTHERS - 1));
    // Writing makes this old conversation the latest active one, whatever the trimming left of it,
    // so its new line must survive the next trim and the relaunch.
    Chat().SendPrivateChatMessage("u91", "Still here?", "Argos", "");
    EXPECT_EQ(TextsOf(Chat().PrivateChatMessages.at("u91")->History).back(), "Still here?");

    player.Relaunch();
    EXPECT_EQ(lines(), ChatManager::PRIVATE_LINES_LIMIT);
    EXPECT_EQ(TextsOf(Chat().PrivateChatMessages.at(circe)->History), Texts{"Psst"});
    EXPECT_EQ(TextsOf(Chat().PrivateChatMessages.at("u91")->History).back(), "Still here?");
}

TEST_F(SocialJourney, AChatServerThatKeepsDroppingTheLinkIsAskedLessAndLessOften) {
    constexpr double SPAN = 60;  // seconds
    constexpr int MOST_BOUNCES = 10;
    int logins = 0;
    Chat().OnLoginCompleted.Add([&] { ++logins; });
    int bounces = 0;
    // Has no step expression: the clock moves on with the frames, and the loop ends after 60
    // seconds or 10 bounces, whichever comes first.
    for (const double end = base::Clock::UtcNow() + SPAN; base::Clock::UtcNow() < end && bounces < MOST_BOUNCES;) {
        player.Step();
        if (Chat().CurrentState() == ChatManager::State::Connected) {
            player.Wait(1s);  // long enough to be taken for a connection, too short to be a steady one
            sandbox.SetChatRunning(false);
            sandbox.SetChatRunning(true);
            ++bounces;
        }
    }
    // The waits of 10, 15 and 20 seconds add up to 45, and another at least as long as the last
    // would pass the end of the span. That makes 4 logins, and the bound leaves room for one more.
    EXPECT_LE(logins, 5);  // at once, then after 10, 15 and 20 seconds; at once each time, it would be 10
}

TEST_F(SocialJourney, BothLinksRejoinAndYieldToAnotherDevice) {
    // Membership gives both links a second room, which they have to enter again after the loss.
    LeadAlliance();
    int logins = 0;
    Chat().OnLoginCompleted.Add([&] { ++logins; });
    sandbox.SetChatRunning(false);
    // Waits for both links to notice; otherwise the later wait for them could be met by their
    // state from before the loss.
    player.WaitUntil([] { return !Game().chat->GlobalChat() && !Game().ejabberdEvents->GlobalChat(); }, "the loss");
    player.Wait(3s);  // the first attempt meets no server; the next comes after its wait
    sandbox.SetChatRunning(true);
    player.WaitUntil(AreLinksUp, "both links");
    // Rooms are entered after the login, so being connected is not enough yet.
    player.WaitUntil([] { return Game().chat->AllianceChat() && Game().ejabberdEvents->AllianceChat(); },
                     "both links back in the alliance's room");
    // The attempt made while the server was down is not a completed login and must not be counted.
    EXPECT_EQ(logins, 1);

    Chat().SendChatMessage(Chat().AllianceChat(), "Back again");
    Act(circe, "/clans/leave_clan", InAlliance());
    // Circe's departure must not appear as something a player wrote.
    EXPECT_EQ(TextsOf(Chat().AllianceChat()->Messages), Texts{"Back again"});
    EXPECT_FALSE(Alliance().UserAlliance()->UserIsInAlliance(circe));

    // Logs in to the player's own account, as a second device would.
    const auto otherDevice = sandbox.ChatAs(self);
    player.WaitForText("used on another device");
    // Longer than the 10 seconds before a repeated attempt, so a game that still tried to
    // reconnect would have pushed the other device out by now.
    player.Wait(15s);
    EXPECT_TRUE(otherDevice->Synchronize());  // it was not thrown out in turn
    player.TapText("OK");
    // Confirming the message ends the game, and it must do so in an orderly way, with status 0.
    player.WaitUntil([&] { return player.HasQuit(); }, "the quit");
    EXPECT_EQ(player.ExitStatus(), 0);
}

TEST_F(SocialJourney, ForgedEventsAndLinesChangeNothing) {
    LeadAlliance();
    const std::string outsider = sandbox.AddPlayer("Sinon");
    const auto peer = sandbox.ChatAs(outsider);
    peer->EnterRoom(KINGDOM, AccountOf(outsider), false);
    const std::string allianceRoom = Chat().AllianceRoomId();
    // Well formed and carrying the real alliance id, so only its sender gives it away.
    const std::string disbanded = Envelope("UPDATE", "ALLIANCE_DELETED",
                                           fmt::format(R"({{"alliance_id":"{}","alliance_tag":"ARG"}})", allianceId));

    // Each entry breaks a different rule: a server event sent by a player, an author who is not
    // the sender, in a room and in private, a room the sender is not in, no author, an empty body,
    // a body without a message, and text that cannot be parsed.
    const Texts forgeries = {disbanded,
                             Line(circe, "kingdom1", "As Circe"),
                             Line(circe, "", "As Circe, in private"),
                             Line(outsider, allianceRoom, "From outside"),
                             Line("", "", "From nobody"),
                             Envelope("MESSAGE", "CHAT_MESSAGE", "null"),
                             Envelope("MESSAGE", "CHAT_MESSAGE", fmt::format(R"({{"fromUserId":"{}"}})", outsider)),
                             "{not JSON"};
    // Every forgery takes all three ways in: the room and a direct message to each link.
    for (const std::string& forgery : forgeries) {
        peer->SendMessage(KINGDOM, "groupchat", forgery);
        peer->SendMessage(AddressOf(self), "normal", forgery);
        peer->SendMessage(AddressOf(self, "QuellonNotifications"), "normal", forgery);
    }
    // The author and room are true here and only the extras are bad, so the line must be shown.
    peer->SendMessage(KINGDOM, "groupchat",
                      Line(outsider, "kingdom1", "Odd", R"(,"date":"soon","heroId":"Nobody","location":99999999)"));
    player.Settle();
    player.Wait(1s);

    EXPECT_TRUE(Warned("who is not the server"));
    EXPECT_TRUE(Alliance().IsInAlliance());
    EXPECT_TRUE(Chat().PrivateChatMessages.empty());
    EXPECT_EQ(TextsOf(Chat().AllianceChat()->Messages), Texts{});
    // The genuine line got through, so the forgeries sent before it to the same room were turned
    // down and not just late.
    EXPECT_EQ(TextsOf(Chat().GlobalChat()->Messages), Texts{"Odd"});
    const ChatMessageRef odd = Chat().GlobalChat()->Messages.back();
    // Each bad extra falls back on its own: the location to -1, the unknown hero to the
    // placeholder icon, and the unreadable date to about the present.
    EXPECT_EQ(odd->Location, -1);
    EXPECT_EQ(odd->GetIcon(), Sprites::PaxMock);
    EXPECT_LE(odd->GetSecondsPassed(), 2);
}

}  // namespace
}  // namespace tidecrown
