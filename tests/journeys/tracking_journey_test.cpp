#include <set>

#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "base/json.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/SpeedUpPanel.h"
#include "layouts/UpgradePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/store_data.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/kingdom_users_data.h"
#include "model/network/messages/march_messages.h"
#include "model/store/iap_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/store_manager.h"
#include "model/store/support/kelto_manager.h"
#include "platform/services/billing.h"
#include "platform/services/online_services_library.h"
#include "platform/services/partner_services.h"
#include "platform/services/stand_in_file.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/screens/heroes/items/consumable_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

/// What the services event client received: names with their payloads.
struct Sent {
    std::string name;
    base::json::Value payload;
};

class TrackingJourney : public testing::Test {
protected:
    /// Everything that the event client received, oldest first, from `from` on.
    static std::vector<Sent> Services(size_t from = 0) {
        std::vector<Sent> sent;
        for (const auto& entry : platform::ReadStandIn<platform::vantoservices::OnlineServicesAnswers>().delivered) {
            // The library tells its own starts; the game's events carry their payloads.
            if (!entry.data.empty() && entry.name != "game_start" && entry.name != "player_start") {
                // Entries without data were passed over by the condition, so there is text to
                // decode here.
                sent.push_back({entry.name, base::json::Decode<base::json::Value>(entry.data)});
            }
        }
        // The cut comes after the filter, so `from` counts kept records, and a mark taken as
        // Services().size() fits later calls while the list grows. The minimum keeps the cut
        // inside the list: with 5 records and a mark of 9, all 5 go and the result is empty.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())));
        return sent;
    }

    // Order and repeats are kept, so a test can compare a whole sequence at once.
    static std::vector<std::string> Names(const std::vector<Sent>& sent) {
        std::vector<std::string> names;
        for (const Sent& entry : sent) {
            names.push_back(entry.name);
        }
        return names;
    }

    /// What the partners' service (attribution, social, purchase) received, oldest first.
    static std::vector<platform::PartnerEvent> Partner(std::string_view service) {
        std::vector<platform::PartnerEvent> events;
        // The services share one list, so the filter also keeps the order in which one service got
        // its events.
        for (const platform::PartnerEvent& entry : platform::ReadStandIn<platform::PartnersReceived>().events) {
            if (entry.service == service) {
                events.push_back(entry);
            }
        }
        return events;
    }

    /// The names that the attribution client received.
    static std::vector<std::string> Attribution() {
        std::vector<std::string> names;
        // Repeats stay in the list, which lets a test count how often FIRST_PVP was told.
        for (const platform::PartnerEvent& entry : Partner("attribution")) {
            names.push_back(entry.name);
        }
        return names;
    }

    /// Buys a trade as the shop's buy button does, with the store's dialogue ending as given.
    void Buy(const char* tradeCode, platform::BillingDialogue dialogue) {
        // The products arrive some time after a start, and the purchase waits until they are
        // marked as updated.
        player.WaitUntil([] { return Game().onlineServices->iapManager->productsState == IAPProductsState::Updated; },
                         "the store's products");
        // The answers are read, changed in one field and written back, so the other answers keep
        // their values. This has to happen before the purchase, which ends as the stored dialogue
        // says.
        platform::BillingAnswers answers = platform::BillingAnswers::Read();
        answers.nextDialogue = dialogue;
        platform::WriteStandIn(answers);
        // No button is tapped here, so the event that goes with a purchase is raised by hand ahead
        // of it.
        KeltoManager::Instance().OnPurchasePerformed.Raise();
        // The found trade is dereferenced, so `tradeCode` must name a trade in the store's design
        // data.
        Game().store->Buy(*Design().storeData->trades.Find(tradeCode));
        player.Settle();
        player.Wait(1s);
    }

    // The signed result compares with plain numbers, and with the `battles` of Attack, without
    // mixing signs.
    static long Count(const std::vector<Sent>& sent, std::string_view name) {
        return std::ranges::count_if(sent, [&](const Sent& entry) { return entry.name == name; });
    }

