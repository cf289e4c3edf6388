#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "layouts/pax_ui_names.h"
#include "model/game/controller_settings.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace tidecrown {

class BaseComponent;
class BaseController;
class BaseHUDController;
class ButtonComponent;
class PaxEventBase;
class SliderComponent;
class SpoilerComponent;

/// Owns everything on the screen canvas: one panel, a stack of popups, the HUD and the loading veil,
/// with their view models. Screens are opened by the names in `PaxUINames`. It is the model's journal of screens, and
/// shows the model's prompts, which the interface's own code asks for by the same names: `PaxUIManager::ShowMessage`.
class PaxUIManager final : public base::Object, public ScreenJournal, public Prompts {
public:
    /// A bool in a screen's bag. A panel that has it, whatever its value, leaves the HUD in sight.
    static constexpr const char* HUD_VISIBLE = "HUD_VISIBLE";

    static PaxUIManager& Instance();
    /// Sends the model's prompts to this interface's popups, its screens to this manager and its badges to their
    /// elements, for the rest of the run.
    static void ServeTheModel();

    void SetCanvas(const base::Ref<engine::Canvas>& canvas);
    [[nodiscard]] base::Ref<engine::Canvas> Canvas() const { return _canvas.Lock(); }
    [[nodiscard]] base::Ref<engine::Canvas> ParentCanvas() const { return _parentCanvas.Lock(); }
    [[nodiscard]] base::Ref<engine::Camera> GetUICamera() const;
    [[nodiscard]] static int GetUILayerMask();

    [[nodiscard]] const base::Ref<BaseHUDController>& HUDController() const { return _hudController; }
    [[nodiscard]] const base::Ref<BaseController>& CurrentController() const { return _currentController; }
    /// Oldest first.
    [[nodiscard]] const std::vector<base::Ref<BaseController>>& CurrentPopUps() const { return _currentPopUps; }
    [[nodiscard]] bool IsPanelOpen() const override { return static_cast<bool>(_currentController); }
    [[nodiscard]] bool IsPopUpOpen() const override { return !_currentPopUps.empty(); }
    [[nodiscard]] bool IsUIOpen() const { return IsPanelOpen() || IsPopUpOpen(); }
    /// Without a panel: a new empty bag, an empty name, no class.
    [[nodiscard]] ParametersRef CurrentParameters() const override;
    [[nodiscard]] std::string CurrentUIObject() const;
    [[nodiscard]] ControllerType CurrentControllerType() const override;
    /// With the call that is being carried out.
    [[nodiscard]] int CurrentShowPanelQueueLength() const override;
    /// True for a derived class too.
    template <class Controller>
    [[nodiscard]] bool IsPanelOfTypeOpen() const {
        return static_cast<bool>(_currentController.As<Controller>());
    }
    /// The oldest popup of that name, or null.
    [[nodiscard]] base::Ref<BaseController> TryGetPopup(std::string_view uiObject) const;
    [[nodiscard]] base::Ref<base::Object> NewestPopUp() const override;
    [[nodiscard]] ParametersRef PopUpParameters(std::string_view uiObject) const override;

    /// Queued: `Update` opens one panel a frame, in place of the open panel and all popups.
    void ShowPanel(std::string_view uiObject, const ParametersRef& parameters) override;
    void ShowPanel(std::string_view uiObject, const ControllerType& type, const ParametersRef& parameters);
    void ShowPanel(const ControllerSettings& settings) override;
    /// Lets the open panel record itself as the way back.
    void ShowNextPanel(std::string_view uiObject, const ParametersRef& parameters) override;
    void Update();
    void SetLastSibling(const base::Ref<BaseController>& controller);

    /// At once, over everything.
    void ShowPopUp(std::string_view uiObject, const ParametersRef& parameters) override;
    /// Without `drawOverHud` the popup goes under everything.
    void ShowPopUp(std::string_view uiObject, const ControllerType& type, const ParametersRef& parameters,
                   bool drawOverHud = true);
    /// The newest popup. The HUD comes back when nothing stays open.
    void HidePopUp() override;
    /// The oldest popup of that name.
    void HidePopUp(std::string_view uiObject);
    /// The newest popup of that class or of a derived one.
    template <class Controller>
    void HidePopUp() {
        HideNewestPopUp(ControllerType::Of<Controller>(), [](const base::Ref<BaseController>& popup) {
            return static_cast<bool>(popup.As<Controller>());
        });
    }
    void HidePopupAt(int position);
    void HideAllPopUps();

