/*
 * Plays events, gifts, quests, cargo, the flame, the whirlpool and the rating prompt through the
 * client, against a sandbox that stands for the server. A test prepares the stored player or
 * world, acts by taps or by the calls a screen would make, lets game time pass, and waits for a
 * condition before it checks. Client state is compared with the stored player, and counted
 * requests and banners show that a thing happened once. A relaunch brings a new game, so managers
 * have to be fetched again after it.
 */
#include <cmath>

#include "app/flow/game_flow.h"
#include "base/files.h"
#include "base/globals.h"
#include "base/text.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/world/box_collider.h"
#include "layouts/HUD.h"
#include "layouts/UpgradePanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/eternal_flame.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/idle_task_helper.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/rate_app_manager.h"
#include "model/events/timed_gift.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/messages/city_messages.h"
#include "model/network/online_constants.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_data.h"
#include "model/social/notifications/notification_manager.h"
#include "model/text/lm.h"
#include "platform/device.h"
#include "platform/services/games_platform.h"
#include "platform/services/stand_in_file.h"
#include "support/banners.h"
#include "support/peopled_world.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/guidance/quest_navigation.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace {

using namespace std::chrono_literals;
using namespace tidecrown;
using Hud = CNST_HUD;

// The id of one run: the event's own id, `solo_builders`, with a suffix. Claims, history and
// running events are looked up by the run, while the control that changes rewards takes the
// event's id.
constexpr const char* SOLO = "solo_builders_0";
constexpr const char* CLAIM = "/quest/claim-event-reward";
constexpr const char* CLAIM_PLACE = "/quest/claim-event-leaderboard-reward";
constexpr const char* CHEST_QUEST = "COLLECT_CHESTS_1";

using test::Banners;

// GoogleTest builds a new fixture for each test, so stored players, counted requests and banners
// do not carry over from one test to the next.
class EventsJourney : public testing::Test {
protected:
    // Sends the request without going through the barracks' screen. A refusal is recorded as a
    // failure but does not end the test. The troops are not ready on return: callers let time pass
    // before they look for the event's points and prizes.
    void Train(int hoplites) {
        Requests().SendTrainAction(
            {.troops = {{"HOPLITE_T1", hoplites}}}, [](const auto&) {},
            [](int code) { ADD_FAILURE() << "refused with " << code; });
        player.Settle();
    }

    /// As the gift ship's screen does: the items fly in, and so reach the inventory.
    static void ClaimAllGifts() {
        Game().giftManager->ClaimAllGifts([](const Loots& loots) { Game().rewards->ClaimRewards(loots); });
    }

    static int Owned(const char* item) { return Game().consumables->GetConsumableAmount(item); }

