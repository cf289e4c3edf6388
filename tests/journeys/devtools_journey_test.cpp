/*
 * Works the developer panel as a person would, by holding the menu button, tapping captions and
 * typing into fields, and then checks the effect in the game's own models, on the HUD or on the
 * server. The first test uses an ordinary sandbox and the others the fixture's developer one.
 * Captions and labels repeat on the panel, so many calls add an index that follows the order in
 * which controls are drawn. Tests that restart the game count restarts before waiting for play,
 * since the game is already playing when they ask.
 */
#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/gui/immediate_gui.h"
#include "engine/input/event_system.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/HUD.h"
#include "layouts/pax_ui_names.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/energy_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/local_config.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/statistics_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/text/localization_manager.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/services/partner_services.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using Hud = CNST_HUD;

/// A sandbox in its developer mode, unless a test starts its own.
class DevToolsJourney : public testing::Test {
protected:
    std::optional<test::Sandbox> developerSandbox;
    // Made at the first call and returned by later ones, so a test that starts its own sandbox
    // does not get a second one beside it.
    test::Sandbox& Sandbox() { return developerSandbox ? *developerSandbox : developerSandbox.emplace(true); }
};

TEST_F(DevToolsJourney, WithTheSettingOffThereIsNoPanelAndNoGrant) {
    test::Sandbox sandbox;
    test::Player player(sandbox, {.waitUntilPlaying = false});
    bool sawButton = false;
    player.WaitUntil([&] {
        // Gathered at each poll, because the button belongs to start-up and would be gone by the
        // time the game plays.
        sawButton |= player.SeesControl("DBG");
        return GameFlow::Instance().IsInPlayingState();
    });
    player.WaitUntilPlaying();
    EXPECT_FALSE(sawButton);
    // Longer than the 1.2 seconds that open the panel in developer mode, so an empty screen cannot
    // be put down to a short press.
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.5s);
    EXPECT_TRUE(engine::ImmediateGui::ShownControls().empty());

    // Goes round the client: hiding the panel is not enough, and the server itself has to refuse
    // the grant.
    const auto answer = sandbox.Act({}, "/debug/users/give_hc", R"({"hc_amount": 10})");
    EXPECT_NE(answer.At("code").AsDouble(), 0);
}

TEST_F(DevToolsJourney, TheHeldMenuButtonOpensThePanelWhoseGrantsReachTheHud) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    ASSERT_TRUE(player.SeesControl("Get some free money (HC): "));
    // The ordinary event system is off while the panel is open, which keeps taps from the
    // interface beneath it.
    EXPECT_FALSE(engine::EventSystem::IsEnabled());

    const double gold = RSS::CurHC();
    player.TypeIntoFieldAfter("Get some free money (HC): ", "250");
    // The number picks one of several "GO!" buttons, counted from zero: 0 is the server choice, 1
    // this currency, 2 alliance currency, 3 energy, 4 buildings, 5 shards and 6 events. A new
    // button among them shifts those after it.
    player.TapControl("GO!", 1);
    player.Settle();
    EXPECT_EQ(RSS::CurHC(), gold + 250);

    const double allianceCurrency = RSS::Cur(RSS::ALLIANCE_CURRENCY);
    player.TypeIntoFieldAfter("Get some alliance currency: ", "40");
    // Holding the answer keeps the first grant under way during the second tap, which must then be
    // ignored: the balance grows by 40, not 80.
    sandbox.Force({.path = "/debug/users/give_ac", .hold = true});
    player.TapControl("GO!", 2);
    player.TapControl("GO!", 2);  // while the first grant is on its way
    sandbox.ClearFaults();
    player.Settle();
    EXPECT_EQ(RSS::Cur(RSS::ALLIANCE_CURRENCY), allianceCurrency + 40) << "granted once";

    player.Screenshot("devtools_grants");
    // The forced answer carries code 5, which the panel has to show instead of failing silently.
    sandbox.Force({.path = "/debug/users/give_hc", .code = 5});
    player.TypeIntoFieldAfter("Get some free money (HC): ", "1");
    player.TapControl("GO!", 1);
    EXPECT_TRUE(player.SeesControl("Error: 5"));
}

