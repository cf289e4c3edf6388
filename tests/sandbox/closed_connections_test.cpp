/*
 * Checks that a request still finishes after the server has been stopped and started again behind
 * a burst of 26 earlier ones.
 */
#include "platform/http.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"

namespace platform {
namespace {

TEST(ClosedConnections, ARequestGetsThroughAfterTheServerHasClosedABurstsWorth) {
    test::Sandbox sandbox;
    std::vector<base::Ref<HttpExchange>> burst(26);
    std::ranges::generate(burst, [&] { return Http::Send({.url = sandbox.Url("/content/environment")}); });
    // The whole burst is over before the stop, so no request is cut off half way.
    for (const base::Ref<HttpExchange>& exchange : burst) {
        Http::WaitFor(*exchange);
    }
    sandbox.Stop();
    sandbox.Start();

    const base::Ref<HttpExchange> next = Http::Send({.url = sandbox.Url("/content/environment")});
    Http::WaitFor(*next);
    EXPECT_EQ(next->State(), HttpState::Finished) << next->ErrorText();
}

}  // namespace
}  // namespace platform
