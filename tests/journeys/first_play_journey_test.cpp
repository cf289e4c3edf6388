/*
 * Plays a new city in the sandbox as a player would, with taps, drags and the back key, and checks
 * that what opens also gives way to the city again. Newcomer brings a building into view before
 * tapping it, and Visitor adds the round of waiting for a screen and pressing back until nothing
 * is open. The camera's zoom ties these rounds together: it is read once while the city is at
 * rest, and later readings are held against it. Further tests take the sea map's hint and a start
 * with the server stopped. Screens and camera need time to move, so the waits between steps are
 * part of each check.
 */
#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "base/files.h"
#include "base/json.h"
#include "base/text.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/HUD.h"
#include "layouts/UpgradePanel.h"
#include "layouts/WelcomePanel.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/game/game_manager.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

// Slot indices as CityController::GetSlot takes them. In a new city a tap on the first opens a
// welcome panel, and a tap on the second the choice of a building.
constexpr int MINE = 24;
constexpr int EMPTY_PLOT = 25;

/// A newcomer, who finds a building as anyone does: by dragging it into view.
struct Newcomer : test::Player {
    explicit Newcomer(test::Sandbox& sandbox, test::PlayerOptions options = {}) : Player(sandbox, options) {}

    // Drags the city until the slot's building, or the bare slot where none stands, is near the
    // middle, then taps it. No panel may be open, since the drags and the tap go to points on the
    // screen. After eight drags it taps wherever the target then is.
    void TapSlot(int index) {
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
        const base::Ref<engine::Node> target =
            slot->buildingVisual ? &slot->buildingVisual->GetNode() : &slot->GetNode();
        const engine::Vec2 screen = engine::Screen::Size();
        const engine::Vec2 middle = screen * engine::Vec2(0.5F, 0.45F);
        // Worked out anew at each call, because every drag moves the city and with it the target's
        // place on the screen.
        const auto onScreen = [&] {
            const engine::Vec3 point = target->Get<engine::BoxCollider>()->WorldBounds().center;
            return engine::Vec2(VillageCamera::Instance()->mainCamera->WorldToScreen(point));
        };
        Wait(1s);
        // A quarter of the screen's width is near enough: on a screen 400 wide, a target within
        // 100 pixels of the middle is tapped without a drag.
        for (int drags = 0; drags < 8 && glm::distance(onScreen(), middle) > screen.x / 4; ++drags) {
            // The city is pulled against the target's offset, by half of what is left after a cut
            // to a quarter of the screen on each axis. On a screen of 400 by 800, a target 300 to
            // the right gives a drag of 50 to the left, and one 150 off along y gives a drag of
            // 75.
            Drag(middle, middle + glm::clamp(middle - onScreen(), -screen / 4.0F, screen / 4.0F) / 2.0F);
            Wait(1.5s);
        }
        TapAt(onScreen());
    }
};