    static CityController& City() { return *CityController::Instance(); }
    // Reads the slot from the design data, where it is text, so the building need not be looked up
    // in the player's city.
    static int SlotOf(BuildingId building) {
        return std::stoi(Design().buildingData->buildings.at(base::EnumName(building))->slot);
    }
    // Aims at the middle of the collider, or at the node's own position when it has none. The
    // camera first brings that point to the middle of the screen at the present zoom, and one step
    // runs in between, so the tap is aimed with the camera already moved.
    void TapInCity(const engine::Node& node) {
        const auto collider = node.GetInChildren<engine::BoxCollider>();
        const engine::Vec3 middle = collider ? collider->WorldBounds().center : node.Position();
        VillageCamera& camera = *VillageCamera::Instance();
        camera.SetPosition(camera.GetCenteredCameraPosition(middle, camera.CameraZoom(), {0.5F, 0.5F}));
        player.Step();
        player.TapWorld(middle);
    }
    /// At once, for gold, as the upgrade panel does.
    void Upgrade(BuildingId building) {
        // The slot is captured by value because the answer may come after the call has returned.
        const int slot = SlotOf(building);
        Requests().SendConstructAction(
            {.building_code = building, .slot_id = slot, .instant = true, .isUpgrade = true},
            [slot](const auto&) {
                // The building is looked up when the answer arrives, and the client raises its
                // level here, after the server has accepted.
                Game().buildings->OnInstantUpgradeBuilding(Game().buildings->GetBuildingAtSlot(slot));
            },
            [](int code) { ADD_FAILURE() << "refused with " << code; });
        player.Settle();
    }
    /// The mentor's quests up to that one are done, and those of `alsoDone`.
    void CompleteQuestsBefore(const std::string& questId, std::optional<QuestType> alsoDone = std::nullopt) {
        std::string done;
        bool before = true;
        for (const auto& quest : Design().questsData->QuestDataList()) {
            // Once the named quest is met, `before` stays false for the rest of the list. With
            // quests A, B, C and `questId` B, only A counts as before. An id that is not in the
            // list would leave every quest completed.
            before = before && quest->id != questId;
            // An empty `alsoDone` compares unequal to every type, so without that argument this
            // half of the condition adds nothing.
            if (before || quest->QuestType == alsoDone) {
                done += (done.empty() ? "\"" : ",\"") + quest->id + "\"";
            }
        }
        // The edit changes the player as stored, not the running game, hence the relaunch that
        // follows. Emptying `uncollected` leaves no finished quest waiting for its reward.
        sandbox.EditPlayer(
            fmt::format(R"({{"events": {{"quests": {{"completed": [{}], "uncollected": []}}}}}})", done));
        Relaunch();
    }
    // Call this from the city: the same icon leads back there when it is tapped on the sea map.
    void GoToSea() {
        player.Tap(Hud::PATH_MENU_ICON1);
        player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
        player.Settle();
    }
    /// The go button of the HUD's row that reads so.
    static base::Ref<engine::Node> GoButtonOfRow(std::string_view text) {
        // Returns the button of the first row with a text that contains `text`. The tests also use
        // the null result to tell that no such row is shown.
        const engine::Node& hud = UI().HUDController()->RootComponent()->GetNode();
        for (const base::Ref<TaskComponent>& row : hud.GetAllInChildren<TaskComponent>()) {
            const auto texts = row->GetNode().GetAllInChildren<engine::Text>();
            if (std::ranges::any_of(texts, [&](const auto& each) { return base::Contains(each->GetText(), text); })) {
                return row->GetNode().FindDescendant(TaskComponent::BUTTON_PROGRESS_GO);
            }
        }
        return nullptr;
    }
    /// Where the arrow of the guidance stands against a building of the city.
    static void ExpectArrowOver(BuildingId building) {
        // A failed ASSERT leaves this helper, not the test that called it, so the caller goes on
        // after a missing arrow.
        const auto arrow = engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME);
        ASSERT_TRUE(arrow) << base::EnumName(building);
        // Unlike `SlotOf`, this asks the player's own city, and takes the building of that kind
        // with the highest level.
        const int slot = Game().buildings->GetBuildingMaxLevelOfId(building)->slot_id;
        const engine::Vec3 target = City().GetSlot(slot)->GetNode().Position();
        // Level with the building on the ground plane and higher than it: the arrow hovers
        // straight above.
        EXPECT_NEAR(arrow->Position().x, target.x, 0.01);
        EXPECT_NEAR(arrow->Position().z, target.z, 0.01);
        EXPECT_GT(arrow->Position().y, target.y);
        EXPECT_TRUE(arrow->IsActiveInScene());
    }
    // The banners have to listen again to the new game. Their counts carry on across the relaunch,
    // which is why tests compare totals from before and after. A bare `player.Relaunch()` is
    // enough where no banner is checked afterwards.
    void Relaunch() {
        player.Relaunch();
        banners.Listen();
    }
    static bool ArrowStands() {
        return static_cast<bool>(engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME));
    }

    // The order of these members matters: `player` is built from `sandbox`, and members are built
    // from top to bottom and destroyed the other way round, so the sandbox outlives the player.
    test::Sandbox sandbox;
    Banners banners;
    test::Player player{sandbox, {.gameEvents = true}};
};

TEST_F(EventsJourney, AnAnnouncedEventBeginsWithOneBannerThatARelaunchDoesNotRepeat) {
    // A reference to the manager's own list, so the wait below sees events as they arrive.
    const auto& running = Game().gameEventManager->GameEventRunningInstanceDataList();
    player.WaitUntil([&] { return running.size() == 2; }, "the announced and the running event");
    const auto announced =
        std::ranges::find_if(running, [](const auto& event) { return event->IsAnnouncementActive(); });
    ASSERT_NE(announced, running.end());
    EXPECT_EQ((*announced)->Name, "Allied Fleets");
    player.WaitUntil([&] { return banners.Count("Master Builders has begun") == 1; }, "the running event's banner");

    // Long enough to pass the start of the announced event, which the check after the banner
    // confirms.
    player.LetTimePass(1h + 10min);
    player.WaitUntil([&] { return banners.Count("Allied Fleets has begun") == 1; }, "the new event's banner");
    EXPECT_TRUE(Game().gameEventManager->GetGameEventRunningElement("alliance_fleets_0")->HasEventStarted());

    Relaunch();
    player.LetTimePass(10s);
    // The two are those counted before the relaunch, one for each event. The ten seconds above
    // give a repeated banner time to show up as a third.
    EXPECT_EQ(banners.Count("has begun"), 2) << "no banner again after a relaunch";
}

