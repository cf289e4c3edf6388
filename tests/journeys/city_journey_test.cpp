/*
 * Plays the city as its owner would and checks that the views follow the model: buildings rise,
 * gain levels, are demolished and show their work, and raiders are fought. StartWith stores a
 * player and logs in again; the other helpers send orders, tap slots or change the scene, and the
 * waits let server answers, animations and game time catch up. Fights report into the outcomes
 * list, which WaitForOutcomes watches by its length. A finished upgrade replaces a building's
 * view, so the tests look views up anew by slot and keep an old one to see it go.
 */
#include <gmock/gmock.h>

#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "engine/animation/animator.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/resources/resources.h"
#include "engine/text/world_text.h"
#include "engine/world/box_collider.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "support/player.h"
#include "support/sandbox_fixture.h"
#include "support/test_support.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/jobs/building_animation_controller.h"
#include "view/city/jobs/destroy_building_animation.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/city_visual_data.h"
#include "view/city/scene/level_indicator.h"
#include "view/city/scene/slot.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using enum BuildingId;
using engine::Vec2;

// Slot numbers on the city's ground. The tests also use FIELD + 1, the next slot for a farm. The
// slots that Attack takes are the raiders' own and are counted separately.
constexpr int TOWN_HALL = 0, ACADEMY = 2, EMBASSY = 7, BARRACKS = 15, HOSPITAL = 16, MINE = 23, FIELD = 25;

class CityJourney : public testing::Test {
protected:
    /// Logs in again as a rich player with these buildings beside a town hall of level 6.
    void StartWith(std::string_view buildings, std::string_view more = {}) {
        // Both pieces are pasted into the JSON as they are: buildings needs at least one entry, as
        // a comma stands before it, and more must end with a comma of its own, since the resources
        // follow it.
        sandbox.EditPlayer(fmt::format(
            R"({{"buildings": [{{"slot": 0, "code": "BLDTOWNHALL", "level": 6}}, {}], {}
                 "resources": {{"Resource1": 9000, "Resource2": 9000, "Resource3": 900, "Resource4": 9000}}}})",
            buildings, more));
        player.Relaunch();
    }

    static CityController& City() { return *CityController::Instance(); }
    static VillageCamera& Camera() { return *VillageCamera::Instance(); }
    // A finished upgrade puts a new view into the slot, so ask again after each change. StateAt
    // and BadgeAt use the result unchecked, so the slot must have a view.
    static base::Ref<BuildingVisual> ViewAt(int slot) { return City().GetSlot(slot)->buildingVisual.Lock(); }
    static std::string StateAt(int slot) { return ViewAt(slot)->animator()->StateName(); }
    /// Empty when none is shown.
    static std::string BadgeAt(int slot) {
        const auto badge = ViewAt(slot)->GetNode().GetInChildren<LevelIndicator>();
        return badge ? badge->levelIndicator->GetText() : "";
    }
    template <class T>
    static size_t Shown() {
        return City().GetNode().GetAllInChildren<T>().size();
    }

    void WaitForState(int slot, std::string_view state) {
        player.WaitUntil([&] { return StateAt(slot) == state; }, state);
    }
    void WaitForEffects() {
        player.WaitUntil(
            [] { return Shown<BuildingAnimationController>() + Shown<DestroyBuildingAnimationController>() == 0; },
            "the effects' end");
    }
    // The node must carry a BoxCollider itself. The camera moves until the collider's middle is
    // the middle of the view, and one step is played so that the tap is aimed from the camera's
    // new place.
    void TapInCity(const engine::Node& node) {
        const engine::Vec3 middle = node.Get<engine::BoxCollider>()->WorldBounds().center;
        Camera().SetPosition(Camera().GetCenteredCameraPosition(middle, Camera().CameraZoom(), {0.5F, 0.5F}));
        player.Step();
        player.TapWorld(middle);
    }
    /// Returns once the camera has arrived and the choice of buildings is asked for.
    void TapFreeSlot(int slot) {
        bool asked = false;
        // The listener writes to a local variable by reference, so it has to be removed before
        // returning; a later tap would write to a variable that is gone.
        const auto listener = City().onSlotClicked.Add([&](const base::Ref<Slot>& tapped) {
            // Both must hold when the click is told: the right slot was tapped, and a panel is
            // already queued.
            asked = tapped->slotIndex == slot && UI().CurrentShowPanelQueueLength() > 0;
        });
        TapInCity(City().GetSlot(slot)->GetNode());
        player.WaitUntil([&] { return asked; }, "the choice of buildings");
        City().onSlotClicked.Remove(listener);
    }
    void Order(BuildingId code, int slot) {
        // Whether such a building already stands decides the request: Order(BLDMINE, MINE) over a
        // level 5 mine asks for an upgrade, Order(BLDFARM, FIELD) on bare ground for a
        // construction.
        const bool stands = Game().buildings->HasBuildingAtSlot(code, slot);
        Requests().SendConstructAction({.building_code = code, .slot_id = slot, .isUpgrade = stands}, [](auto&) {});
        player.Settle();
    }
    void CancelJob() {
        // Needs a running job, since the first one is taken without a look at how many there are.
        const auto jobs = Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::building_building});
        Requests().SendCancelBuildAction({.task_id = jobs.at(0)->TimerId()}, [](auto&) {});
        player.Settle();
    }
    // Leaves the city or comes back to it, so two calls in a row end where they began.
    void ChangeScene() {
        GameFlow::Instance().ChangeGameState();
        player.WaitUntilPlaying();
    }
    void CloseScreens() {
        UI().Close();
        Camera().Unlock();
        player.Step();
    }

    void Attack(int slot, int hoplites) {
        Game().cityFights->AttackNPC(slot, {{"HOPLITE_T1", hoplites}}, true,
                                     [this](const NPCCityAttackResponseData& end) { outcomes.push_back(end.won); });
    }
    void WaitForOutcomes(size_t count) {
        // The count is the total since the test began, not the number of new fights. It must match
        // exactly, so a fight that ended twice would overshoot it.
        player.WaitUntil([&] { return outcomes.size() == count; }, "the fight's end");
        player.Settle();
    }
    void ExpectTroopsAsOnTheServer() {
        base::json::Value troops = sandbox.StoredPlayer()["troops"];
        EXPECT_EQ(Game().troops->GetInBarracksTroopsAmount("HOPLITE_T1"), troops["alive"]["HOPLITE_T1"].AsInt64());
        EXPECT_EQ(Game().troops->GetInjuredTroopsAmount("HOPLITE_T1"), troops["injured"]["HOPLITE_T1"].AsInt64());
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
    std::vector<bool> outcomes;
};

