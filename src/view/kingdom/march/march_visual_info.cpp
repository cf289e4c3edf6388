/*
 * Keeps the picture of one march in step with its data, its timer and the zoom. Init listens to
 * the march and to the cells at its two ends, then OnZoomChanged takes from the pools what the
 * zoom calls for and gives back the rest. UpdatePosition turns the timer's progress into a place
 * between the two ends and tells the destination of the approach, while the listener methods
 * recolour the objects or move an end. UnInit has to follow Init before the object serves another
 * march, as it takes off the listeners and marks that Init put on.
 */
#include "view/kingdom/march/march_visual_info.h"

#include "engine/render/camera.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/grid_element.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "view/kingdom/bookmarks/bookmark_controller.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/map_popups.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/march/march_visual_data.h"

namespace tidecrown {

namespace {

// Time left, at or below which a fleet counts as closing in.
constexpr double CLOSING_SECONDS = 3;
/// A ship is shown again once it has sailed this far on the screen.
constexpr float SHOWN_STEP = 1;  // pixels

}  // namespace

void MarchVisualInfo::Init(base::Ref<MarchData> march, base::Ref<KingdomVisualData> visualData, bool highImportance,
                           ZoomLevelMask zoom) {
    _marchData = std::move(march);
    _visualData = std::move(visualData);
    _marchData->RegisterForDataChange(this);
    _marchData->SubscribeForTileChange(this);
    _shipKind = ShipVisualData::GetMarchType(_marchData->marchType, _marchData->marchIntent, _marchData->Returning);
    _progress = 0;
    // Forgets the tick of an earlier march, which could otherwise hold back the first placing of
    // this one.
    _placedTick = -1;
    _approach = Approach::Far;
    _timer = nullptr;
    _timerKey = nullptr;
    _currentZoom = zoom;
    // ChooseLayers comes first because UpdateHighImportance cuts down the masks that it sets, and
    // OnZoomChanged below reads the result.
    ChooseLayers();
    UpdateHighImportance(highImportance);
    // Watch fills in the two ends and their cells. AddBookmarks needs the cells and OnZoomChanged
    // the ends, so both come later.
    Watch(_marchData->SourceTile(), _source, _sourceElement, &MarchVisualInfo::OnSourceElementModified);
    Watch(_marchData->DestinationTile(), _destination, _destinationElement,
          &MarchVisualInfo::OnDestinationElementModified);
    AddBookmarks();
    OnZoomChanged(zoom);
}

void MarchVisualInfo::UnInit() {
    // A march that was never announced as closing stays silent here, and one that has already
    // arrived is not announced twice.
    if (_approach == Approach::Closing) {
        Announce(Approach::Arrived);  // a timer ends without a last update
    }
    // An empty zoom matches no layer, so the line, marker, name and ship all go back, and the ship
    // loses its click handler on the way.
    OnZoomChanged({});
    RemoveBookmarks();
    Unwatch(_sourceElement, &MarchVisualInfo::OnSourceElementModified);
    Unwatch(_destinationElement, &MarchVisualInfo::OnDestinationElementModified);
    _marchData->UnRegisterForDataChange();
    _marchData->UnSubscritbeForTileChange(this);
    // Dropped last, since the steps above still read its tiles, status and listeners.
    _marchData = nullptr;
}

void MarchVisualInfo::ChooseLayers() {
    const MarchVisualData& looks = *_visualData->marchVisualData;
    const MarchType type = _marchData->marchType;
    // A rally that waits has no ship, and so no name or marker either; its route may still be
    // drawn.
    const bool sails = type != MarchType::RALLY_WAIT && type != MarchType::RALLY_LATE_WAIT;
    // A scout's route is not drawn at any zoom.
    _marchLineZoomLayer = type == MarchType::SCOUT ? ZoomLevelMask{} : looks.marchLineZoomMask;
    _objectZoomLayer = sails ? looks.marchObjectZoomMask : ZoomLevelMask{};
    _hudZoomLayer = sails ? looks.marchHudZoomMask : ZoomLevelMask{};
    _marchBookmarkZoomLayer = sails ? looks.marchBookmarkZoomMask : ZoomLevelMask{};
}

void MarchVisualInfo::UpdateHighImportance(bool highImportance) {
    _highImportance = highImportance;
    if (!highImportance) {
        // An unimportant march loses its route and marker at the BOOKMARK zoom, while its ship and
        // name keep their layers.
        _marchLineZoomLayer = Without(_marchLineZoomLayer, ZoomLevelMask::BOOKMARK);
        _marchBookmarkZoomLayer = Without(_marchBookmarkZoomLayer, ZoomLevelMask::BOOKMARK);
    }
}

void MarchVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    _currentZoom = zoom;
    const MarchVisualData& looks = *_visualData->marchVisualData;
    if (looks.marchLinePref.GetIfNeeded(_marchLine, Has(zoom, _marchLineZoomLayer))) {
        _marchLine->Init(looks.lineMaterialBuilder);
        _marchLine->UpdateTrajectory(_source, _destination);
        _marchLine->SetColor(StatusOf(*_marchData));
        _marchLine->SetType(*_marchData, _highImportance);
    }
    if (looks.marchBookmarkPref.GetIfNeeded(_marchBookmark, Has(zoom, _marchBookmarkZoomLayer))) {
        _marchBookmark->Init(looks.bookmarkMaterialBuilder);
        _marchBookmark->SetColor(StatusOf(*_marchData));
    }
    if (looks.marchHUDPref.GetIfNeeded(_marchHUD, Has(zoom, _hudZoomLayer))) {
        _marchHUD->Init(*_marchData);
    }
    UpdateShip(Has(zoom, _objectZoomLayer));
    // Objects just taken from a pool have to be put at the march's present progress, without
    // waiting for the next tick that moves the ship.
    PlaceOnRoute();
}