/// How many times the game that plays now has restarted.
std::shared_ptr<int> CountRestarts() {
    // The handler stays on the event after this function returns, so it and the caller share
    // ownership of the counter.
    auto count = std::make_shared<int>(0);
    GameFlow::Instance().OnStateChangeEvent.Add(
        [count](GameFlowState state) { *count += state == GameFlowState::RESTART_GAME ? 1 : 0; });
    return count;
}

/// Opens the second page from the city, and a tool page on it.
void OpenTool(test::Player& player, std::string_view tool) {
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    player.TapControl("Next >>");
    player.TapControl(tool);
}

TEST_F(DevToolsJourney, TheOpenPanelKeepsTapsFromTheCityBelowIt) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    const base::Ref<BuildingInfo> hall = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDTOWNHALL);
    ASSERT_TRUE(hall);
    const engine::Node& node = CityController::Instance()->GetSlot(hall->slot_id)->buildingVisual->GetNode();
    const engine::Vec3 middle = node.GetInChildren<engine::BoxCollider>()->WorldBounds().center;
    VillageCamera& camera = *VillageCamera::Instance();
    camera.SetPosition(camera.GetCenteredCameraPosition(middle, camera.CameraZoom(), {0.5F, 0.5F}));
    // One step lets the camera take up its new position before the hall's place on the screen is
    // worked out from it.
    player.Step();
    // Worked out while the panel is closed and then used for all the taps and drags below, so the
    // camera must not move until the last check.
    const engine::Vec2 onTheHall(engine::Camera::Main()->WorldToScreen(middle));

    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    ASSERT_TRUE(player.SeesControl("Close"));
    player.TapAt(onTheHall);
    // A tap on a building first brings the camera over it, and then opens its panel.
    player.WaitUntil([&] { return UI().IsUIOpen() || !camera.IsBusy(); }, "the camera at rest");
    player.Settle();
    EXPECT_FALSE(UI().IsUIOpen()) << "a tap on the panel reached the town hall";
    // Kept to show that neither the drag nor the wheel gets through the panel to the camera.
    const engine::Vec3 view = camera.CameraPosition();
    player.Drag(onTheHall, onTheHall + engine::Vec2(250, 0));
    player.TurnWheel(onTheHall, 2);
    player.Settle();
    EXPECT_EQ(camera.CameraPosition(), view) << "a drag on the panel moved the city";
    EXPECT_FALSE(camera.IsBusy()) << "the wheel on the panel zoomed the city";

    player.TapControl("Close");
    // The same tap with the panel closed does open the hall, which proves that the point was on
    // the building and that the earlier taps were stopped by the panel.
    player.TapAt(onTheHall);
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
}

TEST_F(DevToolsJourney, DbgAtStartUpSwitchesUsersAndTheEarlierIdComesBack) {
    test::Sandbox& sandbox = Sandbox();
    // Start-up stands still at this request, which leaves time to use the button that is there
    // before play.
    sandbox.Force({.path = "/game/check_client_compatibility", .hold = true});
    test::Player player(sandbox, {.waitUntilPlaying = false});
    player.WaitUntil([&] { return player.SeesControl("DBG"); });
    player.TapControl("DBG");
    EXPECT_FALSE(player.SeesControl("Get some free money (HC): ")) << "no grants before play";
    player.TapControl("Close");
    EXPECT_TRUE(player.SeesControl("DBG")) << "before play the panel closes to its button";
    sandbox.ClearFaults();
    player.WaitUntilPlaying();
    EXPECT_FALSE(player.SeesControl("DBG"));

    const std::shared_ptr<int> restarts = CountRestarts();
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    player.TapControl("Generate new user");
    // Waiting for play alone could return at once, since the old session is still playing when the
    // button is tapped.
    player.WaitUntil([&] { return *restarts == 1; }, "the restart");
    player.WaitUntilPlaying();
    const std::string first = Game().user->serverUserId();
    // The client's own id is kept as well as the server's, because it is the one typed into the
    // panel later to get this user back.
    const std::string firstId = platform::Preferences::GetString("UserName");
    EXPECT_EQ(firstId.size(), 36U);

    OpenTool(player, "Back");  // the second page's "Back" leads home again
    player.TapControl("Generate new user");
    player.WaitUntil([&] { return *restarts == 2; }, "the restart");
    player.WaitUntilPlaying();
    EXPECT_NE(Game().user->serverUserId(), first);

    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    player.TypeIntoFieldAfter("User", firstId);
    player.TapControl("Create user");
    player.WaitUntil([&] { return *restarts == 3; }, "the restart");
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), first);
    // A relaunch shows that the id taken back was stored and was not just in use for that session.
    player.Relaunch();
    player.WaitUntilPlaying();
    EXPECT_EQ(Game().user->serverUserId(), first);
}

