/*
 * Drives an XmppClient against a fake server and checks how the client ends a stream that the
 * server misuses. Both tests wait until the client is bound, let the server send raw XML, then
 * synchronize and take the queued events. A Synchronize that returns false and a last event of
 * kind Closed show that the link is gone.
 */
#include "platform/xmpp.h"

#include <thread>

#include "support/fake_xmpp_server.h"
#include "support/test_support.h"

namespace platform {
namespace {

using Kind = XmppEvent::Kind;

// The body goes in unescaped, so callers pass text that is already valid XML.
std::string Message(std::string_view body) {
    return fmt::format("<message from='b@localhost/r' type='normal'><body>{}</body></message>", body);
}

TEST(XmppClient, AStanzaTooLongForAnyLineOrEventEndsTheStreamBeforeItIsParsedWhole) {
    test::FakeXmppServer server;
    XmppClient client({.uri = server.Uri(), .domain = "localhost", .user = "a", .password = "p", .requireTls = false});
    ASSERT_TRUE(server.AwaitBound());
    server.Send(Message("short"));
    std::string flood;
    // 100,000 entities of five bytes are 500,000 bytes on the wire and 100,000 characters once
    // decoded, so either count exceeds 65536.
    for (int entity = 0; entity < 100'000; ++entity) {
        flood += "&amp;";
    }
    server.Send(Message(flood));

    EXPECT_FALSE(client.Synchronize());
    const std::vector<XmppEvent> events = client.TakeEvents();
    // Stops here with fewer than two events, because size() - 2 is unsigned and would wrap.
    ASSERT_GE(events.size(), 2U);
    EXPECT_EQ(events[events.size() - 2].text, "short");
    EXPECT_EQ(events.back().kind, Kind::Closed);
    EXPECT_THAT(events.back().text, testing::HasSubstr("longer than 65536 bytes"));
}

TEST(XmppClient, AnElementThatTheServerLeavesOpenHoldsBackNothingButEndsTheLinkAtItsKeepAlive) {
    test::FakeXmppServer server;
    XmppClient client({.uri = server.Uri(),
                       .domain = "localhost",
                       .user = "a",
                       .password = "p",
                       .requireTls = false,
                       .keepAliveSeconds = 1});
    ASSERT_TRUE(server.AwaitBound());
    server.Send("<message from='b@localhost/r'><body>never closed");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.Synchronize(std::chrono::milliseconds(300)));  // the answer is inside the open element
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    std::vector<XmppEvent> events;
    // Waits up to 40 times 100 ms, four seconds for a keep-alive of one, and gathers events across
    // the calls until the last is Closed.
    for (int wait = 0; wait < 40 && (events.empty() || events.back().kind != Kind::Closed); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ranges::move(client.TakeEvents(), std::back_inserter(events));
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, Kind::Closed);
    EXPECT_EQ(events.back().text, "The server does not answer");
}

}  // namespace
}  // namespace platform
