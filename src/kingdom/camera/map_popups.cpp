/*
 * Opens the popup that fits what the player picked on the map. ShowElement chooses an item type
 * and a controller name, ParametersOf reads the raw tile as that type, and the result goes to the
 * UI manager as "data" and "tileIndex". A tile that cannot be read opens nothing.
 */
#include "kingdom/camera/map_popups.h"

#include "base/log.h"
#include "screens/kingdom/popups/empty_tile_popups.h"
#include "ui/screens/pax_ui_manager.h"

namespace tidecrown {

namespace {

// The controller is found by its name as text, so a misspelt name is not caught when compiling.
void ShowUnderHud(const char* controller, const ParametersRef& parameters) {
    UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType(controller), parameters, false);
}

/// Null when the item cannot be read.
template <class Item>
ParametersRef ParametersOf(const RawTile& tile, int tileIndex) {
    // The data is dereferenced only after this check; the null result tells the callers to show
    // nothing.
    const auto data = TileResponseData<Item>::Create(tile);
    return data ? ControllerParameters::Empty()->AddParameter("data", *data)->AddParameter("tileIndex", tileIndex)
                : nullptr;
}

// Item decides how the tile is read and the controller decides who receives it, so the two must be
// changed together.
template <class Item>
void ShowItem(const char* controller, const RawTile& tile, int tileIndex) {
    if (const ParametersRef parameters = ParametersOf<Item>(tile, tileIndex)) {
        ShowUnderHud(controller, parameters);
    }
}

// Apart from ShowItem because it uses a popup of its own, NPC_POPUP, and passes HUD_VISIBLE as
// false.
void ShowRaider(const RawTile& tile, int tileIndex) {
    if (const ParametersRef parameters = ParametersOf<NPCItem>(tile, tileIndex)) {
        UI().ShowPopUp(PaxUINames::NPC_POPUP, ControllerType("NPCMapPopupController"),
                       parameters->AddBoolParameter(PaxUIManager::HUD_VISIBLE, false));
    }
}

}  // namespace

void MapPopups::ShowEmptyTile(TileType tileType, int tileIndex) {
    EmptyTilePopupController::Show(tileType, tileIndex);
}

void MapPopups::ShowElement(MapElementType type, const RawTile& tile, int tileIndex) {
    switch (type) {
        case MapElementType::VILLAGE:
            // The helpers return void, so returning their call both opens the popup and leaves the
            // switch.
            return ShowItem<VillageItem>("PlayerBasePopupController", tile, tileIndex);
        case MapElementType::NPC:
            return ShowRaider(tile, tileIndex);
        case MapElementType::ENCAMPMENT:
            return ShowItem<EncampmentItem>("AnchoragePopupController", tile, tileIndex);
        case MapElementType::GATHERING:
            return ShowItem<GatheringItem>("GatheringPopupController", tile, tileIndex);
        // Any other type, NONE included, logs a warning and opens no popup.
        default:
            base::Log::Warning("World item object not found");
    }
}

void MapPopups::ShowMarch(const base::Ref<MarchData>& /*march*/, const base::Ref<engine::Node>& /*ship*/) {
    NotBuiltYet("MarchPopupController::Show");
}

}  // namespace tidecrown
