#pragma once

#include "world/realm.h"

/// Paying and being paid.
namespace sandbox {

inline constexpr const char* GOLD = "hard_currency";
inline constexpr std::array RESOURCES = {"Resource1", "Resource2", "Resource3", "Resource4",
                                         "Resource5", "Resource6", GOLD,        "alliance_currency"};

/// With all eight fields, in whole units.
Json ResourceRecord(const Amounts& amounts);
/// The start of the answer of a request that cost something.
Json Receipt(const Player& player, const Amounts& cost);

void Add(Amounts& total, const Amounts& more, double factor = 1);
void Add(Counts& total, const Counts& more, int factor = 1);
int Total(const Counts& counts);

/// Refuses, and takes nothing, unless the player has it all.
void Pay(Player& player, const Amounts& cost);
/// What the player has of `cost`, and gold for the rest and for the time.
Amounts InstantCost(const Realm& realm, const Player& player, const Amounts& cost, double seconds);

/// Pays for a job and starts its timer. Returns the answer.
Json StartJob(Realm& realm, Player& player, const std::string& name, const Amounts& cost, double seconds, Json kwargs);
/// Ends a job whose timer's kind starts with `kind`, and gives back what it cost. Returns the answer.
Json CancelJob(Realm& realm, Player& player, const std::string& id, std::string_view kind);
void RequireNoJob(Realm& realm, const Player& player, std::string_view kind);

/// The sum of `count` draws, as a reward bundle.
Json OpenChest(const Realm& realm, const std::string& chest, int count = 1);
/// Gives the player a reward bundle.
void Grant(Realm& realm, Player& player, const Json& loots);

}  // namespace sandbox