TEST_F(EventsJourney, TwoMilestonesBringTwoPrizesThatWaitOnTheGiftShipAndAreCreditedOnce) {
    const auto ofTheRun = [] {
        // Counts by run through the projection, so gifts from other sources do not disturb the
        // wait for two.
        const auto& gifts = Game().giftManager->GiftItemList();
        return std::ranges::count(gifts, std::string(SOLO), &GiftItemData::EventLaunchId);
    };
    // Twenty hoplites are enough for the first tier, and thirty more bring the total past the
    // second. Each batch gets two hours to finish.
    Train(20);
    player.LetTimePass(2h);
    Train(30);
    player.LetTimePass(2h);
    player.WaitUntil([&] { return ofTheRun() == 2; }, "two gifts of the run");
    const auto claims = sandbox.Requests(CLAIM);
    EXPECT_EQ(std::ranges::count_if(
                  claims, [](const auto& claim) { return claim.body.At("event_launch_id").AsString() == SOLO; }),
              2);
    EXPECT_EQ(banners.Count("You reached tier 1 in Master Builders"), 1);
    EXPECT_EQ(banners.Count("You reached tier 2 in Master Builders"), 1);

    std::map<std::string, int> expected;
    // Takes in every waiting gift, not just those of the run, because claiming all of them credits
    // the others too.
    for (const auto& gift : Game().giftManager->GiftItemList()) {
        // The right side of `+=` is evaluated before `expected[...]` inserts the key, so the stock
        // already owned is added with the first gift of an item and not again. With 4 owned and
        // gifts of 2 and 3, the entry becomes 6, then 9.
        expected[gift->ItemId] += gift->Amount + (expected.contains(gift->ItemId) ? 0 : Owned(gift->ItemId.c_str()));
    }
    ClaimAllGifts();
    player.WaitUntil([] { return Game().giftManager->GiftItemList().empty(); }, "the gifts claimed");
    // A second claim with the list already empty. The ten seconds let a double credit arrive
    // before the amounts are compared.
    ClaimAllGifts();
    player.LetTimePass(10s);
    for (const auto& [item, count] : expected) {
        EXPECT_EQ(Owned(item.c_str()), count) << item;
    }
    player.Relaunch();
    for (const auto& [item, count] : expected) {
        EXPECT_EQ(Owned(item.c_str()), count) << item << ", as the server has it";
    }
}

TEST_F(EventsJourney, AnEndedEventKeepsThePlayersPlaceAndPaysItOnce) {
    // The rivals leave a gap for the player: the points from twenty hoplites fall between 500 and
    // 5, which gives third place and a leaderboard of four rows.
    for (const int points : {900, 500, 5}) {
        const std::string rival = sandbox.AddPlayer(fmt::format("Rival{}", points));
        // Doubled braces are literal ones to fmt. For the first rival this gives {"events":
        // {"launches": {"solo_builders_0": {"progress": 900}}}}.
        sandbox.EditPlayer(fmt::format(R"({{"events": {{"launches": {{"{}": {{"progress": {}}}}}}}}})", SOLO, points),
                           rival);
    }
    Train(20);
    player.LetTimePass(2h);
    player.LetTimePass(48h);
    GameEventManager& events = *Game().gameEventManager;
    // The entry has to exist before the next wait reads its rank through the pointer. The rank
    // gets a wait of its own because it may be filled in later than the entry appears.
    player.WaitUntil([&] { return events.GetGameEventHistoryDataById(SOLO) != nullptr; }, "the run in the history");
    player.WaitUntil([&] { return events.GetGameEventHistoryDataById(SOLO)->Rank == 3; }, "the player's place");

    events.GetGameEventHistoryLeaderboard(SOLO);
    const auto history = events.GetGameEventHistoryDataById(SOLO);
    player.WaitUntil([&] { return history->rankList.size() == 4; }, "the leaderboard");
    EXPECT_EQ(history->rankList[0].Points, 900);
    EXPECT_TRUE(history->rankList[2].IsOwner);
    // One gift is for the first tier, reached by the training, and the other for third place.
    player.WaitUntil([] { return Game().giftManager->GiftItemList().size() == 2; }, "the prize of the place");
    events.GetGameEventHistoryLeaderboard(SOLO);  // as the screen opened again
    player.LetTimePass(1min);
    EXPECT_EQ(sandbox.Requests(CLAIM_PLACE).size(), 1U);
    EXPECT_EQ(sandbox.Requests("/quest/leaderboard").size(), 1U) << "a fetched leaderboard is kept";
}

TEST_F(EventsJourney, AnUnrankedPlayerAsksForNoPrizeOfAPlace) {
    player.LetTimePass(1min);
    // Drops what the launch itself sent, so that the counts at the end cover just the reloads from
    // here on.
    sandbox.ClearRequests();
    // Takes the clock past the end of the run without the player having earned a point.
    player.LetTimePass(50h);
    player.WaitUntil([] { return Game().gameEventManager->GetGameEventHistoryDataById(SOLO) != nullptr; },
                     "the run in the history");
    player.LetTimePass(1min);
    EXPECT_TRUE(sandbox.Requests(CLAIM_PLACE).empty());
    // A rank of 0 stands for no place, and it is what keeps the claim from being sent.
    EXPECT_EQ(Game().gameEventManager->GetGameEventHistoryDataById(SOLO)->Rank, 0);
    // Runs that end without points ask for no progress of their own: only the reloads fetch it.
    EXPECT_EQ(sandbox.Requests("/quest/get_events_progress").size(), sandbox.Requests("/quest/events/launches").size());
}

