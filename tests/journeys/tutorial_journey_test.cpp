/*
 * Plays the tutorial of a new player from the first greeting to its end and checks, at each step,
 * the mentor's words, the arrows, the camera, the locks and the requests that reach the server.
 * The helpers each pass one stretch and begin by waiting for their own step, so they are called in
 * the tutorial's order: 1, 2, 3, 5, 11, then 6, where the line splits into two branches. Other
 * tests restart the game midway and check where the tutorial resumes. Places are compared as
 * rectangles on the screen, with y growing upwards.
 */
#include <map>

#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "layouts/BuildingsListPanel.h"
#include "layouts/ChooseBuildingPanel.h"
#include "layouts/FtuePopup.h"
#include "layouts/HUD.h"
#include "layouts/SelectHeroPopup.h"
#include "layouts/UpgradePanel.h"
#include "model/city/buildings_manager.h"
#include "model/city/city_raiders.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/text/lm.h"
#include "support/player.h"
#include "support/screen_box.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/city/scene/slot.h"
#include "view/screens/hud/hud_controller.h"
#include "view/tutorial/ftue_manager.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using test::Player;
using test::Sandbox;
using testing::HasSubstr;

// The empty slot on which the tutorial asks for a farm. The slot after it is empty too, and serves
// as the wrong choice in one test.
constexpr int FIELD = 25;
// The last test asks for each of these by name, so a lock that is not listed here would go
// unchecked.
constexpr const char* LOCKS[] = {"UI",         "Buildings",      "Slots",     "NPCs",          "Notifications",
                                 "Controller", "Hud_Visibility", "MapScroll", "Confirmations", "UI_Logs"};

// Step 3 becomes "FirstCity*3". The server's requests name parts of a step with a suffix, as in
// "FirstCity*4_40".
std::string Step(int id) {
    return "FirstCity*" + std::to_string(id);
}

// Looked up at each call, so that no test holds a reference across a restart of the game.
FTUEManager& Tutorial() {
    return *Game().ftue;
}

