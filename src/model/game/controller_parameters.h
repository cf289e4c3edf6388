#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "model/game/any_value.h"

namespace tidecrown {

class ControllerParameters;
using ParametersRef = base::Ref<ControllerParameters>;

/// Whatever a bag keeps as an object: anything but a text, an `int`, a `float` or a `bool`.
template <class T>
concept ObjectParameter =
    std::is_null_pointer_v<T> || !(std::is_convertible_v<T, std::string_view> || std::same_as<T, int> ||
                                   std::same_as<T, float> || std::same_as<T, bool>);

/// The named values that a screen is opened with. Each of the five kinds has its own names. Adding
/// a name twice and reading a missing one throw. A screen keeps the very bag it was given.
///
///     ControllerParameters::Empty()->AddParameter("Slot", slot)->AddBoolParameter("HUD_VISIBLE", true)
class ControllerParameters final : public base::Object {
public:
    /// The bag of the screen that this one was opened from, on a way back.
    static constexpr const char* PREVIOUS_PARAMETERS = "PreviousParameters";

    /// A new bag on every call.
    [[nodiscard]] static ParametersRef Empty();

    ParametersRef AddParameter(std::string_view name, std::string_view value);
    ParametersRef AddParameter(std::string_view name, const char* value);
    ParametersRef AddParameter(std::string_view name, int value);
    ParametersRef AddParameter(std::string_view name, float value);
    ParametersRef AddParameter(std::string_view name, bool value) = delete;
    ParametersRef AddBoolParameter(std::string_view name, bool value);
    template <ObjectParameter T>
    ParametersRef AddParameter(std::string_view name, T value) {
        return AddObject(name, AnyValue(std::move(value)));
    }

    ParametersRef OverwriteParameter(std::string_view name, std::string_view value);
    ParametersRef OverwriteParameter(std::string_view name, const char* value);
    ParametersRef OverwriteParameter(std::string_view name, int value);
    ParametersRef OverwriteParameter(std::string_view name, float value);
    ParametersRef OverwriteParameter(std::string_view name, bool value);
    template <ObjectParameter T>
    ParametersRef OverwriteParameter(std::string_view name, T value) {
        return OverwriteObject(name, AnyValue(std::move(value)));
    }

    [[nodiscard]] bool HasString(std::string_view name) const;
    [[nodiscard]] bool HasInteger(std::string_view name) const;
    [[nodiscard]] bool HasFloat(std::string_view name) const;
    [[nodiscard]] bool HasBool(std::string_view name) const;
    [[nodiscard]] bool HasObject(std::string_view name) const;

    [[nodiscard]] std::string GetString(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] const AnyValue& GetObject(std::string_view name) const;
    /// Empty when the name is missing or holds nothing; throws for another type. See `AnyValue`:
    /// `GetObject<TimerCalv>` is a handle, `GetObject<base::Action<>>` a callback, `GetObject<BuildingId>`
    /// an optional, and so is `GetObject<const SpriteConfig*>`.
    template <class T>
    [[nodiscard]] AnyValue::Result<T> GetObject(std::string_view name) const {
        return HasObject(name) ? GetObject(name).As<T>(name) : AnyValue::Result<T>();
    }
    /// False when the name is missing.
    [[nodiscard]] bool IsTrue(std::string_view name) const { return HasBool(name) && GetBool(name); }

    void RemoveString(std::string_view name);
    void RemoveInteger(std::string_view name);
    void RemoveFloat(std::string_view name);
    void RemoveBool(std::string_view name);
    void RemoveObject(std::string_view name);

private:
    template <class T>
    using Map = std::map<std::string, T, std::less<>>;

    ParametersRef AddObject(std::string_view name, AnyValue value);
    ParametersRef OverwriteObject(std::string_view name, AnyValue value);

    Map<std::string> stringParameters;
    Map<int> integerParameters;
    Map<AnyValue> objectParameters;
    Map<float> floatParameters;
    Map<bool> boolParameters;
};

/// Lets a screen refuse a bag, when it opens and when the player comes back to it.
class ControllerParametersValidator {
public:
    using Predicate = std::function<bool(const ControllerParameters&)>;

    /// The first predicate of a screen stays for the whole run, so it must not capture a controller.
    static void AddValidationMethod(std::string_view uiObjectType, Predicate predicate);
    /// False without a bag; true for a screen that has no predicate.
    [[nodiscard]] static bool Validate(std::string_view uiObjectType, const ParametersRef& parameters);
};

}  // namespace tidecrown
