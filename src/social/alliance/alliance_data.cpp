/*
 * Answers questions about an alliance by searching its member and attribute lists from the start
 * on each call.
 */
#include "social/alliance/alliance_data.h"

#include <algorithm>

#include "content/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* AllianceData::Icon() const {
    const SpriteConfig* sprite = Sprites::GetSpriteConfigByPath(Attribute(ICON));
    // An icon path that matches no sprite falls back to the first alliance icon.
    return sprite ? sprite : Sprites::ALLIANCE_ICON_1;
}

bool AllianceData::UserIsInAlliance(const std::string& userId) const {
    return std::ranges::any_of(members, [&userId](const auto& member) { return member->user_id == userId; });
}

std::string AllianceData::Attribute(std::string_view attributeName) const {
    // The first attribute of that name wins, and a missing one reads the same as an empty one.
    const auto found = std::ranges::find(custom_attributes, attributeName, &AllianceCustomAttribute::name);
    return found == custom_attributes.end() ? "" : found->value;
}

}  // namespace tidecrown
