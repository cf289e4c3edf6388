#pragma once

#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "model/economy/modifiers/filter_level.h"
#include "model/economy/modifiers/modifier_values.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class ModifierData;
class TimerCalv;
class DRData;
enum class ModifierOperation;

/// How strong each stat modifier is for this player, and the arithmetic that applies modifiers to a value.
/// Which of them apply is for a `Context` to say. A `type` is one of the six classes of `ModifierData`.
class ModifiersManager final : public BaseManager {
public:
    ModifiersManager();
    void Reset() override;

    /// Replaces the stored values, or adds to them. Ids that the modifier table lacks are skipped.
    void UpdateModifiers(const ModifierValues& values, bool absoluteValue);
    [[nodiscard]] const base::OrderedMap<std::type_index, ModifierValues>& GetModfiersValues() const {
        return _modifiersValues;
    }

    [[nodiscard]] static bool IsTypeModifierData(std::type_index type);
    /// The design row. The id must be of that class.
    [[nodiscard]] static const ModifierData& GetModifier(std::type_index type, std::string_view modifierId);
    template <class T>
    [[nodiscard]] static const T& GetModifier(std::string_view modifierId) {
        return static_cast<const T&>(GetModifier(typeid(T), modifierId));
    }
    /// Appends the ids of the class that the filter accepts, in the table's order.
    static void FilterAllModifiers(std::type_index type, ModifierIds& list, const Filter& filter);

    /// Applies the sum of the flat modifiers, then that of the percentages, each with the operation of its last
    /// member. `modifiersValue` runs parallel to the ids and stands in for the stored values; an id without a
    /// stored value counts in neither case. -1 for a type that is no modifier class.
    [[nodiscard]] double GetValue(std::type_index type, const ModifierIds& modifierIds, double baseValue,
                                  const std::string& property, std::span<const double> modifiersValue = {}) const;
    /// The change in per cent; 0 for a base of 0.
    [[nodiscard]] double GetPercentage(std::type_index type, const ModifierIds& modifierIds, double baseValue,
                                       const std::string& property, std::span<const double> modifiersValue = {}) const;
    [[nodiscard]] static double CalculateValue(ModifierOperation operation, double baseValue, double value);
    [[nodiscard]] static double ApplyDiminishingReturns(double sum, const DRData& data);

    /// The listener receives the id of each updated modifier of the class, once its value is stored.
    auto SubscribeToModifierUpdate(std::type_index type, auto... listener) {
        return _modifierUpdatedEvents[type].Add(listener...);
    }
    void UnsubscribeToModifierUpdate(std::type_index type, auto... listener) {
        _modifierUpdatedEvents[type].Remove(listener...);
    }

private:
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);

    base::OrderedMap<std::type_index, ModifierValues> _modifiersValues;
    std::unordered_map<std::type_index, base::Event<const std::string&>> _modifierUpdatedEvents;
};

}  // namespace tidecrown
