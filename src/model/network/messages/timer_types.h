#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// The kind of a timed job. The names are the server's: a timer is named "<type>:<subtype>".
NAMED_ENUM(TimerType, NONE, building_building, building_upgrade, research_research, troops_train, troops_heal, craft,
           cargo_quests, alliance_cargo_quests, cargo_quests_generator, shield, scout, attack, gather, encamp, rally,
           join_rally, reinforce_static, resource, return_march, village, march, boost_timer);

/// The phase of a march, or the kind of a generic task.
NAMED_ENUM(TimerSubType, NONE, attack, rally_attack, gather_static, gather_return, gather_outward, encamp_static,
           encamp_return, encamp_outward, rally_wait, rally_join, return_march, rally_late_wait, scout, reinforce,
           post_defense_state_update, task, resource, eternal_flame, mythic, npc_spawn);

/// Whose timers a query reads.
enum class TimerOwner { my_user, all_users };

}  // namespace tidecrown
