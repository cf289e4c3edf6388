/*
 * Fills the shortcut table and looks rows up in it, by id through the shared design data or by
 * default slot within this table.
 */
#include "model/designdata/tables/shortcuts_data.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/row_queries.h"

namespace tidecrown {

base::Ref<ShortcutData> ShortcutsData::GetShortcut(std::string_view shortcutId) {
    return Design().shortcuts->GetShortcutData(shortcutId);
}

base::Ref<ShortcutData> ShortcutsData::GetByDefault(std::string_view slotId) const {
    return FirstRow(items.Values(), [&](const ShortcutData& shortcut) { return shortcut.DefaultPosition == slotId; });
}

void ShortcutsData::ParseData(Source source) {
    items = std::move(source);
    for (const auto& [id, shortcut] : items) {
        // The JSON fields of a row do not include its id, so it is copied from the key here.
        shortcut->id = id;
    }
}

}  // namespace tidecrown
