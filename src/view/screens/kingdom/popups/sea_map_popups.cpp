/*
 * Connects the map's popup hook to the popup controllers of the screens. What was tapped arrives
 * with an element type and the raw tile; the type picks both the item class to build from the tile
 * and the controller that shows it. Empty tiles and marches go straight to their controllers. None
 * of this is hooked up until Serve has run.
 */
#include "view/screens/kingdom/popups/sea_map_popups.h"

#include "base/log.h"
#include "view/kingdom/camera/map_popups.h"
#include "view/screens/kingdom/marches/march_popup_controller.h"
#include "view/screens/kingdom/popups/anchorage_popup_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/screens/kingdom/popups/gathering_popup_controller.h"
#include "view/screens/kingdom/popups/npc_popup_controller.h"
#include "view/screens/kingdom/popups/player_base_popup_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

namespace {

// Create's result is tested before it is used, so a tile that yields no data for Item opens no
// popup.
template <class Popup, class Item>
void ShowItem(const RawTile& tile, int tileIndex) {
    if (const auto data = TileResponseData<Item>::Create(tile)) {
        Popup::Show(*data, tileIndex);
    }
}

class PopupScreens final : public MapPopupScreens {
public:
    void ShowEmptyTile(TileType tileType, int tileIndex) override {
        EmptyTilePopupController::Show(tileType, tileIndex);
    }

    void ShowElement(MapElementType type, const RawTile& tile, int tileIndex) override {
        switch (type) {
            case MapElementType::VILLAGE:
                return ShowItem<PlayerBasePopupController, VillageItem>(tile, tileIndex);
            case MapElementType::NPC:
                return ShowItem<NPCPopupController, NPCItem>(tile, tileIndex);
            case MapElementType::ENCAMPMENT:
                return ShowItem<AnchoragePopupController, EncampmentItem>(tile, tileIndex);
            case MapElementType::GATHERING:
                return ShowItem<GatheringPopupController, GatheringItem>(tile, tileIndex);
            default:
                base::Log::Warning("World item object not found");
        }
    }

    void ShowMarch(const base::Ref<MarchData>& march, const base::Ref<engine::Node>& ship) override {
        MarchPopupController::Show(march, ship);
    }
};

}  // namespace

void SeaMapPopups::Serve() {
    // The one instance lives until the program ends, so it outlasts this call, and a second Serve
    // passes on the same object.
    static PopupScreens screens;
    MapPopups::Use(screens);
}

}  // namespace tidecrown