void MarchVisualInfo::UpdateShip(bool needed) {
    if (_marchObject && !needed) {
        // The handler comes off while `_marchObject` still points to the ship, before GetIfNeeded
        // may give it back.
        _marchObject->UnsubscribeToEvent<VisualEventClick>(this, &MarchVisualInfo::OnVisualTaped);
    }
    const BoatColorType color = BoatColorOf(StatusOf(*_marchData));
    // The kind was fixed in Init, so a rally that changes its type on the way keeps its ship.
    if (_visualData->shipVisualData->GetIfNeeded(_marchObject, needed, _shipKind, color)) {
        _marchObject->UpdateTrajectory(_source, _destination);
        _marchObject->SubscribeToEvent<VisualEventClick>(this, &MarchVisualInfo::OnVisualTaped);
    }
}

void MarchVisualInfo::UpdatePosition(const TimerCalv& timer) {
    _progress = timer.GetRelativeProgress();
    // The progress is stored in each call even when the ship stays put, so a later placing starts
    // from the newest value.
    if (ShipShownAgain()) {
        PlaceOnRoute();
    }
    // Returning fleets and waiting rallies, which have no object layer, tell their destination
    // nothing.
    if (!MayArriveSoon(timer) || _objectZoomLayer == ZoomLevelMask{} || _marchData->Returning) {
        return;
    }
    // One call makes one step at most: a fleet first heard of at progress 1 is announced as
    // closing now, and as arrived in the next call or in UnInit.
    if (_approach == Approach::Far) {
        Announce(Approach::Closing);
    } else if (_approach == Approach::Closing && _progress >= 1) {
        Announce(Approach::Arrived);
    }
}

void MarchVisualInfo::TakeProgress(const TimerCalv& timer) {
    _progress = timer.GetRelativeProgress();
}

bool MarchVisualInfo::MayArriveSoon(const TimerCalv& timer) {
    // The bound is inclusive: 3 seconds left is soon, 3.1 is not.
    return timer.TimeLeft() <= CLOSING_SECONDS;
}

void MarchVisualInfo::Announce(Approach approach) {
    // Set before the view is looked up, so a step counts as made even when the destination has no
    // view, and is not tried again.
    _approach = approach;
    if (const auto view = Game().kingdomScene->VisualObjects->GetVisualInfo(_marchData->DestinationTile())) {
        approach == Approach::Closing ? view->OnMarchCloasingToDestination(_marchData)
                                      : view->OnMarchReachedDestination(_marchData);
    }
}

