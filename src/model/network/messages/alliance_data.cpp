/*
 * Reads roles, clan type and emblem out of the strings of an alliance, falling back to a default
 * where the text is missing or unknown. Motto and icon come from the custom attributes until a
 * setter or the copy constructor stores a value of its own, which then wins.
 */
#include "model/network/messages/alliance_data.h"

#include <algorithm>

#include "base/text.h"
#include "model/registry/sprites.h"

namespace tidecrown {
namespace {

// The predicate gets a mutable member, because MemberData::Role() rewrites the role's spelling.
// Null when nobody matches.
template <class Predicate>
base::Ref<MemberData> FirstOf(const std::vector<base::Ref<MemberData>>& members, Predicate matches) {
    const auto found = std::ranges::find_if(members, [&](const auto& member) { return matches(*member); });
    return found == members.end() ? nullptr : *found;
}

}  // namespace

// Only the enum name is lowered, so "leader" gives LEADER while "Leader" falls through to TRIAL.
MemberType MemberData::ParseRole(std::string_view roleName) {
    const std::string spelt = base::ReplaceAll(roleName, "-", "_");
    for (const MemberType type : base::EnumValues<MemberType>()) {
        if (spelt == base::ToLower(base::EnumName(type))) {
            return type;
        }
    }
    return MemberType::TRIAL;
}

MemberType MemberData::Role() {
    std::ranges::replace(role, '-', '_');
    return ParseRole(role);
}

// The custom attributes are not copied, so motto and icon are resolved through the accessors and
// fixed here. Just the first tag is kept, or "NUL" if there was none. Members are shared
// references: changing one shows in both alliances.
AllianceData::AllianceData(const AllianceData& other)
    : Object(other),
      id(other.id),
      name(other.name),
      description(other.description),
      cas(other.cas),
      clanType(other.clanType),
      chatId(other.chatId),
      tags{other.Tag()},
      alliance_global_power(other.alliance_global_power),
      members(other.members),
      _motto(other.Motto()),
      _allianceIcon(other.Icon()) {}

base::Ref<AllianceData> AllianceData::DefaultData() {
    auto alliance = base::Make<AllianceData>();
    alliance->SetClanType(ClanType::OPEN);
    alliance->SetTag("");
    return alliance;
}

// Grows an empty list to one entry and leaves further tags alone.
void AllianceData::SetTag(std::string tag) {
    tags.resize(std::max(tags.size(), TAG_POSITION + 1));
    tags[TAG_POSITION] = std::move(tag);
}

const SpriteConfig* AllianceData::Icon() const {
    const SpriteConfig* sprite = _allianceIcon ? _allianceIcon : Sprites::GetSpriteConfigByPath(Attribute(ICON));
    return sprite ? sprite : Sprites::ALLIANCE_ICON_1;
}

// The enum is qualified because this method's name hides it inside the class.
ClanType AllianceData::ClanType() const {
    return base::ParseEnum<tidecrown::ClanType>(clanType).value_or(ClanType::OPEN);
}

bool AllianceData::UserIsInAlliance(const std::string& userId) const {
    return static_cast<bool>(GetMemberById(userId));
}

bool AllianceData::UserNameIsInAlliance(const std::string& userName) const {
    return std::ranges::any_of(members, [&](const auto& member) { return member->name == userName; });
}

base::Ref<MemberData> AllianceData::GetMemberById(const std::string& userId) const {
    return FirstOf(members, [&](const MemberData& member) { return member.user_id == userId; });
}

// Looking for the leader also normalises the role spelling of the members it passes.
base::Ref<MemberData> AllianceData::GetLeaderData() const {
    return FirstOf(members, [](MemberData& member) { return member.Role() == MemberType::LEADER; });
}

std::string AllianceData::LeaderName() const {
    const base::Ref<MemberData> leader = GetLeaderData();
    return leader ? leader->name : "";
}

// Raised after the addition, so listeners read the new total.
void AllianceData::UpdatePower(std::int64_t addPower) {
    alliance_global_power += static_cast<double>(addPower);
    _onPowerChange.Raise();
}

// A missing attribute and an empty one look the same to callers.
std::string AllianceData::Attribute(std::string_view attributeName) const {
    const auto found = std::ranges::find(custom_attributes, attributeName, &AllianceCustomAttribute::name);
    return found == custom_attributes.end() ? "" : found->value;
}

}  // namespace tidecrown