TEST_F(CityJourney, ALoginShowsEveryBuildingAndTheRunningUpgrade) {
    StartWith(R"({"slot": 23, "code": "BLDMINE", "level": 5}, {"slot": 24, "code": "BLDFARM", "level": 15})");
    // Ordered before the pause, so that the game resumes with the upgrade still running. That is
    // why the mine's badge below reads 5 and one effect is on show.
    Order(BLDMINE, MINE);
    player.PauseAndResume();
    player.WaitUntilPlaying();
    player.Wait(10s);

    EXPECT_EQ(BadgeAt(TOWN_HALL), "6");
    EXPECT_EQ(BadgeAt(MINE), "5");
    EXPECT_TRUE(ViewAt(ACADEMY)->locked());
    EXPECT_EQ(BadgeAt(ACADEMY), "");
    EXPECT_EQ(City().GetSlot(MINE)->GetNode().GetAllInChildren<BuildingVisual>(engine::Search::All).size(), 1U);
    const auto highest = ViewAt(24)->GetNode().GetInChildren<LevelIndicator>();
    EXPECT_EQ(highest->render->GetMaterial(), highest->maxLevelMat);
    ASSERT_EQ(Shown<BuildingAnimationController>(), 1U);
    EXPECT_FALSE(City().GetNode().GetInChildren<BuildingAnimationController>()->canSkipEnd());

    EXPECT_EQ(BuildingsManager::GetFreeSlot(BLDACADEMY), City().GetSlot(ACADEMY));
    EXPECT_FALSE(BuildingsManager::GetFreeSlot(BLDTOWNHALL));
    // Slot 24 is taken by the level 15 farm and FIELD is excluded by the list, so the next one is
    // 26.
    EXPECT_EQ(BuildingsManager::GetFreeSlot(BLDFARM, {FIELD}), City().GetSlot(FIELD + 1));
}

TEST_F(CityJourney, EveryLevelOfEveryBuildingHasALook) {
    for (const auto& [code, data] : Design().buildingData->buildings) {
        for (int level = 1; level <= std::ssize(data->levels); ++level) {
            const BuildingInfo building(data->GetBuildingId(), 0, level);
            const auto path = City().GetPrefabForNextLevel(building, BuildAction::AlreadyBuilt, true);
            EXPECT_TRUE(path && engine::Resources::Load<BuildingVisual>(*path)) << code << " " << level;
        }
    }
}