bool MarchVisualInfo::ShipShownAgain() {
    const base::Ref<KingdomCamera> camera = KingdomCamera::Instance();
    if (camera && camera->IsFollowingTarget() && _marchObject &&
        camera->CurrentTarget.Get() == &_marchObject->GetNode()) {
        return true;  // a camera that follows the ship moves with it in every frame
    }
    // A fleet sails a pixel in seconds: shown in every frame it would draw itself, its name and marker, and all that
    // they lie over, again for a fraction of a pixel.
    const std::int64_t tick = SeaTick();
    // Stores the new tick and compares the old one, so the distance below is measured once a tick
    // however many frames share it.
    if (std::exchange(_placedTick, tick) == tick) {
        return false;
    }
    // The distance is taken from where the ship was last placed, not from the last tick, so small
    // steps add up: at 0.4 pixels a tick the ship moves at the third, with 1.2.
    const engine::Vec3 sailed = engine::Lerp(_source, _destination, _progress);
    const auto seen = engine::Camera::Main();
    if (!seen) {
        return true;
    }
    const engine::Vec2 apart =
        glm::abs(engine::Vec2(seen->WorldToScreen(sailed) - seen->WorldToScreen(_marchObjPosition)));
    // The longer axis decides, not the diagonal: 0.8 by 0.8 pixels is still too little.
    return std::max(apart.x, apart.y) >= SHOWN_STEP;
}

void MarchVisualInfo::PlaceOnRoute() {
    // Kept as the point from which ShipShownAgain measures. Any of the three objects may be absent
    // at the current zoom.
    _marchObjPosition = engine::Lerp(_source, _destination, _progress);
    PlaceAt(_marchObjPosition, {_marchObject.Get(), _marchBookmark.Get(), _marchHUD.Get()});
}

base::Ref<engine::Node> MarchVisualInfo::MarchTranform() const {
    return _marchObject ? &_marchObject->GetNode() : nullptr;
}

void MarchVisualInfo::OnStatusChange(UserStatus status) {
    // Worked out again first, because SetType below takes the new importance.
    UpdateHighImportance(MarchVisualData::HighImportanceMarch(*_marchData));
    if (_marchLine) {
        _marchLine->SetColor(status);
        _marchLine->SetType(*_marchData, _highImportance);
    }
    if (_marchBookmark) {
        _marchBookmark->SetColor(status);
    }
    if (_marchObject) {
        _marchObject->SetColor(status);
    }
    if (_marchHUD) {
        _marchHUD->SetColor(status);
    }
}

void MarchVisualInfo::OnNameChange(const std::string& fullName) {
    if (_marchHUD) {
        _marchHUD->SetMarchLineName(fullName);
    }
}

void MarchVisualInfo::OnTileIndexChanged(TileData& /*element*/, int newIndex, int oldIndex) {
    // The moved end is told by its new index, so the march must already hold the new tiles: when
    // the source goes from 120 to 135, SourceTile() has to give 135 here.
    newIndex == _marchData->SourceTile() ? UpdateSource(newIndex, oldIndex) : UpdateDestination(newIndex, oldIndex);
}

void MarchVisualInfo::UpdateSource(int newIndex, int oldIndex) {
    // The mark was added under the old index and has to be removed under it.
    UpdateSrcBookmark(oldIndex);
    // Has to come before Watch, which overwrites the cell and would leave the handler on the old
    // one.
    Unwatch(_sourceElement, &MarchVisualInfo::OnSourceElementModified);
    Watch(newIndex, _source, _sourceElement, &MarchVisualInfo::OnSourceElementModified);
    // Nothing has changed on the new cell yet, so it is asked at once whether this end needs a
    // mark.
    OnSourceElementModified();
    UpdateTrajectory();
}

void MarchVisualInfo::UpdateDestination(int newIndex, int oldIndex) {
    UpdateDestBookmark(oldIndex);
    Unwatch(_destinationElement, &MarchVisualInfo::OnDestinationElementModified);
    Watch(newIndex, _destination, _destinationElement, &MarchVisualInfo::OnDestinationElementModified);
    OnDestinationElementModified();
    UpdateTrajectory();
}

