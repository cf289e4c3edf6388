/*
 * Drives the chain of filter levels and turns a stat's base value into its modified value. Asking
 * for a stat selects it through SetProperty, which refilters the last level when the name differs;
 * the base value and the remaining modifier ids then go to ModifiersManager. Changes to modifiers,
 * and on request to the hero and the alliance, end in `contextModifiedEvent`; these handlers do
 * not refilter the lists themselves.
 */
#include "model/economy/modifiers/context.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"

namespace tidecrown {

namespace {

std::string FormatFinalAndPercentage(double finalValue, double percentage) {
    return base::FormatNumber(finalValue, "0") + "-" + base::FormatNumber(percentage, "0") + "%";
}

}  // namespace

ContextBase::ContextBase(std::type_index modifierClass, bool updateHeroStatus, bool updateAlianceStatus)
    : _modifierClass(modifierClass), _modifiersManager(Game().modifiers) {
    _modifiersManager->SubscribeToModifierUpdate(_modifierClass, this, &ContextBase::OnModifierUpdated);
    if (updateHeroStatus) {
        _heroes = Game().heroes;
        _heroes->onHeroAvilablityChanged.Add(this, &ContextBase::ContextUpdated);
    }
    if (updateAlianceStatus) {
        _user = Game().user;
        _user->allianceStatusChangedEvent.Add(this, &ContextBase::ContextUpdated);
    }
}

void ContextBase::Destroy() {
    if (_modifiersManager.IsAlive()) {
        _modifiersManager->UnsubscribeToModifierUpdate(_modifierClass, this, &ContextBase::OnModifierUpdated);
    }
    // Not set when the constructor's flag was off, so there is nothing to remove.
    if (_heroes) {
        _heroes->onHeroAvilablityChanged.RemoveAll(this);
    }
    if (_user) {
        _user->allianceStatusChangedEvent.RemoveAll(this);
    }
}

double ContextBase::GetBaseValue(const std::string& stat) {
    SetProperty(stat);
    return GetValue(stat);
}

double ContextBase::GetBaseValue(const std::string& stat, const std::string& valueName) {
    SetProperty(stat);
    return propertiesMultiValue.at(stat)(valueName);
}

double ContextBase::GetFinalValue(const std::string& stat) {
    // The argument is evaluated first, and GetBaseValue selects the stat; FinalValueOf relies on
    // that selection, as it reads `_property` and the last level's list.
    return FinalValueOf(GetBaseValue(stat));
}

double ContextBase::GetFinalValue(const std::string& stat, const std::string& valueName) {
    return FinalValueOf(GetBaseValue(stat, valueName));
}

double ContextBase::GetPercentage(const std::string& stat) {
    return PercentageOf(GetBaseValue(stat));
}

double ContextBase::GetPercentage(const std::string& stat, const std::string& valueName) {
    return PercentageOf(GetBaseValue(stat, valueName));
}

double ContextBase::FinalValueOf(double baseValue) const {
    return _modifiersManager->GetValue(_modifierClass, GetFilteredValues(), baseValue, _property);
}

double ContextBase::PercentageOf(double baseValue) const {
    return _modifiersManager->GetPercentage(_modifierClass, GetFilteredValues(), baseValue, _property);
}

std::string ContextBase::FinalAndPercenToString(const std::string& stat) {
    return FormatFinalAndPercentage(GetFinalValue(stat), GetPercentage(stat));
}

std::string ContextBase::FinalAndPercenToString(const std::string& stat, const std::string& valueName) {
    return FormatFinalAndPercentage(GetFinalValue(stat, valueName), GetPercentage(stat, valueName));
}

void ContextBase::SetProperty(const std::string& stat) {
    // A reset of the last level empties `_property`, so an equal name means that its list is current.
    if (_property != stat) {
        _property = stat;
        _filters.back()->Filter();
    }
}

void ContextBase::ApplyCustomFilterLevel(const Filter& filter, const std::string& stat) {
    // Selects before filtering. A later question about the same stat then finds `_property` equal
    // and keeps the custom list; in the opposite order SetProperty could filter over it.
    SetProperty(stat);
    _filters.back()->FilterWith(filter);
}

HeroContext ContextBase::GetCityHeroStatus() {
    return Game().heroes->HasHero() ? HeroContext::LOC | HeroContext::GLO : HeroContext::GLO;
}

bool ContextBase::IsInAlliance() {
    return Game().user->IsInAlliance();
}

base::Ref<FilterLevel> ContextBase::AddLevel(Filter filter, base::Action<> resetFunction) {
    // The first level draws on the whole modifier class, each further one on the level before it,
    // so the order of the AddLevel calls is the order of narrowing.
    if (!_filters.empty()) {
        return _filters.emplace_back(
            base::Make<FilterLevel>(_filters.back(), std::move(filter), std::move(resetFunction)));
    }
    const FilterFunction wholeClass = std::bind_front(&ModifiersManager::FilterAllModifiers, _modifierClass);
    return _filters.emplace_back(base::Make<FilterLevel>(wholeClass, std::move(filter), std::move(resetFunction)));
}

// Has to add the last level, since SetProperty and GetFilteredValues work on the back of the
// chain.
void ContextBase::AddPropertyLevel() {
    AddLevel(
        [this](const std::string& id) {
            return ModifiersManager::GetModifier(_modifierClass, id).property == _property;
        },
        [this] { _property.clear(); });
}

bool ContextBase::ContainsFirstOf(const std::vector<std::string>& situation, const std::vector<std::string>& targets) {
    // Only the first target counts: for a situation of A and B, targets B, C match and targets C,
    // B do not. An empty target list never matches.
    return !targets.empty() && std::ranges::count(situation, targets.front()) > 0;
}

void ContextBase::OnModifierUpdated(const std::string& modifierId) {
    // Tests the first level only, so a modifier that later levels would drop still raises the
    // event, whatever stat is selected.
    if (std::ranges::count(_filters.front()->fiteredModifiers(), modifierId) > 0) {
        ContextUpdated();
    }
}

}  // namespace tidecrown
