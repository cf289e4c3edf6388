#include "platform/xmpp.h"

#include "support/fake_xmpp_server.h"
#include "support/test_support.h"

namespace platform {
namespace {

using Kind = XmppEvent::Kind;

std::string Message(std::string_view body) {
    return fmt::format("<message from='b@localhost/r' type='normal'><body>{}</body></message>", body);
}

TEST(XmppClient, AStanzaTooLongForAnyLineOrEventEndsTheStreamBeforeItIsParsedWhole) {
    test::FakeXmppServer server;
    XmppClient client({.uri = server.Uri(), .domain = "localhost", .user = "a", .password = "p", .requireTls = false});
    ASSERT_TRUE(server.AwaitBound());
    server.Send(Message("short"));
    std::string flood;
    for (int entity = 0; entity < 100'000; ++entity) {
        flood += "&amp;";
    }
    server.Send(Message(flood));

    EXPECT_FALSE(client.Synchronize());
    const std::vector<XmppEvent> events = client.TakeEvents();
    ASSERT_GE(events.size(), 2U);
    EXPECT_EQ(events[events.size() - 2].text, "short");
    EXPECT_EQ(events.back().kind, Kind::Closed);
    EXPECT_THAT(events.back().text, testing::HasSubstr("longer than 65536 bytes"));
}

}  // namespace
}  // namespace platform