TEST_F(EventsJourney, TheQuestBarLeadsFromTheSeaToTheTownHallWhoseQuestPaysOnce) {
    constexpr const char* TOWN_HALL_QUEST = "UPGRADE_BLDTOWNHALL_2";
    CompleteQuestsBefore(TOWN_HALL_QUEST);
    // The game is new after a relaunch.
    const auto quests = []() -> QuestsManager& { return *Game().questsManager; };
    // No recommended quest reads as an empty string, so the comparisons need no null check.
    const auto recommended = [&] {
        const auto quest = quests().GetRecommendedQuest();
        return quest ? quest->Id : std::string();
    };
    player.WaitUntil([&] { return recommended() == TOWN_HALL_QUEST; }, "the town hall's quest recommended");
    GoToSea();

    // The bar stands only in the city: this is what its button calls.
    QuestsHelper::GoToQuestPosition(*quests().GetRecommendedQuest());
    player.WaitUntil(ArrowStands, "the arrow");
    player.Settle();
    ASSERT_EQ(GameFlow::Instance().CurrentState(), GameFlowState::VILLAGE);
    ExpectArrowOver(BuildingId::BLDTOWNHALL);
    const engine::Vec3 townHall = City().GetSlot(SlotOf(BuildingId::BLDTOWNHALL))->GetNode().Position();
    // The viewport gives positions as fractions of the screen, so the building is compared with
    // the ratio the camera task aims for, give or take a twentieth of the screen.
    const engine::Vec3 seen = VillageCamera::Instance()->mainCamera->WorldToViewport(townHall);
    EXPECT_NEAR(seen.x, FocusCameraAtTargetTask::QUEST_CAMERA_CENTER_RATIO.x, 0.05);
    EXPECT_NEAR(seen.y, FocusCameraAtTargetTask::QUEST_CAMERA_CENTER_RATIO.y, 0.05);

    // This moves the camera, so the checks of where the guidance left it have to come first.
    TapInCity(City().GetSlot(SlotOf(BuildingId::BLDTOWNHALL))->GetNode());
    EXPECT_FALSE(ArrowStands()) << "a tap takes the arrow away";
    player.WaitForScreen(PaxUINames::WELCOME_PANEL);
    player.TapText("Upgrade");
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    player.Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    // The upgrade is not instant here, unlike in `Upgrade`: the hour lets the building time run
    // out.
    player.LetTimePass(1h);
    while (UI().IsPanelOpen()) {
        player.PressBack();
    }
    player.WaitUntil([&] { return banners.Count("Town Hall Level 2") == 1; }, "the achieved banner");
    player.LetTimePass(10s);
    EXPECT_EQ(banners.Count("Town Hall Level 2"), 1);
    Relaunch();
    player.LetTimePass(10s);
    EXPECT_EQ(banners.Count("Town Hall Level 2"), 1) << "an unclaimed quest is announced once, not at each launch";

    const std::string silver = "Resource4";
    // Stock and power are read after the relaunch and just before the claims, so the differences
    // below hold the quest's reward and little else.
    const double before = Game().resources->GetCurrentStorageFor(silver);
    const int power = Game().troops->GetBasePower();
    const QuestRewardsData& reward = Design().questsData->GetQuestById(TOWN_HALL_QUEST)->rewards;
    // Nothing settles between the two claims, so the second comes while the first may still be on
    // its way. One request and one reward must result.
    for (int tap = 0; tap < 2; ++tap) {
        quests().ClaimQuest(TOWN_HALL_QUEST, [](const Loots& loots) { Game().rewards->ClaimRewards(loots); });
    }
    player.Settle();
    EXPECT_EQ(sandbox.Requests("/quest/claim-quest-reward").size(), 1U);
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(silver), before + reward.Resources.Resource4, 1);
    EXPECT_EQ(Game().troops->GetBasePower(), power + reward.Stats.Power);
    EXPECT_EQ(recommended(), "BUILD_BLDVILLA");
    player.Relaunch();
    // After a fresh launch the client's amount is compared with the stored one, which shows that
    // the reward was not credited on the client alone.
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(silver),
                sandbox.StoredPlayer().At("resources").At(silver).AsDouble(), 1);
}