/// Every way of leaving a building's panel gives the city back at its overview zoom, so that the next tap lands where
/// the player aims.
TEST(FirstPlayJourney, EveryWayOutOfABuildingPanelZoomsTheCityBackOut) {
    test::Sandbox sandbox;
    Newcomer player(sandbox);
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    // Must be read before the first panel opens, while the city is still at rest.
    const float overview = camera->CameraZoom();
    // A lower zoom is closer: from an overview of 10, the panel has to bring the camera below 9. A
    // failing ASSERT leaves just this lambda, so the test still goes on to the way out.
    const auto open = [&](int slot, std::string_view screen) {
        player.TapSlot(slot);
        player.WaitForScreen(screen);
        player.Wait(2s);
        ASSERT_LT(camera->CameraZoom(), overview - 1) << "the panel shows its building close up";
    };
    // Ends only when no panel is left, so it suits panels that the back key closes.
    const auto leaveAll = [&] {
        while (UI().IsPanelOpen()) {
            player.PressBack();
            player.Wait(1s);
        }
    };
    // These are EXPECTs with a name for the way out, so that one failing way does not hide the
    // result of the next.
    const auto expectOverview = [&](std::string_view how) {
        player.Wait(3s);
        EXPECT_FALSE(UI().IsPanelOpen()) << how;
        EXPECT_NEAR(camera->CameraZoom(), overview, 0.5) << how;
    };

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.PressBack();
    expectOverview("the back key");

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.Tap(CNST_WelcomePanel::PATH_BUTTON_BACK);
    expectOverview("the back button");

    open(MINE, PaxUINames::WELCOME_PANEL);
    // The rectangle has to be read while the welcome panel is the current controller. The point is
    // used again for the drag below, when the same panel is open once more.
    const engine::Vec2 city =
        UI().CurrentController()->Find(CNST_WelcomePanel::PATH_MAP)->GetRect().ScreenRect().Center();
    player.TapAt(city);
    expectOverview("a tap on the city above the panel");

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.Drag(city, city + engine::Vec2(-200, 0));
    expectOverview("a drag on the city above the panel");

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.TapText("Upgrade");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    // One press need not be enough, since the upgrade panel was reached from the welcome panel.
    leaveAll();
    expectOverview("the upgrade panel and back twice");

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.Tap(CNST_WelcomePanel::PATH_INFO);
    player.Wait(1s);
    leaveAll();
    expectOverview("the information panel");

    open(EMPTY_PLOT, PaxUINames::CHOOSE_BUILDING_PANEL);
    player.PressBack();
    expectOverview("the choice of a building");

    open(EMPTY_PLOT, PaxUINames::CHOOSE_BUILDING_PANEL);
    // This uses up the plot: once the farm is begun, EMPTY_PLOT no longer offers the choice of a
    // building, so checks that need it empty belong above.
    player.TapText("Farm");
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    player.Wait(1s);
    leaveAll();
    expectOverview("a farm begun");

    open(MINE, PaxUINames::WELCOME_PANEL);
    player.PressBack();
    // A single step instead of a wait, so that the drag starts while the camera is still on its
    // way out.
    player.Step();
    const engine::Vec2 centre = engine::Vec2(engine::Screen::Size()) * 0.5F;
    player.Drag(centre, centre + engine::Vec2(30, 0));
    expectOverview("a drag while the camera zooms out");
}

/// A button of the building's own functions, below its welcome.
base::Ref<BaseComponent> FunctionButton(int row) {
    // The welcome panel must be the current controller. Rows count from 0.
    const auto list = UI().CurrentController()->Find<ListComponent>(CNST_WelcomePanel::PATH_BUTTON_LIST);
    return list->GetRow(row)->Find("Button");
}

/// A newcomer who taps everything once, and leaves each screen with the back key.
struct Visitor : Newcomer {
    explicit Visitor(test::Sandbox& sandbox) : Newcomer(sandbox) {}

    void Expect(std::string_view screen) {
        WaitForScreen(screen);
        Wait(1s);
    }

    // Presses back only while something is open, because with nothing open the key would bring up
    // the question whether to leave the game. The limit of six turns a screen that will not close
    // into a failed check instead of an endless loop.
    void LeaveAll(std::string_view what) {
        for (int presses = 0; presses < 6 && UI().IsUIOpen(); ++presses) {
            PressBack();
            Wait(1s);
        }
        Wait(2s);
        EXPECT_FALSE(UI().IsUIOpen()) << what << " is left with the back key";
        EXPECT_NEAR(VillageCamera::Instance()->CameraZoom(), overview, 0.5) << "after " << what;
    }

    // Initialised after the Newcomer base, so the camera must already stand over the city when
    // that constructor returns.
    float overview = VillageCamera::Instance()->CameraZoom();
};

