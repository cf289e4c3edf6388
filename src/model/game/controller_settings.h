#pragma once

#include <string>
#include <string_view>

#include "base/log.h"
#include "model/game/controller_parameters.h"

namespace tidecrown {

/// Names a controller class, or none. Code outside the screens spells the name, and so needs no
/// screen's header: `ControllerType("MailPanelController")`.
class ControllerType {
public:
    ControllerType() = default;
    explicit ControllerType(std::string_view className) : _name(className) {}

    template <class Controller>
    [[nodiscard]] static ControllerType Of() {
        return ControllerType(base::ClassName(typeid(Controller)));
    }
    /// The class that drives a screen when the caller names no other.
    [[nodiscard]] static ControllerType OfScreen(std::string_view uiObject) {
        return ControllerType(std::string(uiObject) + "Controller");
    }

    /// Empty for none.
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] std::string FullName() const { return "PaxUI.Controller." + _name; }

    explicit operator bool() const { return !_name.empty(); }
    auto operator<=>(const ControllerType&) const = default;

private:
    std::string _name;
};

/// One call of a screen.
struct ControllerSettings {
    ControllerSettings(std::string_view uiObject, ControllerType type, ParametersRef parameters, bool isPopup = false)
        : uiObject(uiObject), type(std::move(type)), parameters(std::move(parameters)), isPopup(isPopup) {}
    /// The same screen with another bag.
    ControllerSettings(const ControllerSettings& other, ParametersRef parameters, bool isPopup)
        : ControllerSettings(other.uiObject, other.type, std::move(parameters), isPopup) {}

    std::string uiObject;
    ControllerType type;  // none: found from the screen's name
    ParametersRef parameters;
    bool isPopup = false;  // for whoever acts on the record; the screen manager does not read it
};

}  // namespace tidecrown

template <>
struct std::hash<tidecrown::ControllerType> {
    size_t operator()(const tidecrown::ControllerType& type) const noexcept {
        return std::hash<std::string>()(type.Name());
    }
};
