/*
 * Runs chat clients against the sandbox's real chat service and checks what each receives. The
 * first test covers rooms: the echo of a player's own message, the history on entry and the
 * refusals. The second provokes different ends of a connection and looks at the last event of
 * each. Both read events only after a Synchronize.
 */
#include "platform/certificate.h"
#include "platform/xmpp.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace {

using platform::XmppClient;
using platform::XmppEvent;
using testing::ElementsAre;
using Kind = XmppEvent::Kind;

const std::string KINGDOM = "sandbox_kingdom-1@conference.localhost";
const std::string ALLIANCE = "sandbox_alliance-c1@conference.localhost";

/// Bodies of messages, and the kinds of errors.
std::vector<std::string> Heard(XmppClient& client) {
    XmppClient::SynchronizeAll();
    client.Synchronize();
    std::vector<std::string> heard;
    for (const XmppEvent& event : client.TakeEvents()) {
        // Tested before the text, so a refusal counts as "refused" even if it carries a text of
        // its own. Events without text are dropped.
        if (event.kind == Kind::PresenceError) {
            heard.emplace_back("refused");
        } else if (!event.text.empty()) {
            heard.push_back(event.text);
        }
    }
    return heard;
}

TEST(Xmpp, RoomsEchoKeepHistoryAndAdmitOnlyWhoBelongs) {
    test::Sandbox sandbox;
    const std::string a = sandbox.AddPlayer("A");
    const std::string b = sandbox.AddPlayer("B");
    sandbox.EditPlayer(R"({"alliance_id":"c1"})", a);
    const auto first = sandbox.ChatAs(a);
    const auto second = sandbox.ChatAs(b);
    const auto quiet = sandbox.ChatAs(b, "QuellonNotifications");

    // Markup characters, quotes, a non-ASCII letter and 4,000 more characters must all come back
    // unchanged.
    const std::string line = "<b> & 'λ' " + std::string(4'000, 'x');
    first->EnterRoom(KINGDOM, "sandbox_user-" + a, true);
    first->EnterRoom(ALLIANCE, "sandbox_user-" + a, true);
    // XML 1.0 has no way to carry the character 1, so the echo is expected without it.
    first->SendMessage(KINGDOM, "groupchat", line + "\x01");
    first->SendMessage(KINGDOM, "groupchat", std::string(20'000, '&'));  // longer than a player may send
    EXPECT_THAT(Heard(*first), ElementsAre(line));

    // The first entry uses a nickname that is not B's and the second a room of an alliance B was
    // not given, hence two refusals. The third is B's own name in the kingdom's room and brings
    // the history.
    second->EnterRoom(KINGDOM, "sandbox_server", true);
    second->EnterRoom(ALLIANCE, "sandbox_user-" + b, true);
    second->EnterRoom(KINGDOM, "sandbox_user-" + b, true);
    // The same room entered with false as last argument delivers no history.
    quiet->EnterRoom(KINGDOM, "sandbox_user-" + b, false);
    EXPECT_THAT(Heard(*second), ElementsAre("refused", "refused", line));
    EXPECT_THAT(Heard(*quiet), ElementsAre());
}

TEST(Xmpp, EveryEndOfAConnectionIsItsLastEvent) {
    test::Sandbox sandbox;
    const std::string id = sandbox.AddPlayer("A");
    const auto last = [](XmppClient& client) {
        EXPECT_FALSE(client.Synchronize());
        return client.TakeEvents().back();
    };

    const auto replaced = sandbox.ChatAs(id);
    // The same player with the same default resource, so this login pushes out the one before it.
    // The named resource of the first test lets two connections of one player coexist.
    const auto cutOff = sandbox.ChatAs(id);
    EXPECT_EQ(last(*replaced).text, "Replaced by new connection");

    platform::XmppLogin login = {sandbox.Control("flush").AsString(), "localhost", "sandbox_user-" + id, "guess", "r"};
    login.trustedCertificate = sandbox.StateDir() / "server.crt";
    XmppClient guesser(login);
    EXPECT_EQ(last(guesser).kind, Kind::AuthError);

    login.password = sandbox.StoredPlayer(id).At("account").At("chat_password").AsString();
    // The password is right from here on. The certificate to trust is valid for the same host name
    // but is not the server's, so the login must not end as Bound.
    login.trustedCertificate = test::TempDir() / "other.crt";
    platform::WriteSelfSignedCertificate(login.trustedCertificate, test::TempDir() / "other.key", {"DNS:localhost"});
    XmppClient wary(login);
    EXPECT_NE(last(wary).kind, Kind::Bound);

    sandbox.SetChatRunning(false);
    EXPECT_EQ(last(*cutOff).kind, Kind::StreamError);
    XmppClient late(login);
    EXPECT_EQ(last(late).kind, Kind::Closed);
}

}  // namespace
