/*
 * Finds a row's icon by a round trip: the row notes the wanted id, asks the icons table, and reads
 * the answer from its own mutable fields.
 */
#include "model/designdata/abstract_design_data_item.h"

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/icons_data.h"

namespace tidecrown {

base::Ref<IconData> AbstractDesignDataItem::GetIconData(std::string_view iconId) const {
    _requiredIconId = iconId;
    Design().icons->GetIconUsersReception().AskTheIcons(*this);
    return _requiredIcon;
}

void AbstractDesignDataItem::GiveTheIcons(const RowMap<IconData>& icons) const {
    // A failed lookup overwrites the icon of the previous one, so the caller gets null and not a
    // stale icon.
    _requiredIcon = icons.ValueOr(_requiredIconId);
    if (!_requiredIcon) {
        base::Log::Warning("[ShowInUI]Icon with id={} was not found", _requiredIconId);
    }
}

const SpriteConfig* AbstractDesignDataItem::SpriteOfIcon(std::string_view iconId) const {
    const base::Ref<IconData> icon = GetIconData(iconId);
    return icon ? icon->GetIconConfig() : nullptr;
}

}  // namespace tidecrown
