/*
 * Turns a built element tree into a running screen and takes it down again. `BuildController`
 * makes the controller from its table row, fills its fields and hands over to
 * `OnBuildingComplete`, which links the elements, checks the bag and then calls `PrepareModel` and
 * `InitObjects`. The root is held weakly, so methods that may run after closing test it first.
 * Opening and closing other screens is passed on to the screen manager.
 */
#include "view/ui/screens/base_controller.h"

#include "engine/scene/node.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/controller_table.h"

namespace tidecrown {

base::Ref<BaseController> BaseController::BuildController(std::string_view uiObjectType,
                                                          const ControllerType& controllerType,
                                                          const base::Ref<BaseComponent>& uiObjectRoot,
                                                          const ParametersRef& parameters) {
    const ControllerTable::Row* row = ControllerTable::Current().Find(controllerType);
    if (!row) {
        throw std::invalid_argument("There is no controller " + controllerType.FullName());
    }
    const base::Ref<BaseController> controller = row->make();
    controller->_uiObjectType = uiObjectType;
    controller->_type = controllerType;
    controller->_rootComponent = uiObjectRoot;
    controller->_symbol = uiObjectRoot->SymbolHandle();
    controller->_parameters = parameters;
    // The fields above must be set by now, because initialisation reads the root, the screen name
    // and the bag. The node is activated afterwards, so handlers and texts are in place when the
    // screen appears.
    controller->OnBuildingComplete();
    uiObjectRoot->GetNode().SetActive(true);
    return controller;
}

void BaseController::MoveToLayer(engine::Node& node, int layer) {
    node.SetLayer(layer);
    for (const base::Ref<engine::Node>& child : node.ChildrenView()) {
        MoveToLayer(*child, layer);
    }
}

bool BaseController::HasValidParameters() const {
    return ControllerParametersValidator::Validate(_uiObjectType, _parameters);
}

bool BaseController::HasNavigatedFrom(std::string_view uiObjectType) const {
    return _parameters && _parameters->HasString(PARAM_NAVIGATED_FROM) &&
           _parameters->GetString(PARAM_NAVIGATED_FROM) == uiObjectType;
}

base::Ref<BaseComponent> BaseController::GetDescendant(std::string_view path) const {
    return _rootComponent ? _rootComponent->GetDescendant(path) : nullptr;
}

base::Ref<BaseComponent> BaseController::Find(std::string_view path) const {
    return _rootComponent->Find(path);
}

// With a rejected bag the model and the elements stay untouched, yet `BuildController` still
// activates and returns the screen.
void BaseController::OnBuildingComplete() {
    _rootComponent->OnBuildingComplete(this, nullptr);
    if (HasValidParameters()) {
        PrepareModel();
        InitObjects();
    }
}

void BaseController::InitObjects() {
    for (const auto& [name, wanted] :
         {std::pair(PARAMETER_FULLSCREEN, IsFullScreen()), std::pair(PARAMETER_LOCK, IsCameraLocked()),
          std::pair(PARAMETER_ZOOM, WillZoomOnClose())}) {
        // Only true answers are written. A popup, which is not full screen, leaves a `FULLSCREEN`
        // value from the caller as it was.
        if (wanted) {
            _parameters->OverwriteParameter(name, true);
        }
    }
}

void BaseController::Destroy() {
    if (const base::Ref<BaseComponent> root = RootComponent()) {
        root->Clear();
        root->GetNode().Destroy();
    }
}

void BaseController::CallNextPanel(std::string_view uiObject, const ParametersRef& parameters) {
    UI().ShowPanel(uiObject, parameters);
}

void BaseController::CallNextPanel(const ControllerSettings& settings) {
    UI().ShowPanel(settings);
}

void BasePopUpController::OnButtonClose() {
    UI().HidePopUp();
}

// The popup is found by identity, so two popups of one screen name are told apart: the second of
// three is closed with position 1. The HUD returns once nothing else is open.
void BasePopUpController::CloseThis() {
    const auto& popups = UI().CurrentPopUps();
    if (const auto found = std::ranges::find(popups, this, &base::Ref<BaseController>::Get); found != popups.end()) {
        UI().HidePopupAt(static_cast<int>(found - popups.begin()));
        if (!UI().IsUIOpen()) {
            UI().SetHUDVisible(true);
        }
    }
}

void DebugController::Destroy() {
    if (const base::Ref<BaseComponent> root = RootComponent()) {
        root->GetNode().Destroy();
    }
}

}  // namespace tidecrown