    // The result refers into `sent`, so the list must outlive it. When a temporary list is passed,
    // whatever is needed has to be taken within the same expression, as the tests do with
    // payload.At or with a copy of the payload.
    static const Sent& First(const std::vector<Sent>& sent, std::string_view name) {
        const auto found = std::ranges::find_if(sent, [&](const Sent& entry) { return entry.name == name; });
        if (found == sent.end()) {
            // Throwing ends the test with the missing name in the message, where dereferencing the
            // end would be undefined.
            throw std::runtime_error("nothing named " + std::string(name) + " was sent");
        }
        return *found;
    }

    /// Every record id that the event client received, in order.
    static std::vector<std::string> RecordIds(const std::vector<Sent>& sent) {
        std::vector<std::string> ids;
        for (const Sent& entry : sent) {
            for (const auto& [key, value] : entry.payload.AsObject()) {
                // These keys point at something that other records may name too, so a repeat of
                // them is no fault. The Source_id of an economy record, for one, equals the
                // Build_id of the build_end that belongs to it.
                const bool link =
                    key == "User_id" || key == "Session_id" || key == "Source_id" || key == "acq_marketing_id";
                // The suffix is compared with its case, so a key such as storeTransactionID is
                // passed over, and so is an id that is a number.
                if (key.ends_with("_id") && !link && value.IsString()) {
                    ids.push_back(value.AsString());
                }
            }
        }
        return ids;
    }

    /// A rich city whose wall needs some minutes for its next level, and the upgrade panel of that wall.
    void OpenWallUpgrade() {
        // Needs the city in view. After GrowCity the wall stands at level 7, so the panel offers
        // level 8.
        TapSlot(WALL);
        player.WaitForScreen(PaxUINames::WELCOME_PANEL);
        player.TapText("Upgrade");
        player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    }

    // The edit changes the player that the sandbox stores, and the relaunch makes the game load
    // it. The relaunch sends records of its own, so a mark is taken after this call.
    void GrowCity() {
        // The wall in slot 1 stands one level below the town hall, 7 against 8, and the resources
        // are there to pay for its upgrade.
        sandbox.EditPlayer(R"({
            "resources": {"Resource1": 20000, "Resource2": 20000},
            "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 8}, {"slot": 1, "code": "BLDWALL", "level": 7},
                          {"slot": 24, "code": "BLDMINE", "level": 1}]})");
        player.Relaunch();
    }

    // The slot that GrowCity gives to BLDWALL; the two have to change together.
    static constexpr int WALL = 1;

    /// Drags the city until the slot is in view, and taps it.
    void TapSlot(int index) {
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
        // A built slot is aimed at through its building's collider, an empty one through its own.
        const base::Ref<engine::Node> target =
            slot->buildingVisual ? &slot->buildingVisual->GetNode() : &slot->GetNode();
        const engine::Vec2 screen = engine::Screen::Size();
        const engine::Vec2 middle = screen * engine::Vec2(0.5F, 0.45F);
        // The place is worked out anew at each call, because every drag moves the camera under the
        // target.
        const auto onScreen = [&] {
            const engine::Vec3 point = target->Get<engine::BoxCollider>()->WorldBounds().center;
            return engine::Vec2(VillageCamera::Instance()->mainCamera->WorldToScreen(point));
        };
        player.Wait(1s);
        // Stops once the target is within a quarter of the screen's width from the middle, or
        // after 8 drags. On a screen 1000 wide, a target 200 away needs no drag at all.
        for (int drags = 0; drags < 8 && glm::distance(onScreen(), middle) > screen.x / 4; ++drags) {
            // The city follows the finger, so the drag leads from the target's side towards the
            // middle. The way is clamped to a quarter of the screen and then halved: with a width
            // of 1000 and a target 600 to the right, -600 becomes -250 and the finger moves by
            // -125, which keeps it well on the screen.
            player.Drag(middle, middle + glm::clamp(middle - onScreen(), -screen / 4.0F, screen / 4.0F) / 2.0F);
            player.Wait(1.5s);
        }
        // The tap goes to where the target has ended up, which need not be the middle.
        player.TapAt(onScreen());
    }

    /// Sends a fleet against the port as the march screen does, and sails until its battle is told.
    void Attack(int port, size_t from, long battles) {
        // The fleet takes 60 hoplites from those in the city, so the player must own at least that
        // many before the call.
        const MarchRequestData fleet{
            .dest_tile_id = port, .troops = {{"HOPLITE_T1", 60}}, .dest_kingdom_id = Game().user->KingdomId()};
        // A refusal is reported with its code as a failure of the test, though it does not stop
        // the waiting below.
        Game().kingdom->UserActionController->SendMarch(fleet, MarchType::ATTACK, MapElementType::VILLAGE, {},
                                                        [](int code) { ADD_FAILURE() << "refused: " << code; });
        player.Settle();
        // `battles` is the total since `from`, not the number for this fleet: the second attack on
        // the same mark passes 2. The loop stops as soon as the total is reached, and at the
        // latest after 60 steps of 10 seconds, which is ten minutes.
        for (int step = 0; step < 60 && Count(Services(from), "battle_report") < battles; ++step) {
            player.LetTimePass(10s);
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Count(Services(from), "battle_report"), battles);
        // Home again, so that the next fleet finds its slot.
        for (int step = 0; step < 60 && Count(Services(from), "march_end") < 2 * battles; ++step) {
            // A fleet ends two marches, the way out and the way home, so after two battles the
            // wait is for four march_end records.
            player.LetTimePass(10s);
        }
    }

    // Declared ahead of `player`, which is built from it. Members are destroyed in reverse order,
    // so the player goes while the sandbox still stands.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