/// A new player, who plays the tutorial.
class TutorialJourney : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before the player is made, because it decides how new players begin.
        sandbox.SetNewPlayersKnowTheTutorial(false);
        player = std::make_unique<Player>(sandbox);
        Listen();
    }

    void Listen() {
        // The subscription sits on the running game's tutorial, so a test that starts the game
        // again calls Listen once more. The counts are kept in the fixture, and an id that is not
        // there yet starts from 0.
        Tutorial().OnTutorialTrack.Add([this](const base::Ref<FTUEBaseStep>& step) { ++announced[step->ID]; });
    }

    [[nodiscard]] static bool IsCurrent(int id) {
        // Without a current step the first condition fails and the rest is not evaluated, so the
        // answer is false.
        const base::Ref<FTUEBaseStep>& current = Tutorial().CurrentNode();
        return current && current->ID == Step(id) && current->IsRunning();
    }

    void WaitForStep(int id) {
        // The step must be current and its node must be running as well. The step's name goes
        // along as the description of what is waited for.
        player->WaitUntil(
            [id] { return IsCurrent(id) && Tutorial().GetNode(Step(id))->State == FTUENodeState::Running; }, Step(id));
    }

    /// The mentor's words, and a tap on them.
    void TapTheMentor() {
        player->WaitForScreen(PaxUINames::FTUE_POPUP);
        // The popup is dereferenced, so the wait before it is needed.
        player->TapNode(&UI().TryGetPopup(PaxUINames::FTUE_POPUP)->RootComponent()->GetNode());
    }

    void TapSlot(int index) {
        const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
        // The city is not dragged here: the slot must already be in view, which is so once the
        // tutorial has brought its camera there.
        const engine::Vec3 point = slot->GetNode().Get<engine::BoxCollider>()->WorldBounds().center;
        player->TapAt(engine::Vec2(VillageCamera::Instance()->mainCamera->WorldToScreen(point)));
    }

    [[nodiscard]] static base::Ref<engine::Node> SearchButton() {
        const base::Ref<BaseController> panel = UI().CurrentController();
        // Null while no panel is open, so a caller waits for the panel first.
        return panel ? &panel->Find(CNST_BuildingsListPanel::PATH_SEARCH_BUTTON)->GetNode() : nullptr;
    }

    void PassTheGreeting() {
        WaitForStep(1);
        TapTheMentor();
    }

    void PassTheOverview() {
        WaitForStep(2);
        player->WaitForScreen(PaxUINames::HIGHLIGHT_POPUP);
        // One more frame, in which the highlight can settle on its button.
        player->Step();
        player->TapNode(SearchButton());
        // Waits for the new words, since a tap made earlier would fall on the ones before them.
        player->WaitUntil([] { return MentorSays() == TownHallWords(); }, "the town hall's words");
        TapTheMentor();
    }

    void BuildTheFarm() {
        WaitForStep(3);
        TapSlot(FIELD);
        player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
        player->TapText("Farm");
        player->WaitForScreen(PaxUINames::UPGRADE_PANEL);
        player->Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
        // A minute covers the whole building time, which also takes the tutorial through step 4.
        player->LetTimePass(1min);
    }

    void BeatTheRaider() {
        WaitForStep(5);
        player->WaitUntil([] { return Game().cityFights->HasNPCAtSlot(0); }, "the raider");
        // The battle is started through the manager, with troops given by hand, so no popup has to
        // be tapped through.
        Game().cityFights->AttackNPC(0, {{"HOPLITE_T1", 60}, {"ARCHER_T1", 40}}, true);
        player->LetTimePass(30s);
    }

    /// The new player's only hero leads.
    void ChooseTheLeader() {
        // Step 11 comes between the raider's step 5 and the choice in step 6, in spite of its
        // number.
        WaitForStep(11);
        player->Tap(CNST_SelectHeroPopup::PATH_SELECT_BUTTON);
    }

    /// The tutorial's arrows over the city hang from the interface's camera.
    [[nodiscard]] static base::Ref<engine::Node> CityArrow() {
        const base::Ref<engine::Node> camera = engine::Node::FindInScenes("UICamera");
        // Null both without the camera and without an arrow, so the result can serve as a
        // condition in a wait.
        if (!camera) {
            return nullptr;
        }
        for (const base::Ref<engine::Node>& child : camera->ChildrenView()) {
            if (child->Name() == "HighlightArrow3D") {
                return child;
            }
        }
        return nullptr;
    }

    /// Depth first over the screens, as the tutorial looks for what it points at.
    [[nodiscard]] static base::Ref<engine::Node> FindOnCanvas(std::string_view name,
                                                              const engine::Node* parent = nullptr) {
        // A null parent means the canvas itself. A child whose own name matches is taken before
        // its descendants are searched, and the recursion passes a real node, so it does not begin
        // again from the top.
        for (const base::Ref<engine::Node>& child : (parent ? *parent : UI().Canvas()->GetNode()).ChildrenView()) {
            if (base::Ref<engine::Node> found = child->Name() == name ? child : FindOnCanvas(name, child.Get())) {
                return found;
            }
        }
        return nullptr;
    }

    /// The city's camera has come to rest over that slot.
    [[nodiscard]] static bool RestsOver(int slot) {
        const base::Ref<VillageCamera> camera = VillageCamera::Instance();
        const engine::Vec3 point = CityController::Instance()->GetSlot(slot)->GetNode().Position();
        // How far the camera is from where it would stand if it were centred on the slot at the
        // focus zoom.
        const engine::Vec3 off =
            camera->CameraPosition() - camera->GetCenteredCameraPosition(point, camera->FocusTargetZoom());
        // The squared distance is compared with 1, so no root is needed: an offset of 0.5 along
        // two axes gives 0.5 and counts as rest, one of 1 and 0.2 gives 1.04 and does not.
        return off.x * off.x + off.y * off.y + off.z * off.z < 1;
    }

    // The words come in lower case, so whatever they are compared with has to be lowered too.
    // Without the popup the result is empty, which lets a wait go on until she speaks.
    [[nodiscard]] static std::string MentorSays() {
        const base::Ref<BaseController> mentor = UI().TryGetPopup(PaxUINames::FTUE_POPUP);
        return mentor ? base::ToLower(mentor->Find(CNST_FtuePopup::PATH_DESC)->GetChild("Text")->GetText()) : "";
    }

    [[nodiscard]] static std::string TownHallWords() { return base::ToLower(LM::_("FTUE_TOWN_HALL")); }

    [[nodiscard]] static base::Rect PlaceOf(const ComponentRef& component) {
        return engine::RectTransform::Of(component->GetNode()).ScreenRect();
    }

    /// Neither the mentor nor her words lie over that place.
    static void ExpectTheMentorClearOf(const base::Rect& place, std::string_view what) {
        const base::Ref<BaseController> mentor = UI().TryGetPopup(PaxUINames::FTUE_POPUP);
        // A missing mentor fails the test but leaves just this helper, as ASSERT returns from the
        // function it stands in.
        ASSERT_TRUE(mentor);
        // Her figure and her box of words are checked apart, since the space between them may
        // rightly show what lies behind.
        for (const char* part : {CNST_FtuePopup::PATH_HERO, CNST_FtuePopup::PATH_CONTAINER}) {
            EXPECT_FALSE(PlaceOf(mentor->Find(part)).Overlaps(place)) << part << " over " << what;
        }
    }

    /// Neither lies over a row that the open panel shows, nor over a building's prices.
    static void ExpectTheMentorClearOfTheRows() {
        const base::Ref<BaseController> panel = UI().CurrentController();
        ASSERT_TRUE(panel);
        const engine::Node& root = panel->RootComponent()->GetNode();
        int shown = 0;
        for (const base::Ref<ListComponent>& list : root.GetAllInChildren<ListComponent>()) {
            for (int i = 0; i < list->Count(); ++i) {
                engine::Node& row = list->GetRow(i)->GetNode();
                base::Rect place = engine::RectTransform::Of(row).ScreenRect();
                // Cuts the row down to what the player can see, once for each mask above it. A row
                // from 0 to 100 under a mask from 60 to 200 keeps 60 to 100, and one scrolled
                // wholly out of sight keeps nothing.
                for (engine::Node* above = row.RawParent(); above; above = above->RawParent()) {
                    if (above->GetRaw<engine::Mask>()) {
                        place = place.Intersection(engine::RectTransform::Of(*above).ScreenRect());
                    }
                }
                // Inactive rows and those cut away entirely cannot be covered, so they are not
                // checked.
                if (row.IsActiveInScene() && !place.IsEmpty()) {
                    ++shown;
                    ExpectTheMentorClearOf(place,
                                           row.Name() + " " + std::to_string(i) + " of " + list->GetNode().Name());
                }
            }
        }
        // With no visible row the loops would pass without having checked anything.
        EXPECT_GT(shown, 0) << "rows of " << panel->UIObjectType();
        if (panel->UIObjectType() == PaxUINames::UPGRADE_PANEL) {
            // The prices stand outside the lists, so they need a check of their own when they are
            // shown.
            if (const ComponentRef prices = panel->Find(CNST_UpgradePanel::PATH_RESOURCES);
                prices->GetNode().IsActiveInScene()) {
                ExpectTheMentorClearOf(PlaceOf(prices), "the prices");
            }
        }
    }

    // Counts since the last ClearRequests, so after one of those it starts from 0 again.
    [[nodiscard]] int Grants() { return static_cast<int>(sandbox.Requests("/ftue/activate_step").size()); }

    // Made before the player and destroyed after it, as the player works on it throughout.
    Sandbox sandbox;
    // A pointer, because the sandbox has to be set up in SetUp before the player may start.
    std::unique_ptr<Player> player;
    // How often each step was announced, by its full name. It is not reset when the game starts
    // again.
    std::map<std::string, int> announced;
};

