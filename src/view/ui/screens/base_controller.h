#pragma once

#include <string>
#include <string_view>

#include "base/ref.h"
#include "model/game/controller_settings.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace engine {
class Node;
}

namespace tidecrown {

class BaseComponent;
class PaxSymbol;

/// Drives one built screen. Once the screen has closed the controller counts as destroyed: its
/// listeners, guarded callbacks and tasks are dropped.
class BaseController : public base::Object {
public:
    // Names of custom parameters on elements.
    static constexpr const char* PARAMETER_NAME_INT_1 = "int1";
    static constexpr const char* PARAMETER_NAME_STRING_1 = "string1";
    static constexpr const char* PARAMETER_NAME_OBJECT_1 = "object1";
    static constexpr const char* PARAMETER_NAME_OBJECT_2 = "object2";
    // Names in a screen's bag.
    static constexpr const char* PARAMETER_FULLSCREEN = "FULLSCREEN";
    static constexpr const char* PARAMETER_LOCK = "LOCK";
    static constexpr const char* PARAMETER_ZOOM = "ZOOM";
    static constexpr const char* PARAMETER_GLOBAL_CONTAINER = "globalContainer";
    static constexpr const char* PARAM_NAVIGATED_FROM = "NavigatedFrom";

    /// Makes a controller for a built screen, initialises it and shows the screen.
    static base::Ref<BaseController> BuildController(std::string_view uiObjectType,
                                                     const ControllerType& controllerType,
                                                     const base::Ref<BaseComponent>& uiObjectRoot,
                                                     const ParametersRef& parameters);
    /// Puts a node and everything below it on one layer.
    static void MoveToLayer(engine::Node& node, int layer);

    [[nodiscard]] const std::string& UIObjectType() const { return _uiObjectType; }
    [[nodiscard]] const ControllerType& Type() const { return _type; }
    /// Null once the screen is gone.
    [[nodiscard]] base::Ref<BaseComponent> RootComponent() const { return _rootComponent.Lock(); }
    [[nodiscard]] const PaxSymbol& Symbol() const { return *_symbol; }
    [[nodiscard]] const ParametersRef& Parameters() const { return _parameters; }

    [[nodiscard]] bool HasValidParameters() const;
    [[nodiscard]] bool HasNavigatedFrom(std::string_view uiObjectType) const;

    /// Null when the screen is gone or the path does not begin with the root's id.
    [[nodiscard]] base::Ref<BaseComponent> GetDescendant(std::string_view path) const;
    template <class T>
    [[nodiscard]] base::Ref<T> GetDescendant(std::string_view path) const {
        return AnyValue(GetDescendant(path)).As<T>(path);
    }
    /// The element at a generated path, or at a path below the root. Throws when there is none.
    base::Ref<BaseComponent> Find(std::string_view path) const;
    template <class T>
    base::Ref<T> Find(std::string_view path) const {
        return AnyValue(Find(path)).As<T>(path);
    }

    template <class Model>
    [[nodiscard]] static base::Ref<Model> GetModel() {
        return PaxUIManager::Instance().GetModel<Model>();
    }

    /// Links the elements to this controller, then initialises the screen if its bag is accepted.
    virtual void OnBuildingComplete();
    /// Fetches the view model.
    virtual void PrepareModel() {}
    /// Finds the elements and binds their handlers. An override calls its base first.
    virtual void InitObjects();
    /// The scene's camera is off while the screen is open.
    [[nodiscard]] virtual bool IsFullScreen() const { return true; }
    [[nodiscard]] virtual bool IsCameraLocked() const { return true; }
    [[nodiscard]] virtual bool WillZoomOnClose() const { return true; }
    virtual void Destroy();
    /// Everything is being closed, this panel with it.
    virtual void OnClose() {}
    virtual void CallNextPanel(std::string_view uiObject, const ParametersRef& parameters);
    virtual void CallNextPanel(const ControllerSettings& settings);

private:
    std::string _uiObjectType;
    ControllerType _type;
    base::Weak<BaseComponent> _rootComponent;
    base::Ref<PaxSymbol> _symbol;
    ParametersRef _parameters;
};

/// A screen that stacks over the panel, the HUD or the map.
class BasePopUpController : public BaseController {
public:
    [[nodiscard]] bool IsFullScreen() const override { return false; }
    /// Closes the newest popup, which need not be this one.
    virtual void OnButtonClose();
    /// Closes this popup, whichever is newest; nothing once it has gone.
    void CloseThis();
    void OnDoNothing() {}
};

/// A developer's screen: it goes without clearing its elements.
class DebugController : public BaseController {
public:
    void Destroy() override;
};

/// What the screen manager asks of the HUD.
class BaseHUDController : public BaseController {
public:
    virtual void SetHUDVisible(bool visible) = 0;
    virtual void SetBottomBarVisibility(bool visible) = 0;
    /// Shows the quest bar as the player's preference says, and the task rows.
    virtual void RefreshQuestBarAndTasks() = 0;
};

}  // namespace tidecrown
