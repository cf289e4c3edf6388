#pragma once

#include "world/realm.h"

/// A player's reports and statistics.
namespace sandbox {

/// Keeps a report and returns the event that announces it, which must be sent exactly once.
Json FileReport(Realm& realm, Player& player, const std::string& type, const std::string& result, Json target,
                Json info);

int HighestNpcBeaten(const Player& player);
void NoteNpcBeaten(Player& player, int level);

}  // namespace sandbox