TEST_F(TutorialJourney, TheMentorSpeaksAndOnlyTheHighlightedElementTakesTaps) {
    WaitForStep(1);
    EXPECT_TRUE(player->Sees("Welcome to your harbour"));
    TapTheMentor();

    // The panel opens a frame after the step asks for it, and the highlight finds its button there.
    WaitForStep(2);
    player->WaitForScreen(PaxUINames::BUILDINGS_LIST_PANEL);
    player->WaitForScreen(PaxUINames::HIGHLIGHT_POPUP);
    player->Step();
    player->WaitForText("Tap the lit button");  // the mentor says what the lit button is for
    // The list fills the screen, and ends above her, so that she stands over none of its rows.
    player->Settle();
    ExpectTheMentorClearOfTheRows();
    player->Screenshot("the overview");
    const base::Ref<engine::Node> back =
        &UI().CurrentController()->Find(CNST_BuildingsListPanel::PATH_BUTTON_BACK)->GetNode();
    // The tap goes by place, so whatever lies over the button gets it. The panel stays open and
    // step 2 stays current, which shows that the button was not reached.
    player->TapAt(engine::RectTransform::Of(*back).ScreenRect().Center());
    EXPECT_TRUE(player->IsOpen(PaxUINames::BUILDINGS_LIST_PANEL));
    EXPECT_TRUE(IsCurrent(2));

    // The lit button is the first row's, the mentor names that row's building, and the camera comes to
    // rest over it before it goes on to the empty field of the next step.
    const base::Ref<BuildingInfo> lit = Game().buildings->availableBuildings.Values().front();
    // The name comes from the design data of the first building in the list, the one whose row is
    // lit.
    const std::string name = LM::_(Design().buildingData->GetBuildingData(lit->building_code)->name);
    EXPECT_THAT(MentorSays(), HasSubstr(base::ToLower(name)));
    // This time the lit button itself is tapped, and it is the one that takes the tutorial on.
    player->TapNode(SearchButton());
    player->WaitUntil([] { return MentorSays() == TownHallWords(); }, "the town hall's words");
    // The camera has brought the Town Hall into sight, and stays there until the player has heard what it is for.
    const engine::Vec3 still = VillageCamera::Instance()->CameraPosition();
    // Ten seconds without a tap must not move the camera at all: the positions are compared
    // exactly.
    player->LetTimePass(10s);
    EXPECT_EQ(VillageCamera::Instance()->CameraPosition(), still);
    const base::Rect hall = test::ScreenRectOf(CityController::Instance()->GetSlot(lit->slot_id)->GetNode());
    // The building's upper edge has to stay under the lower edge of the bar.
    EXPECT_LT(hall.Max().y, engine::RectTransform::Of(*player->Find(CNST_HUD::PATH_TOP_BAR)).ScreenRect().y)
        << name << " shows whole below the top bar";
    ExpectTheMentorClearOf(hall, name);
    EXPECT_FALSE(player->IsOpen(PaxUINames::HIGHLIGHT_POPUP));
    EXPECT_FALSE(CityArrow());
    player->Screenshot("the town hall");
    TapTheMentor();
    WaitForStep(3);
    EXPECT_TRUE(Tutorial().IsStepCompleted(Step(2)));
    player->WaitUntil([] { return RestsOver(FIELD) && CityArrow(); }, "the empty field");
}

