/*
 * Lets a panel lead back to the screen it came from. Going forward writes this panel's bag, name
 * and class into the next panel's bag before the call is queued, so the bags form a chain. Going
 * back reads the nearest link, and drops it for the one behind it when that screen refuses its
 * bag. A link leads to a panel or to a popup, depending on which name it carries.
 */
#include "view/ui/screens/breadcrumbs_controller.h"

#include "view/ui/components/controls/button_component.h"

namespace tidecrown {
namespace {

// A name missing from the source is removed from the target, so that no part of the old link
// survives beside the new one.
void InheritString(ControllerParameters& bag, const ControllerParameters& from, std::string_view name) {
    if (from.HasString(name)) {
        bag.OverwriteParameter(name, from.GetString(name));
    } else {
        bag.RemoveString(name);
    }
}

void InheritObject(ControllerParameters& bag, const ControllerParameters& from, std::string_view name) {
    // An entry that holds no value is treated like a missing one.
    if (from.HasObject(name) && from.GetObject(name).HasValue()) {
        bag.OverwriteParameter(name, from.GetObject(name));
    } else {
        bag.RemoveObject(name);
    }
}

}  // namespace

void BreadcrumbsController::InitObjects() {
    BaseController::InitObjects();
    if (const auto topBar = RootComponent()->TryGetChild(TOP_BAR)) {
        topBar->GetChild<ButtonComponent>(BUTTON_BACK)
            ->SubscribeOnPressEvent(this, &BreadcrumbsController::PreviousPanel);
    }
}

void BreadcrumbsController::SetTitle(std::string_view title) {
    Find(TOP_BAR)->GetChild(TITLE_TEXT)->SetText(title);
}

void BreadcrumbsController::CallNextPanel(std::string_view uiObject, const ParametersRef& parameters) {
    // The link must be in the bag before the call is queued. The bag is dereferenced here, so it
    // may not be null.
    RecordWayBack(*parameters);
    BaseController::CallNextPanel(uiObject, parameters);
}

void BreadcrumbsController::CallNextPanel(const ControllerSettings& settings) {
    RecordWayBack(*settings.parameters);
    BaseController::CallNextPanel(settings);
}

void BreadcrumbsController::RecordWayBack(ControllerParameters& next) const {
    next.AddParameter(PARAM_PREVIOUS_PARAMETERS, Parameters())
        ->AddParameter(PARAM_PREVIOUS_UI_OBJECT_TYPE, UIObjectType())
        ->AddParameter(PARAM_PREVIOUS_CONTROLLER_TYPE, Type())
        ->OverwriteParameter(PARAM_NAVIGATED_FROM, UIObjectType());
}

void BreadcrumbsController::PreviousPanel() {
    // A second press may arrive after the screen has gone.
    if (!RootComponent()) {
        return;
    }
    // Suppose A led to B and B to C, and C goes back. If B refuses its bag, `continue` runs
    // `RemovePrevBreadcrumb`, C's link now names A, and A is tried. When A has been refused too,
    // no link is left and the loop ends in `Close`.
    for (; HasPreviousPanel() || HasPreviousPopup(); RemovePrevBreadcrumb()) {
        const bool toPopup = HasPreviousPopup();
        const std::string name =
            Parameters()->GetString(toPopup ? PARAM_PREVIOUS_POP_UP_UI : PARAM_PREVIOUS_UI_OBJECT_TYPE);
        const ParametersRef bag = Parameters()->GetObject<ControllerParameters>(PARAM_PREVIOUS_PARAMETERS);
        const ControllerType type =
            Parameters()->GetObject<ControllerType>(PARAM_PREVIOUS_CONTROLLER_TYPE).value_or(ControllerType());

        // Written before the check, so the validator sees the bag as the screen will get it.
        bag->OverwriteParameter(PARAM_NAVIGATED_FROM, UIObjectType());
        if (!ControllerParametersValidator::Validate(name, bag)) {
            continue;
        }
        if (toPopup) {
            // A popup stacks over whatever is open, so this panel has to be closed first.
            // `ShowPanel` below needs no such step, as opening a panel hides the old one. The
            // locals hold all that is needed once this screen is gone.
            UI().Close();
            UI().ShowPopUp(name, type, bag);
        } else {
            UI().ShowPanel(name, type, bag);
        }
        return;
    }
    UI().Close();
}

bool BreadcrumbsController::HasPreviousPanel() const {
    return Parameters()->HasObject(PARAM_PREVIOUS_PARAMETERS) && Parameters()->HasString(PARAM_PREVIOUS_UI_OBJECT_TYPE);
}

bool BreadcrumbsController::HasPreviousPopup() const {
    return Parameters()->HasObject(PARAM_PREVIOUS_PARAMETERS) && Parameters()->HasString(PARAM_PREVIOUS_POP_UP_UI);
}

std::string BreadcrumbsController::GetPrevBreadcrumbUIObject() const {
    for (const char* name : {PARAM_PREVIOUS_UI_OBJECT_TYPE, PARAM_PREVIOUS_POP_UP_UI}) {
        if (Parameters()->HasString(name)) {
            return Parameters()->GetString(name);
        }
    }
    return {};
}

// The four entries describe one link and are replaced together. Without a previous bag nothing
// changes.
void BreadcrumbsController::RemovePrevBreadcrumb() {
    if (const ParametersRef previous = Parameters()->GetObject<ControllerParameters>(PARAM_PREVIOUS_PARAMETERS)) {
        InheritString(*Parameters(), *previous, PARAM_PREVIOUS_UI_OBJECT_TYPE);
        // This replaces the bag's own reference to `previous`; the local one keeps it alive for
        // the lines below.
        InheritObject(*Parameters(), *previous, PARAM_PREVIOUS_PARAMETERS);
        InheritObject(*Parameters(), *previous, PARAM_PREVIOUS_CONTROLLER_TYPE);
        InheritString(*Parameters(), *previous, PARAM_PREVIOUS_POP_UP_UI);
    }
}

void BreadcrumbsController::AddPrevBreadCrumb(std::string_view uiObject, const ParametersRef& parameters,
                                              const ControllerType& type) {
    Parameters()
        ->AddParameter(PARAM_PREVIOUS_PARAMETERS, parameters)
        ->AddParameter(PARAM_PREVIOUS_UI_OBJECT_TYPE, uiObject)
        ->OverwriteParameter(PARAM_PREVIOUS_CONTROLLER_TYPE, type);
}

void BreadcrumbsController::AddPrevBreadrumbWithPrevPopUp(std::string_view uiObject, const ParametersRef& parameters,
                                                          const ControllerType& type) {
    // The popup link is copied out first, because the next call strips it from this panel. Popup,
    // new panel, this panel is then the order of the chain.
    parameters->AddParameter(PARAM_PREVIOUS_PARAMETERS, Parameters()->GetObject(PARAM_PREVIOUS_PARAMETERS))
        ->AddParameter(PARAM_PREVIOUS_POP_UP_UI, Parameters()->GetString(PARAM_PREVIOUS_POP_UP_UI))
        ->AddParameter(PARAM_PREVIOUS_CONTROLLER_TYPE, Parameters()->GetObject(PARAM_PREVIOUS_CONTROLLER_TYPE));
    RemovePrevBreadcrumb();
    AddPrevBreadCrumb(uiObject, parameters, type);
}

void BreadcrumbsController::ReopenPanelAs(std::string_view uiObject, const ParametersRef& parameters) {
    if (HasPreviousPanel()) {
        parameters->AddParameter(PARAM_PREVIOUS_UI_OBJECT_TYPE, Parameters()->GetString(PARAM_PREVIOUS_UI_OBJECT_TYPE))
            ->AddParameter(PARAM_PREVIOUS_PARAMETERS, Parameters()->GetObject(PARAM_PREVIOUS_PARAMETERS));
        // A level may lack its class, which is then found from its name.
        InheritObject(*parameters, *Parameters(), PARAM_PREVIOUS_CONTROLLER_TYPE);
    }
    // Goes straight to the manager rather than through `CallNextPanel`, which would record this
    // panel as the way back.
    UI().ShowPanel(uiObject, parameters);
}

}  // namespace tidecrown