// Sets the very first start against a relaunch: the session number goes from 1 to 2, while
// player.info and legal_popup belong to the first start alone.
TEST_F(TrackingJourney, AFirstStartOpensSessionOneAndTellsOfThePlayerOnce) {
    // Downloads are told as they happen, in no session: ahead of the session that opens after them.
    std::vector<Sent> first = Services();
    // The iterator points into `first`, so it has to be used before the erase further down makes
    // it invalid.
    const auto opening = std::ranges::find_if(first, [](const Sent& entry) { return entry.name == "mobile.start"; });
    EXPECT_GT(Count(first, "player.contentDownload"), 0);
    // Without any mobile.start this range would be empty and the check would pass, which the later
    // check of first[0] makes up for.
    EXPECT_EQ(
        std::count_if(opening, first.end(), [](const Sent& entry) { return entry.name == "player.contentDownload"; }),
        0);
    std::erase_if(first, [](const Sent& entry) { return entry.name == "player.contentDownload"; });
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].name, "mobile.start");
    EXPECT_EQ(first[1].name, "session_start");
    EXPECT_EQ(first[1].payload.At("Session_id").AsInt64(), 1);
    EXPECT_EQ(Count(first, "player.info"), 1);
    EXPECT_EQ(First(first, "player.info").payload.At("acq_marketing_id").AsString(), "No advertising ID found)");
    EXPECT_EQ(Count(first, "legal_popup"), 1);

    // The mark is taken before the relaunch, so the end of session 1 falls into `second` together
    // with the start of session 2.
    const size_t before = Services().size();
    player.Relaunch();
    std::vector<Sent> second = Services(before);
    std::erase_if(second, [](const Sent& entry) { return entry.name == "player.contentDownload"; });
    EXPECT_EQ(Count(second, "session_end"), 1);
    EXPECT_EQ(First(second, "session_end").payload.At("Stop_cause").AsString(), "app_close");
    const auto start = std::ranges::find_if(second, [](const Sent& entry) { return entry.name == "mobile.start"; });
    ASSERT_NE(start, second.end());
    // The record after the start is read below, so it must exist first.
    ASSERT_NE(start + 1, second.end());
    EXPECT_EQ(start[1].name, "session_start");
    EXPECT_EQ(start[1].payload.At("Session_id").AsInt64(), 2);
    EXPECT_EQ(Count(second, "player.info"), 0);
    EXPECT_EQ(Count(second, "legal_popup"), 0);
}

