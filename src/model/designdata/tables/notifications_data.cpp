/*
 * Looks up a banner's row by its code on every call and returns a copy of its text, or its sprite.
 * A missing row and an icon key without a sprite both end in `Sprites::PaxMock`, so a caller
 * cannot tell them apart.
 */
#include "model/designdata/tables/notifications_data.h"

#include "model/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* NotifData::GetIcon() const {
    const SpriteConfig* icon = SpriteOfIcon(icon_key);
    return icon ? icon : Sprites::PaxMock;
}

std::string NotificationDesignData::GetNotifTitle(std::string_view code) const {
    const base::Ref<NotifData> row = notifications.ValueOr(code);
    return row ? row->title : std::string(code);
}

std::string NotificationDesignData::GetNotifContent(std::string_view code) const {
    const base::Ref<NotifData> row = notifications.ValueOr(code);
    return row ? row->content : std::string(code);
}

const SpriteConfig* NotificationDesignData::GetNotifIcon(std::string_view code) const {
    const base::Ref<NotifData> row = notifications.ValueOr(code);
    return row ? row->GetIcon() : Sprites::PaxMock;
}

}  // namespace tidecrown
