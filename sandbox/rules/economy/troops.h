#pragma once

#include "rules/rules.h"

namespace sandbox {

/// In the client's form.
Json TroopsRecord(const Player& player);
/// The request's "troops", without its zeros. Refuses unknown units, and more than `available` when given.
Counts ChosenTroops(const Call& call, const Counts* available);
/// Per hour.
double Upkeep(const Realm& realm, const Player& player);
/// The sum of a design value over troops.
double SumOverUnits(const Realm& realm, const Counts& troops, const char* field);

}  // namespace sandbox