/// The second sandbox answers as the first server of the in-house list; the client trusts both certificates.
void ServeAsDeveloperServer(test::Sandbox& first, const test::Sandbox& second) {
    const auto secondSettings = base::json::Decode<base::json::Value>(base::ReadFile(second.SettingsFile()));
    const std::string host = secondSettings.At("servers").At("production").AsString();
    // A PEM file may hold several certificates one after another, so joining the two files makes
    // both servers trusted.
    base::WriteFile(first.StateDir() / "both.pem",
                    base::ReadFile(first.StateDir() / secondSettings.At("trusted_certificate").AsString()) +
                        base::ReadFile(second.StateDir() / secondSettings.At("trusted_certificate").AsString()));
    // The running HTTP layer is told directly, and the settings file is pointed at the same joint
    // file below.
    platform::Http::SetTrustedCertificate(first.StateDir() / "both.pem");
    std::string settings = base::ReadFile(first.SettingsFile());
    settings = base::ReplaceAll(settings, "127.0.0.1:9011", host);
    // The name comes from the second sandbox but is replaced in the first one's settings, so both
    // must use the same file name. The quotes in the search keep it from matching part of a longer
    // value.
    const std::string certificate = secondSettings.At("trusted_certificate").AsString();
    settings = base::ReplaceAll(settings, "\"" + certificate + "\"", "\"both.pem\"");
    base::WriteFile(first.SettingsFile(), settings);
}

TEST_F(DevToolsJourney, AnotherServerConfigurationServesTheNextLogins) {
    test::Sandbox& sandbox = Sandbox();
    test::Sandbox second(true);
    // Has to come before the Player is made, so that the launch already finds the changed list and
    // certificates.
    ServeAsDeveloperServer(sandbox, second);
    test::Player player(sandbox);
    const std::string current = LocalConfig::GetCurrentServerConfigurationName();

    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    player.TapControl("GO!");
    EXPECT_TRUE(player.SeesControl("Generate new user")) << "with nothing chosen GO! does nothing";
    EXPECT_EQ(LocalConfig::GetCurrentServerConfigurationName(), current);

    // Tapping the current configuration's name opens the list of servers.
    player.TapControl(current);
    // Turns the wheel one notch at a time until the entry comes into view; the limit of 30 ends
    // the test if it never does.
    for (int notch = 0; !player.SeesControl("Developer server 1"); ++notch) {
        ASSERT_LT(notch, 30);
        const auto& shown = engine::ImmediateGui::ShownControls();
        // The list is found by its place, four controls after "Generate new user" in drawing
        // order, so adding or removing a control between them breaks this.
        const auto option =
            std::ranges::find_if(shown, [](const auto& one) { return one.text == "Generate new user"; });
        const engine::Rect list = std::next(option, 4)->rect;
        // Control rectangles measure y from the top and the pointer from the bottom, hence the
        // subtraction: on a screen 1000 high, a centre at 300 is pointed at as 700.
        player.TurnWheel({list.Center().x, static_cast<float>(engine::Screen::Height()) - list.Center().y}, -1);
    }
    player.TapControl("Developer server 1");
    player.TapControl("GO!");
    player.WaitUntil([&] { return !second.Requests("/game/login").empty(); }, "a login on the second server");
    second.SyncClock();
    player.WaitUntilPlaying();
    // Emptied so that the login found after the relaunch is a new one, which shows that the choice
    // of server was stored.
    second.ClearRequests();
    player.Relaunch();
    EXPECT_FALSE(second.Requests("/game/login").empty());
}

