/*
 * Asks the game for the way to buildings, quests and spots at sea, and checks on the screen that
 * the arrow ends where it should. Guide sets the zoom, starts the guidance and waits for the
 * arrow; the two Expect methods then compare the arrow's rectangle with the target's, in pixels
 * with y growing upwards. The targets are looked up late, because going between the city and the
 * sea map changes what there is to find. The last two tests follow guidance that ends in a panel
 * or a message.
 */
#include "app/flow/game_flow.h"
#include "engine/canvas/rect_transform.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "layouts/HUD.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/eternal_flame.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "support/player.h"
#include "support/screen_box.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/guidance/quest_navigation.h"
#include "view/kingdom/npc/npc_objects.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace {

using namespace std::chrono_literals;
using namespace tidecrown;
using Hud = CNST_HUD;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using test::ScreenRectOf;
using HUDTarget = SelectHUDElementTask::HUDTarget;

constexpr float NOTCHES = 30;  // past either end of the zoom
constexpr float ABOVE = 8;     // pixels between an arrow's tip and the top of what it points at

// Finds the arrow by its name in the scenes and gives null when there is none, which some tests
// expect. It is looked up at each use, since a new task brings its own arrow.
base::Ref<engine::Node> Arrow() {
    return engine::Node::FindInScenes(AddHighlightTask::HIGHLIGHT_ARROW_NAME);
}

// The design table holds the slot as text under the building's enum name; the number read from it
// picks the slot in the city. The building need not be built, but the city has to be loaded.
const engine::Node& SlotOf(BuildingId building) {
    const int slot = std::stoi(Design().buildingData->buildings.at(base::EnumName(building))->slot);
    return CityController::Instance()->GetSlot(slot)->GetNode();
}

/// The view of the sea map's kind `T` nearest to where the camera was sent.
template <class T>
const engine::Node& NearestOnTheSea() {
    // The target belongs to the guidance now running, so this has to be called after that guidance
    // was started.
    const Vec3 target = QuestNavigationHelper::Current().targetPosition;
    std::vector<base::Ref<T>> views = engine::Node::FindInScenes("Kingdom")->GetAllInChildren<T>();
    // The minimum of an empty range is undefined, so an empty sea ends the test with a message
    // instead.
    if (views.empty()) {
        throw std::runtime_error("nothing of that kind in sight");
    }
    // Measures on the ground plane, x and z, so the height of a view above the water plays no part
    // in which is nearest.
    const auto distance = [&](const base::Ref<T>& view) {
        const Vec3 place = view->GetNode().Position();
        return glm::distance(Vec2(place.x, place.z), Vec2(target.x, target.z));
    };
    return std::ranges::min(views, {}, distance)->GetNode();
}

// Starts each test from a player whose flame is lit and whose quests have arrived, and offers the
// steps that the tests share.
class GuidanceJourney : public testing::Test {
protected:
    void SetUp() override {
        // A lit fire, so that what the flame's arrow points at is drawn.
        const double strong = Game().timedRewards->eternalFlame->StrongFameDuration;
        // Sets the flame's last time to StrongFameDuration plus 60 before the server's present
        // time, so the strong span is over by 60 when the game loads it.
        sandbox.EditPlayer(fmt::format(R"({{"events": {{"timed": {{"flame_last": {}, "streak": 1}}}}}})",
                                       TimersManager::ServerTime() - strong - 60));
        player.Relaunch();
        // The quests may come later than the relaunch returns. GoToQuest uses the quest it finds
        // without a check, so the wait makes sure that they are there.
        player.WaitUntil([] { return Game().questsManager->GetQuestInstanceDataById(QUEST_REWARDS) != nullptr; },
                         "the quests");
    }

    /// The player leaves the camera at one end of its zoom, then asks for the way.
    void Guide(const std::function<void()>& start, float notches) {
        player.TurnWheel(Vec2(engine::Screen::Size()) / 2.0F, notches);
        player.Settle();
        // Ends the task before it, or its arrow could satisfy the wait below before the new one
        // has appeared.
        QuestNavigationHelper::Current().EndCurrentTask();
        start();
        player.WaitUntil([] { return Arrow() != nullptr; }, "an arrow");
        player.Settle();
    }