TEST(FirstPlayJourney, EveryButtonOfANewCityOpensAScreenThatTheBackKeyLeaves) {
    test::Sandbox sandbox;
    Visitor player(sandbox);
    const std::pair<const char*, const char*> buttons[] = {
        {CNST_HUD::PATH_PLAYER_AVATAR, PaxUINames::HALL_OF_HEROES},
        {CNST_HUD::PATH_POWER_ICON, PaxUINames::PUBLIC_PROFILE_PANEL},
        {CNST_HUD::PATH_RESOURCE1, PaxUINames::ADD_RESOURCES_PANEL},
        {CNST_HUD::PATH_RESOURCE4, PaxUINames::ADD_RESOURCES_PANEL},
        {CNST_HUD::PATH_HUDROOT_CUSTOMICONSLEFTCONTAINER_CUSTOMICONS_LEFT_CUSTOMICON2, PaxUINames::SHOP_PANEL},
        {CNST_HUD::PATH_CHAT_BAR, PaxUINames::CHAT_PANEL},
        {CNST_HUD::PATH_PRIVATE_CHAT_BUTTON, PaxUINames::ROOM_MANAGEMENT_PANEL},
        {CNST_HUD::PATH_MENU_ICON2, PaxUINames::MAIL_PANEL},
        {CNST_HUD::PATH_MENU_ICON3, PaxUINames::ALLIANCE_JOIN},
        {CNST_HUD::PATH_MENU_ICON4, PaxUINames::BOOST_LIST_PANEL},
        {CNST_HUD::PATH_MENU_EXTEND_ICON, PaxUINames::EXTENDED_MENU_POPUP},
    };
    // Each round has to end in the bare city, or the next tap would meet the screen left open.
    for (const auto& [button, screen] : buttons) {
        player.Tap(button);
        player.Expect(screen);
        player.LeaveAll(button);
    }
    // This icon is kept out of the table because it opens no screen: it switches the game's state
    // to the sea map, and the same icon switches it back.
    player.Tap(CNST_HUD::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
    player.Tap(CNST_HUD::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::VILLAGE; }, "the city");
    player.WaitUntilPlaying();
}

TEST(FirstPlayJourney, EveryBuildingOfANewCityOpensAScreenThatTheBackKeyLeaves) {
    test::Sandbox sandbox;
    Visitor player(sandbox);
    // The lighthouse, the whirlpool and the gift ship answer a tap in the city itself, and so are not here.
    const std::pair<int, const char*> buildings[] = {
        {0, PaxUINames::WELCOME_PANEL},  {1, PaxUINames::WELCOME_PANEL},  {2, PaxUINames::UPGRADE_PANEL},
        {3, PaxUINames::UPGRADE_PANEL},  {4, PaxUINames::WELCOME_PANEL},  {5, PaxUINames::UPGRADE_PANEL},
        {6, PaxUINames::HALL_OF_HEROES}, {7, PaxUINames::UPGRADE_PANEL},  {8, PaxUINames::UPGRADE_PANEL},
        {10, PaxUINames::WELCOME_PANEL}, {12, PaxUINames::SHOP_PANEL},    {13, PaxUINames::GAME_EVENTS_PANEL},
        {15, PaxUINames::WELCOME_PANEL}, {23, PaxUINames::WELCOME_PANEL}, {MINE, PaxUINames::WELCOME_PANEL},
    };
    for (const auto& [slot, screen] : buildings) {
        const std::string what = fmt::format("the building on slot {}", slot);
        player.TapSlot(slot);
        player.Expect(screen);
        // Only the welcome panel lists functions to try; the other screens are done after one
        // visit.
        if (screen != PaxUINames::WELCOME_PANEL) {
            player.LeaveAll(what);
            continue;
        }
        const int functions =
            UI().CurrentController()->Find<ListComponent>(CNST_WelcomePanel::PATH_BUTTON_LIST)->Count();
        // With no functions the loop below would pass without having tried anything.
        ASSERT_GT(functions, 0) << what;
        player.LeaveAll(what);
        for (int function = 0; function < functions; ++function) {
            // Every function starts from a fresh tap on the slot, since LeaveAll has closed the
            // panel that lists it.
            player.TapSlot(slot);
            player.WaitForScreen(PaxUINames::WELCOME_PANEL);
            player.TapNode(&FunctionButton(function)->GetNode());
            player.Wait(1s);
            // A function has worked if it lays a popup over the welcome panel or puts another
            // screen in its place.
            EXPECT_TRUE(UI().IsPopUpOpen() || !player.IsOpen(PaxUINames::WELCOME_PANEL))
                << what << ": its function " << function << " opens nothing";
            player.LeaveAll(what);
        }
    }
}

