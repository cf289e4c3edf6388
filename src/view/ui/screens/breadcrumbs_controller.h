#pragma once

#include "model/game/controller_parameters.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

/// A panel with a way back. The way back is a chain of bags: each panel's bag holds the name, the
/// class and the bag of the screen before it.
class BreadcrumbsController : public BaseController {
public:
    static constexpr const char* PARAM_PREVIOUS_PARAMETERS = ControllerParameters::PREVIOUS_PARAMETERS;
    static constexpr const char* PARAM_PREVIOUS_UI_OBJECT_TYPE = "PreviousUIObjectType";
    static constexpr const char* PARAM_PREVIOUS_POP_UP_UI = "PreviousPopup";
    static constexpr const char* PARAM_PREVIOUS_CONTROLLER_TYPE = "PreviousControllerType";  // a `ControllerType`

    static constexpr const char* TOP_BAR = "top_bar";
    static constexpr const char* BUTTON_BACK = "ButtonBack";
    static constexpr const char* TITLE_TEXT = "TitleText";

    /// Binds the back button of the top bar, if the layout has one.
    void InitObjects() override;
    void CallNextPanel(std::string_view uiObject, const ParametersRef& parameters) override;
    void CallNextPanel(const ControllerSettings& settings) override;

    /// Skips the screens that no longer accept their bags; closes everything when none is left.
    void PreviousPanel();
    [[nodiscard]] bool HasPreviousPanel() const;
    [[nodiscard]] bool HasPreviousPopup() const;
    /// Empty when there is no way back.
    [[nodiscard]] std::string GetPrevBreadcrumbUIObject() const;

    /// From now on, back skips the previous screen.
    void RemovePrevBreadcrumb();
    /// Gives a way back to a panel that has none.
    void AddPrevBreadCrumb(std::string_view uiObject, const ParametersRef& parameters, const ControllerType& type);
    /// Puts a panel between this one and the popup that it came from.
    void AddPrevBreadrumbWithPrevPopUp(std::string_view uiObject, const ParametersRef& parameters,
                                       const ControllerType& type);
    /// Opens another panel, which takes over this one's way back.
    void ReopenPanelAs(std::string_view uiObject, const ParametersRef& parameters);

protected:
    /// The text in the top bar.
    void SetTitle(std::string_view title);

private:
    void RecordWayBack(ControllerParameters& next) const;
};

}  // namespace tidecrown
