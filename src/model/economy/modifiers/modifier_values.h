#pragma once

#include <string>

#include "base/ordered_map.h"

namespace tidecrown {

/// Modifier id to value. A percentage is a fraction: 0.1 is ten per cent.
using ModifierValues = base::OrderedMap<std::string, double>;

/// Adds each of `values`, times `factor`, to the total of its id.
template <class Number>
void AddModifierValues(ModifierValues& totals, const base::OrderedMap<std::string, Number>& values, double factor = 1) {
    for (const auto& [id, value] : values) {
        totals[id] += factor * static_cast<double>(value);
    }
}

}  // namespace tidecrown