TEST_F(DevToolsJourney, GrantsOfEnergyBuildingsAndShardsShowWithoutARestart) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    // A nearly empty store leaves energy to be granted; the relaunch makes the client load the
    // edited value.
    sandbox.EditPlayer(R"({"energy": 10})");
    player.Relaunch();
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);

    const int missing = base::RoundToInt(Game().energy->MissingEnergy());
    // Asks for 500 more than fits, so the panel has to warn of the maximum and the energy has to
    // end exactly full.
    player.TypeIntoFieldAfter("Boost your energy: ", std::to_string(missing + 500));
    EXPECT_TRUE(player.Sees("Maximum energy amount is"));
    player.TapControl("GO!", 3);
    player.Settle();
    EXPECT_TRUE(Game().energy->IsEnergyMaxed());

    // Takes whichever building comes first in the table, so the test does not depend on a certain
    // one.
    const auto& [code, building] = *Design().buildingData->buildings.begin();
    const auto levelOf = [&] {
        const BuildingsManager::BuildingList owned = Game().buildings->GetBuildingsOfId(code);
        // A building that is not there yet counts as level 0, so the check for two more levels
        // also holds when the grant builds it: 0 becomes 2.
        return owned.empty() ? 0 : owned.front()->level;
    };
    const int before = levelOf();
    // The last argument picks the field among those after the label, counted from zero: 0 is
    // energy, 1 the building level, 2 the shards and 3 the event's seconds.
    player.TypeIntoFieldAfter("Boost your energy: ", std::to_string(before + 2), 1);
    player.TapControl("Choose Building");
    player.TapControl(LocalizationManager::GetValue(building->name));
    player.TapControl("GO!", 4);
    player.WaitUntil([&] { return player.SeesControl("Done!"); });
    EXPECT_EQ(levelOf(), before + 2);
    const PowerStatisticsData& power = Game().statistics->statisticsData->power;
    EXPECT_EQ(power.building_power, Game().buildings->GetBuildingsPower()) << "as the next start counts it";
    // The HUD has to show the new total without a relaunch, so both the statistics and the text
    // drawn from them must have been refreshed.
    EXPECT_EQ(player.TextOf(Hud::PATH_QUEUED_TEXT), std::to_string(power.global_power));

    const auto& [hero, heroData] = *Design().heroesData->heroes.begin();
    const int level = Game().heroes->GetHeroLevel(*heroData);
    player.TypeIntoFieldAfter("Boost your energy: ", "5000", 2);
    player.TapControl("Add shards (select hero)");
    player.TapControl(hero);
    player.TapControl("GO!", 5);
    player.WaitUntil([&] { return player.SeesControl("Done!"); });
    EXPECT_GT(Game().heroes->GetHeroLevel(*heroData), level);
}

TEST_F(DevToolsJourney, SpedUpEventsEndInAMinute) {
    test::Sandbox& sandbox = Sandbox();
    // Events are switched on for this test alone; without them there might be no running event to
    // wait for.
    test::Player player(sandbox, {.gameEvents = true});
    const auto running = [] { return Game().gameEventManager->GetGameEventRunningElement("solo_builders_0"); };
    player.WaitUntil([&] { return static_cast<bool>(running()); });
    // The same object is watched until its end time changes, so the test relies on the client
    // updating the event in place.
    const base::Ref<GameEventRunningInstanceData> event = running();
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    player.TypeIntoFieldAfter("Boost your energy: ", "60", 3);
    const std::int64_t endBefore = event->EndTime;
    const double asked = TimersManager::ServerTimeApproximate();
    player.TapControl("GO!", 6);
    player.WaitUntil([&] { return event->EndTime != endBefore; }, "the event's new end");
    // A minute after the server took the request, which came between the press and the answer; a second either way
    // for the rounding to whole seconds.
    EXPECT_GE(event->EndTime, asked + 60 - 1);
    EXPECT_LE(event->EndTime, TimersManager::ServerTimeApproximate() + 60 + 1);
    // More than the minute that is left, so the event is over and can be looked for in the
    // history.
    player.LetTimePass(90s);
    player.WaitUntil(
        [] { return static_cast<bool>(Game().gameEventManager->GetGameEventHistoryDataById("solo_builders_0")); },
        "the event in the history");
}