TEST_F(EventsJourney, TheSeaMapIsReportedOnceAndTheTrainingRowLeadsToTheBarracks) {
    constexpr const char* MAP_QUEST = "QUESTS_GO_MAP";
    // The training quests are completed as well, so that the training row seen later cannot come
    // from an open quest.
    CompleteQuestsBefore(MAP_QUEST, QuestType::TRAIN);
    const auto reports = [&] {
        const auto sent = sandbox.Requests("/quest/trigger_misc_quest");
        // The endpoint carries the id of the quest it reports, so other quests' reports are left
        // out of the count.
        return std::ranges::count_if(sent,
                                     [](const auto& each) { return each.body.At("quest_id").AsString() == MAP_QUEST; });
    };
    // Taken after the relaunch inside `CompleteQuestsBefore`. It stays good because no other
    // relaunch follows in this test.
    QuestsManager& quests = *Game().questsManager;
    // The first reload of the quests takes in no achievement of its own.
    player.WaitUntil([&] { return !quests.QuestInstanceDataList().empty(); }, "the quests");
    // The quest bar's button points at the button of the sea map.
    ASSERT_EQ(quests.GetRecommendedQuest()->Id, MAP_QUEST);
    QuestsHelper::GoToQuestPosition(*quests.GetRecommendedQuest());
    player.WaitUntil(ArrowStands, "the arrow over the map's button");
    const auto arrow = engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME);
    const engine::Rect button = engine::RectTransform::Of(*player.Find(Hud::PATH_MENU_ICON1)).ScreenRect();
    const engine::Rect pointer = engine::RectTransform::Of(*arrow).ScreenRect();
    // Both are elements of the screen, so this compares rectangles and not world positions: the
    // arrow is centred on the button, and its lower edge rests on the button's upper edge.
    EXPECT_NEAR(pointer.Center().x, button.Center().x, 2);
    EXPECT_NEAR(pointer.Min().y, button.Max().y, 2);
    GoToSea();
    EXPECT_FALSE(ArrowStands());
    // Back to the city and out again: the second visit to the sea map must not send another
    // report.
    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::VILLAGE; }, "the city");
    GoToSea();
    EXPECT_EQ(reports(), 1);
    player.WaitUntil(
        [&] {
            // Looked up afresh on each try, and null until the quest has an instance.
            // `IsUnclaimed` means achieved with the reward still to be collected.
            const auto quest = quests.GetQuestInstanceDataById(MAP_QUEST);
            return quest && quest->IsUnclaimed;
        },
        "the map quest claimable");

    player.Tap(Hud::PATH_MENU_ICON1);
    player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::VILLAGE; }, "the city");
    player.Settle();
    // Confirms that no training quest is open, so the row found next is the one for idle barracks.
    ASSERT_EQ(IdleTaskHelper::GetFirstQuest(QuestType::TRAIN), nullptr);
    player.WaitUntil([] { return GoButtonOfRow("Train troops") != nullptr; }, "the training row");
    player.TapNode(GoButtonOfRow("Train troops"));
    player.WaitUntil(ArrowStands, "the arrow");
    ExpectArrowOver(BuildingId::BLDBARRACKS);
}

TEST_F(EventsJourney, AnOffloadedCargoIsCollectedOnceAndTheHudRowFollows) {
    constexpr const char* ROW = "Unload cargo";
    TimedQuestsManager& cargo = *Game().cargo;
    player.WaitUntil([] { return GoButtonOfRow(ROW) != nullptr; }, "the cargo row");
    const auto waiting = [&] { return cargo.GetCargoQuestsNumber(CargoType::NORMAL, CargoState::OFFLOAD); };
    // Two different cargoes are needed: one to offload, and one to try while the first is under
    // way.
    ASSERT_GE(waiting(), 2);
    std::vector<base::Ref<CargoQuestInstanceItem>> offered;
    // The references are copied out because a claimed cargo leaves this map, while the test goes
    // on using its index and its times.
    for (const auto& [key, quest] : cargo.addedCargoQuests) {
        offered.push_back(quest);
    }
    const base::Ref<CargoQuestInstanceItem> quest = offered[0];

    // As the cargo panel does.
    const auto offload = [](const base::Ref<CargoQuestInstanceItem>& each, std::optional<int>& refusal) {
        Requests().CargoOffload(
            {.index = each->index, .is_alliance = false},
            [each](const auto&) {
                // The client's state changes only once the server has accepted, and the event then
                // tells its listeners. A refused cargo stays as it was.
                each->cargoState = CargoState::OFFLOADING;
                Game().cargo->OnOffloadStarted.Raise();
            },
            [&refusal](int code) { refusal = code; });
    };
    std::optional<int> refusal;
    offload(quest, refusal);
    player.Settle();
    ASSERT_FALSE(refusal);
    EXPECT_EQ(GoButtonOfRow(ROW), nullptr) << "no row while a cargo is offloaded";
    // The first cargo is still being offloaded, so the server refuses this one. `refusal` was
    // empty until now, so the code found in it belongs to this attempt.
    offload(offered[1], refusal);
    player.Settle();
    EXPECT_EQ(refusal, 10101);

    // Hides the fixture's member of the same name for the rest of the test.
    Banners banners;
    // The cast drops the fraction and the extra second makes up for it: 90.5 seconds become 90,
    // plus 1, which is past the end.
    player.LetTimePass(std::chrono::seconds(static_cast<int>(quest->questItem.time)) + 1s);
    ASSERT_EQ(quest->cargoState, CargoState::COLLECT);
    player.WaitUntil([] { return GoButtonOfRow(ROW) != nullptr; }, "the cargo row again");
    const std::string quality = LM::_(Design().timedQuestsData->questRarity.ValueOr(quest->questItem.GetRarity()));
    player.WaitUntil([&] { return banners.Count("Your " + quality + " cargo is ready") == 1; }, "the cargo's banner");

    const std::string silver = "Resource4";
    const double before = Game().resources->GetCurrentStorageFor(silver);
    const double reward = quest->questItem.rewards.resources.ValueOr(silver);
    for (int tap = 0; tap < 2; ++tap) {
        cargo.ClaimCargoQuest(quest, [](const Loots& loots) { Game().rewards->ClaimRewards(loots); });
    }
    player.Settle();
    EXPECT_EQ(sandbox.Requests("/cargo_quests/collect_cargo").size(), 1U);
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(silver), before + reward, 1);
    EXPECT_FALSE(cargo.addedCargoQuests.contains(std::to_string(quest->index)));
    // The claimed cargo is gone from the list, and the others, the refused one among them, still
    // wait.
    EXPECT_EQ(waiting(), static_cast<int>(offered.size()) - 1);
    EXPECT_TRUE(GoButtonOfRow(ROW));

    // A new offer takes the place of the waiting cargo; one that came in stays.
    refusal.reset();
    // Accepted this time, since no other cargo is being offloaded. It is left uncollected on
    // purpose, to see whether the next offer spares it.
    offload(offered[1], refusal);
    player.LetTimePass(std::chrono::seconds(static_cast<int>(offered[1]->questItem.time)) + 1s);
    player.LetTimePass(4h);
    std::map<std::string, std::string> stored;
    int available = 0;
    // Kept in a local so that the object walked by the loop stays alive until the loop ends.
    const base::json::Value record = sandbox.StoredPlayer();
    for (const auto& [index, each] : record.At("events").At("cargo").At("normal").AsObject()) {
        stored[index] = each.At("status").AsString();
        available += static_cast<int>(stored[index] == "AVAILABLE");
    }
    EXPECT_EQ(stored.size(), offered.size());
    EXPECT_EQ(stored[std::to_string(offered[1]->index)], "DONE");
    // All places but one hold a new offer, including that of the collected cargo. With three
    // offered, three are stored: one DONE and two AVAILABLE.
    EXPECT_EQ(available, std::ssize(offered) - 1);

    Relaunch();
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(silver),
                sandbox.StoredPlayer().At("resources").At(silver).AsDouble(), 1);
}