TEST_F(TutorialJourney, TheFarmOnTheEmptySlotIsBuiltWithTheStepsResources) {
    PassTheGreeting();
    PassTheOverview();
    WaitForStep(3);
    player->Settle();
    const std::string wine = base::ToLower(LM::_(RSS::RESOURCE3));
    // The check on the mentor's words below rests on this: the farm has to be the building that
    // makes Resource3.
    ASSERT_EQ(Design().buildingData->GetBuildingDataByProducedResource(RSS::RESOURCE3)->GetBuildingId(),
              BuildingId::BLDFARM);
    EXPECT_THAT(MentorSays(), HasSubstr(wine)) << "what the farm makes";
    const base::Ref<engine::Node> arrow = CityArrow();
    ASSERT_TRUE(arrow) << "an arrow over the empty slot";
    const engine::Vec3 slot = CityController::Instance()->GetSlot(FIELD)->GetNode().Position();
    EXPECT_NEAR(arrow->Position().x, slot.x, 0.01);
    EXPECT_NEAR(arrow->Position().z, slot.z, 0.01);
    // The arrow hangs 12 units above the slot, with the same x and z.
    EXPECT_NEAR(arrow->Position().y, slot.y + 12, 0.01);
    EXPECT_TRUE(arrow->IsActiveInScene());
    // The stock before the grant, which tells later what the council sent.
    std::map<std::string, double> before;
    for (const char* resource : {RSS::RESOURCE1, RSS::RESOURCE2, RSS::RESOURCE3, RSS::RESOURCE4}) {
        before[resource] = Game().resources->GetCurrentStorageFor(resource);
    }
    // Another empty plot is not the one that the step points at.
    TapSlot(FIELD + 1);
    player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    EXPECT_TRUE(IsCurrent(3));
    // The choice was opened for the wrong plot. It is closed from code, and the camera is unlocked
    // by hand, so that the next tap can reach the right slot.
    UI().Close();
    VillageCamera::Instance()->Unlock();
    player->Settle();
    TapSlot(FIELD);
    WaitForStep(4);
    // The request is waited for before the stock is read, since the grant comes from the server.
    player->WaitUntil([this] { return Grants() == 1; }, "the grant");
    player->Settle();
    // 200 of Resource4, with 1 to spare for what moves in the meantime.
    EXPECT_NEAR(Game().resources->GetCurrentStorageFor(RSS::RESOURCE4) - before[RSS::RESOURCE4], 200, 1);
    // The mentor names what the council sent, and only that.
    player->WaitForScreen(PaxUINames::FTUE_POPUP);
    for (const auto& [resource, stock] : before) {
        // Works both ways: a resource whose stock grew must be named, and one whose stock did not
        // must be absent from her words.
        const bool sent = Game().resources->GetCurrentStorageFor(resource) > stock;
        EXPECT_EQ(base::Contains(MentorSays(), base::ToLower(LM::_(resource))), sent) << resource;
    }
    EXPECT_EQ(sandbox.Requests("/ftue/activate_step")[0].body.At("step_id").AsString(), "FirstCity*4_40");

    player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    player->Settle();
    // The mentor stands clear of the choices that she asks for.
    const base::Ref<BaseController> mentor = UI().TryGetPopup(PaxUINames::FTUE_POPUP);
    ASSERT_TRUE(mentor);
    const auto choices = UI().CurrentController()->Find<ListComponent>(CNST_ChooseBuildingPanel::PATH_BUILDINGS);
    // An empty list would let the loop below pass without a check.
    ASSERT_GT(choices->Count(), 0);
    for (int i = 0; i < choices->Count(); ++i) {
        for (const char* part : {CNST_FtuePopup::PATH_HERO, CNST_FtuePopup::PATH_CONTAINER}) {
            EXPECT_FALSE(PlaceOf(mentor->Find(part)).Overlaps(PlaceOf(choices->GetRow(i))))
                << part << " over row " << i;
        }
    }
    player->Screenshot("the mentor beside the choice");
    player->TapText("Farm");
    player->WaitForScreen(PaxUINames::UPGRADE_PANEL);
    player->Settle();
    ExpectTheMentorClearOfTheRows();
    player->Screenshot("the mentor clear of the farm's rows");
    player->Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    // Ordering the farm is not enough to end the step; it ends once the building stands.
    EXPECT_TRUE(IsCurrent(4));
    player->LetTimePass(1min);
    WaitForStep(5);
    // Neither the building nor the next step has asked for a second grant.
    EXPECT_EQ(Grants(), 1);
}

