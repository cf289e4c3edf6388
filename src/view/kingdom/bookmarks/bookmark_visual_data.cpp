/*
 * Prepares the looks of the tile markers and switches between them. CreateMaterialVariations
 * registers one material operation per picture under the flag of its BookmarkType; SetMaterial
 * then asks for the tint of the user's relation and for the type's flag, and chooses between the
 * whole quad and the cut one.
 */
#include "view/kingdom/bookmarks/bookmark_visual_data.h"

#include "engine/render/renderer.h"
#include "engine/scene/fields.h"

namespace tidecrown {

base::Ref<engine::Mesh> BookmarkVisualObject::RingQuad() {
    static const base::Ref<engine::Mesh> quad = [] {
        std::vector<engine::Vertex> corners;
        // The cut edge is at 1 - 28/64 = 0.5625 of the height, so it lies at y 0.0625 and reads
        // the picture at 0.4375. Position and picture are cut alike, so nothing is stretched.
        for (const engine::Vec2 corner :
             {engine::Vec2(0, 0), {0, 1 - RING_CLEAR_ABOVE}, {1, 1 - RING_CLEAR_ABOVE}, {1, 0}}) {
            corners.push_back({{corner.x - 0.5F, corner.y - 0.5F, 0}, {corner.x, 1 - corner.y}});
        }
        return base::Make<engine::Mesh>(std::move(corners),
                                        std::vector(engine::QUAD_TRIANGLES.begin(), engine::QUAD_TRIANGLES.end()));
    }();
    return quad;
}

void BookmarkVisualObject::SetMaterial(const BookmarkData& data) {
    meshRenderer.Show(TINTED.Of(data.userStatus));
    meshRenderer.Show(static_cast<int>(data.bookmarkType));
    const base::Ref<engine::MeshRenderer> renderer = meshRenderer.renderer.Lock().As<engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    // The template's mesh is kept before the first swap, so that a marker that has shown a ring
    // can get it back for another type.
    if (!_wholeQuad) {
        _wholeQuad = renderer->GetMesh();
    }
    const bool ring =
        data.bookmarkType == BookmarkType::RallySource || data.bookmarkType == BookmarkType::RallyDestination;
    if (const base::Ref<engine::Mesh> mesh = ring ? RingQuad() : _wholeQuad; renderer->GetMesh() != mesh) {
        renderer->SetMesh(mesh);
    }
}

void BookmarkVisualData::CreateMaterialVariations() {
    BookmarkMaterialBuilder = Liveries::Tinted();
    int allTypes = 0;
    for (size_t index = 0; index < BookmarkTextures.size(); ++index) {
        // Default is 8, so picture 0 gets 8 and picture 3 gets 64, RallySource. A picture out of
        // order would appear under another type.
        const int flag = static_cast<int>(BookmarkType::Default) << index;
        const auto type = static_cast<BookmarkType>(flag);
        const bool plain = type == BookmarkType::RallySource || type == BookmarkType::RallyDestination;
        BookmarkMaterialBuilder->AddOperation(
            flag, [plain, offset = bookmarkOffset, picture = BookmarkTextures[index].GetPrefab()](auto& material) {
                material.SetFloat("_OffsetY", offset);
                material.SetKeyword("_CHANNEL_SINGLE", plain);
                material.SetTexture("_MainTex", picture);
            });
        allTypes |= flag;
    }
    // With six pictures the mask is 8 + 16 + 32 + 64 + 128 + 256 = 504, which leaves the flags
    // below 8 out of the group.
    BookmarkMaterialBuilder->AddExclusiveFlag(allTypes);
}

void BookmarkVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("MarchBookmarkZoomMask", MarchBookmarkZoomMask);
    fields.Add("BookmarkPrefab", BookmarkPrefab);
    fields.Add("bookmarkOffset", bookmarkOffset);
    fields.Add("swapTime", swapTime);
    fields.Add("BookmarkTextures", BookmarkTextures);
}

}  // namespace tidecrown
