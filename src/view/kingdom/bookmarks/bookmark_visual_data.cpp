#include "view/kingdom/bookmarks/bookmark_visual_data.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void BookmarkVisualObject::SetMaterial(const BookmarkData& data) {
    meshRenderer.Show(TINTED.Of(data.userStatus));
    meshRenderer.Show(static_cast<int>(data.bookmarkType));
}

void BookmarkVisualData::CreateMaterialVariations() {
    BookmarkMaterialBuilder = Liveries::Tinted();
    int allTypes = 0;
    for (size_t index = 0; index < BookmarkTextures.size(); ++index) {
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