/// What a tap in the city brings in: the stock of the client and of the server, before and after.
class Gain {
public:
    // The starting stocks are read here, so build it right before the tap, once earlier rewards
    // have come in.
    explicit Gain(test::Sandbox& sandbox) : _sandbox(sandbox), _client(Client()), _server(Server()) {}

    // Meant for waiting, as the client's stock may trail the server's while the reward flies in.
    // With 100 gained on the server, a client gain of 97 passes and 0 does not. Without the test
    // for more than 0, two untouched stocks would pass at once.
    [[nodiscard]] bool IsCredited() const {
        const double server = Server() - _server;
        return server > 0 && std::abs(Client() - _client - server) <= 5;
    }

    /// Both have gained the same, and something.
    void ExpectCredited() const {
        // The same condition as separate checks, so that a failure prints the amounts.
        const double server = Server() - _server;
        EXPECT_GT(server, 0);
        EXPECT_NEAR(Client() - _client, server, 5);
    }

private:
    static constexpr const char* MARBLE = "Resource1";
    static double Client() { return Game().resources->GetCurrentStorageFor(MARBLE); }
    [[nodiscard]] double Server() const { return _sandbox.StoredPlayer().At("resources").At(MARBLE).AsDouble(); }

    // Has to stay the first member: members are initialised in the order they are declared, and
    // `Server()` already reads it while `_server` is being set.
    test::Sandbox& _sandbox;
    double _client;
    double _server;
};

