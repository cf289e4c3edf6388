#pragma once

#include "ui/screens/base_model.h"
#include "ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// Which documents the player opened from the legal popup. It outlives the popup, for tracking.
struct TermsAndConditionsModel final : BaseModel {
    bool EULARead = false;
    bool PrivacyPolicyRead = false;
    bool TOURead = false;
};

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