TEST_F(DevToolsJourney, FiveOfEachMaterialAtEveryLevel) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    const auto owned = [](const std::string& code, int rarity) {
        const auto& inventory = Game().craftingMechanic->MaterialsInventory();
        // Both levels of the map are tested before at(), which throws on a missing key; a material
        // or rarity not owned counts as 0.
        return inventory.contains(code) && inventory.at(code).contains(rarity) ? inventory.at(code).at(rarity) : 0;
    };
    const std::string material = Design().materialsData->materials.begin()->first;
    const int before = owned(material, 3);
    OpenTool(player, "Add materials");
    player.TypeIntoFieldAfter("All levels: ", "5");
    player.TapControl("Request!");
    player.Settle();
    player.Screenshot("devtools_materials");
    for (const auto& [code, item] : Design().materialsData->materials) {
        EXPECT_GE(owned(code, 1), 5) << code;
    }
    // The loop above accepts more than five, since the player may have owned some before. This
    // exact difference at another rarity shows that all levels were meant and that the grant came
    // once.
    EXPECT_EQ(owned(material, 3), before + 5);
}

TEST_F(DevToolsJourney, AnAmountTypedIntoAFreshFieldTakesThePlaceOfWhatItShowed) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    player.Hold(Hud::PATH_MENU_EXTEND_ICON, 1.2s);
    // Tapping and typing are separate steps here, as on a real keyboard: the first digit has to
    // replace the 0 shown, giving "25" and not "025" or "250".
    player.TapFieldAfter("Get some free money (HC): ");
    player.Type("25");
    player.PressEnter();
    EXPECT_TRUE(player.SeesControl("25")) << "the field held 0";
    // The panel has to be closed because OpenTool starts by holding the menu button in the city.
    player.TapControl("Close");

    const auto owned = [](const std::string& code) {
        const auto& inventory = Game().craftingMechanic->MaterialsInventory();
        return inventory.contains(code) && inventory.at(code).contains(1) ? inventory.at(code).at(1) : 0;
    };
    const std::string material = Design().materialsData->materials.begin()->first;
    const int before = owned(material);
    OpenTool(player, "Add materials");
    player.TapFieldAfter("All levels: ");  // which shows "-" while the levels differ
    player.Type("5");
    player.PressEnter();
    player.TapControl("Request!");
    player.Settle();
    EXPECT_EQ(owned(material), before + 5);
}

TEST_F(DevToolsJourney, ACityNpcGoesAndComesBack) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    CityFightsManager& raiders = *Game().cityFights;
    ASSERT_TRUE(raiders.HasNPCAtSlot(0));
    // Copied by value, because the NPC is removed next and its level and type are needed to put it
    // back.
    const NPCCityPointInfo info = *raiders.GetNPCAtSlot(0)->Info;
    OpenTool(player, "NPC");
    player.TapControl("0");
    player.TapControl("Remove");
    player.WaitUntil([&] { return !raiders.HasNPCAtSlot(0); });
    player.Wait(2s);
    player.TapControl("Refresh");
    // Going to slot 1 and back chooses slot 0 afresh, after which the page offers "Add" for it.
    player.TapControl("1");
    player.TapControl("0");
    player.TapControl("Add");
    player.TypeIntoFieldAfter("NPC level", std::to_string(info.level));
    player.TypeIntoFieldAfter("NPC type", info.type);
    player.TapControl("Submit");
    player.WaitUntil([&] { return raiders.HasNPCAtSlot(0); });
    player.Wait(2s);
    player.Screenshot("devtools_npc");
    EXPECT_TRUE(player.SeesControl("Remove"));
    // Looks at whichever control was drawn last, so it depends on the order of the page.
    EXPECT_TRUE(engine::ImmediateGui::ShownControls().back().enabled);
}