TEST_F(EventsJourney, TheFlameAndTheWhirlpoolPayOnATapAndTheFlameLeftAloneGoesOut) {
    // Copied as plain numbers, because the flame they come from belongs to the game that the
    // relaunch replaces.
    const double strong = Game().timedRewards->eternalFlame->StrongFameDuration;
    const double weak = Game().timedRewards->eternalFlame->WeekFameDuration;
    const double now = TimersManager::ServerTime();
    // The flame was last fed a minute longer ago than its strong time lasts, so it has just turned
    // low with a streak of 2. The gift was taken this moment, so its full interval is still ahead.
    sandbox.EditPlayer(fmt::format(R"({{"events": {{"timed": {{"flame_last": {}, "streak": 2, "gift_last": {}}}}}}})",
                                   now - strong - 60, now));
    Relaunch();
    EternalFlame& flame = *Game().timedRewards->eternalFlame;
    TimedGift& gift = *Game().timedRewards->timedGift;
    ASSERT_EQ(flame.state, FlameState::Low);
    ASSERT_EQ(gift.state, TimedGiftState::TwoVortexes);

    // The HUD's shortcuts point at the fire, and at the first chest once it is up.
    const auto expectArrowOver = [](const base::Ref<engine::Node>& target) {
        const auto arrow = engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME);
        ASSERT_TRUE(arrow && target);
        EXPECT_NEAR(arrow->Position().x, target->Position().x, 0.01);
        EXPECT_NEAR(arrow->Position().z, target->Position().z, 0.01);
        EXPECT_GT(arrow->Position().y, target->Position().y);
    };
    const engine::Node& lighthouse = City().GetSlot(SlotOf(BuildingId::BLDLIGHTHOUSE))->GetNode();
    EXPECT_TRUE(player.Find(Hud::PATH_CUSTOM_ICON9)) << "the fire's shortcut";
    QuestsHelper::GoToEternalFlame();
    player.WaitUntil(ArrowStands, "the arrow on the fire");
    expectArrowOver(lighthouse.FindDescendant("fire"));

    const Gain refuel(sandbox);
    // The answer to the refuelling is held back, so the second tap surely falls while the first
    // request is open. Clearing the faults lets it through, and the streak can then grow from 2 to
    // 3.
    sandbox.Force({.path = "/village/refuel_flame", .hold = true});
    TapInCity(lighthouse);
    player.WaitUntil([&] { return sandbox.HeldRequests() == 1; }, "the refuel on its way");
    TapInCity(lighthouse);
    sandbox.ClearFaults();
    player.WaitUntil([&] { return flame.streak == 3; }, "a longer streak");
    EXPECT_EQ(sandbox.Requests("/village/refuel_flame").size(), 1U) << "a tap while the fire is fed sends nothing";
    player.WaitUntil([&] { return refuel.IsCredited(); }, "the reward flown in");
    refuel.ExpectCredited();
    EXPECT_EQ(flame.state, FlameState::High);
    EXPECT_FALSE(player.Find(Hud::PATH_CUSTOM_ICON9)) << "a fire burning high needs nobody";
    EXPECT_EQ(banners.Count("The Flame Burns Bright"), 1);
    player.WaitUntil([&] { return !player.Find(Hud::PATH_NOTIFICATION_TITLE); }, "the banner gone when its time is up");

    const auto spot = City().GetSlot(SlotOf(BuildingId::BLDHOURLYGIFT))->GetNode().FindDescendant("firstVortex");
    ASSERT_TRUE(spot);
    // The taps fall at about 0, 1 and 2.5 seconds. The first shows a banner, the second comes too
    // soon after it, and the third is past the 2 seconds, which makes two.
    for (const test::Seconds pause : {test::Seconds(1), test::Seconds(1.5), test::Seconds(0)}) {
        TapInCity(*spot);
        player.Wait(pause);
    }
    player.Wait(10s);  // the banners show one after another
    EXPECT_EQ(banners.Count("Nothing Yet"), 2) << "one waiting banner in 2 s";
    EXPECT_TRUE(sandbox.Requests("/village/timed_gift").empty());

    player.LetTimePass(std::chrono::seconds(static_cast<int>(gift.spawnInterval)) + 5s);
    ASSERT_EQ(gift.state, TimedGiftState::TwoChests);
    QuestsHelper::GoToVortexChest();
    player.WaitUntil(ArrowStands, "the arrow on the chest");
    expectArrowOver(spot);
    // A new snapshot, so the marble from refuelling the flame is not counted with the chests.
    const Gain chests(sandbox);
    TapInCity(*spot);
    player.WaitUntil([&] { return gift.state == TimedGiftState::TwoVortexes; }, "the chests claimed");
    player.WaitUntil([&] { return chests.IsCredited(); }, "the chests flown in");
    chests.ExpectCredited();
    EXPECT_EQ(sandbox.Requests("/village/timed_gift").size(), 1U);
    // The chest counts for the mentor's quest, which so leaves the quest bar and the whirlpool's arrow with it.
    const auto chestQuest = [] { return Game().questsManager->GetQuestInstanceDataById(CHEST_QUEST); };
    player.WaitUntil([&] { return chestQuest() && chestQuest()->IsUnclaimed; }, "the chest's quest achieved");
    EXPECT_FALSE(chestQuest()->IsRecommended);

    // Left alone: it weakens, warns in its last seconds, and goes out.
    const auto until = [&](double after) {
        // Measured from the last feeding and worked out anew on each call, so time already spent
        // is not added twice. If 100 seconds have gone by, a target of 3601 leaves 3501 to pass.
        return test::Seconds(flame.lastActivation + after - TimersManager::ServerTime());
    };
    player.LetTimePass(until(strong + 1));
    EXPECT_EQ(flame.state, FlameState::Low);
    // Stops 40 seconds before the fire goes out: the first warning has come, the last one has not.
    player.LetTimePass(until(strong + weak - 40));
    EXPECT_EQ(banners.Count("The Flame Is Fading"), 1);
    EXPECT_EQ(banners.Count("The Flame Is Dying"), 0);
    player.WaitUntil([&] { return flame.state == FlameState::Out; }, "the fire out");
    EXPECT_EQ(banners.Count("The Flame Is Dying"), 1);
    EXPECT_EQ(flame.streak, 0);
    player.Settle();
    // The streak has to be reset in the stored player too, or the next launch would bring it back.
    EXPECT_EQ(sandbox.StoredPlayer().At("events").At("timed").At("streak").AsInt64(), 0);
}

