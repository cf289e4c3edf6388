#pragma once

#include <string>

#include "base/json.h"

namespace tidecrown {

/// A member's rank; a higher value is a higher rank.
NAMED_ENUM(MemberType, LEADER = 5, CO_LEADER = 4, ELDER = 3, MEMBER = 2, TRIAL = 1);

/// Who may join an alliance.
NAMED_ENUM(ClanType, OPEN, PRIVATE, INVITE_ONLY);

/// What the alliance's member list is opened for: looking, sending resources, or reinforcing.
NAMED_ENUM(MemberListContext, Default, TradingPost, Reinforce);
/// The member list's parameter that holds its `MemberListContext`, or a text in its place.
inline constexpr const char* MEMBER_LIST_CONTEXT_PARAM = "context";

/// Groups of an alliance's fields, as bits.
enum class AllianceDataFilters {
    id = 1 << 0,
    name = 1 << 1,
    description = 1 << 2,
    cas = 1 << 3,
    clanType = 1 << 4,
    chatId = 1 << 5,
    tags = 1 << 6,
    creation_date = 1 << 7,
    alliance_global_power = 1 << 8,
    members = 1 << 9,
    custom_attributes = 1 << 10,
    recentrlyAddedMembersAmount = 1 << 11,
    DISPLAY = id | name | description | clanType | tags | creation_date | alliance_global_power | custom_attributes,
    FUNCTIONAL = DISPLAY | chatId,
    MEMBERS = members,
    ALL = -1,
};

/// A free pair that the server keeps with an alliance, such as its motto or its emblem.
struct AllianceCustomAttribute {
    std::string name;
    std::string value;
};
JSON_FIELDS(AllianceCustomAttribute, name, value);

}  // namespace tidecrown