TEST_F(DevToolsJourney, HideToFtueSavedFalseHidesTheQuestBar) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    PlayerPrefsManager::SetBoolToServer("HideToFTUE", true);  // as the tutorial leaves it
    OpenTool(player, "Player Prefs");
    player.TapControl("Boolean");
    player.TypeIntoFieldAfter("Key", "HideToFTUE");
    player.TapControl("Get");
    // The caption includes the tick, so this tap also proves that "Get" fetched true; tapping
    // clears the tick, and false is saved.
    player.TapControl("[x] Value");
    player.TapControl("Save");
    player.Settle();
    player.Relaunch();
    // True is passed as the fallback, so false can come only from the stored value.
    EXPECT_FALSE(PlayerPrefsManager::GetBool("HideToFTUE", true));
    EXPECT_FALSE(player.Find(Hud::PATH_QUEST_BAR));
}

TEST_F(DevToolsJourney, TimeStandsStillAtScaleZero) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    OpenTool(player, "Time scale");
    player.TypeIntoFieldAfter("Time scale", "0");
    player.TapControl("Apply");
    // Exact equality is meant: at scale zero the game clock must not move at all while two seconds
    // of waiting pass.
    const double stopped = base::Clock::Time();
    player.Wait(2s);
    EXPECT_EQ(base::Clock::Time(), stopped);
    player.TapControl("Reset to 1");
    player.Wait(1s);
    EXPECT_GT(base::Clock::Time(), stopped);
}

TEST_F(DevToolsJourney, TheCacheIsClearedOnceAtTheNextLaunch) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    OpenTool(player, "Caching");
    // The caption must be on the page, since the control found is dereferenced at once.
    const auto enabled = [](std::string_view caption) {
        const auto& shown = engine::ImmediateGui::ShownControls();
        return std::ranges::find_if(shown, [&](const auto& one) { return one.text == caption; })->enabled;
    };
    EXPECT_FALSE(enabled("Clear cache")) << "the bundles are in use";
    EXPECT_TRUE(enabled("Clear cache on next launch"));
    player.TapControl("Clear cache on next launch");
    // Leaves in the log just what the coming launches ask for.
    sandbox.ClearRequests();
    player.Relaunch();
    const size_t downloads = sandbox.Requests("required_icons").size();
    EXPECT_GT(downloads, 0U);
    player.Relaunch();
    // The log was not emptied in between, so an unchanged count means that the second launch
    // downloaded nothing and the clearing happened once.
    EXPECT_EQ(sandbox.Requests("required_icons").size(), downloads);
}

TEST_F(DevToolsJourney, CrashesAreReportedAndRestartRestarts) {
    test::Sandbox& sandbox = Sandbox();
    test::Player player(sandbox);
    OpenTool(player, "Throw Non-Fatal Crash");
    player.Settle();
    EXPECT_THAT(platform::ReadStandIn<platform::PartnersReceived>().exceptions,
                testing::Contains(testing::HasSubstr("NonFatalCrash")));
    EXPECT_FALSE(player.HasQuit());

    const std::shared_ptr<int> restarts = CountRestarts();
    player.TapControl("Restart");
    player.WaitUntil([&] { return *restarts == 1; }, "a restart");
    player.WaitUntilPlaying();
    player.TapControl("Back");

    // Announced in advance, because the error is logged while the game goes down.
    test::ExpectLoggedError("Forced crash");
    OpenTool(player, "Throw Native Crash");
    player.WaitUntil([&] { return player.HasQuit(); });
    // A status other than zero tells the crash from an ordinary exit, which would also satisfy the
    // wait above.
    EXPECT_NE(player.ExitStatus(), 0);
}

}  // namespace
}  // namespace tidecrown
