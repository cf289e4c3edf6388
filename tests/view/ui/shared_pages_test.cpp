/*
 * Checks which texture pages count as shared, given layouts written as lists of sprite ids and the
 * least share of layouts that must use a page. Small made-up layouts pin down the counting, and
 * the real LAYOUT_IMAGES then confirm the result at the share in use.
 */
#include "view/ui/layout/shared_pages.h"

#include "engine/loop/loop.h"
#include "engine/render/sprite.h"
#include "layouts/layout_images.h"
#include "model/registry/sprites.h"
#include "support/content_folders.h"
#include "support/test_support.h"
#include "view/content/sprite_assets.h"

namespace tidecrown {
namespace {

using Pages = std::vector<base::Ref<engine::Texture>>;

class SharedPagesTest : public testing::Test {
protected:
    static base::Ref<engine::Texture> PageOf(std::string_view id) {
        return SpriteAssets::GetSprite(Sprites::GetSpriteConfigById(id)->Path())->GetTexture();
    }

    engine::Loop loop{{.resources = test::AllResources()}};
};

TEST_F(SharedPagesTest, ALayoutCountsOnceForEachPageThatItNamesAPictureOf) {
    const base::Ref<engine::Texture> cells = PageOf("RegularCell");
    const base::Ref<engine::Texture> backdrop = PageOf("PaxDefaultBG");
    const base::Ref<engine::Texture> back = PageOf("BackButton");
    // The counts below rest on this: two sprites on one page, and three pages that differ.
    ASSERT_EQ(PageOf("InfoIcon"), cells);
    ASSERT_NE(cells, backdrop);
    ASSERT_NE(cells, back);
    ASSERT_NE(backdrop, back);
    // A layout without pictures counts among all of them.
    const std::string_view layouts[] = {"InfoIcon RegularCell", "BackButton PaxDefaultBG", "PaxDefaultBG", ""};
    // The backdrop is in 2 of 4 layouts, exactly 0.5, so the limit is inclusive. The first layout
    // names two sprites of the cells page but counts once, giving 0.25; counted twice, it would
    // pass here.
    EXPECT_EQ(SharedPages::Of(layouts, 0.5), Pages({backdrop}));
    EXPECT_EQ(SharedPages::Of(layouts, 0.25), Pages({cells, back, backdrop})) << "in the order in which they come";
}

TEST_F(SharedPagesTest, TheBackdropOfTheScreensIsAmongThePagesThatMostLayoutsShare) {
    const Pages shared = SharedPages::Of(LAYOUT_IMAGES, SharedPages::SHARE);
    EXPECT_THAT(shared, testing::Contains(PageOf("PaxDefaultBG")));
    EXPECT_THAT(shared, testing::Not(testing::Contains(PageOf("PaxTIME")))) << "a page of few screens";
}

}  // namespace
}  // namespace tidecrown
