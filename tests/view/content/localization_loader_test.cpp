/*
 * Checks that a singleton behaviour keeps its first copy, that adding a second destroys the
 * second's node, and that destroying the first leaves no instance.
 */
#include "view/content/localization_loader.h"

#include "engine/loop/loop.h"
#include "engine/scene/single_behaviour.h"
#include "model/text/localization_manager.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using engine::Node;

class Lighthouse final : public engine::Singleton<Lighthouse> {};

TEST(Singletons, ASecondCopyDestroysItsNode) {
    engine::Loop loop;
    EXPECT_FALSE(Lighthouse::Instance());
    const auto first = Node::Create()->Add<Lighthouse>();
    EXPECT_TRUE(Node::Create()->Add<Lighthouse>()->GetNode().IsDestroyed());
    EXPECT_TRUE(Lighthouse::Instance() == first);
    first->GetNode().Destroy();
    EXPECT_FALSE(Lighthouse::Instance());

    // The loader brings the manager with it: the instance is the very object Texts returns, and it
    // goes when the loader's node does.
    const auto texts = Node::Create()->Add<LocalizationLoader>();
    EXPECT_TRUE(Node::Create()->Add<LocalizationLoader>()->GetNode().IsDestroyed());
    EXPECT_EQ(&LocalizationManager::Instance(), &texts->Texts());
    texts->GetNode().Destroy();
    EXPECT_FALSE(LocalizationManager::HasInstance());
}

}  // namespace
}  // namespace tidecrown
