#include "base/files.h"
#include "engine/canvas/rect_transform.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world/box_collider.h"
#include "model/game/helpers/convert_to_object.h"
#include "model/game/helpers/math_utils.h"
#include "model/game/helpers/reordarable_list.h"
#include "model/game/helpers/utils.h"
#include "support/test_support.h"
#include "view/scene/camera_rays.h"
#include "view/scene/pool_manager.h"
#include "view/scene/scene_utils.h"
#include "view/visuals/material_variants.h"
#include "view/visuals/p_fireworks_caller.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {
namespace {

using engine::Node;
using engine::Vec3;
using testing::ElementsAre;

NAMED_ENUM(Outcome, VICTORY, defeat, DRAW);

struct Battle {
    Outcome outcome{};
    int rounds = 0;
    std::map<std::string, int> losses;
};
JSON_FIELDS(Battle, outcome, rounds, losses);

TEST(Utils, ParsesAMemberInAnyCaseAndWarnsOfAnythingElse) {
    EXPECT_EQ(Utils::TryParse("Victory", Outcome::DRAW), Outcome::VICTORY);
    EXPECT_EQ(Utils::TryParse("DEFEAT", Outcome::DRAW), Outcome::defeat);
    EXPECT_EQ(Utils::TryParse("1", Outcome::DRAW), Outcome::DRAW);
    EXPECT_THAT(test::Logged(base::LogType::Warning), ElementsAre("Couldn't parse 1 to enum Outcome"));
}

TEST(Utils, FillsARecordFromADictionary) {
    const auto convert = [](const char* text) {
        return Utils::ConvertToObject<Battle>(base::json::Decode<base::json::Value>(text));
    };
    const std::optional<Battle> battle = convert(R"({"outcome":"DRAW","rounds":"3","losses":{"a":"2"},"other":1})");
    EXPECT_EQ(base::json::Encode(battle), R"({"outcome":"DRAW","rounds":3,"losses":{"a":2}})");
    EXPECT_FALSE(convert("null"));
    EXPECT_THROW(convert(R"({"losses":4})"), base::json::Error);
}

TEST(Utils, WritesALineAndReadsItBackWithoutEndingTheGame) {
    const std::filesystem::path file = test::TempDir() / "note.txt";
    EXPECT_EQ(Utils::ReadDataFromFile(file), std::nullopt);
    Utils::WriteDataToFile(file, "\uFEFFtide");
    EXPECT_EQ(Utils::ReadDataFromFile(file), "tide\n");
}

TEST(ReordarableList, FindsAnElementByTheKeyAtItsPosition) {
    const auto list = base::json::Decode<ReordarableList<int>>(R"({"list":[10,20],"keys":["a","b","c"]})");
    EXPECT_EQ(*list["b"], 20);
    EXPECT_EQ(list["c"], nullptr);
    EXPECT_EQ(list["d"], nullptr);
}

TEST(MathUtils, SeparatesRectanglesAlongTheEdgesOfEither) {
    const auto square = [](float x) { return Rectangle{{x, 0, 1}, {x + 1, 0, 1}, {x, 0, 0}, {x + 1, 0, 0}}; };
    EXPECT_TRUE(MathUtils::SATRectangleRectangle(square(0), square(1)));
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(square(0), square(2)));

    // Only the diamond's own edge separates it from the square's corner.
    const Rectangle diamond{{1.8F, 0, 2.8F}, {2.8F, 0, 1.8F}, {0.8F, 0, 1.8F}, {1.8F, 0, 0.8F}};
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(square(0), diamond));
    EXPECT_FALSE(MathUtils::SATRectangleRectangle(diamond, square(0)));
}

TEST(MathUtils, FindsTheGroundAndWhatStandsBeforeIt) {
    engine::Loop loop;
    EXPECT_EQ(MathUtils::LinePlaneIntersection({0, 10, 0}, {0, -1, 1}, {0, 2, 0}, engine::UP), Vec3(0, 2, 8));

    const auto camera = Node::Create()->Add<engine::Camera>();
    for (const float height : {10.0F, -10.0F}) {
        camera->GetNode().SetPosition({0, height, 0});
        camera->GetNode().SetLocalEuler({height * 3, -135, 0});
        EXPECT_NEAR(MathUtils::GetXOZPanePointAtHeight({300, 700}, *camera, 2).y, 2, 1e-4);
    }

    const base::Ref<Node> crate = Node::Create();
    crate->Add<engine::BoxCollider>();
    crate->SetPosition(camera->GetNode().Forward() * -5.0F);
    EXPECT_TRUE(MathUtils::GetCamDirectionCollisionForWorldPoint(Vec3(0), *camera, 8) == crate);
    EXPECT_FALSE(MathUtils::GetCamDirectionCollisionForWorldPoint(Vec3(0), *camera, 3));
}