TEST_F(TrackingJourney, FiveIdleMinutesEndTheSessionAndTheNextTapOpensAnother) {
    const size_t before = Services().size();
    // One second more than five minutes, which are 300 seconds.
    player.LetTimePass(301s);
    std::vector<Sent> idle = Services(before);
    // Counted before the fps records are dropped, because marks count what Services returns. With
    // the smaller number the next read would begin too early and show idle records again.
    const size_t sentWhileIdle = idle.size();
    // Time that passes in long steps reads as a low frame rate, which is told on its own.
    std::erase_if(idle, [](const Sent& entry) { return entry.name == "fps"; });
    ASSERT_EQ(Names(idle), (std::vector<std::string>{"session_end", "mobile.stop"}));
    // The two records spell their key differently, Stop_cause in session_end and stopCause in
    // mobile.stop.
    EXPECT_EQ(idle[0].payload.At("Stop_cause").AsString(), "no_activity");
    EXPECT_EQ(idle[1].payload.At("stopCause").AsString(), "no_activity");

    // No relaunch is needed for a new session: one tap after the idle end opens number 2.
    player.TapAt({20, 20});
    const std::vector<Sent> back = Services(before + sentWhileIdle);
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back[0].name, "mobile.start");
    EXPECT_EQ(back[1].name, "session_start");
    EXPECT_EQ(back[1].payload.At("Session_id").AsInt64(), 2);
}

TEST_F(TrackingJourney, AZoomThatRestsInTheCityIsToldWithItsAreaAndWay) {
    const size_t before = Services().size();
    const float zoom = VillageCamera::Instance()->CameraZoom();
    // Three notches in a row make one zoom, so the record counts one use and not three.
    for (int notch = 0; notch < 3; ++notch) {
        player.TurnWheel(engine::Vec2(engine::Screen::Size()) * 0.5F, 1);
    }
    player.WaitUntil([&] { return Count(Services(before), "zoom_used") > 0; }, "the zoom told");
    const base::json::Value told = First(Services(before), "zoom_used").payload;
    EXPECT_EQ(told.At("Zoom_area").AsString(), "city");
    EXPECT_EQ(told.At("Zoom_in_used").AsInt64(), 1);
    EXPECT_EQ(told.At("Zoom_out_used").AsInt64(), 0);
    // Zooming in lowers the value. The starting zoom is cut to a whole number, so a start of 57.9
    // asks for 56 or less.
    EXPECT_LT(told.At("Zoom_magnitude").AsInt64(), static_cast<int>(zoom));
}

// The idle end has already closed the session when the pause comes, so the pause must neither
// close it again nor send an id that was used before.
TEST_F(TrackingJourney, APauseAfterFiveIdleMinutesRepeatsNoRecordId) {
    player.LetTimePass(301s);
    player.PauseAndResume();
    player.WaitUntilPlaying();
    player.Settle();
    const std::vector<Sent> all = Services();
    const std::vector<std::string> ids = RecordIds(all);
    // A set drops repeats, so its size equals the list's when no id occurs twice: three ids with
    // one repeated give 2 against 3.
    const std::set<std::string> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << testing::PrintToString(ids);
    EXPECT_EQ(Count(all, "session_end"), 1) << "the idle end only";
    // One for the first start and one for the return.
    EXPECT_EQ(Count(all, "session_start"), 2);
}

// Follows one id through three records: Source_id when the upgrade is paid, Speedup_target_id when
// it is sped up, and Build_id when it ends, although the game is closed in between.
TEST_F(TrackingJourney, AnUpgradeSpedUpBeforeAQuitEndsUnderOneIdAtTheReturn) {
    GrowCity();
    const size_t before = Services().size();
    OpenWallUpgrade();
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    player.Tap("Root/TaskContainer/Task/ProgressButtonSpeedUp");
    player.WaitForScreen(PaxUINames::SPEED_UP_PANEL);
    // The row is found by its node's name, which is the item's code.
    const auto use =
        UI().CurrentController()->Find(CNST_SpeedUpPanel::PATH_CELL_LIST)->GetNode().Find("ITM_SPEEDUP_5M");
    player.TapNode(&use->Get<BaseComponent>()->Find(ConsumableComponent::USE_BUTTON)->GetNode());

    player.Wait(5s);
    player.CloseWindow();
    // An hour goes by while the window is closed. It outlasts the minutes that the wall still
    // needs, so the end of the build is found at the return.
    sandbox.AdvanceClock(60 * 60);
    player.Relaunch();
    const std::vector<Sent> sent = Services(before);
    // The name is tested first, so Action_target is not asked of records that may lack it.
    const auto start = std::ranges::find_if(sent, [](const Sent& entry) {
        return entry.name == "economy" && entry.payload.At("Action_target").AsString() == "Build";
    });
    ASSERT_NE(start, sent.end());
    const std::string buildId = start->payload.At("Source_id").AsString();
    EXPECT_EQ(start->payload.At("Item_name").AsString(), "BLDWALL lvl 8");
    const Sent& speedUp = First(sent, "speedup_used");
    EXPECT_EQ(speedUp.payload.At("Speedup_target_id").AsString(), buildId);
    EXPECT_EQ(speedUp.payload.At("Speedup_target").AsString(), "building_upgrade");
    // Five minutes in seconds, 5 times 60. The build_end record below has to show the same sum.
    EXPECT_EQ(speedUp.payload.At("Speedup_time").AsInt64(), 300);
    const Sent& end = First(sent, "build_end");
    EXPECT_EQ(end.payload.At("Build_id").AsString(), buildId);
    EXPECT_EQ(end.payload.At("Speedup_used").AsInt64(), 1);
    EXPECT_EQ(end.payload.At("Total_speedup_time").AsInt64(), 300);
    EXPECT_EQ(end.payload.At("Building_level").AsInt64(), 8);
}

