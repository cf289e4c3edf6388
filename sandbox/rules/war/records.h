#pragma once

#include "world/realm.h"

/// A player's reports and statistics.
namespace sandbox {

/// Keeps a report for `player` and returns the event that announces it, which must be sent exactly once. The
/// report is about the march of `subject`, the player by default: every copy names the same one.
Json FileReport(Realm& realm, Player& player, const std::string& type, const std::string& result, Json target,
                Json info, const Player* subject = nullptr);

int HighestNpcBeaten(const Player& player);
void NoteNpcBeaten(Player& player, int level);

}  // namespace sandbox
