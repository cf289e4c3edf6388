/*
 * Joins the subjects' Rules into one server: a request path or an ended timer is looked up across
 * all of them, and world and player events are passed to each subject that has a hook for them.
 * Creating and deleting players and removing timers happen here, so that the hooks run at the
 * right moment around each change.
 */
#include "rules/rules.h"

#include "base/encoding.h"

namespace sandbox {
namespace {

/// Hooks run in this order.
const std::vector<Rules>& AllRules() {
    static const std::vector<Rules> rules = {
        // clang-format off
        AccountRules(),
        VillageRules(),
        BuildingRules(),
        ResearchRules(),
        TroopRules(),
        ItemRules(),
        StoreRules(),
        HeroRules(),
        CraftingRules(),
        RaiderRules(),
        RecordRules(),
        MapRules(),
        MarchRules(),
        OutpostRules(),
        ShipmentRules(),
        RallyRules(),
        AllianceRules(),
        HelpRules(),
        MailRules(),
        TutorialRules(),
        EventRules(),
        QuestRules(),
        CargoRules(),
        DeveloperRules(),
        // clang-format on
    };
    return rules;
}

template <class Handler>
Handler Find(std::map<std::string, Handler> Rules::* table, const std::string& key) {
    // The first subject in the list that has the key wins, so a path or timer name used twice
    // would hide the later one.
    for (const Rules& rules : AllRules()) {
        if (const auto found = (rules.*table).find(key); found != (rules.*table).end()) {
            return found->second;
        }
    }
    return nullptr;
}

template <class Hook, class... Args>
void RunHooks(Hook Rules::* hook, Args&... args) {
    for (const Rules& rules : AllRules()) {
        if (rules.*hook) {
            (rules.*hook)(args...);
        }
    }
}

}  // namespace

int Call::Count(const char* key) const {
    constexpr int LARGEST = 1'000'000;

    // The JSON number is compared before Number turns it into an int, so 5,000,000,000 is refused
    // rather than cut to fit.
    Require(body.at(key) > 0 && body.at(key) <= LARGEST, std::string("Not a count: ") + key);
    return Number(key);
}

bool IsDeveloperPath(const std::string& path) {
    return path.starts_with("/debug/") || path == "/heroes/add_shards";
}

void RequireOwnId(const Call& call) {
    Require(!call.body.contains("user_id") || call.body.at("user_id") == call.player.id,
            "A grant goes to the player who asks for it");
}

Endpoint FindEndpoint(const std::string& path) {
    return Find(&Rules::endpoints, path);
}

Finisher FindFinisher(const Timer& timer) {
    const Finisher exact = Find(&Rules::finishers, timer.name);
    return exact ? exact : Find(&Rules::finishers, timer.Kind());
}

void PopulateWorld(Realm& realm) {
    RunHooks(&Rules::onNewWorld, realm);
}

Player& CreatePlayer(Realm& realm, std::string name) {
    const std::string id = realm.NewId("u");
    Player& player = realm.world.players[id];
    player.id = id;
    player.name = name.empty() ? "Captain" + std::to_string(realm.world.last_id) : std::move(name);
    player.created_at = realm.Now();
    player.account.chat_password = base::SecureRandomHex(12);
    // The hooks come last, since they read what is set above. Timed in the quest rules, for one,
    // starts from `created_at`.
    RunHooks(&Rules::onNewPlayer, realm, player);
    return player;
}

void DeletePlayer(Realm& realm, Player& player) {
    // The hooks need the player still in the world, for instance to turn visitors back.
    RunHooks(&Rules::onDeletePlayer, realm, player);
    // A copy, because erasing the player destroys `player.id`.
    const std::string id = player.id;
    std::erase_if(realm.world.timers, [&](const auto& entry) { return entry.second.owner == id; });
    realm.world.players.erase(id);
}

// The timer must exist, as an empty node has no mapped(). It is out of the world before the hooks
// run, so they see what remains. Taking `id` by value lets a caller pass the id held by the very
// timer that goes.
void RemoveTimer(Realm& realm, std::string id) {
    const Timer gone = realm.world.timers.extract(id).mapped();
    RunHooks(&Rules::onTimerGone, realm, gone);
}

void CatchUp(Realm& realm, Player& player) {
    RunHooks(&Rules::catchUp, realm, player);
}

}  // namespace sandbox