    /// The tip of the arrow is on the target, or just above it; and stays so as the player zooms.
    void ExpectArrowOver(const std::function<const engine::Node&()>& target, std::string_view what) {
        // The first round turns the wheel by 0 and so checks the view as the guidance left it; the
        // other two go to the ends of the zoom. `target` is called in each round because its place
        // on the screen changes.
        for (const float notches : {0.F, NOTCHES, -NOTCHES}) {
            player.TurnWheel(Vec2(engine::Screen::Size()) / 2.0F, notches);
            player.Settle();
            const base::Ref<engine::Node> arrow = Arrow();
            ASSERT_TRUE(arrow) << what << ": zooming leaves the arrow";
            player.Screenshot(fmt::format("{}, {}", what, notches));
            const Rect pointer = ScreenRectOf(*arrow);
            // The arrow points downwards, so its tip is the middle of its rectangle's lower edge.
            const Vec2 tip(pointer.Center().x, pointer.Min().y);
            const Rect goal = ScreenRectOf(target());
            const std::string where = fmt::format("{}: tip at {} {}, target from {} {} to {} {}", what, tip.x, tip.y,
                                                  goal.Min().x, goal.Min().y, goal.Max().x, goal.Max().y);
            EXPECT_TRUE(arrow->IsActiveInScene()) << where;
            EXPECT_GE(tip.x, goal.Min().x) << where;
            EXPECT_LE(tip.x, goal.Max().x) << where;
            EXPECT_GE(tip.y, goal.Min().y) << where;
            // The tip may stand up to 8 pixels above the target: with an upper edge at 500, a tip
            // at 508 passes and one at 509 does not.
            EXPECT_LE(tip.y, goal.Max().y + ABOVE) << where;
        }
    }

    /// The arrow stands on the middle of the element's upper edge, and what holds the element is there to be seen.
    /// A tap there answers.
    void ExpectArrowOnTheHud(std::string_view path, std::string_view shown, std::string_view what) {
        // `path` is the element pointed at and `shown` the one that has to be visible, which may
        // be the bar that holds it. The tip has to meet the middle of the upper edge within 2
        // pixels both ways.
        const base::Ref<engine::Node> arrow = Arrow();
        ASSERT_TRUE(arrow) << what;
        player.Screenshot(what);
        const Rect goal = engine::RectTransform::Of(HudNode(path)).ScreenRect();
        const Rect pointer = engine::RectTransform::Of(*arrow).ScreenRect();
        EXPECT_TRUE(HudNode(shown).IsActiveInScene()) << what << ": the arrow points at a hidden element";
        EXPECT_NEAR(pointer.Center().x, goal.Center().x, 2) << what;
        EXPECT_NEAR(pointer.Min().y, goal.Max().y, 2) << what;
    }

    // Uses the descendant without a check, so the path has to exist in the HUD; a hidden element
    // is still found.
    static engine::Node& HudNode(std::string_view path) {
        return UI().HUDController()->GetDescendant(std::string(path))->GetNode();
    }

    // Leaves the city for the sea map. The wait is for the game's state, and the settling after it
    // lets the new view come to rest.
    void GoToSea() {
        player.Tap(Hud::PATH_MENU_ICON1);
        player.WaitUntil([] { return GameFlow::Instance().CurrentState() == GameFlowState::KINGDOM; }, "the sea map");
        player.Settle();
    }

    static void GoToQuest(const char* id) {
        QuestsHelper::GoToQuestPosition(*Game().questsManager->GetQuestInstanceDataById(id));
    }

    static constexpr const char* QUEST_REWARDS = "QUESTS_COLLECT_REWARDS";

    // Declared before the player, which is constructed from it.
    test::Sandbox sandbox;
    test::Player player{sandbox, {.gameEvents = true}};
};

