/*
 * Owns the open panel, the stack of popups, the HUD and the view models, and is the place where
 * screens are opened and closed. Panels are queued and opened by `Update`, one per call, while
 * popups open at once. Both are built by `CreateController`, and both leave by being taken out of
 * the manager's state, retired and then announced. Close actions and listeners can call back into
 * the manager during this, so the state is changed before they run.
 */
#include "view/ui/screens/pax_ui_manager.h"

#include <algorithm>
#include <stdexcept>

#include "base/clock.h"
#include "base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/hud/hud_model.h"
#include "view/ui/layout/pax_ui_builder.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/controller_table.h"

namespace tidecrown {
namespace {

constexpr int UI_LAYER = 5;

template <class... Args>
void LogWithTime(fmt::format_string<Args...> format, Args&&... args) {
    base::Log::Info("[PaxUI] {}at {:.3f}", fmt::format(format, std::forward<Args>(args)...), base::Clock::RealTime());
}

// An empty class means the one that belongs to the screen's name.
ControllerType ClassFor(std::string_view uiObject, const ControllerType& given) {
    return given ? given : ControllerType::OfScreen(uiObject);
}

/// Every screen that the game opens has a controller, so a name without one is a mistake in the caller.
void RequireController(std::string_view uiObject, const ControllerType& given) {
    const ControllerType type = ClassFor(uiObject, given);
    if (!ControllerTable::Current().Find(type)) {
        throw std::invalid_argument(fmt::format("No controller {} for the screen \"{}\"", type.Name(), uiObject));
    }
}

void MoveRoot(const BaseController& controller, void (engine::Node::*move)()) {
    if (const ComponentRef root = controller.RootComponent()) {
        (root->GetNode().*move)();
    }
}

// `Destroy` comes first, so a popup's close action runs while its controller does not yet count as
// destroyed.
void Retire(BaseController& controller) {
    controller.Destroy();
    controller.MarkDestroyed();
}

// Also used for retired screens, whose class, name and bag outlast their elements.
void Announce(const PaxUIManager::ScreenEvent& event, const base::Ref<BaseController>& screen) {
    event.Raise(screen->Type(), screen->UIObjectType(), screen->Parameters());
}

void RequireSender(const void* sender) {
    if (!sender) {
        throw std::invalid_argument("The loading veil needs a sender");
    }
}

}  // namespace

PaxUIManager& PaxUIManager::Instance() {
    return base::Global<PaxUIManager>();
}

void PaxUIManager::SetCanvas(const base::Ref<engine::Canvas>& canvas) {
    _canvas = canvas;
    const base::Ref<engine::Node> parent = canvas->GetNode().Parent();
    // A canvas without a parent node leaves this null, and then no screen may ask for the global
    // container.
    _parentCanvas = parent ? parent->Get<engine::Canvas>() : nullptr;
}

base::Ref<engine::Camera> PaxUIManager::GetUICamera() const {
    return _canvas ? _canvas->GetCamera() : nullptr;
}

int PaxUIManager::GetUILayerMask() {
    return UI_LAYER;
}

ParametersRef PaxUIManager::CurrentParameters() const {
    return _currentController ? _currentController->Parameters() : ControllerParameters::Empty();
}

std::string PaxUIManager::CurrentUIObject() const {
    return _currentController ? _currentController->UIObjectType() : "";
}

ControllerType PaxUIManager::CurrentControllerType() const {
    return _currentController ? _currentController->Type() : ControllerType();
}

// Two waiting calls and one being opened make 3.
int PaxUIManager::CurrentShowPanelQueueLength() const {
    return static_cast<int>(_panelCalls.size()) + (_isOpeningPanel ? 1 : 0);
}

// With several popups of one name this is the oldest.
base::Ref<BaseController> PaxUIManager::TryGetPopup(std::string_view uiObject) const {
    const auto found = std::ranges::find(_currentPopUps, uiObject, &BaseController::UIObjectType);
    return found == _currentPopUps.end() ? nullptr : *found;
}

base::Ref<base::Object> PaxUIManager::NewestPopUp() const {
    return _currentPopUps.empty() ? nullptr : _currentPopUps.back();
}

// Null when the popup is not open, whereas `CurrentParameters` gives an empty bag when there is no
// panel.
ParametersRef PaxUIManager::PopUpParameters(std::string_view uiObject) const {
    const base::Ref<BaseController> popup = TryGetPopup(uiObject);
    return popup ? popup->Parameters() : nullptr;
}

base::Ref<BaseController> PaxUIManager::CreateController(std::string_view uiObject, const ControllerType& type,
                                                         const ParametersRef& parameters) {
    const bool isGlobal = parameters && parameters->IsTrue(BaseController::PARAMETER_GLOBAL_CONTAINER);
    engine::Node& parent = (isGlobal ? _parentCanvas : _canvas)->GetNode();
    // The root is built under the chosen canvas before its controller exists; building the
    // controller then initialises and activates it.
    const ComponentRef root = PaxUIBuilder::BuildFromSymbol(uiObject, BuildMode::Prebuilt, &parent);
    return BaseController::BuildController(uiObject, ClassFor(uiObject, type), root, parameters);
}

void PaxUIManager::ShowPanel(std::string_view uiObject, const ParametersRef& parameters) {
    ShowPanel(uiObject, ControllerType(), parameters);
    LogWithTime("Add show panel call to queue: {} ", uiObject);
}

void PaxUIManager::ShowPanel(std::string_view uiObject, const ControllerType& type, const ParametersRef& parameters) {
    // Nothing opens yet: the current panel stays until `Update` reaches this call.
    _panelCalls.emplace_back(uiObject, type, parameters);
}

void PaxUIManager::ShowPanel(const ControllerSettings& settings) {
    _panelCalls.push_back(settings);
    LogWithTime("Add show panel call to queue: {} {} ", settings.uiObject, settings.type.Name());
}

void PaxUIManager::ShowNextPanel(std::string_view uiObject, const ParametersRef& parameters) {
    if (_currentController) {
        // Going through the open panel lets it add to the bag first, as panels with a way back do.
        _currentController->CallNextPanel(uiObject, parameters);
    } else {
        ShowPanel(uiObject, parameters);
    }
}

void PaxUIManager::Update() {
    if (_panelCalls.empty()) {
        return;
    }
    const ControllerSettings call = std::move(_panelCalls.front());
    // Taken off the queue before opening, so a panel requested meanwhile lines up behind the
    // remaining calls. An unknown controller throws while the old panel is still open, and its
    // call is not tried again.
    _panelCalls.pop_front();
    RequireController(call.uiObject, call.type);
    // The call still counts as queued, so that listeners can tell a replaced panel from a closed one.
    _isOpeningPanel = true;
    OpenPanel(call);
    _isOpeningPanel = false;
}

void PaxUIManager::OpenPanel(const ControllerSettings& call) {
    // From here until the new controller is stored there is no current panel, so code run by its
    // `InitObjects` sees an empty `CurrentUIObject`.
    Hide();
    LogWithTime("Show panel start: {} {}", call.uiObject, call.type.Name());
    const base::Ref<BaseController> panel = CreateController(call.uiObject, call.type, call.parameters);
    _currentController = panel;
    SetHUDVisible(call.parameters && call.parameters->HasBool(HUD_VISIBLE));
    UpdateInput();
    MoveRoot(*panel, &engine::Node::MoveToFirst);
    Announce(OnPanelOpened, panel);
    LogWithTime("Show panel complete: {} {}", call.uiObject, call.type.Name());
}

void PaxUIManager::Hide() {
    // Popups go before the panel, so their close actions still find it open.
    HideAllPopUps();
    // The member is emptied first, so that neither `Destroy` nor a listener sees the closing panel
    // as the current one.
    if (const base::Ref<BaseController> panel = std::exchange(_currentController, nullptr)) {
        Retire(*panel);
        Announce(OnPanelClosed, panel);
    }
}

void PaxUIManager::SetLastSibling(const base::Ref<BaseController>& controller) {
    if (controller) {
        MoveRoot(*controller, &engine::Node::MoveToLast);
    }
}

void PaxUIManager::ShowPopUp(std::string_view uiObject, const ParametersRef& parameters) {
    ShowPopUp(uiObject, ControllerType(), parameters);
}

void PaxUIManager::ShowPopUp(std::string_view uiObject, const ControllerType& type, const ParametersRef& parameters,
                             bool drawOverHud) {
    RequireController(uiObject, type);
    LogWithTime("Show popup start: {} {} ", uiObject, type.Name());
    // The popup joins the stack after it is initialised, so `TryGetPopup` does not find it during
    // its own `InitObjects`.
    const base::Ref<BaseController> popup = CreateController(uiObject, type, parameters);
    MoveRoot(*popup, drawOverHud ? &engine::Node::MoveToLast : &engine::Node::MoveToFirst);
    _currentPopUps.push_back(popup);
    UpdateInput();
    OnPopupOpened.Raise(type, popup->UIObjectType(), popup->Parameters());
    // A bag that says nothing about the HUD leaves it as it is.
    if (const ParametersRef& bag = popup->Parameters(); bag && bag->HasBool(HUD_VISIBLE)) {
        SetHUDVisible(bag->GetBool(HUD_VISIBLE));
    }
    LogWithTime("Show popup complete: {} {} ", popup->UIObjectType(), type.Name());
}

void PaxUIManager::HidePopUp() {
    base::Log::Info("[PaxUI] Hide recent popup");
    if (IsPopUpOpen()) {
        DestroyPopUp(_currentPopUps.back());
        // A popup closed over a panel or over another popup must not bring the HUD back.
        if (!IsUIOpen()) {
            SetHUDVisible(true);
        }
    }
}

void PaxUIManager::HidePopUp(std::string_view uiObject) {
    LogWithTime("Hide popup: {} ", uiObject);
    if (const base::Ref<BaseController> popup = TryGetPopup(uiObject)) {
        DestroyPopUp(popup);
    }
}

// Searches from the back of the list, where the newest popup is. `matches` makes the choice; the
// class is used for the log.
void PaxUIManager::HideNewestPopUp(const ControllerType& type, bool (*matches)(const base::Ref<BaseController>&)) {
    LogWithTime("Hide popup: {} ", type.FullName());
    if (const auto found = std::find_if(_currentPopUps.rbegin(), _currentPopUps.rend(), matches);
        found != _currentPopUps.rend()) {
        DestroyPopUp(*found);
    }
}

void PaxUIManager::HidePopupAt(int position) {
    // `at` throws for a position outside the list.
    DestroyPopUp(_currentPopUps.at(position));
}

void PaxUIManager::HideAllPopUps() {
    LogWithTime("Hide all popups ");
    // The list is read afresh in each round, because a close action may change it. A popup opened
    // by such an action is closed here as well.
    while (IsPopUpOpen()) {
        DestroyPopUp(_currentPopUps.front());
    }
}

// It leaves the list first, because its close action may open and close others.
void PaxUIManager::DestroyPopUp(base::Ref<BaseController> popup) {
    // The parameter is a reference of its own, taken by value. Callers pass an element of this
    // very list, which the erase removes, and the controller must live on for the two steps below.
    std::erase(_currentPopUps, popup);
    Retire(*popup);
    Announce(OnPopupClosed, popup);
}

void PaxUIManager::Close() {
    // Emptying the queue and the flag first brings the queue length to 0, which tells listeners
    // that the panel is closed and not replaced.
    _panelCalls.clear();
    _isOpeningPanel = false;
    if (const base::Ref<BaseController> panel = _currentController) {
        panel->OnClose();
    }
    Hide();
    SetHUDVisible(true);
    // The veil has gone with the other popups. Forgetting its senders lets the next
    // `ShowLoadingVeil` open a new one.
    _listOfVeilSenders.clear();
}

void PaxUIManager::Reset() {
    // Closing may still use the HUD and the models, so they are dropped afterwards.
    Close();
    if (const base::Ref<BaseHUDController> hud = std::exchange(_hudController, nullptr)) {
        Retire(*hud);
    }
    _models.clear();
}

void PaxUIManager::ShowHUD() {
    RequireController(PaxUINames::H_U_D, ControllerType());
    // The HUD is kept apart from the panel and the popups, so `Hide` and `Close` leave it in
    // place.
    _hudController =
        CreateController(PaxUINames::H_U_D, ControllerType(), ControllerParameters::Empty()).As<BaseHUDController>();
    GetModel<HUDModel>()->SetBottomBarIsVisible(true);
    OnPanelOpened.Raise(_hudController->Type(), PaxUINames::H_U_D, ControllerParameters::Empty());
}

// Does nothing before the HUD exists or after a reset.
void PaxUIManager::SetHUDVisible(bool visible) {
    if (_hudController) {
        _hudController->SetHUDVisible(visible);
    }
}

void PaxUIManager::SetBottomBarVisible(bool visible) {
    if (_hudController) {
        _hudController->SetBottomBarVisibility(visible);
    }
}

base::Ref<base::Object> PaxUIManager::GetModel(const std::type_info& type, base::Ref<base::Object> (*make)()) {
    const auto found = std::ranges::find_if(_models, [&](const Model& model) { return *model.type == type; });
    if (found != _models.end()) {
        return found->object;
    }
    base::Ref<base::Object> made = make();  // which may ask for other models
    // Added after `make` returns, so models requested by its constructor come earlier in the list.
    // Later requests get the same object until `Reset`.
    _models.push_back({&type, made});
    return made;
}

// Finds a model that already exists and never makes one.
base::Ref<base::Object> PaxUIManager::FindModel(std::string_view className) const {
    const auto found =
        std::ranges::find(_models, className, [](const Model& model) { return base::ClassName(*model.type); });
    return found == _models.end() ? nullptr : found->object;
}

void PaxUIManager::CanvasLock(bool locked) {
    _canvas->SetHitTesting(!locked);
}

// Buttons, events and elements have separate switches, which must agree for the interface to be
// wholly on or off.
void PaxUIManager::SetUiInteractionEnabled(bool enabled) {
    ButtonComponent::SetButtonsEnabled(enabled);
    PaxEventBase::SetInteractionEnabled(enabled);
    BaseComponent::SetEventHandlingEnabled(enabled);
}

void PaxUIManager::UpdateInput() {
    // A touch that began on the old screen should not carry over to the one just opened.
    engine::EventSystem::DropTouches();
}

void PaxUIManager::ShowLoadingVeil(const void* sender) {
    RequireSender(sender);
    // Senders share one veil. If A and B both show it, a hide from A leaves it up and a hide from
    // B takes it down.
    if (_listOfVeilSenders.empty()) {
        ShowPopUp(PaxUINames::LOADING_VEIL, ControllerParameters::Empty());
    }
    _listOfVeilSenders.insert(sender);
}

void PaxUIManager::HideLoadingVeil(const void* sender) {
    RequireSender(sender);
    // One hide cancels however many shows came from this sender. An unknown sender changes nothing
    // here, but if the list is empty the event below is still raised.
    _listOfVeilSenders.erase(sender);
    if (_listOfVeilSenders.empty()) {
        HidePopUp(PaxUINames::LOADING_VEIL);
        OnHideLoadingVail.Raise();
    }
}

// This and the methods below pass an element's event to the manager's listeners, who need not know
// the element.
void PaxUIManager::SendUIEvent(const base::Ref<PaxEventBase>& event, const base::Ref<BaseComponent>& component) {
    OnUIEvent.Raise(event, component);
}

void PaxUIManager::SendSliderValueChangedEvent(const base::Ref<SliderComponent>& slider, float value, float fraction) {
    OnSliderValueChanged.Raise(slider, value, fraction);
}

void PaxUIManager::SendButtonPressedEvent(const base::Ref<ButtonComponent>& button) {
    OnButtonPressed.Raise(button);
}

void PaxUIManager::SendSpoilerPressedEvent(const base::Ref<SpoilerComponent>& spoiler) {
    OnSpoilerPressed.Raise(spoiler);
}

}  // namespace tidecrown
