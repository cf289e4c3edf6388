#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// What a march does. A member's name is its timer's subtype in upper case.
NAMED_ENUM(MarchType, ATTACK, SCOUT, REINFORCE, REINFORCE_RETURN, RALLY_ATTACK, RALLY_JOIN, RALLY_WAIT, RALLY_LATE_WAIT,
           GATHER_OUTWARD, GATHER_STATIC, GATHER_RETURN, ENCAMP_OUTWARD, ENCAMP_STATIC, ENCAMP_RETURN, RESOURCE,
           RETURN_MARCH, NONE);

/// A rally's own phases and the fleets that join it.
[[nodiscard]] constexpr bool IsRally(MarchType type) {
    return type >= MarchType::RALLY_ATTACK && type <= MarchType::RALLY_LATE_WAIT;
}
/// The rally itself, as opposed to a fleet that joins it.
[[nodiscard]] constexpr bool IsRallyMarch(MarchType type) {
    return IsRally(type) && type != MarchType::RALLY_JOIN;
}

/// What a march was sent for.
NAMED_ENUM(MarchIntent, PVP, PVE, Gather, Resources, Encamp);

}  // namespace tidecrown
