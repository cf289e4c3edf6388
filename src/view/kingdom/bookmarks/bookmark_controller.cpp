/*
 * Shows markers on map tiles, one per tile however many requests the tile has. AddBookmark takes a
 * tile's view from the pool and RemoveBookmark gives it back with the last request; in between,
 * the view counts equal requests and picks one that fits the zoom. Update moves the tiles with
 * several requests on to their next one, all in the same frame. Init has to come before the first
 * AddBookmark, because the views take their marker from its visual data.
 */
#include "view/kingdom/bookmarks/bookmark_controller.h"

#include <algorithm>

#include "base/clock.h"
#include "base/globals.h"
#include "model/kingdom/map/map_info.h"
#include "view/kingdom/kingdom_visual_info.h"

namespace tidecrown {

void BookmarkVisualInfo::Init(int tileIndex, base::Ref<BookmarkVisualData> visualData) {
    _visualData = std::move(visualData);
    _tileIdx = tileIndex;
    _bookmarkVisualObject = _visualData->BookmarkPrefab.GetFromPool();
    _bookmarkVisualObject->GetNode().SetPosition(KingdomVisualInfo::Grid().GetVisualPivot(_tileIdx));
    _bookmarkVisualObject->Init(_visualData->BookmarkMaterialBuilder);
}

void BookmarkVisualInfo::UnInit() {
    _visualData->BookmarkPrefab.AddToPool(_bookmarkVisualObject);
    BookmarkDataList.clear();
    _currentBookmark.reset();
}

// A new request becomes the current one, so the UpdateVisibility that follows starts its search
// there and shows it if it fits the zoom. A repeated one only raises the count and then needs as
// many calls of Release.
void BookmarkVisualInfo::AddUniqueBookmark(const BookmarkData& data) {
    if (const auto known = std::ranges::find(BookmarkDataList, data, &Request::data); known != BookmarkDataList.end()) {
        ++known->refCount;
        return;
    }
    _currentBookmark = BookmarkDataList.size();
    BookmarkDataList.push_back({data});
}

void BookmarkVisualInfo::Release(const BookmarkData& data) {
    const auto known = std::ranges::find(BookmarkDataList, data, &Request::data);
    if (known != BookmarkDataList.end() && --known->refCount == 0) {
        BookmarkDataList.erase(known);
        // Erasing shifts the later entries, so the stored index no longer holds and the search
        // starts from the front.
        ShowFrom(0);
    }
}

void BookmarkVisualInfo::UpdateVisibility(ZoomLevelMask zoom) {
    _currentZoom = zoom;
    ShowFrom(_currentBookmark.value_or(0));
}

// With three requests and a start of 2 it tries 2, 0 and 1, and stops at the first that fits.
// SwapMaterial may pass a start equal to the list's size, which the modulo wraps to 0. An empty
// list skips the loop, and the marker is hidden.
void BookmarkVisualInfo::ShowFrom(size_t start) {
    _currentBookmark.reset();
    for (size_t step = 0; step < BookmarkDataList.size() && !_currentBookmark; ++step) {
        const size_t index = (start + step) % BookmarkDataList.size();
        if (Has(_currentZoom, BookmarkDataList[index].data.zoomLevel)) {
            _currentBookmark = index;
        }
    }
    if (!_bookmarkVisualObject) {
        return;  // gone with its scene
    }
    _bookmarkVisualObject->SetActive(_currentBookmark.has_value());
    if (const auto shown = Shown()) {
        _bookmarkVisualObject->SetMaterial(*shown);
    }
}

std::optional<BookmarkData> BookmarkVisualInfo::Shown() const {
    return _currentBookmark ? std::optional(BookmarkDataList[*_currentBookmark].data) : std::nullopt;
}

BookmarkController& BookmarkController::Instance() {
    return base::Global<BookmarkController>();
}

void BookmarkController::Init(base::Ref<BookmarkVisualData> visualData) {
    VisualData = std::move(visualData);
    _swapInterval = VisualData->swapTime;
}

void BookmarkController::Update() {
    const double time = std::fmod(base::Clock::Time(), _swapInterval);
    // The remainder drops when a period ends: at an interval of 2 s, the times 3.9 and 4.1 give
    // 1.9 and 0.1, so the markers swap.
    if (time < std::exchange(_lastTime, time)) {
        for (const int tile : _swapBookmarks) {
            _bookmarks.at(tile)->SwapMaterial();
        }
    }
}

void BookmarkController::Reset() {
    for (const auto& [tile, view] : _bookmarks) {
        view->UnInit();
        PoolManager::Instance().AddToPool(view);
    }
    *this = {};
}

BookmarkData BookmarkController::AddBookmark(int tileIndex, const BookmarkData& data, ZoomLevelMask currentZoom) {
    base::Ref<BookmarkVisualInfo>& view = _bookmarks[tileIndex];
    if (!view) {
        view = PoolManager::Instance().GetFromPool<BookmarkVisualInfo>();
        view->Init(tileIndex, VisualData);
    }
    view->AddUniqueBookmark(data);
    view->UpdateVisibility(currentZoom);
    // The count is of different requests, so a tile asked twice for the same marker does not swap.
    if (view->RequestCount() > 1) {
        _swapBookmarks.insert(tileIndex);
    }
    return data;
}

void BookmarkController::RemoveBookmark(int tileIndex, const BookmarkData& data) {
    const auto found = _bookmarks.find(tileIndex);
    if (found == _bookmarks.end()) {
        return;
    }
    // A reference of its own keeps the view alive after the map entry is erased, until the pool
    // has it.
    const base::Ref<BookmarkVisualInfo> view = found->second;
    view->Release(data);
    if (view->RequestCount() <= 1) {
        _swapBookmarks.erase(tileIndex);
    }
    if (view->RequestCount() == 0) {
        view->UnInit();
        _bookmarks.erase(found);
        PoolManager::Instance().AddToPool(view);
    }
}

void BookmarkController::OnZoomChanged(ZoomLevelMask zoom) {
    for (const auto& [tile, view] : _bookmarks) {
        view->UpdateVisibility(zoom);
    }
}

std::optional<BookmarkData> BookmarkController::ShownOn(int tileIndex) const {
    const auto found = _bookmarks.find(tileIndex);
    return found == _bookmarks.end() ? std::nullopt : found->second->Shown();
}

}  // namespace tidecrown
