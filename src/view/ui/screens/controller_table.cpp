/*
 * Keeps one row per controller class and finds it by a linear search.
 */
#include "view/ui/screens/controller_table.h"

#include <algorithm>

#include "base/globals.h"

namespace tidecrown {

ControllerTable& ControllerTable::Current() {
    return base::Global<ControllerTable>();
}

const ControllerTable::Row* ControllerTable::Find(const ControllerType& type) const {
    const auto found = std::ranges::find(_rows, type, &Row::type);
    // The result points into the vector, so adding a row can leave it dangling.
    return found == _rows.end() ? nullptr : &*found;
}

void ControllerTable::Add(Row row) {
    std::erase_if(_rows, [&](const Row& known) { return known.type == row.type; });
    _rows.push_back(std::move(row));
}

}  // namespace tidecrown
