#pragma once

#include "model/game/terms_and_conditions_model.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// The legal documents, as the options list them.
class TermsAndConditionsListController final : public BreadcrumbsController {
public:
    static constexpr const char* ADDITIONAL_LICENSE_FILENAME = "additional_license";

    void InitObjects() override;

private:
    void OnAdditionalLicense();
};

/// Holds the first start until the documents are accepted.
class TermsAndConditionsPopupController final : public BasePopUpController {
public:
    /// The parameter that holds the accept action.
    static constexpr const char* PARAM_LEGAL_ACTION = "PARAM_LEGAL_ACTION";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void BindDocument(std::string_view path, bool TermsAndConditionsModel::* read, std::string address);
    void OnAcceptButton();

    base::Ref<TermsAndConditionsModel> _model;
};

/// Asks for consent to tracking, and keeps the answer on the device.
class GrdpPPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAM_GRDP_ACTION = "PARAM_GRDP_ACTION";

    void InitObjects() override;

private:
    void Answer(bool consents);
};

}  // namespace tidecrown