TEST(FirstPlayJourney, TheSeaMapsHintGoesAtTheFirstDragOrAfterAWhile) {
    test::Sandbox sandbox;
    Newcomer player(sandbox);
    // Looks the hint up at each call, so that the answer is about the HUD that is up now, also
    // after the relaunch.
    const auto hintShown = [&] {
        const base::Ref<BaseComponent> hint = UI().HUDController()->Find(CNST_HUD::PATH_INFO_TEXT);
        return hint->IsVisible();
    };
    const auto openMap = [&] {
        player.Tap(CNST_HUD::PATH_MENU_ICON1);
        player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
        player.Wait(1s);
    };

    openMap();
    EXPECT_TRUE(hintShown());
    const engine::Vec2 centre = engine::Vec2(engine::Screen::Size()) * 0.5F;
    player.Drag(centre, centre + engine::Vec2(120, 40));
    player.Step();
    EXPECT_FALSE(hintShown()) << "a drag has shown what the hint says";

    // The hint is back after a relaunch, so its dismissal lasts for one run of the game. The
    // second half relies on this to watch it run out untouched.
    player.Relaunch();
    openMap();
    EXPECT_TRUE(hintShown());
    // With the second that openMap waits, about 11 s pass without a drag.
    player.Wait(10s);
    EXPECT_FALSE(hintShown()) << "nor does it stay for ever";
    player.Tap(CNST_HUD::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::VILLAGE; }, "the city");
    openMap();
    EXPECT_FALSE(hintShown()) << "once gone, it stays gone";
}

TEST(FirstPlayJourney, WithoutAServerTheLogNamesItAndClosingTheWindowQuitsAtAnyMoment) {
    test::Sandbox sandbox;
    // Taken from the sandbox's own settings, so the check of the log follows whatever address they
    // hold.
    const std::string address = base::json::Decode<base::json::Value>(base::ReadFile(sandbox.SettingsFile()))
                                    .At("servers")
                                    .At("production")
                                    .AsString();
    sandbox.Stop();
    {
        // Without accepted terms the start halts at them. The scope ends this player before the
        // next one is built on the same sandbox.
        Newcomer player(sandbox, {.acceptedTerms = false, .waitUntilPlaying = false});
        player.WaitForText("Accept");
        player.CloseWindow();
        EXPECT_TRUE(player.HasQuit()) << "on the terms";
        EXPECT_EQ(player.ExitStatus(), 0);
    }
    Newcomer player(sandbox, {.waitUntilPlaying = false});
    player.WaitForText("Connection lost");
    // The server is still stopped, so the restart comes back to the same message, and closing the
    // window has to work from inside that loop.
    player.TapText("Restart");
    player.WaitForText("Connection lost");
    const std::vector<std::string> warnings = test::Logged(base::LogType::Warning);
    EXPECT_TRUE(std::ranges::any_of(warnings, [&](const std::string& line) { return base::Contains(line, address); }))
        << "no warning names " << address;
    player.CloseWindow();
    EXPECT_TRUE(player.HasQuit()) << "in the restart loop";
    EXPECT_EQ(player.ExitStatus(), 0);
}

}  // namespace
}  // namespace tidecrown
