#pragma once

#include "rules/rules.h"

namespace sandbox {

std::vector<Player*> MembersOf(Realm& realm, const std::string& allianceId);
void PushToMembers(Realm& realm, const std::string& allianceId, const Json& event);
/// Each with a new player as its leader, open, private and invite-only in turn.
void AddAlliances(Realm& realm, int count);
/// The caller's alliance. Refuses unless the caller's rank has that row of the permissions table.
Alliance& RequirePermission(const Call& call, const char* permission);

}  // namespace sandbox