TEST_F(TutorialJourney, ARaiderAppearsTheCameraFliesToItAndBeatingItEndsTheStep) {
    PassTheGreeting();
    PassTheOverview();
    BuildTheFarm();  // the farm's panel is still open when it stands
    WaitForStep(5);
    player->Settle();
    ASSERT_THAT(MentorSays(), HasSubstr("tap him"));
    // The panel has gone, so that a tap reaches the raider in the open city, under an arrow.
    EXPECT_FALSE(UI().IsPanelOpen()) << UI().CurrentUIObject();
    const base::Ref<NPCCityObject> raider = Game().cityFights->GetNPCAtSlot(0);
    ASSERT_TRUE(raider);
    const base::Ref<engine::BoxCollider> figure = raider->GetNode().GetInChildren<engine::BoxCollider>();
    ASSERT_TRUE(figure);
    const base::Ref<engine::Camera> camera = VillageCamera::Instance()->mainCamera;
    const engine::Vec3 middle = camera->WorldToScreen(figure->WorldBounds().center);
    // Within a quarter of the width on either side of the middle: on a screen 1000 wide, between
    // 250 and 750.
    EXPECT_NEAR(middle.x, engine::Screen::Width() / 2.0F, engine::Screen::Width() / 4.0F);
    const base::Ref<engine::Node> arrow = CityArrow();
    ASSERT_TRUE(arrow) << "an arrow over the raider";
    const base::Rect body = test::ScreenRectOf(raider->GetNode());
    const base::Rect pointer = test::ScreenRectOf(*arrow);
    // Goes into the failure messages, so that a wrong place can be read from the log.
    const std::string where =
        fmt::format("the raider from {} {} to {} {}, the arrow from {} {} to {} {}", body.x, body.y, body.Max().x,
                    body.Max().y, pointer.x, pointer.y, pointer.Max().x, pointer.Max().y);
    EXPECT_NEAR(pointer.Center().x, body.Center().x, body.width / 10) << where;
    // The lower edge of the arrow is its point, and it has to lie between the raider's middle and
    // the top of his head.
    EXPECT_GE(pointer.y, body.Center().y) << "the arrow points at his upper half, " << where;
    EXPECT_LE(pointer.y, body.Max().y) << where;
    EXPECT_LT(pointer.Max().y, engine::RectTransform::Of(*player->Find(CNST_HUD::PATH_TOP_BAR)).ScreenRect().y)
        << "the whole arrow shows below the top bar, " << where;
    ExpectTheMentorClearOf(body, "the raider");
    player->Screenshot("the raider under the arrow");
    // Slot 1 is empty, so the end of a battle raised for it next belongs to no raider in the city.
    EXPECT_FALSE(Game().cityFights->HasNPCAtSlot(1));
    // The end of a fight on another slot is not this raider's.
    Game().cityRaiders->OnCityNpcBattleEnd.Raise({.city_slot = 1}, {});
    player->Settle();
    EXPECT_TRUE(IsCurrent(5));

    // Tapping him asks what to do with him.
    player->TapAt(engine::Vec2(middle));
    player->WaitForScreen(PaxUINames::NPC_POPUP);
    // The battle goes through the manager, not through the popup that has just opened.
    BeatTheRaider();
    WaitForStep(11);
    EXPECT_TRUE(Tutorial().IsStepCompleted(Step(5)));
}