// Runs the whole round once from each end of the zoom: targets in the city, then at sea, then in
// the city again by way of guidance asked for at sea.
TEST_F(GuidanceJourney, EveryArrowPointsAtWhatItNamesWhereverThePlayerLeftTheZoom) {
    for (const float notches : {NOTCHES, -NOTCHES}) {
        Guide([] { QuestsHelper::GoToPresetBuilding(BuildingId::BLDTOWNHALL); }, notches);
        ExpectArrowOver([]() -> const engine::Node& { return SlotOf(BuildingId::BLDTOWNHALL); }, "a building");

        // The free slot is noted before the guidance starts, so the arrow is compared with a slot
        // chosen independently of it.
        const base::Ref<Slot> free = BuildingsManager::GetFreeSlot(BuildingId::BLDVILLA);
        ASSERT_TRUE(free);
        Guide([] { GoToQuest("BUILD_BLDVILLA"); }, notches);
        ExpectArrowOver([&]() -> const engine::Node& { return free->GetNode(); }, "a free slot");

        // Looks the fire up at each call. It is used again after a trip to sea, when a node kept
        // from before might be gone.
        const auto fire = []() -> const engine::Node& {
            return *SlotOf(BuildingId::BLDLIGHTHOUSE).FindDescendant("fire");
        };
        Guide([] { QuestsHelper::GoToEternalFlame(); }, notches);
        ExpectArrowOver(fire, "the fire");

        // With no gift waiting the gift ship stays away, and no arrow points at the water where it would be.
        if (!Game().giftManager->GiftItemList().empty()) {
            Game().giftManager->ClaimAllGifts([](const Loots&) {});
        }
        // The gifts have to be gone before the ship is asked for, since the ship shows itself
        // while one is waiting.
        player.WaitUntil([] { return Game().giftManager->GiftItemList().empty(); }, "no gift waiting");
        QuestNavigationHelper::Current().EndCurrentTask();
        QuestsHelper::GoToPresetBuilding(BuildingId::BLDGIFTSHIP);
        // Guide would wait for an arrow that must not come, so the task is started by hand and its
        // end awaited; a missing arrow means something only after that.
        player.WaitUntil([] { return !QuestNavigationHelper::Current().CurrentTask(); }, "the way's end");
        EXPECT_FALSE(Arrow()) << "an arrow over the empty water";

        Guide([] { QuestsHelper::GoToVortexChest(); }, notches);
        ExpectArrowOver(
            []() -> const engine::Node& { return *SlotOf(BuildingId::BLDHOURLYGIFT).FindDescendant("firstVortex"); },
            "the whirlpool");

        Guide([] { GoToQuest("QUESTS_GO_CHAT"); }, notches);
        ExpectArrowOnTheHud(Hud::PATH_CHAT_BAR, Hud::PATH_CHAT_BAR, "the chat");

        GoToSea();
        Guide([] { GoToQuest("DEFEAT_NPC_1"); }, notches);
        // The function itself is handed over, not its result, so the nearest raider is worked out
        // again at each zoom.
        ExpectArrowOver(NearestOnTheSea<NPCMapObject>, "a raider");

        Guide([] { GoToQuest("GATHER_Resource1_500"); }, notches);
        ExpectArrowOver(NearestOnTheSea<GatherMapObject>, "a spot");

        // The quest bar stands in the city alone.
        Guide([] { GoToQuest(QUEST_REWARDS); }, notches);
        // Asking for the quest bar at sea takes the player back to the city, which is why the next
        // part has to go to sea again.
        ExpectArrowOnTheHud(Hud::PATH_PAX_QUEST_ICON, Hud::PATH_QUEST_BAR, "the quest bar, asked for at sea");
        player.TapAt(engine::RectTransform::Of(HudNode(Hud::PATH_PAX_QUEST_ICON)).ScreenRect().Center());
        player.WaitUntil([] { return UI().IsPanelOpen(); }, "the quests");
        // Goes back until no panel is open, however many lie on top of one another, so that the
        // HUD is free for the next step.
        while (UI().IsPanelOpen()) {
            player.PressBack();
        }
        player.Settle();

        // The flame's button on the sea map, wherever the player left the sea's zoom.
        GoToSea();
        Guide([] { QuestsHelper::GoToEternalFlame(); }, notches);
        // The flame stands in the city, so the guidance has to change the map before its arrow can
        // appear over the fire.
        ExpectArrowOver(fire, "the fire, asked for at sea");
    }
}

