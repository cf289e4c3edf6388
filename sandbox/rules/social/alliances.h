#pragma once

#include "rules/rules.h"

namespace sandbox {

std::vector<Player*> MembersOf(Realm& realm, const std::string& allianceId);
void PushToMembers(Realm& realm, const std::string& allianceId, const Json& event);
/// The caller's alliance. Refuses unless the caller's rank has that row of the permissions table.
Alliance& RequirePermission(const Call& call, const char* permission);

}  // namespace sandbox
