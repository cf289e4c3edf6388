/*
 * Shows a popup with two rows that hand one map tile to the chat panel, on the global or the
 * alliance tab. Show passes the tile as a parameter, InitObjects reads it and builds the rows, and
 * a tap on a row ends in Share, which opens the chat panel. The popup closes on a tap outside it,
 * on the cancel button, or when a panel opens. Destroy has to undo the subscriptions that
 * InitObjects made on shared objects.
 */
#include "view/screens/mail/share_reports_and_location_panel.h"

#include "layouts/ShareReportsAndLocation.h"
#include "model/game/game_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "view/input/input_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ShareReportsAndLocation;

}  // namespace

void ShareReportsAndLocationPanel::Show(int tileIndex) {
    UI().ShowPopUp(PaxUINames::SHARE_REPORTS_AND_LOCATION, ControllerType::Of<ShareReportsAndLocationPanel>(),
                   ControllerParameters::Empty()->AddParameter(TILE_INDEX, tileIndex));
}

void ShareReportsAndLocationPanel::InitObjects() {
    BasePopUpController::InitObjects();
    // Without the parameter the tile stays at its default of 0.
    if (Parameters()->HasInteger(TILE_INDEX)) {
        _tileIndex = Parameters()->GetInteger(TILE_INDEX);
    }
    _tilePosition = _tileIndex;

    _shareOptionsList = Find<ListComponent>(Layout::PATH_CELL_LIST);
    _shareGlobalChatButton = AddRow("SHARE_GLOBAL_CHAT", &ShareReportsAndLocationPanel::ShareGlobalChat);
    _shareAllianceChatButton = AddRow("SHARE_ALLIANCE_CHAT", &ShareReportsAndLocationPanel::ShareAllianceChat);

    _cancelButton = Find<ButtonComponent>(Layout::PATH_DISMISS_BUTTON);
    _cancelButton->SubscribeOnPressEvent(this, &ShareReportsAndLocationPanel::Close);
    Game().inputController->onNonUIMouseDown.Add(this, &ShareReportsAndLocationPanel::Close);
    // Share has no call to Close: the popup goes away through this event when the chat panel
    // opens.
    UI().OnPanelOpened.Add(this, &ShareReportsAndLocationPanel::OnPanelOpened);

    RootComponent()->SetRaycastTarget(true)->SubscribeToClick(this, &ShareReportsAndLocationPanel::Close);
    // The group gets its own empty handler, so that a tap between the rows does not count as a tap
    // on the root, which would close the popup.
    Find(Layout::PATH_V_GROUP)->SetRaycastTarget(true)->SubscribeToClick(this, &BasePopUpController::OnDoNothing);
}

base::Ref<ButtonComponent> ShareReportsAndLocationPanel::AddRow(std::string_view key,
                                                                void (ShareReportsAndLocationPanel::*share)()) {
    const ComponentRef row = _shareOptionsList->AddRow();
    row->Find(Layout::PATH_ICON)->Hide();
    row->Find(Layout::PATH_SHARE_WITH_ALLIANCE_TEX)->SetText(LM::_(key));
    const auto button = row->Find<ButtonComponent>(Layout::PATH_SHARE_WITH_ALLIANCE_BUTTON);
    button->SubscribeOnPressEvent(this, share);
    // Both the button and the whole row lead to the same method, so a tap beside the button shares
    // as well.
    row->SetRaycastTarget(true)->SubscribeToClick(this, share);
    return button;
}

void ShareReportsAndLocationPanel::Share(int tab) const {
    UI().ShowPanel(PaxUINames::CHAT_PANEL,
                   ControllerParameters::Empty()
                       ->AddParameter(SELECTED_TAB, tab)
                       ->AddParameter(TILE_POSITION, _tilePosition)
                       ->AddParameter(TILE_LOCALIZATION_TEXT, TextUtils::GetShareLocationFormatedData(_tileIndex)));
}

void ShareReportsAndLocationPanel::Close() {
    UI().HidePopUp();
}

void ShareReportsAndLocationPanel::Destroy() {
    // The input controller and the UI manager are not owned by this popup, so their events must
    // drop it here, with the same methods that were added.
    Game().inputController->onNonUIMouseDown.Remove(this, &ShareReportsAndLocationPanel::Close);
    UI().OnPanelOpened.Remove(this, &ShareReportsAndLocationPanel::OnPanelOpened);
    for (const base::Ref<ButtonComponent>& button : {_shareGlobalChatButton, _shareAllianceChatButton, _cancelButton}) {
        // These references are null until InitObjects has set them; the check lets Destroy run on
        // a popup that was not fully set up.
        if (button) {
            button->ClearButtonEvents();
        }
    }
    BasePopUpController::Destroy();
}

}  // namespace tidecrown