TEST_F(TrackingJourney, AWonAttackOnAPortIsToldInFullAndTheFirstOneOnlyOnce) {
    // Circe keeps a single hoplite against a fleet of 60, which settles who wins.
    const std::string circe = sandbox.AddPlayer("Circe");
    const char* weak = R"({"troops": {"alive": {"HOPLITE_T1": 1, "ARCHER_T1": 0}}})";
    sandbox.EditPlayer(weak, circe);
    sandbox.EditPlayer(R"({"troops": {"alive": {"HOPLITE_T1": 300}}})");
    player.Relaunch();
    // Leaves the city for the kingdom, where the march is sent. The sector and Circe's port load
    // on their own time, so both are waited for.
    GameFlow::Instance().ChangeGameState();
    player.WaitUntilPlaying();
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    player.WaitUntil([&] { return static_cast<bool>(Game().kingdom->UsersData->GetVillageInfo(circe)); },
                     "Circe's port");
    // The village info is dereferenced here, which the wait above makes possible.
    const int port = Game().kingdom->UsersData->GetVillageInfo(circe)->TileIndex();
    const size_t before = Services().size();

    Attack(port, before, 1);
    const std::vector<Sent> sent = Services(before);
    const Sent& march = First(sent, "march_end");
    EXPECT_EQ(march.payload.At("March_objective").AsString(), "ATTACK");
    EXPECT_EQ(march.payload.At("March_outcome").AsString(), "Success");
    const Sent& battle = First(sent, "battle_report");
    EXPECT_EQ(battle.payload.At("Role").AsString(), "Main_attacker");
    EXPECT_EQ(battle.payload.At("Outcome").AsString(), "VICTORY");
    EXPECT_EQ(battle.payload.At("Opponent_user_id").AsString(), circe);
    EXPECT_TRUE(battle.payload.At("March_id").AsString().starts_with("march_"));
    EXPECT_EQ(Count(sent, "battle_details"), 1) << "one kind of unit went";
    EXPECT_EQ(First(sent, "battle_details").payload.At("Unit_name").AsString().empty(), false);
    // Losses depend on how the battle went. With none there may be no units record, and First
    // would throw; with some, the amount is negative because troops left.
    if (battle.payload.At("User_troops_died").AsInt64() > 0) {
        EXPECT_LT(First(sent, "units").payload.At("Unit_Amount").AsInt64(), 0);
    }
    EXPECT_EQ(std::ranges::count(Attribution(), "FIRST_PVP"), 1);

    player.Relaunch();
    // The mark lies after the earlier relaunch, so the first session_end found is that of the
    // session in which the battle was won.
    const std::vector<Sent> afterRelaunch = Services(before);
    EXPECT_EQ(First(afterRelaunch, "session_end").payload.At("Battles_won").AsInt64(), 1);

    GameFlow::Instance().ChangeGameState();
    player.WaitUntilPlaying();
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    // The first battle may have changed her troops, so they are set again before the second.
    sandbox.EditPlayer(weak, circe);
    Attack(port, before, 2);
    // The count covers everything since the test began, so a second first victory, even in the new
    // session, would make it 2.
    EXPECT_EQ(std::ranges::count(Attribution(), "FIRST_PVP"), 1);
}