TEST_F(TutorialJourney, AFreshDeviceResumesAfterTheLastCheckpointAndGrantsNothingTwice) {
    PassTheGreeting();
    PassTheOverview();
    WaitForStep(3);
    TapSlot(FIELD);
    WaitForStep(4);
    player->WaitUntil([this] { return Grants() == 1; }, "the grant");
    player->LetTimePass(30s);
    // Read from the sandbox after the grant, to be compared once the step has been played again.
    const double silver = sandbox.StoredPlayer().At("resources").At("Resource4").AsDouble();

    // The same account on a device whose files are gone. The tap on the field saved nothing, so the field's step is
    // played again, and the farm's after it.
    const std::string device = base::Trim(base::ReadFile(test::TempDir() / "data" / "device-id"));
    // Empties the log, so that Grants counts from 0 and the order of requests below is the new
    // device's alone.
    sandbox.ClearRequests();
    player->MoveToDevice(device);
    // A new run of the game has a new tutorial to listen to.
    Listen();
    WaitForStep(3);
    TapSlot(FIELD);
    WaitForStep(4);
    // The game asks for the grant again, and it is the stored amount that must not grow, as the
    // last check shows.
    player->WaitUntil([this] { return Grants() == 1; }, "the grant asked again");
    player->Settle();
    // The replayed step resets its quest only once the quests have come, and so goes on.
    std::vector<std::string> paths;
    for (const test::LoggedRequest& request : sandbox.Requests()) {
        paths.push_back(request.path);
    }
    const auto reset = std::ranges::find(paths, "/quest/reset-quest");
    ASSERT_NE(reset, paths.end());
    // The search ends at the reset and returns that place when nothing is found, so a different
    // result means that the progress was fetched earlier.
    EXPECT_NE(std::find(paths.begin(), reset, "/quest/get_events_progress"), reset);
    EXPECT_NEAR(sandbox.StoredPlayer().At("resources").At("Resource4").AsDouble(), silver, 1);
}

// A kill while the player picks the farm comes back to the empty field, with the camera over it and its arrow, and
// the field's tap opens the choice again.
TEST_F(TutorialJourney, AKillAtTheFarmsChoiceComesBackToTheFieldWithItsCameraAndArrow) {
    PassTheGreeting();
    PassTheOverview();
    WaitForStep(3);
    TapSlot(FIELD);
    WaitForStep(4);
    player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    // Leaves time for the game to save, so the kill comes after whatever it has written at this
    // point.
    player->Wait(2s);

    player->RelaunchAfterKill();
    Listen();
    WaitForStep(3);
    // Both are needed: the camera at rest over the field and the arrow above it.
    player->WaitUntil([] { return RestsOver(FIELD) && CityArrow(); }, "the empty field");
    EXPECT_THAT(MentorSays(), HasSubstr("empty field"));
    player->Screenshot("the field again after a kill");
    TapSlot(FIELD);
    player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    WaitForStep(4);
}