TEST_F(CityJourney, AFarmIsBuiltOnATappedSlot) {
    StartWith(R"({"slot": 23, "code": "BLDMINE", "level": 1})");
    TapFreeSlot(FIELD);
    EXPECT_EQ(Camera().CameraZoom(), Camera().FocusTargetZoom());
    CloseScreens();

    Order(BLDFARM, FIELD);
    EXPECT_EQ(Shown<BuildingAnimationController>(), 1U);
    // The effect starts with the order, but the farm does not count as built until the job has
    // ended.
    EXPECT_FALSE(Game().buildings->IsBuilt(BLDFARM));
    int banners = 0;
    NotificationManager::OnNotifShow().Add([&] { ++banners; });
    player.WaitUntil([] { return Game().buildings->IsBuilt(BLDFARM); }, "the farm");
    player.WaitUntil([&] { return banners > 0; }, "a banner");
    WaitForEffects();
    EXPECT_EQ(BadgeAt(FIELD), "1");
    WaitForState(FIELD, "buildingAnimON");
}

TEST_F(CityJourney, AnUpgradeGivesANewLookWhereverThePlayerIs) {
    StartWith(R"({"slot": 23, "code": "BLDMINE", "level": 5}, {"slot": 25, "code": "BLDFARM", "level": 5})");
    const auto oldMine = ViewAt(MINE);
    Order(BLDMINE, MINE);
    // The upgrade runs out while the player is away, so on return the new view must stand there at
    // once, without an effect.
    ChangeScene();
    player.LetTimePass(2min);
    ChangeScene();
    EXPECT_FALSE(oldMine.IsAlive());
    EXPECT_EQ(BadgeAt(MINE), "6");
    EXPECT_EQ(Shown<BuildingAnimationController>(), 0U);

    const auto oldFarm = ViewAt(FIELD);
    Game().buildings->OnInstantUpgradeBuilding(Game().buildings->GetBuildingAtSlot(FIELD));
    // With the city on show, the old view stays while the effect plays and is gone once it has
    // ended.
    EXPECT_EQ(ViewAt(FIELD), oldFarm);
    WaitForEffects();
    EXPECT_FALSE(oldFarm.IsAlive());
    EXPECT_EQ(BadgeAt(FIELD), "6");

    ChangeScene();
    // Upgraded while the player is away: 6 becomes 7, again with no effect left to play on return.
    Game().buildings->OnInstantUpgradeBuilding(Game().buildings->GetBuildingAtSlot(FIELD));
    ChangeScene();
    EXPECT_EQ(BadgeAt(FIELD), "7");
    EXPECT_EQ(Shown<BuildingAnimationController>(), 0U);
}

TEST_F(CityJourney, CancellingAndDemolishingFreeTheirSlots) {
    StartWith(R"({"slot": 15, "code": "BLDBARRACKS", "level": 1}, {"slot": 26, "code": "BLDFARM", "level": 1})");
    Order(BLDFARM, FIELD);
    CancelJob();
    Order(BLDEMBASSY, EMBASSY);
    // Work in progress already unlocks the view; cancelling it must lock the view again.
    EXPECT_FALSE(ViewAt(EMBASSY)->locked());
    // While it rises, a tap leads to the works, not to the building's own panel.
    TapInCity(ViewAt(EMBASSY)->GetNode());
    player.WaitForScreen(PaxUINames::UPGRADE_PANEL);
    CloseScreens();
    CancelJob();
    EXPECT_TRUE(ViewAt(EMBASSY)->locked());

    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 20}}}, [](auto&) {});
    player.Settle();
    City().EnableDestroyMode(true);
    for (const auto& part : ViewAt(BARRACKS)->GetNode().Children()) {
        // The tap is aimed at the child that takes clicks, not at the building's own node.
        if (part->Get<VisualEventClick>()) {
            TapInCity(*part);
        }
    }
    player.WaitForText("This building is busy: Training.");
    player.TapText("Cancel");
    ViewAt(FIELD + 1)->DestroyBuilding();
    player.Settle();
    City().EnableDestroyMode(false);
    WaitForEffects();
    // The one request is the farm's; the barracks, cancelled at the warning, must not have sent
    // any.
    EXPECT_EQ(sandbox.Requests("/building/deconstruct").size(), 1U);

    // One slot lost its job and the other its building. Both must be empty in the model and offer
    // the choice of buildings when tapped.
    for (const int slot : {FIELD, FIELD + 1}) {
        EXPECT_FALSE(Game().buildings->GetBuildingAtSlot(slot));
        TapFreeSlot(slot);
        CloseScreens();
    }
}

