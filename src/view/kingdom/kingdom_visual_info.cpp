#include "view/kingdom/kingdom_visual_info.h"

#include <array>

#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"

namespace tidecrown {

const MapInfo& KingdomVisualInfo::Grid() {
    return Game().kingdom->MapController->mapInfo;
}

namespace {

/// The way from the world into a parent of views, kept while the parent stays where it is: views are placed every
/// frame under a few containers that hardly ever move.
struct IntoParent {
    base::Weak<const engine::Node> parent;
    std::uint32_t version = 0;
    engine::Mat4 worldToLocal{1};
};

engine::Vec3 ToLocalOf(const engine::Node& parent, engine::Vec3 position) {
    static auto& kept = *new std::array<IntoParent, 2>;
    static size_t next = 0;
    // Worked out, so that any later move of the parent or above it changes its version.
    (void)parent.LocalToWorld();
    auto found = std::ranges::find_if(kept, [&](const IntoParent& into) { return into.parent.Get() == &parent; });
    if (found == kept.end()) {
        found = kept.begin() + static_cast<std::ptrdiff_t>(std::exchange(next, (next + 1) % kept.size()));
        *found = {&parent, 0};
    }
    if (found->version != parent.PlacementVersion()) {
        *found = {&parent, parent.PlacementVersion(), parent.WorldToLocal()};
    }
    return engine::TransformPoint(found->worldToLocal, position);
}

}  // namespace

void KingdomVisualInfo::PlaceAt(engine::Vec3 position, Objects objects) {
    // The objects of a view share a parent mostly, whose placement in the world is worked out once for them.
    const engine::Node* parent = nullptr;
    engine::Vec3 local = position;
    for (const engine::Behaviour* object : objects) {
        if (!object) {
            continue;
        }
        engine::Node& node = object->GetNode();
        if (node.RawParent() != parent) {
            parent = node.RawParent();
            local = parent ? ToLocalOf(*parent, position) : position;
        }
        node.SetLocalPosition(local);
    }
}

void KingdomVisualInfo::PlaceOnTile(int tileIndex, Objects objects) {
    PlaceAt(Grid().GetVisualPivot(tileIndex), objects);
}

}  // namespace tidecrown
