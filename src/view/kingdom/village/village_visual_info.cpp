/*
 * Keeps a port's objects on the map in line with its data, the zoom and the marches around it. A
 * change of zoom, march, status or battle state goes through UpdateObjectsZoom, which takes
 * objects from their pools or gives them up. Level, name and shield go straight to the objects
 * that exist. One that is absent misses nothing, since its Init reads the village's present state
 * when it is next taken.
 */
#include "view/kingdom/village/village_visual_info.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/map_info.h"
#include "model/kingdom/users/user_data.h"
#include "view/kingdom/village/village_visual_data.h"

namespace tidecrown {

namespace {

using Marches = base::OrderedMap<std::string, base::Ref<MarchData>>;

// Any status but Enemy counts as friendly; a missing user does not.
bool IsFriend(const base::Ref<UserData>& user) {
    return user && user->Status() != UserStatus::Enemy;
}

bool AnyMarch(const Marches& marches, bool (*test)(const MarchData&)) {
    return std::ranges::any_of(marches, [test](const auto& entry) { return test(*entry.second); });
}

int FlagIfRallying(const Marches& marches, VillageBookmarkType flag) {
    const bool rallying = AnyMarch(marches, [](auto& march) { return MarchData::IsRallyMarch(march.marchType); });
    return rallying ? static_cast<int>(flag) : 0;
}

}  // namespace

void VillageVisualInfo::Init(const base::Ref<TileData>& tileData, base::Ref<VillageVisualData> visualData,
                             ZoomLevelMask zoom) {
    villageVisualData = std::move(visualData);
    villageData = tileData.As<VillageData>();
    villageData->RegisterListener(this);
    villageData->SubscribeForTileChange(this);
    currentZoom = zoom;
    UpdateMarchVisibility();
}

void VillageVisualInfo::UnInit() {
    // An empty zoom gives the objects up. This has to come first, as UpdateObjectsZoom ends in
    // Place, which still reads the tile index from villageData.
    OnZoomChanged({});
    villageData->UnregisterListener();
    villageData->UnSubscritbeForTileChange(this);
    villageData = nullptr;
}

void VillageVisualInfo::OnZoomChanged(ZoomLevelMask zoom) {
    currentZoom = zoom;
    UpdateObjectsZoom();
}

// The masks come first, because UpdateObjectsZoom decides by them and hands bookmarkType to a new
// marker.
void VillageVisualInfo::UpdateMarchVisibility() {
    UpdateBookmarkMask();
    UpdateObjectsZoom();
}

void VillageVisualInfo::UpdateObjectsZoom() {
    const VillageVisualData& looks = *villageVisualData;
    if (looks.VillagePrefab.GetIfNeeded(vilObject, Has(currentZoom, looks.visualZoomMask))) {
        vilObject->Init(*villageData, villageVisualData);
    }
    if (looks.hudPrefab.GetIfNeeded(vilHUD, Has(currentZoom, looks.hudZoomMask))) {
        vilHUD->Init(*villageData);
    }
    if (looks.bookmarkPrefab.GetIfNeeded(vilBookmark, Has(currentZoom, vilBookmarkZoomLayer))) {
        vilBookmark->Init(*villageData, villageVisualData);
        vilBookmark->SetBookmarkType(bookmarkType);
    }
    looks.bookmarkFirePrefab.GetIfNeeded(vilBookmarkFire, Has(currentZoom, vilBookmarkFireZoomLayer));
    Place();
}

void VillageVisualInfo::Place() const {
    PlaceOnTile(villageData->TileIndex(), {vilObject.Get(), vilHUD.Get(), vilBookmark.Get(), vilBookmarkFire.Get()});
}

void VillageVisualInfo::UpdateBookmarkMask() {
    const ZoomLevelMask mask = villageVisualData->bookmarkZoomMask;
    // A port without friendly ties loses just the BOOKMARK level; its marker can still show at
    // other levels of the mask.
    vilBookmarkZoomLayer = IsBookmarkVisible() ? mask : Without(mask, ZoomLevelMask::BOOKMARK);
    vilBookmarkFireZoomLayer = IsBookmarkFireVisible() ? villageVisualData->bookmarkFireZoomMask : ZoomLevelMask{};
    UpdateBookmarkType();
}

// The owner is tested first, so the marches of a missing one are not read. An enemy's port
// qualifies once a friendly march heads for it or one of its own heads for a friend's tile.
bool VillageVisualInfo::IsBookmarkVisible() const {
    const base::Ref<UserData> owner = villageData->OwnerUser;
    const auto fromFriend = [](const MarchData& march) { return IsFriend(march.OwnerUser); };
    const auto toFriend = [](const MarchData& march) {
        return IsFriend(Game().kingdom->GetUserByTile(march.DestinationTile()));
    };
    return owner &&
           (IsFriend(owner) || AnyMarch(owner->incomingMarches, fromFriend) || AnyMarch(owner->marches, toFriend));
}

// IsBookmarkVisible is true only where there is an owner, which is what lets the marches be read
// here. A port that is both target and leader gets 2 | 4 = 6. The type is stored even without a
// marker, for the next one taken.
void VillageVisualInfo::UpdateBookmarkType() {
    int roles = 0;
    if (IsBookmarkVisible()) {
        roles = FlagIfRallying(villageData->OwnerUser->incomingMarches, VillageBookmarkType::RallyTarget) |
                FlagIfRallying(villageData->OwnerUser->marches, VillageBookmarkType::RallyLeader);
    }
    bookmarkType = roles == 0 ? VillageBookmarkType::Default : static_cast<VillageBookmarkType>(roles);
    if (vilBookmark) {
        vilBookmark->SetBookmarkType(bookmarkType);
    }
}

void VillageVisualInfo::OnShieldActivate(bool active) {
    if (vilObject) {
        vilObject->SetCityShield(active);
    }
}

void VillageVisualInfo::OnBattleStateChange(BattleState state) {
    if (vilObject) {
        vilObject->ChangeBattleState(state);
    }
    // The flame follows the state held in villageData, not the argument, so the data has to be up
    // to date before it notifies.
    UpdateMarchVisibility();
}

void VillageVisualInfo::OnLevelChange(int level) {
    if (vilObject) {
        vilObject->UpdateLevel(level);
    }
    if (vilHUD) {
        vilHUD->UpdateLevel(level);
    }
}

void VillageVisualInfo::OnStatusChange(UserStatus status) {
    // This may take or give up objects, so the pointers are tested after it.
    UpdateMarchVisibility();
    if (vilObject) {
        vilObject->SetColor(status);
    }
    if (vilHUD) {
        vilHUD->SetColor(status);
    }
    if (vilBookmark) {
        vilBookmark->SetColor(status);
    }
}

void VillageVisualInfo::OnNameChange(const std::string& fullName) {
    if (vilHUD) {
        vilHUD->UpdateVillageName(fullName);
    }
}

void VillageVisualInfo::OnTileIndexChanged(TileData& /*element*/, int /*newIndex*/, int /*oldIndex*/) {
    // Place reads the index from villageData, which has to hold the new one by now.
    Place();
}

}  // namespace tidecrown
