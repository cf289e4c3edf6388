#pragma once

#include "world/realm.h"

namespace sandbox {

/// A request of a logged-in player. A key that the body lacks, or has with a wrong type, refuses it.
struct Call {
    Realm& realm;
    Player& player;
    const Json& body;

    [[nodiscard]] std::string Text(const char* key) const { return body.at(key); }
    [[nodiscard]] int Number(const char* key) const { return body.at(key); }
    /// Refuses anything but a sensible positive count.
    [[nodiscard]] int Count(const char* key) const;
    [[nodiscard]] bool Flag(const char* key) const { return Optional<bool>(body, key); }
};

/// Returns the answer's `data`.
using Endpoint = Json (*)(const Call& call);
using Finisher = void (*)(Realm& realm, Player& owner, const Timer& timer);
using PlayerHook = void (*)(Realm& realm, Player& player);

/// What one subject adds to the server.
struct Rules {
    std::map<std::string, Endpoint> endpoints;  // by path
    std::map<std::string, Finisher> finishers;  // by a timer's whole name, or by its kind
    void (*onNewWorld)(Realm& realm) = nullptr;
    PlayerHook onNewPlayer = nullptr;
    PlayerHook onDeletePlayer = nullptr;
    void (*onTimerGone)(Realm& realm, const Timer& timer) = nullptr;
    PlayerHook catchUp = nullptr;  // brings what grows with time up to now
};

Rules AccountRules();
Rules VillageRules();
Rules BuildingRules();
Rules ResearchRules();
Rules TroopRules();
Rules ItemRules();
Rules StoreRules();
Rules HeroRules();
Rules CraftingRules();
Rules RaiderRules();
Rules RecordRules();
Rules MapRules();
Rules MarchRules();
Rules OutpostRules();
Rules ShipmentRules();
Rules RallyRules();
Rules AllianceRules();
Rules HelpRules();
Rules MailRules();
Rules TutorialRules();
Rules EventRules();
Rules QuestRules();
Rules CargoRules();
Rules DeveloperRules();

/// Null when there is none.
Endpoint FindEndpoint(const std::string& path);
/// Served only in the developer mode; elsewhere such a path is as unknown as any other.
bool IsDeveloperPath(const std::string& path);
/// Refuses a body whose `user_id` names another player than the one who asks.
void RequireOwnId(const Call& call);
Finisher FindFinisher(const Timer& timer);

void PopulateWorld(Realm& realm);
/// An empty name gets a numbered one.
Player& CreatePlayer(Realm& realm, std::string name = {});
void DeletePlayer(Realm& realm, Player& player);
/// Takes away a timer that has ended or is cancelled.
void RemoveTimer(Realm& realm, std::string id);
void CatchUp(Realm& realm, Player& player);

}  // namespace sandbox