TEST_F(EventsJourney, TheRatePromptComesOnceAtTownHallThreeAndNeverAfterARating) {
    const auto prompted = [this] { return player.IsOpen(PaxUINames::CHOICE_POP_UP); };
    // A new player of this world, whose city stands at a level below.
    const auto newPlayerAt = [this](int level) {
        // The edit needs the new player to exist, and the relaunch then loads the city it
        // describes.
        player.MoveToNewDevice();
        sandbox.EditPlayer(test::FullCity(level));
        Relaunch();
    };
    const auto reachTownHall = [this](int level) {
        // Climbs one level per pass and reads the level again each time, so a town hall already
        // high enough is left alone.
        while (Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDTOWNHALL)->level < level) {
            Upgrade(BuildingId::BLDTOWNHALL);
        }
    };
    // Marks the prompt as unanswered, without which there would be none to wait for.
    sandbox.Control("world", R"({"patch": {"rate_prompt_answered": false}})");
    newPlayerAt(2);
    // A message is already open when the prompt comes, to show that dismissing the prompt leaves
    // the other pop-up standing.
    UI().ShowMessage("Harbour master", "The tide is in.");
    player.WaitForScreen(PaxUINames::MESSAGE_POP_UP);
    reachTownHall(3);
    player.WaitForText("Enjoying Tidecrown?");
    player.TapText("Not Now");
    EXPECT_FALSE(prompted());
    EXPECT_TRUE(player.IsOpen(PaxUINames::MESSAGE_POP_UP)) << "Skip closes only the prompt";
    Upgrade(BuildingId::BLDWALL);
    reachTownHall(4);
    Relaunch();
    player.Settle();
    EXPECT_FALSE(prompted());

    // Another player, signed in to the games service, rates the game.
    static std::string opened;
    // `opened` is static so that a lambda without captures can write to it. The assignment stores
    // the link, and `empty()` is then false for any link given, which tells the game that no
    // browser opened and makes it show the address.
    platform::SetUrlOpener([](std::string_view url) { return (opened = url).empty(); });  // and no browser
    newPlayerAt(2);
    platform::WriteStandIn(platform::GamesPlatformAnswers{.accountId = "g1"});
    reachTownHall(3);
    player.WaitForText("Enjoying Tidecrown?");
    player.TapText("Rate");
    EXPECT_EQ(opened, OnlineConstants::RATE_US_ANDTROID_LINK());
    EXPECT_TRUE(opened.starts_with("https://"));
    // With no browser the game says where the store's page is.
    player.WaitForText(LM::_("POP_UP_NO_BROWSER_CONTENT", {{"{Address}", opened}}));
    player.TapText("OK");
    // The opener is set for the whole process, so it is taken off again before it can affect later
    // tests.
    platform::SetUrlOpener(nullptr);

    sandbox.EditPlayer(test::FullCity(4));
    Relaunch();
    player.WaitUntil([] { return !Game().questsManager->QuestInstanceDataList().empty(); }, "the quests");
    reachTownHall(5);
    const std::string& townHallFive = GameSettings::Current().achievements.town_hall_upgraded;
    const auto reported = [&] {
        // Read again on each try, and copied out by `auto`, so the list outlives the temporary it
        // came from.
        const auto reports = platform::ReadStandIn<platform::GamesPlatformAnswers>().reports;
        return std::ranges::count(reports, townHallFive, &platform::AchievementReport::id);
    };
    player.WaitUntil([&] { return reported() == 1; }, "the achievement reported");

    // No reminder a week later either, on a device that has never seen the game.
    const std::string device = base::Trim(base::ReadFile(test::TempDir() / "data" / "device-id"));
    // The old device's id goes along, so the same player carries on there. The move made by
    // `newPlayerAt` takes no id and starts a new one.
    player.MoveToDevice(device);
    banners.Listen();
    player.LetTimePass(8 * 24h);
    TapInCity(City().GetSlot(SlotOf(BuildingId::BLDLIGHTHOUSE))->GetNode());
    player.WaitUntil([] { return Game().timedRewards->eternalFlame->state == FlameState::High; },
                     "the flame refuelled");
    player.Settle();
    EXPECT_FALSE(prompted());
    // Checks the manager's own answer as well, since a missing pop-up alone could mean that the
    // reminder is still to come.
    EXPECT_FALSE(Game().rateApp->CanRemind());
}

TEST_F(EventsJourney, NewRewardsOfARunningEventShowAtOnceAndAreTheNextPrize) {
    constexpr const char* NEW_PRIZE = "ITM_SPEEDUP_1H";
    GameEventManager& events = *Game().gameEventManager;
    player.WaitUntil([&] { return events.GetGameEventRunningElement(SOLO) != nullptr; }, "the running event");
    // Changes the rewards while the event runs, and no relaunch follows: the client has to take
    // them in by itself.
    sandbox.Control("event_rewards", fmt::format(R"({{"event_id": "solo_builders", "rewards": {{"milestone_1_reward": )"
                                                 R"({{"ShopItems": {{"{}": 3}}}}}}}})",
                                                 NEW_PRIZE));
    player.Settle();
    // Fetched after the change has settled. A size of 1 shows that the new prize replaced the old
    // ones and was not added to them.
    const RewardItems& first = events.GetGameEventRunningElement(SOLO)->Milestone1Reward;
    ASSERT_EQ(first.size(), 1U);
    EXPECT_TRUE(first.contains(NEW_PRIZE));

    Train(20);
    player.LetTimePass(2h);
    player.WaitUntil([] { return !Game().giftManager->GiftItemList().empty(); }, "the prize");
    const auto& gift = Game().giftManager->GiftItemList().front();
    // The gift carries the new item and its amount of 3, so the prize is paid from the changed
    // rewards and not from those the run began with.
    EXPECT_EQ(gift->ItemId, NEW_PRIZE);
    EXPECT_EQ(gift->Amount, 3);
}

}  // namespace
