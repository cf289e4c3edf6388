/*
 * Fills rows of a level table and spreads the cells in use evenly over the width to the right of
 * the "Level" cell.
 */
#include "view/screens/city/level_table.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/canvas/rect_transform.h"
#include "view/ui/components/base_component.h"
#include "view/ui/layout/pax_symbol.h"

namespace tidecrown::LevelTable {
namespace {

ComponentRef Column(const BaseComponent& row, int index) {
    // Cells are numbered from 1, so index 0 is "Column1".
    return row.GetChild(fmt::format("{}{}", COLUMN, index + 1));
}

/// Stretches a cell between two shares of what is left of its row after `margin`.
void SpanCell(engine::RectTransform& cell, float from, float to, float margin) {
    // The offset shrinks as the share grows. In a row 500 wide with a margin of 100, the shares 0
    // to 0.5 run from 100 to 300, and 0.5 to 1 from 300 to 500.
    cell.SetAnchors({from, 0}, {to, 1});
    cell.SetOffsets({margin * (1 - from), 0}, {margin * (1 - to), 0});
}

}  // namespace

int CountColumns(const BaseComponent& row) {
    return static_cast<int>(std::ranges::count_if(
        row.Children(), [](const ComponentRef& cell) { return base::Contains(cell->ID(), COLUMN); }));
}

void SpanColumns(BaseComponent& row, int used) {
    const float levelWidth = row.GetChild(LEVEL)->Symbol().size.x;
    // With `used` at 0 the loop is skipped, so the division below never meets a zero.
    for (int index = 0; index < used; ++index) {
        const float share = 1.0F / static_cast<float>(used);
        const float from = share * static_cast<float>(index);
        SpanCell(Column(row, index)->GetRect(), from, from + share, levelWidth);
    }
}

void FillRow(BaseComponent& row, const std::vector<std::string>& cells, int columns) {
    // Three texts for four columns give 3, and the fourth cell is emptied; five texts give 4.
    const int used = std::min(static_cast<int>(cells.size()), columns);
    for (int index = 0; index < columns; ++index) {
        Column(row, index)->SetText(index < used ? cells[index] : "");
    }
    SpanColumns(row, used);
}

}  // namespace tidecrown::LevelTable
