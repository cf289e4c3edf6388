#pragma once

#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/map_objects.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace tidecrown {

/// The values are material flags too.
enum class BookmarkType {
    Default = 8,
    RallyTarget = 16,
    RallyLeader = 32,
    RallySource = 64,
    RallyDestination = 128,
    RallyTroop = 256
};

/// A request for a marker on a tile. Equal requests share one marker.
struct BookmarkData {
    BookmarkType bookmarkType = BookmarkType::Default;
    UserStatus userStatus = UserStatus::Enemy;
    ZoomLevelMask zoomLevel{};

    bool operator==(const BookmarkData&) const = default;
};

/// The marker of a tile that has no object of its own.
class BookmarkVisualObject final : public KingdomVisualRenderer {
public:
    /// The rings of a rally's source and destination lie in the lower half of their pictures, 64 pixels high, from
    /// row 32 down. At the smallest level that a marker reads, 16 pixels high, the filtering of a point above row 30
    /// reads none of that half, so those markers are drawn on their quad cut at row 28: the rasteriser then leaves
    /// alone the clear part above, and the ring shows as it did.
    static constexpr float RING_CLEAR_ABOVE = 28.0F / 64;  // of the picture's height, from its top

    void Init(base::Ref<MaterialBuilder> builder) { meshRenderer.Use(std::move(builder)); }
    void SetMaterial(const BookmarkData& data);

    /// The template's unit quad, in x-y, from its top cut at `RING_CLEAR_ABOVE`.
    [[nodiscard]] static base::Ref<engine::Mesh> RingQuad();

private:
    base::Ref<engine::Mesh> _wholeQuad;  // as the template gave it
};

using AssetPoolReference_Bookmark = AssetPoolReference<BookmarkVisualObject>;

/// How those markers look. Its fields are the public values.
class BookmarkVisualData final : public engine::Behaviour {
public:
    void CreateMaterialVariations();
    void RegisterPrefabs(const base::Ref<engine::Node>& container) const { BookmarkPrefab.CreatePool(container); }

    void DescribeFields(engine::Fields& fields) override;

    ZoomLevelMask MarchBookmarkZoomMask{};
    AssetPoolReference_Bookmark BookmarkPrefab;
    float bookmarkOffset = 0.25F;
    float swapTime = 2;                                             // seconds
    std::vector<AssetReference<engine::Texture>> BookmarkTextures;  // in the order of `BookmarkType`

    base::Ref<MaterialBuilder> BookmarkMaterialBuilder;
};

}  // namespace tidecrown
