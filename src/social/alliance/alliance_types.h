#pragma once

#include <string>

#include "base/json.h"

namespace tidecrown {

/// A member's rank; a higher value is a higher rank.
NAMED_ENUM(MemberType, LEADER = 5, CO_LEADER = 4, ELDER = 3, MEMBER = 2, TRIAL = 1);

/// Who may join an alliance.
NAMED_ENUM(ClanType, OPEN, PRIVATE, INVITE_ONLY);

/// A free pair that the server keeps with an alliance, such as its motto or its emblem.
struct AllianceCustomAttribute {
    std::string name;
    std::string value;
};
JSON_FIELDS(AllianceCustomAttribute, name, value);

}  // namespace tidecrown
