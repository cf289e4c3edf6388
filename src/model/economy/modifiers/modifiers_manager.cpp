/*
 * Stores the strength of each modifier by class and id, and computes what a set of modifiers makes
 * of a base value. Strengths enter through UpdateModifiers, either from a caller or as differences
 * when a research or building timer completes, and each stored change is announced to the
 * listeners of its class. GetValue reads these strengths together with the operations in the
 * design table, so an id has to exist in both to count.
 */
#include "model/economy/modifiers/modifiers_manager.h"

#include "base/log.h"
#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/timer_extra_data.h"

namespace tidecrown {

namespace {

/// The flat modifiers, or the percentages.
struct Group {
    double sum = 0;
    ModifierOperation operation = ModifierOperation::OP_ADD_VALUE;

    [[nodiscard]] double ApplyTo(double value) const {
        // Without the test for 0, a multiplying operation with a sum of 0 would wipe out the
        // value.
        return sum == 0 ? value : ModifiersManager::CalculateValue(operation, value, sum);
    }
};

bool IsPercentage(ModifierOperation operation) {
    return operation == ModifierOperation::OP_ADD_PERCENT || operation == ModifierOperation::OP_SUB_PERCENT;
}

}  // namespace

ModifiersManager::ModifiersManager() {
    Game().timers->SubscribeToTimerComplete(this, &ModifiersManager::OnTimerComplete);
}

void ModifiersManager::Reset() {
    // Undoes the subscription made in the constructor, so both must name the same method.
    Game().timers->UnsubscribeFromTimerComplete(this, &ModifiersManager::OnTimerComplete);
}

void ModifiersManager::UpdateModifiers(const ModifierValues& values, bool absoluteValue) {
    const ModifiersData& table = *Design().modifiersData;
    for (const auto& [id, value] : values) {
        if (!table.FindModifier(id)) {
            base::Log::Warning("Modifier missing from desingData {}", id);
            continue;
        }
        const std::type_index type = table.GetModifierType(id).value();
        double& stored = _modifiersValues[type][id];
        // With 0.05 stored, a value of 0.02 gives 0.02 when absolute and 0.07 when it is a
        // difference.
        stored = absoluteValue ? value : stored + value;
        _modifierUpdatedEvents[type].Raise(id);
    }
}

void ModifiersManager::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (timer->IsResearchTimer()) {
        if (const auto research = timer->Data().GetExtraData<ResearchTimerData>()) {
            // The timer's data holds the change that the new level brings, not a total, so it is
            // added.
            UpdateModifiers(research->modifier_differences, false);
        }
    } else if (timer->IsFreeTimerType()) {
        if (const base::Ref<BuildingInfo> building = timer->GetBuildingInfo()) {
            UpdateModifiers(building->modifier_differences, false);
        }
    }
}

bool ModifiersManager::IsTypeModifierData(std::type_index type) {
    return type == typeid(ModifierData) || Design().modifiersData->modifiers.contains(type);
}

const ModifierData& ModifiersManager::GetModifier(std::type_index type, std::string_view modifierId) {
    return *Design().modifiersData->modifiers.at(type).at(modifierId);
}

void ModifiersManager::FilterAllModifiers(std::type_index type, ModifierIds& list, const Filter& filter) {
    for (const auto& [id, row] : Design().modifiersData->modifiers.at(type)) {
        if (filter(id)) {
            list.push_back(id);
        }
    }
}

// Sums flat modifiers and percentages apart, then applies the flat sum first, so that percentages
// also act on it. A base of 100 with a flat 20 and percentages of 0.1 and 0.05, all of them adding
// and without diminishing returns, gives (100 + 20) * 1.15 = 138.
double ModifiersManager::GetValue(std::type_index type, const ModifierIds& modifierIds, double baseValue,
                                  const std::string& property, std::span<const double> modifiersValue) const {
    if (!IsTypeModifierData(type)) {
        return -1;
    }
    Group flat;
    Group percentage;
    const ModifierValues* storedValues = _modifiersValues.Find(type);
    for (size_t index = 0; index < modifierIds.size(); ++index) {
        const ModifierOperation operation = GetModifier(type, modifierIds[index]).effect_operation;
        // An id without a stored strength is passed over, even if the caller supplied a value at
        // its index.
        if (const double* stored = storedValues ? storedValues->Find(modifierIds[index]) : nullptr) {
            Group& group = IsPercentage(operation) ? percentage : flat;
            group.sum += index < modifiersValue.size() ? modifiersValue[index] : *stored;
            group.operation = operation;
        }
    }
    if (const base::Ref<DRData> cap = Design().modifiersDRData->GetDRData(property)) {
        // Works on the summed percentages, so the result depends on their total and not on how it
        // is split among modifiers. The flat sum is left as it is.
        percentage.sum = ApplyDiminishingReturns(percentage.sum, *cap);
    }
    return percentage.ApplyTo(flat.ApplyTo(baseValue));
}

double ModifiersManager::GetPercentage(std::type_index type, const ModifierIds& modifierIds, double baseValue,
                                       const std::string& property, std::span<const double> modifiersValue) const {
    // Guards the division below. For other bases, 200 raised to 230 gives 15.
    if (baseValue == 0) {
        return 0;
    }
    return (GetValue(type, modifierIds, baseValue, property, modifiersValue) - baseValue) / baseValue * 100;
}

// Percentages are fractions: taking 0.25 off a base of 80 gives 80 * 0.75 = 60. An operation
// outside the list is logged and leaves the base as it was.
double ModifiersManager::CalculateValue(ModifierOperation operation, double baseValue, double value) {
    switch (operation) {
        case ModifierOperation::OP_ADD_VALUE:
            return baseValue + value;
        case ModifierOperation::OP_SUB_VALUE:
            return baseValue - value;
        case ModifierOperation::OP_MULT_VALUE:
        case ModifierOperation::OP_DIV_VALUE:  // its value is a factor too
            return baseValue * value;
        case ModifierOperation::OP_ADD_PERCENT:
            return baseValue * (1 + value);
        case ModifierOperation::OP_SUB_PERCENT:
            return baseValue * (1 - value);
    }
    base::Log::Error("Unknown operation {}", base::EnumName(operation));
    return baseValue;
}

double ModifiersManager::ApplyDiminishingReturns(double sum, const DRData& data) {
    const auto p = [&data](size_t index) -> double { return data.parameters.at(index); };
    if (data.type == FormulaType::Custom) {
        return p(0) - p(1) / (p(2) + sum) + sum / p(3);
    }
    if (data.type == FormulaType::DR && data.formula_ID == FormulaName::DR_1) {
        return sum / (p(0) + p(1) * sum);
    }
    if (data.type == FormulaType::DR && data.formula_ID == FormulaName::DR_2) {
        return 1 - p(0) / (p(0) + p(1) * sum);
    }
    return sum;
}

}  // namespace tidecrown
