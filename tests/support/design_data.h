#pragma once

#include <string_view>

#include "model/designdata/design_data.h"
#include "model/designdata/design_data_manager.h"

namespace test {

/// Fills every table of `tidecrown::Design()` with the rows that the sandbox serves.
void LoadDesignData();

/// Loads the game's English texts. Without them every key stands for itself. Call it before `LoadDesignData`.
void LoadTexts();

/// Replaces one table's rows with those of a JSON text. Throws when the table refuses it.
void LoadTable(tidecrown::DesignDataBase& table, std::string_view json);

}  // namespace test
