/*
 * Drives the web view manager through StandInWebView, which records the calls made on it and lets
 * a test raise loaded pages, script messages and errors. The fixture shows the site first, so its
 * tests begin on the loading page. Closing the view and showing a popup are checked after a
 * further step of the stage.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/scene/behaviour_table.h"
#include "model/game/game_settings.h"
#include "model/text/lm.h"
#include "platform/device.h"
#include "support/ui_stage.h"
#include "view/store/support/web_view_manager.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// The address already has a query, so what the manager adds follows with "&".
constexpr const char* SITE = "https://help.example/index.php?igpid=u1";

// The last address handed to the opener. It stands outside the fixture so that the lambda can
// reach it without a capture, and SetUp clears it for the next test.
std::string opened;

/// As the game's table of behaviours has it.
void AddBehaviours() {
    engine::BehaviourTable::Current().Add<WebViewObject>("WebViewObject");
}

/// A shown web view over a stage, with the stand-in's side in reach.
class WebView : public testing::Test {
protected:
    void SetUp() override {
        AddBehaviours();
        opened.clear();
        // Keeps the address and answers in one expression: a non-empty one counts as opened.
        platform::SetUrlOpener([](std::string_view url) { return !(opened = url).empty(); });
        WebViewManager::Instance().ShowWebview(SITE, {"ticket://"});
        stage.Step();
        // View() does not check for null, so a test body must not run without a view; a fatal
        // failure in SetUp prevents that.
        ASSERT_NE(platform::StandInWebView::Latest(), nullptr);
    }
    // The opener is set globally and would otherwise outlast the test.
    void TearDown() override { platform::SetUrlOpener(nullptr); }

    static platform::StandInWebView& View() { return *platform::StandInWebView::Latest(); }

    test::UiStage stage;
};

TEST_F(WebView, TheSiteFollowsTheLoadingPageAndCarriesTheTicketHook) {
    EXPECT_EQ(View().baseUrl, "http://loadingpage.html?action=loading&language=en&navbar=false");
    EXPECT_THAT(View().html, HasSubstr("<html>"));
    EXPECT_TRUE(View().visible);
    EXPECT_EQ(View().margins[1], 45);  // below the bar
    EXPECT_THAT(View().calls, Contains("registerURLScheme exit://"));

    // The site is requested once the loading page reports that it has loaded, and the ticket
    // script once the site itself has.
    View().RaiseLoaded(View().baseUrl);
    EXPECT_THAT(View().calls, Contains(std::string("LoadURL ") + SITE + "&exitbtn=false"));
    View().RaiseLoaded(std::string(SITE) + "&exitbtn=false");
    EXPECT_THAT(View().calls.back(), StartsWith("LoadURL javascript:function kelto_onTicketCreationResult"));

    // Coming back to the loading page closes the view.
    View().RaiseLoaded("http://loadingpage.html?action=loading");
    stage.Step();
    EXPECT_EQ(platform::StandInWebView::Latest(), nullptr);
}

TEST_F(WebView, OnlyTheLegalDocumentsLeaveForTheBrowser) {
    const std::string legal = "https://" + GameSettings::Current().support.legal_host;
    for (const std::string& message :
         {"https://elsewhere.example/?" + legal, "http://" + legal.substr(8) + "/eula",
          legal + ".elsewhere.example/eula", std::string("ticket:"), std::string("ticket://1")}) {
        View().RaiseFromJS(message);
        EXPECT_EQ(opened, "") << message;
    }
    View().RaiseFromJS(legal + "/pages/eula");
    EXPECT_EQ(opened, legal + "/pages/eula");
    // Opening a document in the browser leaves the view up.
    ASSERT_NE(platform::StandInWebView::Latest(), nullptr);

    // With no browser the game says where the page is.
    platform::SetUrlOpener([](std::string_view) { return false; });
    View().RaiseFromJS(legal + "/pages/eula");
    stage.Step();
    EXPECT_THAT(test::UiStage::VisibleTexts(),
                Contains(LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", legal + "/pages/eula"}})));
}

TEST_F(WebView, ANetworkFailureShowsTheLocalErrorPage) {
    // An error reads as code, tab, text. Neither a 500 nor a text without a tab replaces the
    // loading page.
    View().RaiseError("500\tServer error");
    View().RaiseError("no tab at all");
    EXPECT_THAT(View().baseUrl, StartsWith("http://loadingpage.html"));
    View().RaiseError("-1009\tNo network");
    // Text and code are joined to "No network (-1009)" and then escaped: %20 is the space, %28 and
    // %29 the brackets.
    EXPECT_EQ(View().baseUrl,
              "http://errorpage.html?action=error&language=en&navbar=false&message=No%20network%20%28-1009%29"
              "&errorcode=-1009");
}

TEST_F(WebView, BackFromTheSecondFaqPageJumpsToTheSitesFirstPage) {
    View().RaiseLoaded(View().baseUrl);
    for (const char* page : {"https://help.example/faq.php?a=1&faq=ok", "https://help.example/faq.php?a=2&faq=ok"}) {
        View().LoadURL(page);
        View().RaiseLoaded(page);
    }
    EXPECT_TRUE(WebViewManager::Instance().secondConnectPassed);
    View().RaiseFromJS("back://");
    // With four entries in the history, this goes by -4 + 2 = -2, from the fourth to the second,
    // which is the site's first page after the loading page.
    EXPECT_EQ(View().calls.back(), "LoadURL javascript:window.history.go(- window.history.length + 2);");
    EXPECT_FALSE(WebViewManager::Instance().firstConnectPassed);

    // The jump has cleared the mark of the first page, so the next back is a plain step.
    View().RaiseFromJS("back://");
    EXPECT_EQ(View().calls.back(), "GoBack");
    View().RaiseFromJS("exit://");
    stage.Step();
    EXPECT_EQ(platform::StandInWebView::Latest(), nullptr);
}

TEST(NavBarScript, TheBarReachesOneUnitBeyondItsBottomMargin) {
    test::UiStage stage;
    AddBehaviours();
    WebViewManager::Instance().ShowWebview(SITE);
    stage.Step();
    const auto& bar = engine::RectTransform::Of(*WebViewManager::Instance().webview()->GetNode().Child(0));
    // One more than the 45 that the view leaves free at its top.
    EXPECT_EQ(bar.OffsetMin(), engine::Vec2(0, -46));
    EXPECT_EQ(bar.OffsetMax(), engine::Vec2(0, 0));
    // The manager is a singleton, so its view is discarded before the stage goes.
    WebViewManager::Instance().DiscardWebview();
}

}  // namespace
}  // namespace tidecrown
