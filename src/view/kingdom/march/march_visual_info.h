#pragma once

#include <optional>

#include "view/kingdom/bookmarks/bookmark_visual_data.h"
#include "view/kingdom/kingdom_visual_info.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/march/ship_visual_data.h"

namespace tidecrown {

class KingdomVisualData;

/// The view of a march: its route, its ship with a label or a marker, and a mark on each end in open sea.
/// It tells the view at the destination when the ship draws near and when it arrives.
class MarchVisualInfo final : public KingdomVisualInfo,
                              public IZoomObject,
                              public IMarchDataListener,
                              public ITileDataListener {
public:
    void Init(base::Ref<MarchData> march, base::Ref<KingdomVisualData> visualData, bool highImportance,
              ZoomLevelMask zoom);
    void UnInit();

    void OnZoomChanged(ZoomLevelMask zoom) override;
    void UpdatePosition(const TimerCalv& timer);
    /// Its timer's progress, for where the ship is placed next, short of any other step of an update.
    void TakeProgress(const TimerCalv& timer);
    /// Whether the fleet of `timer` may tell its destination that it is about to arrive, or has: its view then follows
    /// its timer in every frame.
    [[nodiscard]] static bool MayArriveSoon(const TimerCalv& timer);
    /// The ship's node; null while the zoom shows none.
    [[nodiscard]] base::Ref<engine::Node> MarchTranform() const;
    /// The timer that it has heard from last, which `TimerKey` gives even once it is gone.
    void Follow(const base::Ref<TimerCalv>& timer) {
        _timer = timer;
        _timerKey = timer.Get();
    }
    [[nodiscard]] bool Follows(const TimerCalv& timer) const { return _timer.Get() == &timer; }
    [[nodiscard]] const TimerCalv* TimerKey() const { return _timerKey; }

    void OnStatusChange(UserStatus status) override;
    void OnNameChange(const std::string& fullName) override;
    void OnTileIndexChanged(TileData& element, int newIndex, int oldIndex) override;

    /// The ends move with a teleported port, and each end in open sea carries a marker.
    void UpdateSource(int newIndex, int oldIndex);
    void UpdateDestination(int newIndex, int oldIndex);
    void UpdateSrcBookmark(int oldIndex) { RemoveSrcBookmark(oldIndex); }
    void UpdateDestBookmark(int oldIndex) { RemoveDestBookmark(oldIndex); }
    void AddBookmarks();
    void RemoveBookmarks();
    void AddSrcBookmark();
    void AddDestBookmark();
    void RemoveSrcBookmark(int tileIndex);
    void RemoveDestBookmark(int tileIndex);
    void OnSourceElementModified();
    void OnDestinationElementModified();

private:
    enum class Approach { Far, Closing, Arrived };

    void ChooseLayers();
    void UpdateHighImportance(bool highImportance);
    void UpdateShip(bool needed);
    /// Whether the ship's place is to follow its progress in this frame: at a tick of the sea's once it has sailed a
    /// pixel on the screen, or always while the camera follows it.
    bool ShipShownAgain();
    void PlaceOnRoute();
    void UpdateTrajectory();
    /// The end's place on the sea, and the cell that it watches.
    void Watch(int tileIndex, engine::Vec3& end, base::Weak<GridElement>& cell, void (MarchVisualInfo::*onModified)());
    void Unwatch(base::Weak<GridElement>& cell, void (MarchVisualInfo::*onModified)());
    void AddBookmark(std::optional<BookmarkData>& held, int tileIndex, BookmarkType type,
                     const base::Weak<GridElement>& cell) const;
    static void RemoveBookmark(std::optional<BookmarkData>& held, int tileIndex);
    void Announce(Approach approach);
    void OnVisualTaped();

    base::Ref<MarchData> _marchData;
    base::Ref<KingdomVisualData> _visualData;
    base::Weak<MarchLineObject> _marchLine;
    base::Weak<KingdomMarchBookmark> _marchBookmark;
    base::Weak<KingdomMarchHUD> _marchHUD;
    base::Weak<ShipObject> _marchObject;
    ShipKind _shipKind{};  // kept, since a rally changes its type on the way
    engine::Vec3 _source{0};
    engine::Vec3 _destination{0};
    engine::Vec3 _marchObjPosition{0};
    base::Weak<GridElement> _sourceElement;
    base::Weak<GridElement> _destinationElement;
    std::optional<BookmarkData> _srcBookMarkData;
    std::optional<BookmarkData> _destBookMarkData;

    ZoomLevelMask _objectZoomLayer{};
    ZoomLevelMask _hudZoomLayer{};
    ZoomLevelMask _marchLineZoomLayer{};
    ZoomLevelMask _marchBookmarkZoomLayer{};
    ZoomLevelMask _currentZoom{};
    bool _highImportance = false;
    base::Weak<TimerCalv> _timer;
    const TimerCalv* _timerKey = nullptr;
    float _progress = 0;
    std::int64_t _placedTick = -1;  // the sea's tick at which the ship was last seen to where it is
    Approach _approach = Approach::Far;
};

}  // namespace tidecrown
