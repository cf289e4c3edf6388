/*
 * Drives two popups built on the shared map popup: one for a tile with nothing on it, one that
 * confirms a scouting trip. The empty tile leads either to the troop screen for anchoring or,
 * through a warning and an item popup, to a teleport; the static methods of that chain carry the
 * tile index themselves and need no open popup. The scouting popup looks its target up again from
 * the tile index and element type it was given, then shows cost and time before the order is sent.
 */
#include "view/screens/kingdom/popups/empty_tile_popups.h"

#include <fmt/format.h>

#include "base/enum_names.h"
#include "base/text.h"
#include "layouts/MapPopup.h"
#include "model/economy/resources/rss.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_planning.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/text/formatter.h"
#include "model/tracking/economy/economy_track_event.h"
#include "model/tracking/tracking_manager.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/shop/get_use_item_popup_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MapPopup;

/// Whom a scout would spy on: the gatherer of a spot, else the owner of the tile.
base::Ref<UserData> ScoutTarget(int tileIndex, MapElementType type) {
    // A gathering spot is asked for the user who occupies it, through a weak link, so the result
    // is null when the spot or its gatherer has gone. Other element types go by the user of the
    // tile.
    if (type == MapElementType::GATHERING) {
        const auto spot = Game().kingdom->MapController->GetTileData<GatherData>(tileIndex);
        return spot ? spot->OwnerUser.Lock() : nullptr;
    }
    return Game().kingdom->GetUserByTile(tileIndex);
}

}  // namespace

void EmptyTilePopupController::Show(TileType tileType, int tileIndex) {
    UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<EmptyTilePopupController>(),
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_TILE_TYPE, tileType)
                       ->AddParameter(PARAM_TILE_INDEX, tileIndex),
                   false);
}

void EmptyTilePopupController::PrepareModel() {
    MapPopupController::PrepareModel();
    model->TileIndex = Parameters()->GetInteger(PARAM_TILE_INDEX);
    // A missing tile type is treated as open sea, which brings both the anchor and the teleport
    // button.
    _tileType = Parameters()->GetObject<TileType>(PARAM_TILE_TYPE).value_or(TileType::SEA);
}

void EmptyTilePopupController::InitObjects() {
    MapPopupController::InitObjects();
    SetTitle(base::EnumName(_tileType));
    // Open sea allows both actions, sargasso only the teleport; any other type shows its picture
    // and description without buttons.
    switch (_tileType) {
        case TileType::SEA:
            AddTwoButtons("Anchor", Press([this] { OnAttackEncampConfirm(); }), "Teleport",
                          Press([this] { OnTeleportButton(); }));
            break;
        case TileType::SARGASSO:
            AddOneButton("Teleport", Press([this] { OnTeleportButton(); }));
            break;
        default:
            break;
    }
    _customContent = GetCustomContent(Layout::TILE_CONTAINER2);
    const auto picture = _customContent->Find<ButtonComponent>(EMPTY_TILE);
    InitializeInfo(picture, MapPopupModel::GetInfoDescription(_tileType));
    // The picture is found by the type's name in lower case: a type named SARGASSO gives
    // "Illustrations/icon_sargasso". A new tile type therefore needs an illustration under its own
    // name.
    const std::string path = fmt::format(fmt::runtime(ILLUSTRATION), base::ToLower(base::EnumName(_tileType)));
    picture->SetImage(Sprites::GetSpriteConfigByPath(path));
    FinishInit();
}

void EmptyTilePopupController::OnAttackEncampConfirm() {
    UI().ShowPanel(PaxUINames::SEND_MARCH,
                   ControllerParameters::Empty()
                       ->AddParameter(SendMarchController::PARAM_TILE_DATA, model->TileIndex)
                       ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ENCAMP_OUTWARD));
}

void EmptyTilePopupController::OnTeleportButton() {
    // The popup closes before the warning opens. The confirmation runs later, so it captures a
    // copy of the tile index and not the popup.
    UI().Close();
    const int tile = model->TileIndex;
    PaxUIManager::ShowLocalizedChoice("POP_UP_WARNING_TITLE", "POP_UP_INSTANT_ATTACK_MARCH_CONTENT", "CANCEL", {},
                                      "Confirm", [tile] { OnTeleportItem(tile); });
}