TEST_F(CityJourney, TheViewSpringsBackAndYieldsToAFullScreenPanel) {
    const Vec2 screen(engine::Screen::Size());
    const Vec2 middle = screen * 0.5F;
    // Each drag goes half a screen to the right, repeated until the view is pulled past its edge
    // by a ratio of 0.05. The check of the clock ends the loop if the edge is never reached.
    while (Camera().GetOutSideRubberBandRatio() < 0.05F) {
        ASSERT_LT(base::Clock::Time(), 60) << "the edge is out of reach";
        player.Drag(screen * Vec2(0.25F, 0.5F), screen * Vec2(0.75F, 0.5F));
    }
    player.Wait(4s);
    EXPECT_NEAR(Camera().GetOutSideRubberBandRatio(), 0, 0.001);

    for (int notch = 0; notch < 20; ++notch) {
        player.TurnWheel(middle, 1);
    }
    // Read right after the wheel, before the view springs back. A greater zoom is farther out, so
    // two seconds later it must have grown by more than 1.
    const float closest = Camera().CameraZoom();
    player.Wait(2s);
    EXPECT_GT(Camera().CameraZoom(), closest + 1);

    UI().ShowPanel(PaxUINames::TERMS_AND_CONDITIONS_LIST, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::TERMS_AND_CONDITIONS_LIST);
    EXPECT_FALSE(engine::Camera::Main());
    CloseScreens();
    EXPECT_EQ(engine::Camera::Main(), Camera().mainCamera.Lock());
}

TEST_F(CityJourney, ABeatenRaiderGoesAndAVictoriousOneStays) {
    StartWith(R"({"slot": 16, "code": "BLDHOSPITAL", "level": 1})", R"("troops": {"alive": {"HOPLITE_T1": 500}},)");
    CityFightsManager& raiders = *Game().cityFights;
    int reports = 0;
    std::vector<int> tapped;
    Game().mail->onReportAdded.Add([&] { ++reports; });
    raiders.OnCityNPCClicked.Add([&](const NPCCityPointInfo& point) { tapped.push_back(point.slot_id); });

    Attack(0, 400);
    player.Wait(5s);
    EXPECT_TRUE(raiders.HasNPCAtSlot(0));
    EXPECT_EQ(reports, 0) << "the report waits for the fight";
    // The attack went out just before the wait of 5 s, so it began that much earlier than now.
    const double sent = base::Clock::Time() - 5;
    WaitForOutcomes(1);
    EXPECT_LT(base::Clock::Time() - sent, 11.5) << "the clips end the fight, not its time limit";
    EXPECT_FALSE(raiders.HasNPCAtSlot(0));
    EXPECT_EQ(Shown<NPCCityObject>(), 2U);
    player.WaitUntil([&] { return reports == 1; }, "the report");
    EXPECT_TRUE(Game().mail->reportsData.Values().back()->IsCityNPC()) << "the mailbox tells it as a city's fight";

    // This one lands again while the city is on show, and its fights too end by their clips.
    raiders.SpawnNPC(*raiders.GetNPCAtSlot(2)->Info, true);
    // Starts at 2 because outcomes already holds the first fight and WaitForOutcomes counts from
    // the beginning.
    for (size_t fight = 2; fight <= 3; ++fight) {
        TapInCity(CityFightsManager::SlotsNPC().at(2)->GetNode());
        EXPECT_TRUE(player.IsOpen(PaxUINames::NPC_POPUP)) << "a tap on a raider offers the attack";
        CloseScreens();
        const double attacked = base::Clock::Time();
        Attack(2, 1);
        WaitForOutcomes(fight);
        EXPECT_LT(base::Clock::Time() - attacked, 11.5);
    }
    EXPECT_THAT(tapped, testing::ElementsAre(2, 2));
    EXPECT_THAT(outcomes, testing::ElementsAre(true, false, false));
    EXPECT_EQ(Shown<NPCCityObject>(), 2U);
    EXPECT_EQ(reports, 3);
    ExpectTroopsAsOnTheServer();
}

