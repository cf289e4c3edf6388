#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"

namespace tidecrown {

using ModifierIds = std::vector<std::string>;
/// Accepts or rejects a modifier id.
using Filter = std::function<bool(const std::string&)>;
/// Appends the candidates that a filter accepts.
using FilterFunction = std::function<void(ModifierIds&, const Filter&)>;

/// One step in narrowing the modifiers down. It keeps the ids that passed until it is filtered again.
class FilterLevel final : public base::Object {
public:
    /// `resetFunction` may be empty; it is told when the list no longer holds.
    FilterLevel(FilterFunction source, tidecrown::Filter filter, base::Action<> resetFunction);
    /// A level that draws on what passed `parent`, and is reset whenever the parent is filtered.
    FilterLevel(const base::Ref<FilterLevel>& parent, tidecrown::Filter filter, base::Action<> resetFunction);

    void Filter();
    /// Refills the list through another filter, and tells nobody.
    void FilterWith(const tidecrown::Filter& filter);
    void FilterItems(ModifierIds& list, const tidecrown::Filter& filter) const;
    void Reset();

    [[nodiscard]] bool filtered() const { return _filtered; }
    [[nodiscard]] const ModifierIds& fiteredModifiers() const { return _fiteredModifiers; }
    void SetFilterFunction(FilterFunction source) { _filterFunction = std::move(source); }

    base::Event<> filterEvent;

private:
    ModifierIds _fiteredModifiers;
    FilterFunction _filterFunction;
    tidecrown::Filter _filter;
    base::Action<> _resetFunction;
    bool _filtered = false;
};

}  // namespace tidecrown
