#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"

namespace tidecrown {

/// The first row that passes the test, or null.
template <class Row, class Test>
[[nodiscard]] base::Ref<Row> FirstRow(const std::vector<base::Ref<Row>>& rows, Test test) {
    const auto found = std::ranges::find_if(rows, [&](const base::Ref<Row>& row) { return test(*row); });
    return found == rows.end() ? nullptr : *found;
}

/// The rows that pass the test, in table order.
template <class Key, class Row, class Test>
[[nodiscard]] std::vector<base::Ref<Row>> RowsWhere(const base::OrderedMap<Key, base::Ref<Row>>& rows, Test test) {
    std::vector<base::Ref<Row>> passed;
    for (const auto& [key, row] : rows) {
        if (test(*row)) {
            passed.push_back(row);
        }
    }
    return passed;
}

/// The `id` of every row whose `available` flag is off.
template <class Key, class Row, class Id>
[[nodiscard]] auto WithdrawnIds(const base::OrderedMap<Key, base::Ref<Row>>& rows, bool Row::* available, Id id) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Id, Row&>>> ids;
    for (const auto& [key, row] : rows) {
        if (!(*row.*available)) {
            ids.push_back(std::invoke(id, *row));
        }
    }
    return ids;
}

/// Removes the level whose number in the file was `original`, and moves the later ones down to close the gap.
template <class Level>
void RemoveLevel(base::OrderedMap<int, base::Ref<Level>>& levels, int Level::* originalNumber, int original) {
    const auto found =
        std::ranges::find(levels, original, [&](const auto& entry) { return *entry.second.*originalNumber; });
    if (found == levels.end()) {
        return;
    }
    const int removed = found->first;
    base::OrderedMap<int, base::Ref<Level>> kept;
    for (const auto& [number, level] : levels) {
        if (number != removed) {
            kept[number > removed ? number - 1 : number] = level;
        }
    }
    levels = std::move(kept);
}

}  // namespace tidecrown
