/*
 * Checks the support link: its address without a player, and what the registered view receives
 * when the link is shown.
 */
#include "model/store/support/kelto_manager.h"

#include <gmock/gmock.h>

#include "model/game/game_settings.h"

namespace tidecrown {
namespace {

// Kept outside the tests because the handler given to the shared manager can outlive the test that
// sets it.
std::vector<std::string> shown;

TEST(KeltoManager, WithoutAPlayerTheLinkIsTheSitesRoot) {
    EXPECT_EQ(KeltoManager::Instance().GenerateUrl(), GameSettings::Current().support.root_url);
}

TEST(KeltoManager, TheLinkGoesToTheNamedViewWithTheTicketAndTheLegalHostLetThrough) {
    shown.clear();
    // Must come before SetInGameView, as this call tries the state without a view.
    KeltoManager::Instance().ShowLink();  // nothing names a view yet: shown nowhere, and no fault
    KeltoManager::SetInGameView([](const std::string& url, const std::vector<std::string>& urlSchemes) {
        // The address goes first and the schemes after it, so one comparison covers both.
        shown = {url};
        shown.insert(shown.end(), urlSchemes.begin(), urlSchemes.end());
    });
    KeltoManager::Instance().ShowLink();
    const SupportSettings& support = GameSettings::Current().support;
    EXPECT_THAT(shown, testing::ElementsAre(support.root_url, "ticket://", "https://" + support.legal_host));
}

}  // namespace
}  // namespace tidecrown