TEST_F(GuidanceJourney, ARefusedCommandShowsTheSlotOfTheBuildingItNeeds) {
    // The command is refused for want of this building, so the test means something only while the
    // player has none.
    ASSERT_FALSE(Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDHALLOFWAR));
    VillageCamera& camera = *VillageCamera::Instance();
    // Sends the camera to another building first, so that finding it over the right slot below is
    // the work of the command.
    camera.SetPositionCentered(SlotOf(BuildingId::BLDLIGHTHOUSE).Position());
    player.Settle();

    KingdomUserActionManager::GoToSlotToBuild(BuildingId::BLDHALLOFWAR, BuildingsType::PRESET, 1, nullptr);
    player.WaitForScreen("UpgradePanel");
    const engine::Node& slot = SlotOf(BuildingId::BLDHALLOFWAR);
    EXPECT_EQ(GameFlow::Instance().CurrentState(), GameFlowState::VILLAGE);
    // Compares addresses: the panel has to hold this very slot, not one that looks like it.
    EXPECT_EQ(&UI().CurrentController()->Parameters()->GetObject<Slot>("Slot")->GetNode(), &slot);
    const Vec2 seen(VillageCamera::Instance()->mainCamera->WorldToScreen(slot.Position()));
    const Vec2 screen(engine::Screen::Size());
    // The slot has to lie on the vertical middle line and in the upper half; on a screen 1000
    // pixels high, that is strictly between 500 and 1000.
    EXPECT_NEAR(seen.x, screen.x / 2, 2) << "the camera stands over the slot";
    EXPECT_GT(seen.y, screen.y / 2) << "the slot shows above the panel";
    EXPECT_LT(seen.y, screen.y) << "the slot shows above the panel";
}

TEST_F(GuidanceJourney, AResearchQuestOpensTheAcademysPanelAndTrainingWithoutBarracksSaysThereIsNothing) {
    // Stores an academy but no barracks, which the two halves of the test need. It follows the
    // edit in SetUp, so the game is relaunched and the quests awaited a second time.
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
        {"slot": 1, "code": "BLDACADEMY", "level": 1}]})");
    player.Relaunch();
    player.WaitUntil([] { return Game().questsManager->GetQuestInstanceDataById(QUEST_REWARDS) != nullptr; },
                     "the quests");

    GoToQuest("RESEARCH_RSCHCONSTRUCTION");
    player.WaitForScreen("ResearchPanel");
    // These are the parameters of the research panel, read here before the next walk closes it.
    const ParametersRef& bag = UI().CurrentController()->Parameters();
    EXPECT_EQ(bag->GetObject<ResearchData>("Research")->code, "RSCHCONSTRUCTION");
    EXPECT_EQ(bag->GetObject<BuildingInfo>("BuildingData"),
              Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDACADEMY));
    EXPECT_FALSE(Arrow()) << "the panel stands where the arrow would";

    const auto& quests = Game().questsManager->QuestInstanceDataList();
    // Finds a training quest by its type, so the test does not depend on which one the player has
    // at the time.
    const auto train =
        std::ranges::find_if(quests, [](const auto& quest) { return quest->QuestData->QuestType == QuestType::TRAIN; });
    ASSERT_NE(train, quests.end());
    ASSERT_FALSE(Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDBARRACKS));
    QuestsHelper::GoToQuestPosition(**train);
    player.WaitForScreen("MessagePopUp");
    // With no barracks there is nothing to point at, so the walk ends in a message, and neither a
    // panel nor an arrow may be left.
    EXPECT_EQ(UI().PopUpParameters("MessagePopUp")->GetString("MessageText"),
              "There is nothing to point you to right now. Try again once your city has grown.");
    EXPECT_FALSE(UI().IsPanelOpen()) << "the walk closed the research panel";
    EXPECT_FALSE(Arrow());
}

}  // namespace
