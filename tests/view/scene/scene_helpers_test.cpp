/*
 * Checks three separate helpers of the scene: rays cast from a camera, nodes stretched or found
 * under a parent, and the pools that lend out copies of an object. Each test builds its own loop
 * and its own small scene. The pools are reached through one shared instance, so that test clears
 * them at its end.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/world/box_collider.h"
#include "model/game/helpers/utils.h"
#include "support/test_support.h"
#include "view/scene/camera_rays.h"
#include "view/scene/pool_manager.h"
#include "view/scene/scene_utils.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {
namespace {

using engine::Node;
using engine::Vec3;

TEST(CameraRays, FindTheGroundAndWhatStandsBeforeIt) {
    engine::Loop loop;
    const auto camera = Node::Create()->Add<engine::Camera>();
    // Pitches of 30 and -30 degrees turn the camera towards the plane at height 2 from above and
    // from below.
    for (const float height : {10.0F, -10.0F}) {
        camera->GetNode().SetPosition({0, height, 0});
        camera->GetNode().SetLocalEuler({height * 3, -135, 0});
        EXPECT_NEAR(MathUtils::GetXOZPanePointAtHeight({300, 700}, *camera, 2).y, 2, 1e-4);
    }

    const base::Ref<Node> crate = Node::Create();
    crate->Add<engine::BoxCollider>();
    // Five units from the origin, back towards the camera: a reach of 8 meets the crate, one of 3
    // ends short of it.
    crate->SetPosition(camera->GetNode().Forward() * -5.0F);
    EXPECT_TRUE(MathUtils::GetCamDirectionCollisionForWorldPoint(Vec3(0), *camera, 8) == crate);
    EXPECT_FALSE(MathUtils::GetCamDirectionCollisionForWorldPoint(Vec3(0), *camera, 3));
}

TEST(SceneUtils, StretchLeavesTheMarginOnEverySide) {
    engine::Loop loop;
    const auto parent = engine::RectTransform::Create("Parent");
    const base::Ref<Node> child = Node::Create("Child");
    Extensions::Stretch(*child, 10, &parent->GetNode());
    // A margin of 10 on both sides takes 20 off each dimension.
    EXPECT_EQ(engine::RectTransform::Of(*child).Size(), parent->Size() - 20.0F);
    EXPECT_TRUE(Utils::GetOrCreateSceneObject(&parent->GetNode(), "Child") == child);
}

TEST(PoolManager, ReusesTheMemberThatCameBackLast) {
    engine::Loop loop;
    PoolManager& pools = PoolManager::Instance();
    const auto original = Node::Create("Ship")->Add<VisualObject>();
    const base::Ref<Node> harbour = Node::Create("Harbour");
    EXPECT_FALSE(pools.GetFromPool(original));
    // Adding the same original again gives back the pool it has, and the harbour gets no second
    // container.
    EXPECT_TRUE(pools.AddPool(original, harbour) == pools.AddPool(original, harbour));
    EXPECT_EQ(harbour->ChildCount(), 1);

    const auto first = pools.GetFromPool(original);
    const auto second = pools.GetFromPool(original);
    const auto sunk = pools.GetFromPool(original);
    EXPECT_EQ(first->GetNode().Path(), "Harbour/Ship_Container/Ship");
    for (const auto& ship : {first, second, sunk}) {
        pools.AddToPool(ship, original);
    }
    // The last one returned would be lent first, but it is destroyed, so the pool has to pass over
    // it to the second.
    sunk->GetNode().Destroy();
    EXPECT_TRUE(pools.GetFromPool(original) == second);
    EXPECT_TRUE(second->GetNode().IsActive());
    EXPECT_FALSE(first->GetNode().IsActive());

    pools.Clear();
    EXPECT_FALSE(pools.GetFromPool(original));
}

}  // namespace
}  // namespace tidecrown
