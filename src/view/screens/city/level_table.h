#pragma once

#include <string>
#include <vector>

namespace tidecrown {

class BaseComponent;

/// The tables of levels of the information panels: rows of the layout piece `LevelRow`, a "Level" cell and the
/// cells "Column1", "Column2" and so on.
namespace LevelTable {

constexpr const char* LEVEL = "Level";
constexpr const char* COLUMN = "Column";

/// The number of value cells that a row of the layout has.
[[nodiscard]] int CountColumns(const BaseComponent& row);
/// The first `used` value cells share what the "Level" cell leaves of the row, however wide the row is.
void SpanColumns(BaseComponent& row, int used);
/// Writes the cells, spread over the row; those beyond `columns` are dropped and the rest are emptied.
void FillRow(BaseComponent& row, const std::vector<std::string>& cells, int columns);

}  // namespace LevelTable

}  // namespace tidecrown
