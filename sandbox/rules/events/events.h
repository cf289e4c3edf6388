#pragma once

#include <string>
#include <string_view>

#include "world/realm.h"

namespace sandbox {

/// The player did something that challenges may count: `kind` is a challenge's "Type", `code` what it was
/// done to. Tells the player of any points gained.
void CountForEvents(Realm& realm, Player& player, std::string_view kind, const std::string& code, int amount);

/// The player trained troops, which quests count.
void CountTrained(Realm& realm, Player& player, const Counts& troops);

/// A fleet of the player brought home resources that it gathered, which quests count.
void CountGathered(Realm& realm, Player& player, const Counts& resources);

/// Marks the mentor's quests that the player has achieved by now, and tells the player.
void JudgeQuests(Realm& realm, Player& player);

/// The login's record of the eternal flame and the timed gift.
[[nodiscard]] Json TimedRewardsRecord(Player& player);

/// Gives an event new milestone or leaderboard rewards, for its runs so far too, and tells every player.
/// `body`: {"event_id", "rewards": {"milestone_1_reward", ..., "leaderboard_reward"}}; returns the rewards by run.
Json ChangeEventRewards(Realm& realm, const Json& body);

/// Tells the player that the points of runs or quests changed.
void PushProgress(Realm& realm, Player& player, const Json& gains);

}  // namespace sandbox