TEST(SceneUtils, StretchLeavesTheMarginOnEverySide) {
    engine::Loop loop;
    const auto parent = engine::RectTransform::Create("Parent");
    const base::Ref<Node> child = Node::Create("Child");
    Extensions::Stretch(*child, 10, &parent->GetNode());
    EXPECT_EQ(engine::RectTransform::Of(*child).Size(), parent->Size() - 20.0F);
    EXPECT_TRUE(Utils::GetOrCreateSceneObject(&parent->GetNode(), "Child") == child);
}

TEST(PoolManager, ReusesTheMemberThatCameBackLast) {
    engine::Loop loop;
    PoolManager& pools = PoolManager::Instance();
    const auto original = Node::Create("Ship")->Add<VisualObject>();
    const base::Ref<Node> harbour = Node::Create("Harbour");
    EXPECT_FALSE(pools.GetFromPool(original));
    EXPECT_TRUE(pools.AddPool(original, harbour) == pools.AddPool(original, harbour));
    EXPECT_EQ(harbour->ChildCount(), 1);

    const auto first = pools.GetFromPool(original);
    const auto second = pools.GetFromPool(original);
    const auto sunk = pools.GetFromPool(original);
    EXPECT_EQ(first->GetNode().Path(), "Harbour/Ship_Container/Ship");
    for (const auto& ship : {first, second, sunk}) {
        pools.AddToPool(ship, original);
    }
    sunk->GetNode().Destroy();
    EXPECT_TRUE(pools.GetFromPool(original) == second);
    EXPECT_TRUE(second->GetNode().IsActive());
    EXPECT_FALSE(first->GetNode().IsActive());

    pools.Clear();
    EXPECT_FALSE(pools.GetFromPool(original));
}

TEST(MaterialVariants, AFlagClearsItsGroupsAndVariantsAreShared) {
    engine::Loop loop;
    const auto builder = base::Make<MaterialBuilder>();
    for (const int group : {3, 12, 48, INT_MIN | 64}) {
        builder->AddExclusiveFlag(group);
    }
    EXPECT_EQ(builder->SetFlag(4, 9), 5);
    EXPECT_EQ(builder->SetFlag(6, 9), 6);
    EXPECT_EQ(builder->SetFlag(INT_MIN, 64), INT_MIN | 64);

    builder->AddOperation(1, [](engine::Material& material) { material.EnableKeyword("ONE"); });
    builder->AddOperation(2, [](engine::Material& material) { material.EnableKeyword("TWO"); });
    const auto plain = base::Make<engine::Material>();
    const base::Ref<Node> node = Node::Create();
    node->Add<engine::SpriteRenderer>()->SetMaterial(plain);
    const auto renderer = node->Add<CustomRenderer>();
    renderer->AddMaterialBuilder(builder);
    renderer->SetFlag(1);
    renderer->SetFlag(2);
    EXPECT_TRUE(renderer->sharedMaterial() == plain);
    renderer->ApplyFlags();
    EXPECT_THAT(renderer->sharedMaterial()->Keywords(), ElementsAre("TWO"));
    EXPECT_TRUE(plain->Keywords().empty());
    EXPECT_TRUE((MaterialSetup{plain, builder, 2}.GetMaterial() == renderer->sharedMaterial()));
}

TEST(PFireworksCaller, ADoubleTapShowsTheEffectForFourSeconds) {
    engine::Loop loop;
    const base::Ref<Node> statue = Node::Create();
    const base::Ref<Node> effect = Node::Create("Effect", statue);
    effect->SetActive(false);
    const auto caller = statue->Add<PFireworksCaller>();
    for (const double pause : {2.0, 1.5, 0.5}) {
        EXPECT_FALSE(effect->IsActive());
        loop.StepFor(pause);
        caller->OnPress();
    }
    loop.StepFor(3.9);
    EXPECT_TRUE(effect->IsActive());
    loop.StepFor(0.2);
    EXPECT_FALSE(effect->IsActive());
}

}  // namespace
}  // namespace tidecrown
