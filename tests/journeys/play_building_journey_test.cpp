/*
 * Plays the city's building panels as a person would, with taps, drags and typing, against a
 * sandbox that stores the player and answers the game's requests. A test that needs another city
 * edits the stored player and relaunches, then opens panels through Builder and compares the texts
 * and buttons on screen with the game's own state. Refusals and held answers are forced in the
 * sandbox just before the tap that sends the request. The lookup helpers search the open screen
 * anew on each call, so a test calls them again after a panel has changed.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/canvas/image.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/BuildingInfoPanel.h"
#include "layouts/BuildingsListPanel.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/DestroyConfirmationPopup.h"
#include "layouts/DestructionModePanel.h"
#include "layouts/HUD.h"
#include "layouts/InputPopup.h"
#include "layouts/SpeedUpPanel.h"
#include "layouts/UpgradePanel.h"
#include "layouts/WelcomePanel.h"
#include "model/city/buildings_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "support/banners.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/content/sprite_assets.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using Upgrade = CNST_UpgradePanel;

// Slot indexes, the same numbers that stand under "slot" in the edited players. The tests count on
// a new player having level 1 at WALL and QUARRY and nothing at EMPTY_PLOT.
constexpr int TOWN_HALL = 0;
constexpr int WALL = 1;
constexpr int LOCKED_ACADEMY = 2;
constexpr int CARGO_SHIP = 10;
constexpr int QUARRY = 23;
constexpr int MINE = 24;
constexpr int EMPTY_PLOT = 25;

// The code of a forced refusal. The tests repeat the refused tap without clearing the fault, so
// they count on one refusal being spent by one request.
constexpr int REFUSED = 400;
constexpr const char* CANCEL_JOB = "Root/TaskContainer/Task/ProgressButtonCancel";

// An empty slot reads as level 0, which lets a test see both a finished construction (0 to 1) and
// a demolition (1 to 0) through the same call.
int LevelAt(int slot) {
    const base::Ref<BuildingInfo> building = Game().buildings->GetBuildingAtSlot(slot);
    return building ? building->level : 0;
}

// Takes the first timer for which IsFreeTimerType holds, or null when no such job runs. Callers
// that read the end time dereference the result at once, so they may ask only while a job is under
// way.
base::Ref<TimerCalv> RunningJob() {
    const auto found = std::ranges::find_if(TimersManager::Timers(), &TimerCalv::IsFreeTimerType);
    return found == TimersManager::Timers().end() ? nullptr : *found;
}

// The sign is recognised by being an active child with a collider, not by a name. The result is
// null when no child fits, and TapInCity would dereference it, so destruction mode has to be open
// first.
base::Ref<engine::Node> DestroySignAt(int slot) {
    const engine::Node& building = CityController::Instance()->GetSlot(slot)->buildingVisual->GetNode();
    for (const base::Ref<engine::Node>& part : building.ChildrenView()) {
        if (part->IsActive() && part->Get<engine::BoxCollider>()) {
            return part;
        }
    }
    return nullptr;
}

// Searches the current controller alone; the HUD's task rows are reached through HUDController()
// instead.
base::Ref<BaseComponent> Element(std::string_view path) {
    return UI().CurrentController()->Find(path);
}

// The path must name a button that exists on the current screen, since the lookup is dereferenced
// unchecked.
bool IsEnabled(std::string_view path) {
    return Element(path).As<ButtonComponent>()->GetEnabledState();
}

/// A part of the row that the list has named so.
base::Ref<BaseComponent> RowPart(std::string_view list, std::string_view rowName, std::string_view part) {
    return Element(list)->GetNode().Find(rowName)->Get<BaseComponent>()->Find(part);
}

/// A button of the HUD's newest task row.
base::Ref<ButtonComponent> TaskButton(std::string_view name) {
    const auto tasks = UI().HUDController()->Find<ListComponent>(CNST_HUD::PATH_HUDROOT_TASKS_SCROLLVIEW_TASKS);
    return tasks->GetRow(0)->Find(name).As<ButtonComponent>();
}

// The name is that of the row's node: an item code for an item, or ListRow_0 for the row that ends
// a job in its free period.
base::Ref<ButtonComponent> UseButtonOf(std::string_view item) {
    return RowPart(CNST_SpeedUpPanel::PATH_CELL_LIST, item, ConsumableComponent::USE_BUTTON).As<ButtonComponent>();
}

/// A player in a city, who finds a building as anyone does: by dragging it into view.
struct Builder : test::Player {
    explicit Builder(test::Sandbox& sandbox) : Player(sandbox) {}

    // Brings the target near the middle by repeated short drags, measuring again after each one,
    // then taps where it ended up. The target needs a BoxCollider, whose centre is the point aimed
    // at.
    void TapInCity(const base::Ref<engine::Node>& target) {
        const engine::Vec2 screen = engine::Screen::Size();
        const engine::Vec2 middle = screen * engine::Vec2(0.5F, 0.45F);
        // A function and not a stored point, because each drag moves the camera and with it the
        // target's place on screen.
        const auto onScreen = [&] {
            const engine::Vec3 point = target->Get<engine::BoxCollider>()->WorldBounds().center;
            return engine::Vec2(VillageCamera::Instance()->mainCamera->WorldToScreen(point));
        };
        // The first measurement follows at once, and a camera still gliding from an earlier step
        // would make it stale.
        Wait(1s);
        // Near enough means within a quarter of the screen's width, 180 on a screen 720 wide. The
        // limit of eight drags ends the loop for a target at the city's edge that cannot be
        // brought closer; it is then tapped where it stands.
        for (int drags = 0; drags < 8 && glm::distance(onScreen(), middle) > screen.x / 4; ++drags) {
            // The city follows the finger, so the drag points from the target towards the middle.
            // For a target 400 right of the middle on a screen 720 wide, the offset of -400 is
            // clamped to -180 and halved, and the finger moves 90 to the left. No drag goes
            // further than an eighth of the screen along either axis.
            Drag(middle, middle + glm::clamp(middle - onScreen(), -screen / 4.0F, screen / 4.0F) / 2.0F);
            Wait(1.5s);
        }
        TapAt(onScreen());
    }

    void TapSlot(int index) {
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
        // A built slot is tapped on its building and an empty one on the plot itself, which has no
        // visual to aim at.
        TapInCity(slot->buildingVisual ? &slot->buildingVisual->GetNode() : &slot->GetNode());
    }

    // Fits slots whose tap opens the main panel. An empty plot opens the choice of buildings and
    // the locked academy opens the upgrade panel directly, so those tests use TapSlot.
    void OpenUpgradeOf(int slot) {
        TapSlot(slot);
        WaitForScreen(PaxUINames::WELCOME_PANEL);
        TapText("Upgrade");
        WaitForScreen(PaxUINames::UPGRADE_PANEL);
    }

    // Rows count from 0, in the order in which the panel lists its requirements.
    void TapRequirement(int row) {
        TapNode(&Element(Upgrade::PATH_REQ).As<ListComponent>()->GetRow(row)->Find(Upgrade::ACTION)->GetNode());
    }

    // The upgrade panel's path of the back button is used for whatever panel is on top, so it
    // relies on the panels sharing that path. A panel whose back button did not close it would
    // keep the loop running.
    void LeavePanels() {
        while (UI().IsPanelOpen()) {
            Tap(Upgrade::PATH_BUTTON_BACK);
        }
    }

    // Read on the upgrade panel and on the main panel alike, which both keep their title at this
    // path.
    [[nodiscard]] std::string Title() const { return TextOf(Upgrade::PATH_TITLE_TEXT); }
};

/// A rich city whose wall needs a little over eight minutes for its next level.
void GrowCity(test::Sandbox& sandbox, test::Player& player) {
    sandbox.EditPlayer(R"({
        "resources": {"Resource1": 20000, "Resource2": 20000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 8}, {"slot": 1, "code": "BLDWALL", "level": 7},
                      {"slot": 24, "code": "BLDMINE", "level": 1}]})");
    // The edit changes the stored player, and the relaunch makes the game load it. Values a test
    // read before this call no longer hold.
    player.Relaunch();
}

TEST(PlayJourney, AFarmRisesOnAnEmptyPlot) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    const double marble = RSS::Cur(RSS::RESOURCE1);

    player.TapSlot(EMPTY_PLOT);
    player.WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    player.Screenshot("choose_building");
    player.TapText("Farm");
    EXPECT_EQ(player.TextOf(Upgrade::PATH_RESOURCES), "100 50 0 0");
    player.Screenshot("build_farm");
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);

    // The price row above shows 100 of this resource. The tolerance of 10 leaves room for what the
    // city produces in the meantime.
    EXPECT_NEAR(RSS::Cur(RSS::RESOURCE1), marble - 100, 10);
    EXPECT_FALSE(IsEnabled(Upgrade::PATH_BUTTON_UPGRADE));
    EXPECT_FALSE(IsEnabled(Upgrade::PATH_BUTTON_INSTANT));
    const std::string task = player.TextOf(Upgrade::PATH_TASK);
    // Longer than one second, so a countdown in whole seconds has to show another text afterwards.
    player.Wait(1.2s);
    EXPECT_NE(player.TextOf(Upgrade::PATH_TASK), task);
    player.Screenshot("farm_under_way");

    player.WaitUntil([] { return LevelAt(EMPTY_PLOT) == 1; }, "the farm");
    player.Wait(0.7s);
    EXPECT_THAT(player.TextOf(CNST_HUD::PATH_NOTIFICATION), HasSubstr("Farm"));
    player.Screenshot("farm_built");
    EXPECT_EQ(player.Title(), "Farm Lv. 1");
    player.Tap(Upgrade::PATH_BUTTON_BACK);
    EXPECT_TRUE(player.IsOpen(PaxUINames::WELCOME_PANEL)) << "the plot is taken, so the choice is gone";
    player.Screenshot("farm_main_panel");

    player.Tap(CNST_WelcomePanel::PATH_INFO);
    EXPECT_THAT(player.TextOf(CNST_BuildingInfoPanel::PATH_BENEFITS), testing::StartsWith("1 1,200 30,000 2 "));
    // After a relaunch the level has to come from the stored player, which proves that the farm
    // was more than a local change.
    player.Relaunch();
    EXPECT_EQ(LevelAt(EMPTY_PLOT), 1);
}

TEST(PlayJourney, AnUnmetRequirementIsFoundAndFinishedForGold) {
    test::Sandbox sandbox;
    Builder player(sandbox);

    player.OpenUpgradeOf(WALL);
    EXPECT_FALSE(IsEnabled(Upgrade::PATH_BUTTON_UPGRADE));
    EXPECT_FALSE(IsEnabled(Upgrade::PATH_BUTTON_INSTANT));
    player.Screenshot("unmet_requirement");
    const std::string wall = player.Title();
    // The wall's first requirement is the town hall, and its button opens the town hall's own
    // upgrade panel on top of the wall's.
    player.TapRequirement(0);
    EXPECT_NE(player.Title(), wall);
    player.Screenshot("found_requirement");

    // The balance expected after one payment, worked out before anything is bought. std::stod
    // stops at the first character that is no part of a number, so this fits a price shown without
    // a thousands separator; "1,200" would read as 1.
    const double goldLeft = RSS::CurHC() - std::stod(player.TextOf(Upgrade::PATH_HARD_CURRENCY));
    player.Tap(Upgrade::PATH_BUTTON_INSTANT);
    // The left button declines and the right one agrees, so the first round must leave the town
    // hall at level 1 and the second must raise it.
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_LEFT);
    EXPECT_EQ(LevelAt(TOWN_HALL), 1);
    player.Tap(Upgrade::PATH_BUTTON_INSTANT);
    player.Screenshot("confirm_gold");
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    EXPECT_EQ(LevelAt(TOWN_HALL), 2);
    EXPECT_EQ(RSS::CurHC(), goldLeft);

    EXPECT_EQ(player.Title(), wall) << "the requirement is met, so the panel that asked for it returns";
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);
    // Enough for the wall's step from level 1 to 2 to finish while its panel is still open.
    player.LetTimePass(1min);
    player.Tap(Upgrade::PATH_BUTTON_BACK);
    EXPECT_TRUE(player.IsOpen(PaxUINames::WELCOME_PANEL));
    EXPECT_THAT(player.Title(), HasSubstr("Lv. 2"));
}

TEST(PlayJourney, AnInstantUpgradeThatCannotBeHadChangesNothing) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    // The mine stands one step below its last level, the case in which the panel hides its upgrade
    // bar while the order is out.
    sandbox.EditPlayer(R"({
        "resources": {"hard_currency": 100000},
        "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 15}, {"slot": 24, "code": "BLDMINE", "level": 14}]})");
    player.Relaunch();

    player.OpenUpgradeOf(MINE);
    sandbox.Force({.path = "/building/upgrade", .code = REFUSED});
    player.Tap(Upgrade::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    EXPECT_EQ(LevelAt(MINE), 14);
    EXPECT_TRUE(player.Find(Upgrade::PATH_UPGRADE_BAR))
        << "the order of a last level hides the bar only while it stands";

    sandbox.EditPlayer(R"({"resources": {"hard_currency": 0}})");
    player.Relaunch();
    player.OpenUpgradeOf(MINE);
    player.Tap(Upgrade::PATH_BUTTON_INSTANT);
    EXPECT_TRUE(player.Sees("Not enough gold"));
    // The one request is the refused one from before the relaunch. Without gold the second attempt
    // ends in a message and sends nothing.
    EXPECT_EQ(sandbox.Requests("/building/upgrade").size(), 1);
}

TEST(PlayJourney, ItemsShortenTheJobThatHoldsTheQueueAndItsEndIsFree) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    GrowCity(sandbox, player);
    // Created after the relaunch inside GrowCity and before the first tap whose banners are
    // counted.
    test::Banners banners;
    player.OpenUpgradeOf(WALL);
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);
    player.LeavePanels();

    player.OpenUpgradeOf(MINE);
    EXPECT_FALSE(IsEnabled(Upgrade::PATH_BUTTON_UPGRADE));
    EXPECT_TRUE(IsEnabled(Upgrade::PATH_BUTTON_INSTANT));
    player.Screenshot("queue_full");
    // Row 1 is the busy queue, and its button leads to the speed-up panel of the wall's job, not
    // of the mine.
    player.TapRequirement(1);
    player.WaitForScreen(PaxUINames::SPEED_UP_PANEL);
    EXPECT_TRUE(player.Sees("Available in"));
    const double end = RunningJob()->EndTime();

    player.TapNode(&RowPart(CNST_SpeedUpPanel::PATH_CELL_LIST, "ITM_SPEEDUP_1M", "Counter")->GetNode());
    player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, "2");
    player.Screenshot("speed_up");
    // The answer is held back until ClearFaults, which keeps the moment between tap and answer
    // open long enough to look at the other rows.
    sandbox.Force({.path = "/speedup", .hold = true});
    player.TapNode(&UseButtonOf("ITM_SPEEDUP_1M")->GetNode());
    EXPECT_FALSE(UseButtonOf("ITM_SPEEDUP_5M")->GetEnabledState()) << "one item at a time";
    sandbox.ClearFaults();
    player.WaitUntil([] { return UseButtonOf("ITM_SPEEDUP_5M")->GetEnabledState(); }, "the other rows");
    player.TapNode(&UseButtonOf("ITM_SPEEDUP_5M")->GetNode());
    // Two items of one minute and one of five take 2 * 1 + 5 = 7 minutes off the end. The wall's
    // job, a little over eight minutes long, is left with about one, so the wait for the free
    // period below stays short.
    EXPECT_NEAR(RunningJob()->EndTime(), end - 7 * 60, 1);
    // Two were spent in one go, so the player must have owned ten.
    EXPECT_EQ(Game().consumables->GetConsumableAmount("ITM_SPEEDUP_1M"), 8);
    // Banners count uses and not items: the pair of one-minute items gives one, the five-minute
    // item the other.
    player.WaitUntil([&] { return banners.Count("You used") == 2; }, "a banner for each use");

    player.WaitUntil([] { return RunningJob()->IsFree(); }, "the free period");
    player.Wait(0.1s);
    sandbox.Force({.path = "/speedup", .code = REFUSED});
    player.TapNode(&UseButtonOf("ListRow_0")->GetNode());
    EXPECT_TRUE(UseButtonOf("ITM_SPEEDUP_5M")->GetEnabledState()) << "a refusal frees the other rows";
    // The same tap again, now without a refusal, ends the job for nothing.
    player.TapNode(&UseButtonOf("ListRow_0")->GetNode());
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    EXPECT_EQ(LevelAt(WALL), 8);
    // The panel that returns is the mine's, and its button works because the wall no longer holds
    // the queue.
    EXPECT_TRUE(IsEnabled(Upgrade::PATH_BUTTON_UPGRADE));
    player.WaitUntil([&] { return banners.Count("Construction Complete") == 1; }, "the banner of the finished wall");
}

TEST(PlayJourney, AnItemThatWasBoughtButNotUsedIsNotPaidForTwice) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    GrowCity(sandbox, player);
    player.OpenUpgradeOf(WALL);
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);
    player.Tap("Root/TaskContainer/Task/ProgressButtonSpeedUp");
    player.WaitForScreen(PaxUINames::SPEED_UP_PANEL);
    // This label shows that the player owns none of the item, so a tap has to buy it first and
    // then use it, in two separate requests.
    EXPECT_EQ(UseButtonOf("ITM_SPEEDUP_1H")->GetText(), "Get & Use");

    // Refuses the second of the two requests: the purchase goes through and the item stays in the
    // player's hands.
    sandbox.Force({.path = "/speedup", .code = REFUSED});
    player.TapNode(&UseButtonOf("ITM_SPEEDUP_1H")->GetNode());
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    EXPECT_EQ(UseButtonOf("ITM_SPEEDUP_1H")->GetText(), "Use");

    player.TapNode(&UseButtonOf("ITM_SPEEDUP_1H")->GetNode());
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    // An hour is more than the whole job of about eight minutes, so a single item finishes the
    // wall.
    EXPECT_THAT(player.Title(), HasSubstr("Lv. 8"));
    EXPECT_EQ(sandbox.Requests("/buy_speedup").size(), 1);
}

TEST(PlayJourney, ACancelRefundsAndARefusedOneLeavesTheButtonsWorking) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    GrowCity(sandbox, player);
    test::Banners banners;
    player.OpenUpgradeOf(WALL);
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);
    // Read after the upgrade has been paid for, so that the rise checked at the end is the refund
    // alone.
    const double marble = RSS::Cur(RSS::RESOURCE1);

    sandbox.Force({.path = "/building/cancel", .code = REFUSED});
    player.Tap(CANCEL_JOB);
    player.WaitForScreen(PaxUINames::CHOICE_POP_UP);
    const auto button = [](const char* path) {
        return UI().TryGetPopup(PaxUINames::CHOICE_POP_UP)->Find(path)->FindComponent<engine::Image>()->GetSprite();
    };
    const base::Ref<engine::Sprite> red = SpriteAssets::GetSprite(Sprites::Button_Red_x246->Path());
    EXPECT_EQ(button(CNST_ChoicePopUp::PATH_BUTTON_LEFT), red) << "the work is lost";
    EXPECT_NE(button(CNST_ChoicePopUp::PATH_BUTTON_RIGHT), red);
    player.TapText("Yes");
    // The second cancel below needs the job that the refused one left alive, so the test stops
    // here if it is gone.
    ASSERT_TRUE(RunningJob());
    EXPECT_TRUE(IsEnabled("Root/TaskContainer/Task/ProgressButtonSpeedUp"));

    player.Tap(CANCEL_JOB);
    player.TapText("Yes");
    EXPECT_FALSE(RunningJob());
    EXPECT_GT(RSS::Cur(RSS::RESOURCE1), marble + 1000);
    // A cancelled job gives back resources but no progress: the wall stays at the level it had
    // before.
    EXPECT_EQ(LevelAt(WALL), 7);
    EXPECT_TRUE(IsEnabled(Upgrade::PATH_BUTTON_UPGRADE));
    player.WaitUntil([&] { return banners.Count("Work Stopped") == 1; }, "the banner of the refund");
    player.Screenshot("cancelled");
}

TEST(PlayJourney, InAnAllianceTheTaskRowAsksForHelp) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    // A clan needs a founder other than the player, and the id in the answer to the founding is
    // what the player joins with.
    const std::string ally = sandbox.AddPlayer("Circe");
    const base::json::Value founded =
        sandbox.Act(ally, "/clans/create_clan",
                    R"({"name":"Sirens","tag":"SIR","type":"OPEN","custom_attributes":{"motto":"Sing"}})");
    // An empty id stands for the test's own player. Doubled braces print as single ones, so a clan
    // "c7" gives {"clan_id":"c7"}. Joining comes before GrowCity because its relaunch loads the
    // membership.
    sandbox.Act({}, "/clans/smart_join", fmt::format(R"({{"clan_id":"{}"}})", founded.At("data").At("id").AsString()));
    GrowCity(sandbox, player);
    player.OpenUpgradeOf(WALL);
    player.Tap(Upgrade::PATH_BUTTON_UPGRADE);
    player.LeavePanels();

    ASSERT_TRUE(TaskButton(TaskComponent::BUTTON_PROGRESS_HELP)->IsVisible());
    player.Screenshot("task_help");
    player.TapNode(&TaskButton(TaskComponent::BUTTON_PROGRESS_HELP)->GetNode());
    EXPECT_EQ(sandbox.Requests("/clans/request_help").size(), 1);
    EXPECT_FALSE(TaskButton(TaskComponent::BUTTON_PROGRESS_HELP)->IsVisible()) << "help is asked for once";
    EXPECT_TRUE(TaskButton(TaskComponent::BUTTON_PROGRESS_SPEEDUP)->IsVisible());
    player.Screenshot("task_helped");

    player.TapNode(&TaskButton(TaskComponent::BUTTON_PROGRESS_SPEEDUP)->GetNode());
    player.WaitForScreen(PaxUINames::SPEED_UP_PANEL);
}

TEST(PlayJourney, APanelRemembersItsFoldsAndGivesWayToTheCity) {
    using Main = CNST_WelcomePanel;
    test::Sandbox sandbox;
    Builder player(sandbox);

    player.TapSlot(MINE);
    // Folds the description away; the cargo ship's panel further down must open with it still
    // folded, so the choice belongs to the panel and not to one building.
    player.Tap(Main::PATH_DESC_SPOILER);
    const engine::Vec3 focused = VillageCamera::Instance()->CameraPosition();
    // The part of the panel through which the city shows. A drag that starts there has to close
    // the panel and move the camera, both checked next.
    const engine::Vec2 window = Element(Main::PATH_MAP)->GetRect().ScreenRect().Center();
    player.Drag(window, window + engine::Vec2(-200, 0));
    EXPECT_FALSE(UI().IsPanelOpen());
    EXPECT_GT(glm::distance(VillageCamera::Instance()->CameraPosition(), focused), 10);

    player.TapSlot(CARGO_SHIP);
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
    EXPECT_FALSE(player.Find(Main::PATH_DESC));
    EXPECT_FALSE(player.Find(Main::PATH_GLOBAL_STATS_SPOILER));
    EXPECT_EQ(player.TextOf(Main::PATH_BUTTON_LIST), "Cargo 3 Alliance Cargo Upgrade");  // with the offers' count
    player.Screenshot("cargo_ship");
    player.LeavePanels();

    // A building that is not yet unlocked has no main panel to show, so the tap leads straight to
    // its upgrade panel.
    player.TapSlot(LOCKED_ACADEMY);
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    player.Tap(Upgrade::PATH_BUTTON_INSTANT);
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    EXPECT_THAT(player.TextOf(Upgrade::PATH_TITLE_TEXT), HasSubstr("Lv. 1"));
    player.Tap(Upgrade::PATH_REWARD_SPOILER);
    EXPECT_THAT(player.TextOf(Upgrade::PATH_REWARD), HasSubstr("-1 % >> -2 %"));
    player.PauseAndResume();
    player.WaitUntilPlaying();
    EXPECT_EQ(LevelAt(LOCKED_ACADEMY), 1);
}

TEST(PlayJourney, TheListOfBuildingsLeadsToOne) {
    test::Sandbox sandbox;
    Builder player(sandbox);

    UI().ShowPanel(PaxUINames::BUILDINGS_LIST_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::BUILDINGS_LIST_PANEL);
    const auto rows = UI().CurrentController()->Find<ListComponent>(CNST_BuildingsListPanel::PATH_BUILDING_LIST);
    ComponentRef wall;
    // Stops at the first title that contains the name and leaves wall null if none does, which the
    // assertion below catches before it is dereferenced.
    for (int index = 0; index < rows->Count() && !wall; ++index) {
        if (base::Contains(rows->GetRow(index)->Find("TitleText")->GetText(), "City Wall")) {
            wall = rows->GetRow(index);
        }
    }
    ASSERT_TRUE(wall);
    player.TapNode(&wall->Find("SearchButton")->GetNode());
    // Time for the camera to fly to the wall; a flight that is still running afterwards fails the
    // next check.
    player.Wait(2s);
    EXPECT_FALSE(VillageCamera::Instance()->IsBusy());
    player.TapSlot(WALL);  // where the camera has brought it
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
    EXPECT_EQ(player.Title(), "City Wall Lv. 1");
}

TEST(PlayJourney, DestructionModeFreesAPlot) {
    test::Sandbox sandbox;
    Builder player(sandbox);
    // The sign is looked up inside the lambda, so the second tap does not rely on a node found
    // before the popup opened and closed.
    const auto tapSign = [&] {
        player.TapInCity(DestroySignAt(QUARRY));
        player.WaitForScreen(PaxUINames::DESTROY_CONFIRMATION_POPUP);
    };

    // The menu that leads here is not built yet.
    UI().ShowPanel(PaxUINames::DESTRUCTION_MODE_PANEL, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DESTRUCTION_MODE_PANEL);
    tapSign();
    player.Screenshot("destroy_confirmation");
    // Left keeps the building and right destroys it, as the levels after the two taps show.
    player.Tap(CNST_DestroyConfirmationPopup::PATH_BUTTON_LEFT);
    EXPECT_EQ(LevelAt(QUARRY), 1);
    player.Screenshot("destruction_mode");

    tapSign();
    player.Tap(CNST_DestroyConfirmationPopup::PATH_BUTTON_RIGHT);
    EXPECT_EQ(LevelAt(QUARRY), 0);
    // The level drops with the answer, while the slot in the scene may clear later. Tapping too
    // early would still aim at the old building.
    player.WaitUntil([] { return !CityController::Instance()->GetSlot(QUARRY)->IsOccupied(); }, "the empty plot");
    player.Tap(CNST_DestructionModePanel::PATH_BUTTON_BACK);
    player.TapSlot(QUARRY);
    player.WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
}

}  // namespace
}  // namespace tidecrown
