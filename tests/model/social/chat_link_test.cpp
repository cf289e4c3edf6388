/*
 * Connects the chat service to a local fake server that offers no TLS and reads what the server
 * received once the link has ended.
 */
#include "model/social/chat/chat_client_service.h"
#include "platform/xmpp.h"
#include "support/fake_xmpp_server.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

TEST(ChatLink, APasswordNeverGoesToAServerThatOffersNoTls) {
    test::FakeXmppServer server;
    const auto service = base::Make<OrvelXMPPServer>();
    std::vector<std::string> errors;
    service->OnServerMessage.Add(service.Get(), [&](const std::string& error) { errors.push_back(error); });
    service->ConnectToServer("localhost", "sandbox_user-1", "secret", "", server.Uri(), XMPPResourceType::QuellonChat);
    server.AwaitClosed();
    platform::XmppClient::SynchronizeAll();  // until the link has ended
    service->Poll();

    // The opened stream proves that the client did reach the server, so the absence of an auth
    // element is not merely due to a failed connection.
    EXPECT_THAT(server.Received(), testing::HasSubstr("<stream:stream"));
    EXPECT_THAT(server.Received(), testing::Not(testing::HasSubstr("<auth")));
    EXPECT_EQ(errors.size(), 1U);
}

}  // namespace
}  // namespace tidecrown