TEST_F(TrackingJourney, AnAddressThatAnswersLateIsToldOnceAndNotAgainAfterARestart) {
    GrowCity();
    // The game's clock runs while an answer is held.
    const auto upgradeAndCancelLate = [this] {
        OpenWallUpgrade();
        player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
        player.Tap("Root/TaskContainer/Task/ProgressButtonCancel");
        // The hold is set before the answer "Yes", the tap that sends the cancelling request.
        sandbox.Force({.path = "/building/cancel", .hold = true});
        player.TapText("Yes");
        // The answer is held for 700 milliseconds, the least that the record's duration may show
        // below.
        player.Wait(0.7s);
        sandbox.ClearFaults();
        player.Settle();
    };
    upgradeAndCancelLate();
    std::vector<Sent> slow;
    // The list is a temporary, so the matching records are copied out at once.
    std::ranges::copy_if(Services(), std::back_inserter(slow),
                         [](const Sent& entry) { return entry.name == "slow_call"; });
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_TRUE(slow[0].payload.At("URL").AsString().ends_with("/building/cancel"));
    EXPECT_GE(slow[0].payload.At("Total_duration_min").AsInt64(), 700);

    const size_t before = Services().size();
    player.Relaunch();
    upgradeAndCancelLate();
    // Both cancellations reached the server, so the lack of a second record is not due to a
    // missing call.
    EXPECT_EQ(sandbox.Requests("/building/cancel").size(), 2u);
    EXPECT_EQ(Count(Services(before), "slow_call"), 0);
}

TEST_F(TrackingJourney, ACancelledPurchaseIsToldAloneAndTheFirstCompletedOneToEveryPartner) {
    const size_t before = Services().size();
    Buy("TRADE_SETTLER", platform::BillingDialogue::Cancelled);
    std::vector<Sent> sent = Services(before);
    std::erase_if(sent, [](const Sent& entry) { return entry.name == "player.contentDownload"; });
    // The whole list is compared, so any record besides the cancelled purchase would fail here.
    ASSERT_EQ(Names(sent), std::vector<std::string>{"iap"});
    EXPECT_EQ(sent[0].payload.At("Transaction_status").AsString(), "Cancelled");
    EXPECT_EQ(sent[0].payload.At("Reason").AsString(), "Closed by user.");
    EXPECT_THAT(Attribution(), testing::Not(testing::Contains("af_purchase")));

    // A second mark, so that the cancelled attempt stays out of the checks on the completed one.
    const size_t cancelled = Services().size();
    Buy("TRADE_SETTLER", platform::BillingDialogue::Bought);
    player.WaitUntil([&] { return Count(Services(before), "player.iap") == 1; }, "the purchase's records");
    sent = Services(cancelled);
    // Downloads are told as they happen.
    std::erase_if(sent, [](const Sent& entry) { return entry.name == "player.contentDownload"; });
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "iap");
    EXPECT_EQ(sent[1].name, "player.iap");
    const auto bought = std::ranges::find_if(sent, [](const Sent& entry) {
        return entry.name == "economy" && entry.payload.At("Action_type").AsString() == "From_Shop";
    });
    ASSERT_NE(bought, sent.end());
    // The cancelled attempt came first, so the completed one carries number 2, and the goods it
    // brought point back to it.
    EXPECT_EQ(bought->payload.At("Source_id").AsString(), "iap_2");
    const base::json::Value& iap = sent[0].payload;
    EXPECT_EQ(iap.At("Transaction_status").AsString(), "Successful");
    EXPECT_EQ(iap.At("Iap_id").AsString(), "iap_2");
    EXPECT_EQ(iap.At("Gold_amount").AsDouble(), 300);
    // The running total is kept in the pack's dollar price; what the player paid goes beside it, in its currency.
    EXPECT_FLOAT_EQ(static_cast<float>(iap.At("Pack_cost_usd").AsDouble()), 0.99F);
    // The cancelled attempt adds nothing, so the total equals the price of this one pack.
    EXPECT_FLOAT_EQ(static_cast<float>(iap.At("Gb_money_spent").AsDouble()), 0.99F);
    EXPECT_FLOAT_EQ(static_cast<float>(iap.At("Money_spent_original").AsDouble()), 1.09F);
    EXPECT_EQ(iap.At("Currency").AsString(), "EUR");
    EXPECT_EQ(iap.At("Store_transaction_id").AsString(), sent[1].payload.At("storeTransactionID").AsString());
    EXPECT_EQ(sent[1].payload.At("totalPurchases").AsInt64(), 1);
    EXPECT_EQ(sent[1].payload.At("itemID").AsString(), iap.At("SKU_id").AsString());

    const std::vector<std::string> attribution = Attribution();
    const auto revenue = std::ranges::find(attribution, "af_purchase");
    ASSERT_NE(revenue, attribution.end());
    // revenue[1] is read next, so there must be an entry after the first purchase.
    ASSERT_NE(revenue + 1, attribution.end());
    EXPECT_EQ(revenue[1], "af_FIRST_purchase");
    const std::vector<platform::PartnerEvent> logs = Partner("purchase");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].fields.at("EVENT_PARAM_CONTENT_TYPE"), "product");
    EXPECT_EQ(logs[0].fields.at("EVENT_PARAM_NUM_ITEMS"), "1");
    std::vector<std::string> social;
    for (const platform::PartnerEvent& entry : Partner("social")) {
        social.push_back(entry.name);
    }
    EXPECT_THAT(social, testing::Contains("first_purchase"));
}

