/*
 * Drives the city camera with simulated fingers, focus calls and zooms, and judges it mainly by
 * where world points land on the screen. The fixture fills the global game with the tutorial and
 * input managers, clones the camera from its resource and then steps stage and camera together.
 * Each test therefore lets time run between giving an input and reading the result.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/node.h"
#include "model/game/game_manager.h"
#include "support/ui_stage.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_behaviours.h"
#include "view/input/input_controller.h"
#include "view/tutorial/ftue_manager.h"

namespace tidecrown {
namespace {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

// The point of the screen where the world's origin appears after SetUp, which the drag test uses
// as its reference.
const Vec2 MIDDLE(360, 640);

class CityCamera : public testing::Test {
protected:
    void SetUp() override {
        AddCityBehaviours(engine::BehaviourTable::Current());
        Game().ftue = base::Make<FTUEManager>();
        Game().tutorial = Game().ftue;
        Game().inputController = base::Make<InputController>();
        camera = engine::Clone(engine::Resources::Require<VillageCamera>("City/CityCamera"));
        Run(0.1);
    }
    void Run(double seconds) {
        // The end is measured on the game's clock, so the loop relies on stage.Step to move that
        // clock on. The camera is updated after the stage, when the frame's input is in place.
        for (const double end = base::Clock::Time() + seconds; base::Clock::Time() < end;) {
            stage.Step();
            camera->OnUpdate();
        }
    }
    void MoveFinger(Vec2 to, int finger = 0) {
        Input::MovePointer(to, finger);
        Run(0.5);
    }
    [[nodiscard]] Vec2 OnScreen(Vec3 point) const { return camera->mainCamera->WorldToScreen(point); }

    test::UiStage stage;
    base::Ref<VillageCamera> camera;
};

TEST_F(CityCamera, TheGroundFollowsTheFingerBeyondThreePixels) {
    Input::PressPointer(MIDDLE, 0);
    Run(0.1);
    // Moves of three pixels in either direction do not start a drag, so the origin stays in the
    // middle.
    MoveFinger(MIDDLE + Vec2(3, 0));
    MoveFinger(MIDDLE + Vec2(0, 3));
    EXPECT_NEAR(glm::distance(OnScreen(Vec3(0)), MIDDLE), 0, 0.1);
    // Four pixels start the drag, and the ground follows from there: the finger ends at +104, +200
    // and the ground at +100, +200. The pixels spent on the threshold are not made up.
    MoveFinger(MIDDLE + Vec2(4, 0));
    MoveFinger(MIDDLE + Vec2(104, 200));
    EXPECT_NEAR(glm::distance(OnScreen(Vec3(0)), MIDDLE + Vec2(100, 200)), 0, 0.5);

    // A move made under the lock is lost, not postponed: after the lock is lifted the ground does
    // not catch up with the finger.
    Game().tutorial->AddLock("MapScroll");
    MoveFinger(MIDDLE);
    Game().tutorial->RemoveLock("MapScroll");
    Run(0.5);
    EXPECT_NEAR(glm::distance(OnScreen(Vec3(0)), MIDDLE + Vec2(100, 200)), 0, 0.5);
}

TEST_F(CityCamera, APinchZoomsAndSpringsBackFromItsLimit) {
    Input::PressPointer({100, 640}, 0);
    Input::PressPointer({300, 640}, 1);
    Run(0.1);
    // The fingers close from 200 pixels apart to 100, and then meet at one point. Even at distance
    // zero the zoom stops at 200, and once a finger is lifted it falls back to 180.
    MoveFinger({200, 640}, 1);
    Run(0.5);
    EXPECT_NEAR(camera->CameraZoom(), 190, 0.1);
    MoveFinger({100, 640}, 1);
    EXPECT_NEAR(camera->CameraZoom(), 200, 0.1);
    Input::ReleasePointer({100, 640}, 1);
    Run(2);
    EXPECT_NEAR(camera->CameraZoom(), 180, 0.1);
    EXPECT_EQ(camera->textCamera->size, camera->CameraZoom());
}

TEST_F(CityCamera, AFocusIgnoresTheBoundsAndHoldsUntilUnlocked) {
    const Vec3 farOut(200, 5, -200);
    int arrivals = 0;
    camera->FocusAt(farOut, true, [&] { ++arrivals; });
    Run(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(camera->IsBusy());
    // A focused point comes to rest at (360, 960), not in the middle of the screen. The camera
    // stays busy there until Unlock, after which it returns within its bounds.
    EXPECT_NEAR(glm::distance(OnScreen(farOut), Vec2(360, 960)), 0, 0.5);
    camera->Unlock();
    Run(5);
    EXPECT_NEAR(camera->GetOutSideRubberBandRatio(), 0, 0.001);
}

TEST_F(CityCamera, ADragStopsTheTravelOfAZoomButNotOfALaterFocus) {
    const Vec3 edge(100, 0, -100);
    camera->SetPositionCentered(edge);
    camera->ZoomToDefaultZoom();
    Run(1);
    camera->FocusAt(Vec3(0), true);
    // The raised event stands for a drag. It must not stop this focus, although a zoom has run
    // before it.
    Game().inputController->inputMoveEvent.Raise();
    Run(1);
    EXPECT_NEAR(glm::distance(OnScreen(Vec3(0)), Vec2(360, 960)), 0, 0.5);

    camera->SetPositionCentered(edge);
    camera->ZoomTo(95, true);
    Game().inputController->inputMoveEvent.Raise();
    // Taken after the drag and before the next frame: the zoom still reaches 95, but the travel
    // that belongs to it must not move the camera any further.
    const Vec3 before = camera->CameraPosition();
    Run(1);
    EXPECT_EQ(camera->CameraPosition(), before);
    EXPECT_EQ(camera->CameraZoom(), 95);
}

}  // namespace
}  // namespace tidecrown
