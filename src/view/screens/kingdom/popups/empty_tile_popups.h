#pragma once

#include "model/designdata/types/item_types.h"
#include "view/screens/kingdom/popups/map_popup_controller.h"

namespace tidecrown {

/// A tile with nothing on it: what kind of water or land it is, and on the open sea the offer to anchor a fleet or
/// to move the port there.
class EmptyTilePopupController final : public MapPopupController {
public:
    static constexpr const char* PARAM_TILE_TYPE = "tileType";
    static constexpr const char* EMPTY_TILE = "EmptyTile";
    static constexpr const char* ILLUSTRATION = "Illustrations/icon_{0}";

    static void Show(TileType tileType, int tileIndex);

    void PrepareModel() override;
    void InitObjects() override;

private:
    void OnAttackEncampConfirm();
    void OnTeleportButton();
    static void OnTeleportItem(int tileIndex);
    static void CanAdvanceTeleport(int tileIndex, ShopItemAction action, const base::Action<ShopItemAction>& proceed);
    static void Teleport(int tileIndex, const base::Action<>& onSuccess, const base::Action<int>& onError);

    TileType _tileType = TileType::SEA;
    ComponentRef _customContent;
};

/// The order to scout a target that another popup has chosen: its cost and how long the scout sails.
class ScoutPopupController final : public MapPopupController {
public:
    void PrepareModel() override;
    void InitObjects() override;

private:
    void Scout(const base::Ref<ButtonComponent>& button);

    MapElementType _mapElementType = MapElementType::NONE;
};

}  // namespace tidecrown
