#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "view/kingdom/bookmarks/bookmark_visual_data.h"
#include "view/kingdom/kingdom_visual_info.h"

namespace tidecrown {

/// One tile's requests for a marker, and the marker, which shows one of those that fit the zoom.
class BookmarkVisualInfo final : public base::Object, public IPoolSystemObject {
public:
    /// The marker stands on the tile's visual pivot.
    void Init(int tileIndex, base::Ref<BookmarkVisualData> visualData);
    void UnInit();
    void SetActive(bool /*active*/) override {}

    void AddUniqueBookmark(const BookmarkData& data);
    void Release(const BookmarkData& data);
    void UpdateVisibility(ZoomLevelMask zoom);
    /// On to the next request that fits.
    void SwapMaterial() { ShowFrom(_currentBookmark.value_or(0) + 1); }

    [[nodiscard]] size_t RequestCount() const { return BookmarkDataList.size(); }
    /// None while the marker is hidden.
    [[nodiscard]] std::optional<BookmarkData> Shown() const;

private:
    struct Request {
        BookmarkData data;
        int refCount = 1;
    };

    /// Looks once round the list.
    void ShowFrom(size_t start);

    base::Ref<BookmarkVisualData> _visualData;
    base::Weak<BookmarkVisualObject> _bookmarkVisualObject;
    std::vector<Request> BookmarkDataList;
    std::optional<size_t> _currentBookmark;
    ZoomLevelMask _currentZoom{};
    int _tileIdx = 0;
};

/// The markers on tiles of open sea, such as the ends of a route. Tiles with several show them in turn.
class BookmarkController final : public IZoomObject {
public:
    static BookmarkController& Instance();

    void Init(base::Ref<BookmarkVisualData> visualData);
    void Update();
    void Reset();

    /// The caller hands the result back to `RemoveBookmark`.
    BookmarkData AddBookmark(int tileIndex, const BookmarkData& data, ZoomLevelMask currentZoom);
    void RemoveBookmark(int tileIndex, const BookmarkData& data);
    void OnZoomChanged(ZoomLevelMask zoom) override;

    [[nodiscard]] std::optional<BookmarkData> ShownOn(int tileIndex) const;

private:
    base::Ref<BookmarkVisualData> VisualData;
    std::unordered_map<int, base::Ref<BookmarkVisualInfo>> _bookmarks;
    std::unordered_set<int> _swapBookmarks;  // the tiles with several requests
    double _swapInterval = 2;                // seconds
    double _lastTime = 0;                    // seconds into the period
};

}  // namespace tidecrown
