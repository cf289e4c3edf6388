/*
 * Brings the city into its notable looks and measures what each costs in draw calls; some tests
 * also check that slots stay open to taps. Pictures are saved only when a gallery folder is set,
 * and without one the same checks still run. A test prepares the city, through the managers or by
 * editing the stored player and relaunching, and then calls Show, which waits, measures and
 * perhaps saves. One further test takes no picture and plays the clips of the templates instead.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/world/box_collider.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/game/game_manager.h"
#include "support/peopled_world.h"
#include "support/player.h"
#include "support/screen_box.h"
#include "support/ui_stage.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/scene/city_visual_data.h"
#include "view/city/scene/slot.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int MOST_DRAW_CALLS = 60;
// Slot index of the ship, which is excused from the check for covered slots because it may be
// away.
constexpr int GIFT_SHIP = 11;
constexpr float WIDEST_ZOOM = 180;

class CityGallery : public testing::Test {
protected:
    /// Every slot's middle must take its own taps, whatever stands in front of it.
    static void ExpectNoSlotIsCovered() {
        const engine::Vec3 forward = VillageCamera::Instance()->mainCamera->GetNode().Forward();
        for (const base::Weak<Slot>& slot : CityController::Instance()->slots) {
            // The ray starts 500 units before the slot, on the camera's side, and runs along the
            // view direction through the slot's position, so its first hit is what a tap there
            // would meet.
            const auto hit = engine::CastRay({slot->GetNode().Position() - forward * 500.0F, forward});
            const bool isAway = slot->slotIndex == GIFT_SHIP;
            // The hit may be on a node beneath the slot, since the building standing there takes
            // the tap for it.
            EXPECT_TRUE(isAway || (hit && hit->collider->GetNode().IsWithin(slot->GetNode()))) << slot->slotIndex;
        }
    }

    /// The middle of where a slot takes taps on the screen: the box inside the diamond of its ground.
    static engine::Rect MiddleOf(const engine::Node& slot) {
        test::ScreenArea area;
        for (const base::Ref<engine::BoxCollider>& collider : slot.GetAllInChildren<engine::BoxCollider>()) {
            area.Add(collider->WorldBounds());
        }
        const engine::Rect whole = area.Rect();
        // Cuts a quarter off each side: a whole from (0, 0) to (80, 40) leaves (20, 10) to (60,
        // 30), whose corners just touch the sides of the diamond within the whole.
        return engine::Rect::FromCorners(whole.Min() + whole.Size() / 4.0F, whole.Max() - whole.Size() / 4.0F);
    }

    void Show(std::string_view name, test::Seconds after = 1s) {
        player.Wait(after);
        EXPECT_LE(engine::Loop::Current().MeasureDrawing().drawCalls, MOST_DRAW_CALLS) << name;
        if (!test::GalleryFolder().empty()) {
            engine::Loop::Current().SaveScreenshot(test::GalleryFolder() / fmt::format("City_{}.png", name));
        }
    }

    test::Sandbox sandbox;
    // The player is built on the sandbox, so the sandbox must be declared first: members are made
    // in order of declaration and destroyed in reverse.
    test::Player player{sandbox, {.drawn = !test::GalleryFolder().empty(), .gameEvents = true}};
};

TEST_F(CityGallery, ANewPlayersCity) {
    Show("new");
    ExpectNoSlotIsCovered();
}

TEST_F(CityGallery, BuildingDemolishingAndFighting) {
    constexpr int BARRACKS = 15;
    constexpr int FREE_PLOT = 16;
    constexpr int QUARRY = 23;
    BuildingsManager& buildings = *Game().buildings;
    CityController::Instance()->Build(base::Make<BuildingInfo>(BuildingId::BLDVILLA, FREE_PLOT), BuildAction::Construct,
                                      false);
    CityController::Instance()->EnableDestroyMode(true);
    Game().cityFights->AttackNPC(0, {{"HOPLITE_T1", 60}}, true);
    Show("at_work", 2s);

    CityController::Instance()->EnableDestroyMode(false);
    buildings.GetBuildingAtSlot(BARRACKS)->level = 5;
    buildings.OnInstantUpgradeBuilding(buildings.GetBuildingAtSlot(BARRACKS));
    // Gives the upgrade a head start: the picture is taken 0.4 s + 0.35 s = 0.75 s into it, and
    // 0.35 s into the demolition.
    player.Wait(0.4s);
    buildings.InstantDeconstructBuilding(buildings.GetBuildingAtSlot(QUARRY));
    Show("effects", 0.35s);
}

// A clip finds its nodes only when its state is entered, and a missing one ends the game.
TEST_F(CityGallery, EveryStateOfEveryTemplatePlays) {
    std::vector<std::string> paths = {"City/EventSign",
                                      "Character/CharacterSummonFX",
                                      "Character/CHR_Artemis_LOD0",
                                      "Buildings/Animations/Building_Upgrade_FX",
                                      "Buildings/Animations/Building_Upgrade_FX_Blue",
                                      "Buildings/buildingsFX/destroyBuildingFX"};
    for (const auto& kind : engine::Resources::Require<CityVisualData>("City/CityVisualData")->buildingsVisualData) {
        std::ranges::transform(kind.preafabData, std::back_inserter(paths), &BuildingPrefabData::prefabPath);
    }
    for (const std::string& path : paths) {
        // The clips play on a copy, so the loaded template stays as it is, and each copy is
        // destroyed before the next is made.
        const base::Ref<engine::Node> copy = engine::Resources::Require<engine::Node>(path)->Clone(nullptr);
        for (const auto& animator : copy->GetAllInChildren<engine::Animator>(engine::Search::All)) {
            for (const base::Ref<engine::Clip>& clip : animator->Clips()) {
                EXPECT_TRUE(animator->Play(clip->Name())) << path << ": " << clip->Name();
            }
        }
        copy->Destroy();
    }
}

TEST_F(CityGallery, AFullCityInEachRangeOfLevels) {
    for (const int level : {3, 8, 15}) {
        // The edit touches the stored player; the running game takes it up at the login that
        // Relaunch brings.
        sandbox.EditPlayer(test::FullCity(level));
        player.Relaunch();
        Show(fmt::format("level_{}", level));
        ExpectNoSlotIsCovered();
    }
    VillageCamera::Instance()->SetZoom(WIDEST_ZOOM);
    Show("island");
}

// The events building's sign tells the running events; it stands clear of every other slot at each zoom.
TEST_F(CityGallery, TheEventSignCoversNoOtherSlot) {
    sandbox.EditPlayer(test::FullCity(8));
    player.Relaunch();
    const int events = std::stoi(Design().buildingData->buildings.at("BLDEVENTSBUILDING")->slot);
    const base::Ref<engine::Node> square =
        CityController::Instance()->GetSlot(events)->GetNode().FindDescendant("Board");
    ASSERT_TRUE(square);
    player.WaitUntil([&] { return square->IsActiveInScene(); }, "the events sign");
    const base::Ref<VillageCamera> camera = VillageCamera::Instance();
    for (const float zoom : {camera->FocusTargetZoom(), camera->DefaultCameraZoom(), float(camera->MaxCameraZoom())}) {
        camera->SetZoom(zoom);
        // The zoom is set first, and the centred position is then worked out for that same zoom.
        const engine::Vec3 place = CityController::Instance()->GetSlot(events)->GetNode().Position();
        camera->SetPosition(camera->GetCenteredCameraPosition(place, zoom, {0.5F, 0.5F}));
        // The default wait of one second passes here before the sign is measured. The name drops
        // the zoom's decimals.
        Show(fmt::format("event_sign_{}", int(zoom)));
        const engine::Rect sign = test::ScreenRectOf(*square);
        for (const base::Weak<Slot>& slot : CityController::Instance()->slots) {
            if (slot->slotIndex != events) {
                // Only the middle of another slot counts; the sign may reach over the corners of
                // its box.
                EXPECT_FALSE(sign.Overlaps(MiddleOf(slot->GetNode())))
                    << "zoom " << zoom << ": slot " << slot->slotIndex;
            }
        }
    }
}

}  // namespace
}  // namespace tidecrown
