/*
 * Checks two visual components: flags that select shared material variants, and a double tap that
 * shows an effect for a while. Both run in a bare engine loop without a screen.
 */
#include "engine/loop/loop.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/test_support.h"
#include "view/ui/components/material_variants.h"
#include "view/visuals/p_fireworks_caller.h"

namespace tidecrown {
namespace {

using engine::Node;
using testing::ElementsAre;

TEST(MaterialVariants, AFlagClearsItsGroupsAndVariantsAreShared) {
    engine::Loop loop;
    const auto builder = base::Make<MaterialBuilder>();
    for (const int group : {3, 12, 48, INT_MIN | 64}) {
        builder->AddExclusiveFlag(group);
    }
    // 9 is 8 + 1. Adding 4 clears group 12, which leaves 1, and 1 + 4 gives 5. Adding 6 touches
    // groups 3 and 12, so nothing of 9 remains. In the last case 64 is kept beside the sign bit,
    // although one group holds both.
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
    // Setting flags leaves the material alone until ApplyFlags. Flag 2 has then pushed out flag 1,
    // as both are in group 3.
    EXPECT_TRUE(renderer->sharedMaterial() == plain);
    renderer->ApplyFlags();
    EXPECT_THAT(renderer->sharedMaterial()->Keywords(), ElementsAre("TWO"));
    EXPECT_TRUE(plain->Keywords().empty());
    // The same material, builder and flags give the same object, not an equal copy.
    EXPECT_TRUE((MaterialSetup{plain, builder, 2}.GetMaterial() == renderer->sharedMaterial()));
}

TEST(PFireworksCaller, ADoubleTapShowsTheEffectForFourSeconds) {
    engine::Loop loop;
    const base::Ref<Node> statue = Node::Create();
    const base::Ref<Node> effect = Node::Create("Effect", statue);
    effect->SetActive(false);
    const auto caller = statue->Add<PFireworksCaller>();
    // The presses come at 2.0, 3.5 and 4.0 seconds. A gap of 1.5 is too long for a double tap, 0.5
    // is short enough. The check precedes each press, so it shows that the earlier ones did
    // nothing.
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
