#pragma once

#include "view/kingdom/asset_references.h"
#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/map_objects.h"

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
    void Init(base::Ref<MaterialBuilder> builder) { meshRenderer.Use(std::move(builder)); }
    void SetMaterial(const BookmarkData& data);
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
