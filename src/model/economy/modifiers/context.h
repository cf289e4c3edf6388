#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/ordered_map.h"
#include "model/designdata/types/modifier_types.h"
#include "model/economy/modifiers/filter_level.h"
#include "model/economy/modifiers/modifiers_manager.h"

namespace tidecrown {

class HeroesManager;
class UserManager;

/// Answers what a stat of a thing is for this player now. A chain of filter levels narrows the modifiers of one
/// class down: by the situation, in some families by the thing, and last by the stat.
///
/// Set the situation, then the thing, then ask. After `contextModifiedEvent`, set both again.
class ContextBase : public base::Object {
public:
    /// Stops following the modifiers, the hero and the alliance. Dropping the context does the same.
    void Destroy();

    /// A `valueName` picks one entry of a stat that has several, such as one resource of a cost.
    [[nodiscard]] double GetBaseValue(const std::string& stat);
    [[nodiscard]] double GetBaseValue(const std::string& stat, const std::string& valueName);
    [[nodiscard]] double GetFinalValue(const std::string& stat);
    [[nodiscard]] double GetFinalValue(const std::string& stat, const std::string& valueName);
    [[nodiscard]] double GetPercentage(const std::string& stat);
    [[nodiscard]] double GetPercentage(const std::string& stat, const std::string& valueName);
    /// Like "180-80%".
    [[nodiscard]] std::string FinalAndPercenToString(const std::string& stat);
    [[nodiscard]] std::string FinalAndPercenToString(const std::string& stat, const std::string& valueName);

    void SetProperty(const std::string& stat);
    /// The modifiers that count for the selected stat.
    [[nodiscard]] const ModifierIds& GetFilteredValues() const { return _filters.back()->fiteredModifiers(); }
    /// Lets `filter` choose the stat's modifiers, until the stat, the thing or the situation changes.
    void ApplyCustomFilterLevel(const Filter& filter, const std::string& stat);
    /// Replaces the source of the first level.
    void SetBaseFilterLavel(FilterFunction source) { _filters.front()->SetFilterFunction(std::move(source)); }

    [[nodiscard]] static HeroContext GetCityHeroStatus();
    [[nodiscard]] static bool IsInAlliance();

    /// Something has happened that may change the answers.
    base::Event<> contextModifiedEvent;

protected:
    /// The flags say whether a first hero and a change of alliance raise `contextModifiedEvent`.
    ContextBase(std::type_index modifierClass, bool updateHeroStatus, bool updateAlianceStatus);

    /// Appends a level to the chain. A family ends its chain with `AddPropertyLevel`.
    base::Ref<FilterLevel> AddLevel(Filter filter, base::Action<> resetFunction = {});
    void AddPropertyLevel();
    /// Throws for a stat that the family does not know.
    [[nodiscard]] virtual double GetValue(const std::string& stat) const { return properties.at(stat)(); }

    /// The effects that reach the player, as a `PlayerEffect` or a `FleetPlayerEffect`.
    template <class Effect>
    [[nodiscard]] static Effect EffectsOnPlayer(bool hasAlliance) {
        const Effect always = Effect::EFFECT_PLAYER | Effect::EFFECT_KINGDOM | Effect::EFFECT_ALL;
        return hasAlliance ? always | Effect::EFFECT_GUILD : always;
    }
    /// A row's list names one target.
    [[nodiscard]] static bool ContainsFirstOf(const std::vector<std::string>& situation,
                                              const std::vector<std::string>& targets);

    /// The base values, by stat.
    base::OrderedMap<std::string, std::function<double()>> properties;
    base::OrderedMap<std::string, std::function<double(const std::string&)>> propertiesMultiValue;

private:
    /// Of the selected stat.
    [[nodiscard]] double FinalValueOf(double baseValue) const;
    [[nodiscard]] double PercentageOf(double baseValue) const;
    void OnModifierUpdated(const std::string& modifierId);
    void ContextUpdated() { contextModifiedEvent.Raise(); }

    std::type_index _modifierClass;
    base::Ref<ModifiersManager> _modifiersManager;
    base::Weak<HeroesManager> _heroes;  // set while followed
    base::Weak<UserManager> _user;      // likewise
    std::vector<base::Ref<FilterLevel>> _filters;
    std::string _property;
};

/// A context over the modifier class `T`, whose rows carry an attribute record `K`.
template <class T, class K>
class Context : public ContextBase {
protected:
    Context(bool updateHeroStatus, bool updateAlianceStatus)
        : ContextBase(typeid(T), updateHeroStatus, updateAlianceStatus) {}

    /// A level that keeps the rows for which `reaches` is true.
    base::Ref<FilterLevel> AddRowLevel(auto reaches) {
        return AddLevel([reaches](const std::string& id) { return reaches(ModifiersManager::GetModifier<T>(id)); });
    }

    /// The present situation and thing, in the terms in which a row names its targets. A setter writes
    /// every field that its level tests, then filters the level.
    K attributes{};
};

}  // namespace tidecrown
