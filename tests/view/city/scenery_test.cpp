/*
 * Checks the moving and decorative parts of the city: walkers on paths, the demolition effect,
 * billboards, flickering lights and collapsed meshes. Each test builds a small scene from JSON
 * through Place, steps the stage and reads positions, directions, colours or vertices off the
 * nodes. The behaviours have to be registered before a scene is placed, since the JSON refers to
 * them by name.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/template.h"
#include "support/ui_stage.h"
#include "view/city/city_behaviours.h"
#include "view/city/helpers/visual_helpers.h"
#include "view/city/jobs/destroy_building_animation.h"
#include "view/city/walkers/walkers.h"

namespace tidecrown {
namespace {

using engine::Vec3;

class CityScenery : public testing::Test {
protected:
    void SetUp() override { AddCityBehaviours(engine::BehaviourTable::Current()); }
    // The template lives only until the end of this statement; the caller gets a clone of its root
    // and keeps the scene through that reference.
    static base::Ref<engine::Node> Place(std::string_view json) {
        return engine::Template::Parse(json, "test", engine::Resources::Source())->Root()->Clone();
    }

    test::UiStage stage;
};

TEST_F(CityScenery, AWalkerBranchesWithoutAJumpAndReappearsAfterADeadEnd) {
    // The road runs 10 units along x and ends where the lane begins, and the lane runs 10 units
    // along z. At speed 10 each takes a second. The lane names no next path, which makes its end a
    // dead end.
    const auto town = Place(R"({"CharactersPathController": {}, "children": {
        "Road": {"CharacterPath": {"points": ["A", "B"], "nextPaths": [{"path": "/Lane", "startingPoint": "/Lane/C"}]},
                 "children": {"A": {"position": [700.3, 0, 0]}, "B": {"position": [710.3, 0, 0]}}},
        "Lane": {"position": [710.3, 0, 0], "CharacterPath": {"points": ["C", "D"]},
                 "children": {"C": {}, "D": {"position": [0, 0, 10]}}},
        "Walker": {"position": [700.3, 0, 0], "Character": {"speed": 10}}}})");
    const auto road = town->Find("Road")->Get<CharacterPath>();
    const auto walker = town->Find("Walker");
    walker->Get<Character>()->Init(road, town->Find("Road/B"));

    // After 1.7 seconds the walker is about 0.7 seconds into the lane. It has become a child of
    // the lane, still has the x of the corner and faces along z.
    stage.Wait(1.7);
    EXPECT_EQ(walker->Parent()->Name(), "Lane");
    EXPECT_NEAR(walker->Position().x, 710.3, 0.01);
    EXPECT_NEAR(walker->Forward().z, 1, 0.01);
    stage.Wait(2);
    EXPECT_NEAR(walker->Position().z, 10, 0.01) << "it waits while no path is active";
    // An active path ends the wait: within one step the walker is back at the start of the road
    // instead of walking there.
    CharactersPathController::Instance()->AddActivePath(road);
    stage.Step();
    EXPECT_NEAR(glm::distance(walker->Position(), Vec3(700.3, 0, 0)), 0, 0.01);
}

TEST_F(CityScenery, AWalkerInStepsIsShownOnlyAtTheClocksStepsOnceItHasGoneAPixelAndEndsAtItsLastPoint) {
    const auto camera = engine::Node::Create("Camera")->Add<engine::Camera>();
    camera->isMain = true;
    camera->size = 640;  // a world unit to a pixel
    camera->GetNode().SetPosition({5, 0, -10});
    // At speed 5 the 4 units take 0.8 seconds. A clock step of 0.1 seconds is worth half a unit,
    // so at one pixel per unit a single step is too little to show.
    const auto town = Place(R"({"CharactersPathController": {}, "children": {
        "Road": {"CharacterPath": {"points": ["A", "B"]},
                 "children": {"A": {}, "B": {"position": [4, 0, 0]}}},
        "Walker": {"Character": {"speed": 5, "step": 0.1}}}})");
    const auto walker = town->Find("Walker");
    stage.Wait(0.05);  // so that its pixels fall between the clock's steps
    walker->Get<Character>()->Init(town->Find("Road")->Get<CharacterPath>(), town->Find("Road/B"));

    const double start = base::Clock::Time();
    int moves = 0;
    while (base::Clock::Time() - start < 0.75) {  // half a pixel a step
        // Read before the stage steps, so that a change during this very frame can be told apart
        // and checked against the clock.
        const float shown = walker->Position().x;
        stage.Step();
        const auto walked = static_cast<float>(5 * (base::Clock::Time() - start));
        // The shown place may lag by just under a pixel not yet gone plus the half pixel of one
        // clock step, 1.5 in all. It may not run ahead of the distance walked, as the next check
        // requires.
        EXPECT_GE(walker->Position().x, walked - 1.5F - 0.001F);
        EXPECT_LE(walker->Position().x, walked + 0.001F);
        if (walker->Position().x != shown) {
            ++moves;
            EXPECT_TRUE(base::Clock::Stepped(0.1)) << "moved at " << base::Clock::Time();
        }
    }
    // About 3.75 pixels are walked in the 0.75 seconds, with a move only after a whole pixel,
    // which gives three or four moves.
    EXPECT_GE(moves, 3);
    EXPECT_LE(moves, 4);
    // This brings the time to 0.95 seconds, past the arrival at 0.8 and the clock step that
    // follows it. The last point is shown even if less than a pixel remained.
    stage.Wait(0.2);
    EXPECT_NEAR(walker->Position().x, 4, 0.001) << "at the end of the road by the step after it gets there";
}

TEST_F(CityScenery, ADemolitionPassesEachMomentOnce) {
    const auto effect = Place(R"({"DestroyBuildingAnimationController": {}, "DestroyBuildingAnimationEvents": {}})");
    const auto events = effect->Get<DestroyBuildingAnimationEvents>();
    std::string moments;
    events->SetCallbacks([&] { moments += "peak "; }, [&] { moments += "end"; });
    (*engine::Fields::Of(*events).FindOperation("OnAnimationLightnignPeak"))({});
    // The peak has already been passed, so finishing reports only the end. The second call finds
    // nothing left to report.
    events->FinishInstantly();
    events->FinishInstantly();
    EXPECT_EQ(moments, "peak end");
}

TEST_F(CityScenery, ABillboardTurnsToTheNextCameraWhenItsOwnIsSwitchedOff) {
    const auto scene = Place(R"({"children": {"Sign": {"Billboard": {}},
        "East": {"position": [9, 0, 0], "Camera": {}}, "South": {"position": [0, 0, -9], "Camera": {"depth": 1}}}})");
    stage.Step();
    // Both cameras are on, and the sign faces the eastern one along x. With that one off it has to
    // pick the southern camera and face along negative z.
    EXPECT_NEAR(scene->Find("Sign")->Forward().x, 1, 0.001);
    scene->Find("East")->SetActive(false);
    stage.Step();
    EXPECT_NEAR(scene->Find("Sign")->Forward().z, -1, 0.001);
}

TEST_F(CityScenery, AGlowFlickersBelowItsOwnBrightness) {
    const auto glow =
        Place(R"({"SpriteRenderer": {"color": [1, 1, 1, 0.8]}, "LightFlicker": {"flickerIntensity": 0.3}})");
    std::set<float> seen;
    for (int frame = 0; frame < 50; ++frame) {
        stage.Step();
        seen.insert(glow->Get<engine::Renderer>()->GetColor().a);
    }
    EXPECT_GT(seen.size(), 10U);
    // The flicker only takes away from the sprite's own alpha: 0.8 - 0.3 = 0.5 is the lowest value
    // and 0.8 the highest, each with 0.001 of tolerance for rounding.
    EXPECT_GE(*seen.begin(), 0.499F);
    EXPECT_LE(*seen.rbegin(), 0.801F);
}

TEST_F(CityScenery, AScreenSpaceMeshCollapsesItsGraphic) {
    const auto image = Place(R"({"Image": {}, "ScreenSpaceMesh": {}})")->Get<engine::Image>();
    const engine::Drawing drawing = image->GetDrawing(1);
    // Without vertices the loop below would pass without checking anything. The graphic must still
    // deliver its vertices, all moved to the origin.
    ASSERT_FALSE(drawing.vertices.empty());
    for (const engine::Vertex& vertex : drawing.vertices) {
        EXPECT_EQ(vertex.position, Vec3(0));
    }
}

}  // namespace
}  // namespace tidecrown