// Once the farm is being built, the field's step has nothing left to ask: after a kill it passes on to the farm's,
// and the tutorial goes on.
TEST_F(TutorialJourney, AKillWhileTheFarmIsBuiltPassesTheFieldAndGoesOn) {
    PassTheGreeting();
    PassTheOverview();
    WaitForStep(3);
    TapSlot(FIELD);
    player->WaitForScreen(PaxUINames::CHOOSE_BUILDING_PANEL);
    player->TapText("Farm");
    player->WaitForScreen(PaxUINames::UPGRADE_PANEL);
    player->Tap(CNST_UpgradePanel::PATH_BUTTON_UPGRADE);
    // The farm is ordered but has not reached level 1, so the kill falls into the building time.
    ASSERT_FALSE(Game().buildings->HasBuildingWithLevelOrAbove(BuildingId::BLDFARM, 1));

    player->RelaunchAfterKill();
    Listen();
    // The building time runs out after the restart, and with it step 4 can end.
    player->LetTimePass(1min);
    WaitForStep(5);
    EXPECT_TRUE(Tutorial().IsStepCompleted(Step(4)));
}

TEST_F(TutorialJourney, TheSecondExitRunsItsOwnBranchAndTheOrLinkJoinsTheMainLine) {
    PassTheGreeting();
    PassTheOverview();
    BuildTheFarm();
    BeatTheRaider();
    ChooseTheLeader();
    WaitForStep(6);
    // The first tap closes whatever panel the city left open.
    while (GameFlow::Instance().CurrentState() != GameFlowState::KINGDOM) {
        // One tap may do no more than close a panel, so it is repeated until the game is in the
        // kingdom.
        player->Tap(CNST_HUD::PATH_MENU_ICON1);
    }
    WaitForStep(8);
    // The exits count from 0: going to the sea map takes exit 1 to step 8, while the city's button
    // takes exit 0 to step 7.
    EXPECT_EQ(Tutorial().GetStepCompletitionOutIndex(Step(6)), 1);
    TapTheMentor();
    WaitForStep(10);
    // Her last words bring back the quest bar, and leave it in sight.
    player->Settle();
    const base::Ref<engine::Node> questBar = player->Find(CNST_HUD::PATH_QUEST_BAR);
    ASSERT_TRUE(questBar);
    ExpectTheMentorClearOf(engine::RectTransform::Of(*questBar).ScreenRect(), "the quest bar");
    // Nothing of the sea map's own stands under it: the eye toggle stays in reach, and the map's hint gives way.
    ASSERT_TRUE(player->Find(CNST_HUD::PATH_HIDE_ICON));
    for (const char* path : {CNST_HUD::PATH_HIDE_ICON, CNST_HUD::PATH_INFO_TEXT}) {
        // Either of them may be gone, and then there is nothing to overlap. The toggle was
        // required just before, so the gap concerns the hint.
        if (const base::Ref<engine::Node> other = player->Find(path)) {
            EXPECT_FALSE(engine::RectTransform::Of(*other).ScreenRect().Overlaps(
                engine::RectTransform::Of(*questBar).ScreenRect()))
                << path;
        }
    }
    player->Screenshot("the mentor's last words on the sea map");
    // Step 9 is complete after step 8 alone, so it did not wait for step 7, whose branch has been
    // disabled.
    EXPECT_TRUE(Tutorial().IsStepCompleted(Step(9)));
    EXPECT_FALSE(Tutorial().IsStepCompleted(Step(7)));
    EXPECT_EQ(Tutorial().GetNode(Step(7))->State, FTUENodeState::Disabled);
}