TEST_F(TrackingJourney, AStretchOfTwentyFramesASecondInTheCityIsToldOnceForGood) {
    // A step of 0.05 seconds makes twenty frames a second, so 200 of them last ten seconds.
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            player.Step(0.05);
        }
    };
    const size_t before = Services().size();
    frames(200);
    std::vector<Sent> sent = Services(before);
    ASSERT_EQ(Count(sent, "fps"), 1);
    // Refers into `sent`, which has to stay unchanged while it is read.
    const base::json::Value& fps = First(sent, "fps").payload;
    EXPECT_EQ(fps.At("Location").AsString(), "VILLAGE");
    // The smoothed rate falls from thirty, so the window opens just below the threshold and ends at twenty.
    EXPECT_EQ(fps.At("Max_FPS").AsInt64(), 26);
    EXPECT_EQ(fps.At("Min_FPS").AsInt64(), 20);
    EXPECT_THAT(fps.At("Average_FPS").AsInt64(), testing::AllOf(testing::Ge(20), testing::Le(22)));

    player.Relaunch();
    // Taken after the relaunch, so the record of the first stretch is not counted again.
    const size_t relaunched = Services().size();
    frames(200);
    EXPECT_EQ(Count(Services(relaunched), "fps"), 0) << "the city is told once until the recordings are cleaned";
}

TEST_F(TrackingJourney, AServerCrashIsToldBeforeTheSessionEndsAndTheRestartEndsNoOther) {
    GrowCity();
    OpenWallUpgrade();
    const size_t before = Services().size();
    // Set once the panel is open, so it meets the upgrade's own request. The code comes back in
    // the crash record as "Response code: 10".
    sandbox.Force({.path = "/building/upgrade", .code = 10});
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    player.WaitForText("Connection lost");
    // Counted before the restart: the login of the first start is in the log already, and a wait
    // for any login would end at once.
    const size_t logins = sandbox.Requests("/game/login").size();
    player.TapText("Restart");
    player.WaitUntil([&] { return sandbox.Requests("/game/login").size() > logins; }, "a new login");
    player.WaitUntilPlaying();
    player.Settle();
    const std::vector<std::string> names = Names(Services(before));
    const auto crash = std::ranges::find(names, "crash_event");
    ASSERT_NE(crash, names.end());
    // Three names after the crash are read by index, so at least four must remain from there on.
    ASSERT_GE(names.end() - crash, 4);
    EXPECT_EQ(crash[1], "server_crash");
    EXPECT_EQ(crash[2], "session_end");
    EXPECT_EQ(crash[3], "mobile.stop");
    // Counted over the whole list, so that a second end sent by the restart would show.
    EXPECT_EQ(std::ranges::count(names, "session_end"), 1);
    EXPECT_EQ(std::ranges::count(names, "session_start"), 1) << "the restart's";
    const std::vector<Sent> sent = Services(before);
    EXPECT_EQ(First(sent, "session_end").payload.At("Stop_cause").AsString(), "app_crashed");
    EXPECT_EQ(First(sent, "crash_event").payload.At("Error_message").AsString(), "Response code: 10");
}

}  // namespace
}  // namespace tidecrown
