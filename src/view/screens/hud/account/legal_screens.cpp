/*
 * Wires up the legal screens: a list of documents, a popup that asks for their acceptance, and a
 * popup that asks for consent to tracking. Document taps go through one confirmation before the
 * browser opens, while the additional licence opens as a panel inside the game. The popups report
 * back through actions that their opener put into the parameter bag, and each is asked to close
 * before its action runs.
 */
#include "view/screens/hud/account/legal_screens.h"

#include "layouts/GrdpPPopup.h"
#include "layouts/TermsAndConditionsList.h"
#include "layouts/TermsAndConditionsPopup.h"
#include "model/game/game_settings.h"
#include "model/game/prompts.h"
#include "platform/preferences.h"
#include "view/ui/screens/pax_ui_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

// The address is captured by value, because the answer comes after the caller has returned.
void OpenBrowser(const std::string& address) {
    PaxUIManager::ShowLocalizedChoice(
        "POP_UP_INSTANT_ACTION_CONFIRMATION_TITLE",
        "If you confirm, you will leave the application and be redirected to Kestrova Website.", "CANCEL", nullptr,
        "Confirm", [address] { Prompts::OpenInBrowser(address); });
}

}  // namespace

void TermsAndConditionsListController::InitObjects() {
    using Layout = CNST_TermsAndConditionsList;

    BreadcrumbsController::InitObjects();
    const LegalSettings& legal = GameSettings::Current().legal;
    Find(Layout::PATH_PRIVACY_POLICY_CELL)->SubscribeToClick(this, [url = legal.privacy_policy] { OpenBrowser(url); });
    Find(Layout::PATH_E_U_L_A_CELL)->SubscribeToClick(this, [url = legal.eula] { OpenBrowser(url); });
    Find(Layout::PATH_TERMS_OF_USE_CELL)->SubscribeToClick(this, [url = legal.terms_of_use] { OpenBrowser(url); });
    Find(Layout::PATH_ADDITIONAL_LICENSE)
        ->SubscribeToClick(this, &TermsAndConditionsListController::OnAdditionalLicense);
}

void TermsAndConditionsListController::OnAdditionalLicense() {
    // The same constant serves as key and value: the credentials panel finds a string under
    // "additional_license" and loads the text asset of that name, in place of the credits.
    CallNextPanel(PaxUINames::CREDENTIALS_PANEL, ControllerParameters::Empty()->AddParameter(
                                                     ADDITIONAL_LICENSE_FILENAME, ADDITIONAL_LICENSE_FILENAME));
}

void TermsAndConditionsPopupController::PrepareModel() {
    BasePopUpController::PrepareModel();
    _model = GetModel<TermsAndConditionsModel>();
}

void TermsAndConditionsPopupController::InitObjects() {
    using Layout = CNST_TermsAndConditionsPopup;

    BasePopUpController::InitObjects();
    const LegalSettings& legal = GameSettings::Current().legal;
    BindDocument(Layout::PATH_PRIVACY_POLICY, &TermsAndConditionsModel::PrivacyPolicyRead, legal.privacy_policy);
    BindDocument(Layout::PATH_E_U_L_A, &TermsAndConditionsModel::EULARead, legal.eula);
    BindDocument(Layout::PATH_TERMS_OF_USE, &TermsAndConditionsModel::TOURead, legal.terms_of_use);
    Find<ButtonComponent>(Layout::PATH_ACCEPT_BUTTON)
        ->SubscribeOnPressEvent(this, &TermsAndConditionsPopupController::OnAcceptButton);
}

// One handler serves all three documents: the member pointer picks which flag of the model a tap
// sets. The flag is set before the browser question, so a player who then cancels still counts as
// having opened the document. `_model` is read at the tap, so PrepareModel must have run by then.
void TermsAndConditionsPopupController::BindDocument(std::string_view path, bool TermsAndConditionsModel::* read,
                                                     std::string address) {
    const auto button = Find<ButtonComponent>(path);
    button->Find("Icon")->Hide();
    button->SubscribeOnPressEvent(this, [this, read, address = std::move(address)] {
        (*_model).*read = true;
        OpenBrowser(address);
    });
}

// Accepting does not depend on the read flags; they are a record, not a condition.
void TermsAndConditionsPopupController::OnAcceptButton() {
    OnButtonClose();
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(PARAM_LEGAL_ACTION));
}

void GrdpPPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    Find<ButtonComponent>(CNST_GrdpPPopup::PATH_BUTTON_LEFT)->SubscribeOnPressEvent(this, [this] { Answer(true); });
    Find<ButtonComponent>(CNST_GrdpPPopup::PATH_BUTTON_RIGHT)->SubscribeOnPressEvent(this, [this] { Answer(false); });
}

void GrdpPPopupController::Answer(bool consents) {
    OnButtonClose();
    // Stored before the action runs, so whatever goes on from there can already read the answer: 1
    // for consent, 0 for refusal.
    platform::Preferences::SetInt("TrackingConsent", consents ? 1 : 0);
    base::CallIfSet(Parameters()->GetObject<base::Action<>>(PARAM_GRDP_ACTION));
}

}  // namespace tidecrown