TEST_F(CityJourney, AFightEndsOnceWhateverInterruptsIt) {
    StartWith(R"({"slot": 16, "code": "BLDHOSPITAL", "level": 1})", R"("troops": {"alive": {"HOPLITE_T1": 500}},)");
    // Four entries, yet three raiders are expected on show further down: the one for 9 finds no
    // place in the city.
    const NPCCitySpawnAndGetResponse spawn = {
        {{0, 1, "Hector"}, {1, 2, "Artemis"}, {2, 3, "Perseus"}, {9, 1, "Hector"}}};
    CityFightsManager& raiders = *Game().cityFights;

    Attack(0, 400);
    player.Wait(2s);
    raiders.SpawnNPCs(spawn, true);  // while the fight plays
    // No wait stands before this check: replacing the raiders in mid-fight has to end the fight at
    // once and hand over its outcome.
    EXPECT_EQ(outcomes.size(), 1U);
    Attack(1, 400);
    raiders.SpawnNPCs(spawn, true);  // before the answer
    WaitForOutcomes(2);
    EXPECT_EQ(Shown<NPCCityObject>(), 3U) << "the new raiders are not the beaten ones";

    Attack(2, 1);
    player.Settle();
    ChangeScene();
    WaitForOutcomes(3);
    // Longer than the 11.5 s that the fights of the test above may take, so a second ending of the
    // last fight would have come by now and made the list longer than three.
    player.Wait(13s);
    EXPECT_THAT(outcomes, testing::ElementsAre(true, true, false));
    ExpectTroopsAsOnTheServer();
}

TEST_F(CityJourney, BuildingsShowTheirWork) {
    StartWith(R"({"slot": 7, "code": "BLDEMBASSY", "level": 1}, {"slot": 15, "code": "BLDBARRACKS", "level": 1},
                 {"slot": 16, "code": "BLDHOSPITAL", "level": 1})",
              R"("troops": {"injured": {"HOPLITE_T1": 20}},)");
    WaitForState(HOSPITAL, "TroopsInside");
    Requests().SendTrainAction({.troops = {{"HOPLITE_T1", 20}}}, [](auto&) {});
    WaitForState(BARRACKS, "Loop");
    EXPECT_NE(StateAt(1), "Loop") << "the wall works on traps alone";
    Requests().HealAction({.troops = {{"HOPLITE_T1", 20}}}, [](auto&) {});
    WaitForState(HOSPITAL, "TroopsAreHealing");
    player.LetTimePass(10min);
    WaitForState(BARRACKS, "Outro");
    WaitForState(HOSPITAL, "HospitalEmpty");

    WaitForState(EMBASSY, "Embassy_activeOFF");
    for (const auto& [tag, state] : {std::pair("ARG", "Embassy_activeON"), std::pair("", "Embassy_activeOFF")}) {
        // The tag is set directly in the game's user data, so the change is announced by hand for
        // the embassy to follow. A tag turns its animation on, and an empty one turns it off
        // again.
        Game().user->userData->ChangeAllianceTag(tag);
        Game().user->OnAlianceStatusChange();
        WaitForState(EMBASSY, state);
    }
}

TEST_F(CityJourney, TheVaultAndTheCargoShipFollowTheirStores) {
    constexpr int VAULT = 4, CARGO_SHIP = 10;
    WaitForState(VAULT, "vault_activeOFF");
    Game().resources->SetResourcesInVault({{RSS::RESOURCE1, 10}});
    WaitForState(VAULT, "vault_activeON");

    const auto cargo = base::Make<CargoQuestInstanceItem>();
    // Both lists share one cargo object, so setting its state below changes it for both. The
    // alliance's list is filled too, yet no alliance chest may appear.
    Game().cargo->addedCargoQuests = Game().cargo->addedAllianceCargoQuests = {{"1", cargo}};
    const auto ship = ViewAt(CARGO_SHIP)->animator();
    for (const CargoState state : {CargoState::OFFLOAD, CargoState::OFFLOADING, CargoState::COLLECT}) {
        cargo->cargoState = state;
        // The state is set directly, so the event is raised by hand for the ship to take it up.
        // The flags for chest, crane and ready chest are then: OFFLOAD yes, no, no; OFFLOADING
        // yes, yes, no; COLLECT no, no, yes.
        Game().cargo->OnOffloadStarted.Raise();
        EXPECT_EQ(ship->GetBool("HasRegularChest"), state != CargoState::COLLECT);
        EXPECT_EQ(ship->GetBool("RegularCraneIsActive"), state == CargoState::OFFLOADING);
        EXPECT_EQ(ship->GetBool("RegularChestIsReadyToCollect"), state == CargoState::COLLECT);
        EXPECT_FALSE(ship->GetBool("HasAllianceChest")) << "the player is in no alliance";
    }
}

}  // namespace
}  // namespace tidecrown