    /// Drops the queue, closes every panel and popup, and shows the HUD.
    void Close() override;
    /// For a restart: `Close`, and the HUD and the view models go too. Listeners stay.
    void Reset();
    void ShowHUD();
    void SetHUDVisible(bool visible);
    void SetBottomBarVisible(bool visible);

    /// One model of each class, made on first use and kept until `Reset`.
    template <class Model>
    [[nodiscard]] base::Ref<Model> GetModel() {
        return GetModel(typeid(Model), []() -> base::Ref<base::Object> { return base::Make<Model>(); })
            .template As<Model>();
    }
    /// By the name of its class; null while nobody has asked for it.
    [[nodiscard]] base::Ref<base::Object> FindModel(std::string_view className) const;

    /// A locked canvas ignores touches.
    void CanvasLock(bool locked);
    /// Makes every button and pointer listener deaf, or wakes them. Their look stays.
    static void SetUiInteractionEnabled(bool enabled);
    /// Forgets the presses and drags under way.
    void UpdateInput();

    /// The veil stays until its last sender has left. A null sender throws.
    void ShowLoadingVeil(const void* sender);
    void HideLoadingVeil(const void* sender);

    void SendUIEvent(const base::Ref<PaxEventBase>& event, const base::Ref<BaseComponent>& component);
    void SendSliderValueChangedEvent(const base::Ref<SliderComponent>& slider, float value, float fraction);
    void SendButtonPressedEvent(const base::Ref<ButtonComponent>& button);
    void SendSpoilerPressedEvent(const base::Ref<SpoilerComponent>& spoiler);

    /// The texts and actions are added to `parameters` when a bag is given.
    static void ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                           base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                           ParametersRef parameters = nullptr);
    static void ShowChoice(std::string_view title, std::string_view text, std::string_view leftLabel,
                           base::Action<> leftAction, std::string_view rightLabel, base::Action<> rightAction,
                           base::Action<> closeAction, ParametersRef parameters);
    static void ShowLocalizedChoise(std::string_view titleKey, std::string_view textKey, std::string_view leftKey,
                                    base::Action<> leftAction, std::string_view rightKey, base::Action<> rightAction,
                                    base::Action<> closeAction, ParametersRef parameters = nullptr);

    base::Event<const base::Ref<PaxEventBase>&, const base::Ref<BaseComponent>&> OnUIEvent;
    /// The slider, its value, and (value - minimum) / maximum.
    base::Event<const base::Ref<SliderComponent>&, float, float> OnSliderValueChanged;
    base::Event<const base::Ref<ButtonComponent>&> OnButtonPressed;
    base::Event<const base::Ref<SpoilerComponent>&> OnSpoilerPressed;
    base::Event<> OnHideLoadingVail;

    bool IsActive = false;

private:
    struct Model {
        const std::type_info* type;
        base::Ref<base::Object> object;
    };

    base::Ref<BaseController> CreateController(std::string_view uiObject, const ControllerType& type,
                                               const ParametersRef& parameters);
    void OpenPanel(const ControllerSettings& call);
    void Hide();
    void DestroyPopUp(base::Ref<BaseController> popup);
    void HideNewestPopUp(const ControllerType& type, bool (*matches)(const base::Ref<BaseController>&));
    base::Ref<base::Object> GetModel(const std::type_info& type, base::Ref<base::Object> (*make)());
    base::Ref<base::Object> KeptModel(const std::type_info& type, base::Ref<base::Object> (*make)()) override {
        return GetModel(type, make);
    }

    base::Weak<engine::Canvas> _canvas;
    base::Weak<engine::Canvas> _parentCanvas;
    base::Ref<BaseController> _currentController;
    std::vector<base::Ref<BaseController>> _currentPopUps;
    base::Ref<BaseHUDController> _hudController;
    std::vector<Model> _models;
    std::deque<ControllerSettings> _panelCalls;
    bool _isOpeningPanel = false;
    std::set<const void*> _listOfVeilSenders;
};

inline PaxUIManager& UI() {
    return PaxUIManager::Instance();
}

}  // namespace tidecrown
