/*
 * Collects a short message and sends it with an application to join the alliance named in the
 * panel's parameters. OnMessageChanged keeps the text within the limit and the counter in step.
 * OnSend puts the button into its loading state until the answer comes, which either closes the
 * popup or frees the button for another try.
 */
#include "view/screens/alliance/apply_popup_controller.h"

#include "base/text.h"
#include "layouts/ApplyPopup.h"
#include "model/game/game_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/tracking/alliance/alliance_track_events.h"
#include "model/tracking/tracking_manager.h"
#include "view/ui/components/controls/input_text_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ApplyPopup;

}  // namespace

void ApplyPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    _message = Find<InputTextComponent>(Layout::PATH_FIELD);
    _message->SubscribeOnChangeValue(this, &ApplyPopupController::OnMessageChanged);
    _message->SelectInputField();
    Find<ButtonComponent>(Layout::PATH_BUTTON_RIGHT)->SubscribeOnPressEvent(this, &ApplyPopupController::OnSend);
    Find<ButtonComponent>(Layout::PATH_BUTTON_LEFT)->SubscribeOnPressEvent(this, &ApplyPopupController::OnButtonClose);
    Find(Layout::PATH_ROOT)->SubscribeToClick(this, &ApplyPopupController::OnButtonClose);
    Find(Layout::PATH_CURRENT_NUMBER)->SetText(fmt::format("{}/{}", 0, MESSAGE_LIMIT));
}

void ApplyPopupController::OnMessageChanged() {
    const std::string text = _message->GetText();
    // Length is counted in UTF-16 units, where a character outside the basic plane takes two.
    // Twenty-nine letters and one emoji make 31, so the text is cut to the limit of 30.
    if (base::Utf16Length(text) >= MESSAGE_LIMIT) {
        _message->SetText(base::TruncateUtf16(text, MESSAGE_LIMIT));
    }
    // Reads the field again rather than using text, so the counter shows the length after any cut.
    Find(Layout::PATH_CURRENT_NUMBER)
        ->SetText(fmt::format("{}/{}", base::Utf16Length(_message->GetText()), MESSAGE_LIMIT));
}

void ApplyPopupController::OnSend() {
    const ButtonRef send = Find<ButtonComponent>(Layout::PATH_BUTTON_RIGHT);
    send->StartLoading();
    // Both strings are copied out here because the success callback still needs them after it has
    // closed the popup.
    const std::string allianceName = Parameters()->GetString(PARAM_ALLIANCE_NAME);
    const std::string allianceId = Parameters()->GetString(PARAM_ALLIANCE_ID);
    Game().alliance->JoinAlliance(
        allianceId, _message->GetText(),
        Guarded([this, allianceName, allianceId](AllianceManager::AllianceAction, const base::Ref<AllianceData>&) {
            OnButtonClose();
            UI().ShowMessage(LM::_("POP_UP_APPLICATION_SENT_TITLE"),
                             LM::_("POP_UP_APPLICATION_ACCEPTED_DENIED_CONTENT", {{"{AllianceName}", allianceName}}));
            // The event may be absent; the application then goes untracked.
            if (auto* status = Game().tracking->GetEvent<AllianceStatusTrackEvent>()) {
                status->OnAllianceApply(allianceId);
            }
        }),
        // The manager has shown the refusal's popup already.
        Guarded([send](int) { send->StopLoading(); }));
}

}  // namespace tidecrown