void MarchVisualInfo::UpdateTrajectory() {
    if (_marchLine) {
        _marchLine->UpdateTrajectory(_source, _destination);
    }
    if (_marchObject) {
        _marchObject->UpdateTrajectory(_source, _destination);
    }
}

void MarchVisualInfo::Watch(int tileIndex, engine::Vec3& end, base::Weak<GridElement>& cell,
                            void (MarchVisualInfo::*onModified)()) {
    end = Grid().GetWorldPosition(tileIndex);
    // Both ends get the same height, which keeps the whole route level.
    end.y = _visualData->marchVisualData->ShipHeight;
    cell = Game().kingdom->MapController->GetGridElement(tileIndex);
    // Off the cells that the map gives, the end still has its place, but no listener and no mark.
    if (cell) {
        cell->tileDataModifiedEvent.Add(this, onModified);
    }
}

void MarchVisualInfo::Unwatch(base::Weak<GridElement>& cell, void (MarchVisualInfo::*onModified)()) {
    // The member is cleared whether or not the cell still lives, so a second call finds nothing to
    // do.
    if (const base::Ref<GridElement> watched = std::exchange(cell, nullptr)) {
        watched->tileDataModifiedEvent.Remove(this, onModified);
    }
}

void MarchVisualInfo::AddBookmarks() {
    AddSrcBookmark();
    AddDestBookmark();
}

void MarchVisualInfo::RemoveBookmarks() {
    RemoveSrcBookmark(_marchData->SourceTile());
    RemoveDestBookmark(_marchData->DestinationTile());
}

void MarchVisualInfo::AddSrcBookmark() {
    AddBookmark(_srcBookMarkData, _marchData->SourceTile(), BookmarkType::RallySource, _sourceElement);
}

void MarchVisualInfo::AddDestBookmark() {
    AddBookmark(_destBookMarkData, _marchData->DestinationTile(), BookmarkType::RallyDestination, _destinationElement);
}

void MarchVisualInfo::RemoveSrcBookmark(int tileIndex) {
    RemoveBookmark(_srcBookMarkData, tileIndex);
}

void MarchVisualInfo::RemoveDestBookmark(int tileIndex) {
    RemoveBookmark(_destBookMarkData, tileIndex);
}

void MarchVisualInfo::OnSourceElementModified() {
    // Tile data means that something stands there, and the mark goes. A cell that is gone leads to
    // the adding branch, where AddBookmark turns it down.
    _sourceElement && _sourceElement->GetTileData() ? RemoveSrcBookmark(_marchData->SourceTile()) : AddSrcBookmark();
}

void MarchVisualInfo::OnDestinationElementModified() {
    _destinationElement && _destinationElement->GetTileData() ? RemoveDestBookmark(_marchData->DestinationTile())
                                                              : AddDestBookmark();
}

void MarchVisualInfo::AddBookmark(std::optional<BookmarkData>& held, int tileIndex, BookmarkType type,
                                  const base::Weak<GridElement>& cell) const {
    // `held` makes repeated calls harmless: the cell may report many changes, yet each end has one
    // mark at most.
    if (!held && cell && !cell->GetTileData()) {
        const ZoomLevelMask mask = _visualData->bookmarkVisualData->MarchBookmarkZoomMask;
        held = BookmarkController::Instance().AddBookmark(tileIndex, {type, StatusOf(*_marchData), mask}, _currentZoom);
    }
}

void MarchVisualInfo::RemoveBookmark(std::optional<BookmarkData>& held, int tileIndex) {
    // Emptied before the controller is called. `tileIndex` has to be the one that the mark was
    // added under, which is why the callers pass the old index after a move.
    if (const auto bookmark = std::exchange(held, std::nullopt)) {
        BookmarkController::Instance().RemoveBookmark(tileIndex, *bookmark);
    }
}

void MarchVisualInfo::OnVisualTaped() {
    // The ship can outlast its timer for a moment, and a tap then opens nothing.
    if (TimersManager::GetTimer(_marchData->timerId)) {
        MapPopups::ShowMarch(_marchData, MarchTranform());
    }
}

}  // namespace tidecrown