// The item popup receives two callbacks: the first does the teleport and reports back through
// onSuccess or onError, the second decides whether the chosen shop action may go ahead.
void EmptyTilePopupController::OnTeleportItem(int tileIndex) {
    GetUseItemPopupController::Show(
        GetUseItemPopupController::ItemId(GetUseItemPopupController::ItemsIds::ITM_TP_ADVANCED),
        [tileIndex](const base::Action<>& onSuccess, const base::Action<int>& onError) {
            Teleport(tileIndex, onSuccess, onError);
        },
        [tileIndex](ShopItemAction action, const base::Action<ShopItemAction>& proceed) {
            CanAdvanceTeleport(tileIndex, action, proceed);
        });
}

void EmptyTilePopupController::CanAdvanceTeleport(int tileIndex, ShopItemAction action,
                                                  const base::Action<ShopItemAction>& proceed) {
    // The action continues only if CanTeleport calls the callback. The last argument is empty, so
    // this code adds nothing of its own for the other outcome.
    Game().kingdom->UserActionController->CanTeleport(action, tileIndex, [proceed, action] { proceed(action); }, {});
}

void EmptyTilePopupController::Teleport(int tileIndex, const base::Action<>& onSuccess,
                                        const base::Action<int>& onError) {
    Game().kingdom->UserActionController->Teleport(tileIndex, onSuccess, onError);
}

void ScoutPopupController::PrepareModel() {
    MapPopupController::PrepareModel();
    model->TileIndex = Parameters()->GetInteger(PARAM_TILE_INDEX);
    // The element type travels as an integer, so whoever opens this popup has to cast it as the
    // anchorage and gathering popups do.
    _mapElementType = static_cast<MapElementType>(Parameters()->GetInteger(PARAM_MAP_ELEMENT));
}

void ScoutPopupController::InitObjects() {
    MapPopupController::InitObjects();
    FocusOnTile(model->TileIndex);
    const base::Ref<UserData> target = ScoutTarget(model->TileIndex, _mapElementType);
    // Checked before any content is built: everything below reads the target, and without one no
    // scout button is added and FinishInit is not reached.
    if (!target) {
        // The target has gone since the other popup was opened.
        DestinationGone();
        return;
    }
    GetCustomContent(Layout::TILE_CONTAINER2);
    GetCustomContent(Layout::COST_CONTAINER);
    SetTitle(target->FullName());
    const auto picture = Find<ButtonComponent>(Layout::PATH_EMPTY_TILE);
    picture->SetImage(Sprites::COMMON_ATLAS_ICON_SCOUT);
    InitializeInfo(picture, LM::_("MARCH_SCOUTING_INFO_CONTENT"));
    // A gatherer or a fleet's owner whose port the map has not seen counts as level 0.
    const int level = target->village ? target->village->VillageLevel() : 0;
    Find(Layout::PATH_ICON)->SetImage(Sprites::GetResourceSpriteConfig(RSS::RESOURCE4));
    // The cost depends on the level of the target's port, the time below on the way from the
    // player's own tile to the target.
    Find(Layout::PATH_AMOUNT)->SetText(Formatter::FormatNumberWithSeparators(MarchPlanning::GetScoutCost(level)));
    Find(Layout::PATH_TIME)
        ->SetText(
            Formatter::FormatTimeForTask(MarchPlanning::GetScoutTime(Game().user->tileIndex(), model->TileIndex)));
    AddOneButton("UIButtonScout", PressWithButton([this](const base::Ref<ButtonComponent>& button) { Scout(button); }));
    FinishInit();
}

// The button shows loading while the order is under way. Success closes the popup if it is still
// open, an error only stops the loading so that the order can be given again.
void ScoutPopupController::Scout(const base::Ref<ButtonComponent>& button) {
    button->StartLoading();
    model->FocusOnPlayer = true;
    // The callbacks share ownership of the model, so the flag can be reset even when the popup has
    // gone before the answer arrives.
    const base::Ref<MapPopupModel> shared = model;
    Game().kingdom->UserActionController->SendScout(
        model->TileIndex, _mapElementType, ReturnBag(),
        [shared, popup = base::Weak<ScoutPopupController>(this)] {
            shared->FocusOnPlayer = false;
            // The event may be absent, and the scouting then simply goes uncounted.
            if (auto* economy = Game().tracking->GetEvent<EconomyTrackEvent>()) {
                economy->OnScout();
            }
            if (const auto open = popup.Lock()) {
                open->Close();
            }
        },
        Guarded([button](int) { button->StopLoading(); }), [shared] { shared->FocusOnPlayer = false; });
}

}  // namespace tidecrown
