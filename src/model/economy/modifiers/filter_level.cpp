/*
 * Holds the ids that passed one step of a chain of filters. Filtering a parent raises its event,
 * which resets the child levels; a reset only marks the child stale and runs its callback, so its
 * old list stays until it is filtered again.
 */
#include "model/economy/modifiers/filter_level.h"

#include <algorithm>

namespace tidecrown {

FilterLevel::FilterLevel(FilterFunction source, tidecrown::Filter filter, base::Action<> resetFunction)
    : _filterFunction(std::move(source)), _filter(std::move(filter)), _resetFunction(std::move(resetFunction)) {}

FilterLevel::FilterLevel(const base::Ref<FilterLevel>& parent, tidecrown::Filter filter, base::Action<> resetFunction)
    : FilterLevel([parent](ModifierIds& list, const tidecrown::Filter& accepts) { parent->FilterItems(list, accepts); },
                  std::move(filter), std::move(resetFunction)) {
    parent->filterEvent.Add(this, &FilterLevel::Reset);
}

void FilterLevel::Filter() {
    FilterWith(_filter);
    _filtered = true;
    // Raised after the list and the flag are set, so a listener can already draw on the new ids.
    filterEvent.Raise();
}

void FilterLevel::FilterWith(const tidecrown::Filter& filter) {
    // The source appends, so without this the ids of the last run would stay in the list.
    _fiteredModifiers.clear();
    _filterFunction(_fiteredModifiers, filter);
}

void FilterLevel::FilterItems(ModifierIds& list, const tidecrown::Filter& filter) const {
    std::ranges::copy_if(_fiteredModifiers, std::back_inserter(list), std::cref(filter));
}

void FilterLevel::Reset() {
    _filtered = false;
    base::CallIfSet(_resetFunction);
}

}  // namespace tidecrown