TEST_F(TutorialJourney, AtTheEndNoLockIsHeldTheHudIsBackAndEachStepWasAnnouncedOnce) {
    PassTheGreeting();
    PassTheOverview();
    BuildTheFarm();
    BeatTheRaider();
    ChooseTheLeader();
    WaitForStep(6);
    // The mentor names the hall that the city's branch waits for, and an arrow stands at the button that opens it,
    // in sight.
    player->Settle();
    // Kept now, since the tap below brings the next step and with it other words.
    const std::string words = MentorSays();
    const base::Ref<engine::Node> arrow = FindOnCanvas("HighlightArrow2D");
    ASSERT_TRUE(arrow) << "an arrow at the way into the city's branch";
    // The arrow is hung on the button it points at, so its parent is what has to be tapped.
    const base::Ref<engine::Node> button = arrow->Parent();
    // The image's rectangle is measured rather than the arrow's own node, so the check is on what
    // is drawn.
    const base::Rect pointer = engine::RectTransform::Of(arrow->GetInChildren<engine::Image>()->GetNode()).ScreenRect();
    const base::Rect goal = engine::RectTransform::Of(*button).ScreenRect();
    EXPECT_TRUE(arrow->IsActiveInScene());
    const base::Rect screen(0, 0, engine::Screen::Width(), engine::Screen::Height());
    // With its two opposite corners on the screen, the whole rectangle is.
    EXPECT_TRUE(screen.Contains(pointer.Min()) && screen.Contains(pointer.Max())) << "in sight";
    // The arrow may stand off the button's middle by a quarter of the button's width at most.
    EXPECT_NEAR(pointer.Center().x, goal.Center().x, goal.width / 4);
    ExpectTheMentorClearOf(pointer, "the arrow");
    const base::Rect bar = engine::RectTransform::Of(*player->Find(CNST_HUD::PATH_TOP_BAR)).ScreenRect();
    EXPECT_LE(pointer.Max().y, bar.y) << "the arrow stands clear of the top bar";
    player->Screenshot("the choice of rule");
    player->TapNode(button);
    WaitForStep(7);
    EXPECT_EQ(Tutorial().GetStepCompletitionOutIndex(Step(6)), 0);
    EXPECT_THAT(words, HasSubstr(base::ToLower(LM::_("ButtonHallOfHeroes"))));
    TapTheMentor();
    WaitForStep(10);
    TapTheMentor();
    player->WaitUntil([] { return Tutorial().IsStepCompleted(Step(10)); }, "the end");
    player->Settle();

    for (const char* lock : LOCKS) {
        EXPECT_TRUE(Tutorial().IsNotLocked(lock)) << lock;
    }
    EXPECT_FALSE(Tutorial().IsUnderWay());
    EXPECT_TRUE(PlayerPrefsManager::GetBool(HUDController::HIDE_TO_FTUE, false));
    EXPECT_TRUE(player->Find(CNST_HUD::PATH_PLAYER_IMAGE)->IsActiveInScene());
    // Step 8 is left out because this run takes the city's branch, and it is checked on its own
    // below.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        // Reading a missing id gives 0, so a step that was not announced fails here, as does one
        // announced twice.
        EXPECT_EQ(announced[Step(id)], 1) << Step(id);
    }
    // `contains` adds no entry, unlike the brackets above, so it tells whether the step was ever
    // announced.
    EXPECT_FALSE(announced.contains(Step(8)));

    // With the tutorial over, a panel opens again and the back key closes it, which the locks
    // would show in practice if one were still held.
    UI().ShowPanel(PaxUINames::BUILDINGS_LIST_PANEL, ControllerParameters::Empty());
    player->WaitForScreen(PaxUINames::BUILDINGS_LIST_PANEL);
    player->PressBack();
    EXPECT_FALSE(UI().IsPanelOpen());
}

TEST_F(TutorialJourney, ADeveloperResetTellsTheServerAndPlaysTheFirstStepAgain) {
    PassTheGreeting();
    PassTheOverview();
    WaitForStep(3);
    // From here on the log holds what the reset sends.
    sandbox.ClearRequests();

    Tutorial().ClearAll();
    player->Settle();
    const auto resets = sandbox.Requests("/ftue/debug/reset_step");
    ASSERT_EQ(resets.size(), 1U);
    // The reset names no step: its body is an empty object.
    EXPECT_EQ(base::json::Encode(resets[0].body), "{}");
    WaitForStep(1);
    // The greeting had been completed earlier in this test, so the reset has also cleared what the
    // game itself remembers.
    EXPECT_FALSE(Tutorial().IsStepCompleted(Step(1)));
    player->WaitForScreen(PaxUINames::FTUE_POPUP);
}

}  // namespace
}  // namespace tidecrown
