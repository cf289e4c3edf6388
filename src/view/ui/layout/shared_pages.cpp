/*
 * Finds the texture pages that many layouts draw from and has them prepared ahead of use.
 * `PrepareAhead` passes its guard once and then goes through what `Of` returns. `Of` resolves
 * picture ids to pages through `PageOf`, counts the layouts that name each page and keeps those
 * that reach the share.
 */
#include "view/ui/layout/shared_pages.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/globals.h"
#include "base/text.h"
#include "engine/loop/loop.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "layouts/layout_images.h"
#include "model/registry/sprites.h"
#include "view/content/sprite_assets.h"

namespace tidecrown {
namespace {

struct Prepared {
    bool done = false;
};

/// The page of a picture id, when it lies on one.
engine::Texture* PageOf(const std::string& id, std::map<std::string, engine::Texture*>& known) {
    // The entry is made before the lookup, so an id without a page is remembered as null and not
    // looked up again.
    const auto [found, isNew] = known.try_emplace(id, nullptr);
    if (isNew) {
        if (const SpriteConfig* config = Sprites::GetSpriteConfigById(id)) {
            if (const base::Ref<engine::Sprite> sprite = SpriteAssets::GetSprite(config->Path())) {
                found->second = sprite->GetTexture().Get();
            }
        }
    }
    return found->second;
}

}  // namespace

void SharedPages::PrepareAhead() {
    // Only a loop that draws has a device to hand them to.
    if (std::exchange(base::Global<Prepared>().done, true) || !engine::Loop::Exists() ||
        engine::Loop::Current().Mode() == engine::LoopMode::Undrawn) {
        return;
    }
    for (const base::Ref<engine::Texture>& page : Of(LAYOUT_IMAGES, SHARE)) {
        page->PrepareAhead();
    }
}

std::vector<base::Ref<engine::Texture>> SharedPages::Of(std::span<const std::string_view> layouts, double share) {
    std::map<std::string, engine::Texture*> known;
    std::vector<engine::Texture*> order;
    std::map<engine::Texture*, int> naming;  // layouts
    for (const std::string_view layout : layouts) {
        std::set<engine::Texture*> pages;
        for (const std::string& id : base::Split(layout, " ")) {
            engine::Texture* page = id.empty() ? nullptr : PageOf(id, known);
            // The set counts a page once per layout, however many of its pictures are named there.
            // The counter is 0 just at the first such layout, so `order` gets no duplicates.
            if (page && pages.insert(page).second && naming[page]++ == 0) {
                order.push_back(page);
            }
        }
    }
    std::vector<base::Ref<engine::Texture>> shared;
    for (engine::Texture* page : order) {
        // With 12 layouts and a share of 0.4 the bound is 4.8, so a page needs 5 of them.
        if (naming[page] >= share * static_cast<double>(layouts.size())) {
            shared.emplace_back(page);
        }
    }
    return shared;
}

}  // namespace tidecrown
