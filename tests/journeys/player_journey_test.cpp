/*
 * Tests the simulated player itself on two gallery layouts: typing, scrolling to a text, dragging
 * and moving the clock. Both layouts are opened through a controller without behaviour of its own,
 * so what is seen comes from the widgets and the driver.
 */
#include "base/clock.h"
#include "layouts/GalleryControls.h"
#include "layouts/GalleryLists.h"
#include "model/economy/timers/timers_manager.h"
#include "support/player.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/controller_table.h"
#include "view/ui/widgets.h"

// The driver's own ways of acting, on which every other journey relies.
namespace tidecrown {
namespace {

using namespace std::chrono_literals;

class PlainScreen final : public BaseController {};

// The layout has to be registered in the controller table before ShowPanel asks for it.
base::Ref<BaseController> Open(test::Player& player, const char* layout) {
    ControllerTable::Current().Add<PlainScreen>(layout);
    UI().ShowPanel(layout, ControllerType::Of<PlainScreen>(), ControllerParameters::Empty());
    player.WaitForScreen(layout);
    return UI().CurrentController();
}

TEST(PlayerJourney, TypesScrollsAndLetsTimePass) {
    test::Sandbox sandbox;
    test::Player player(sandbox);

    Open(player, "GalleryControls");
    player.TypeInto(CNST_GalleryControls::PATH_NAME, "Naxos");
    // Typing replaces the old text: the field must read "Paros" and not "NaxosParos".
    player.TypeInto(CNST_GalleryControls::PATH_NAME, "Paros");
    EXPECT_EQ(player.TextOf(CNST_GalleryControls::PATH_NAME), "Paros");

    const auto rows = Open(player, "GalleryLists")->Find<ListComponent>(CNST_GalleryLists::PATH_ROWS);
    rows->SetRowsCount(40);
    int presses = 0;
    const auto lastButton = rows->GetRow(39)->GetNode().GetInChildren<ButtonComponent>();
    lastButton->SetText("The last");
    UI().OnButtonPressed.Add([&](const base::Ref<ButtonComponent>& button) { presses += button == lastButton; });
    EXPECT_FALSE(player.Sees("The last"));
    // The last of 40 rows starts out of view, so TapText has to scroll to it before it can press.
    player.TapText("The last");
    EXPECT_EQ(presses, 1);

    player.Drag({360, 400}, {360, 100});
    EXPECT_FALSE(player.Sees("The last"));

    const double before = TimersManager::ServerTime();
    player.LetTimePass(2h);
    // Two hours are 7200 seconds; ten more are allowed for the run itself. The relaunch below
    // returns to the real clock.
    EXPECT_NEAR(TimersManager::ServerTime() - before, 7200, 10);
    player.Relaunch();
    EXPECT_NEAR(TimersManager::ServerTime(), base::Clock::UtcNow(), 2);
}

}  // namespace
}  // namespace tidecrown
