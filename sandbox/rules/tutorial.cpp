#include "rules/economy/wallet.h"
#include "rules/rules.h"
#include "rules/war/raiders.h"

namespace sandbox {
namespace {

/// What each granting step of the tutorial's graphs gives, by "<graph>*<step>_<node>".
const std::map<std::string, Amounts>& Grants() {
    static const std::map<std::string, Amounts> grants = {
        {"FirstCity*4_40", {{"Resource1", 600}, {"Resource2", 400}, {"Resource4", 200}}},
    };
    return grants;
}

/// The last step of the tutorial, as the client's preferences record it once it is done.
constexpr const char* FINISHED_STEPS = "FirstCity*10:0";
constexpr const char* STEPS_KEY = "FTUESteps";
constexpr int UNKNOWN_STEP = 633;

/// The client's form of a text in its preference files: a fixed head, the length in 7-bit groups, the text, an end.
std::vector<int> StoredText(std::string_view text) {
    std::vector<int> bytes = {0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0};
    size_t length = text.size();
    for (; length >= 0x80; length >>= 7) {
        bytes.push_back(static_cast<int>((length & 0x7F) | 0x80));
    }
    bytes.push_back(static_cast<int>(length));
    for (const char c : text) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    bytes.push_back(0x0B);
    return bytes;
}

/// Grants once: the steps after the last saved one are played again at the next start.
Json ActivateStep(const Call& call) {
    const std::string step = call.Text("step_id");
    const auto grant = Grants().find(step);
    Require(grant != Grants().end(), "No such step: " + step, UNKNOWN_STEP);
    if (call.player.tutorial.granted.insert(step).second) {
        Add(call.player.resources, grant->second);
    }
    return {{"updated_resources", ResourceRecord(call.player.resources)}};
}

/// The raiders reach the city as they always do, by the event that lists them.
void TellRaiders(Player& player, const Realm& realm) {
    player.notifications.push_back(realm.Update("NPC_SPAWN", ListRaiders(player)));
}

Json AddRaider(const Call& call) {
    const int slot = call.Number("slot_id");
    const std::string code = call.Text("npc_type");
    const int level = call.Number("npc_level");
    (void)call.realm.design.Npc(code, level);  // refuses a raider that does not exist
    std::erase_if(call.player.raiders, [&](const Raider& one) { return one.slot == slot; });
    call.player.raiders.push_back({slot, code, level});
    TellRaiders(call.player, call.realm);
    return "ok";
}

Json RemoveRaider(const Call& call) {
    const int slot = call.Number("slot_id");
    std::erase_if(call.player.raiders, [&](const Raider& one) { return one.slot == slot; });
    TellRaiders(call.player, call.realm);
    return "ok";
}

Json AllowRaiders(const Call& call) {
    call.player.tutorial.raiders_allowed = call.Text("allowed") != "False";
    return "ok";
}

Json RemoveBuilding(const Call& call) {
    const int slot = call.Number("slot_id");
    std::erase_if(call.player.buildings, [&](const Building& one) { return one.slot == slot; });
    return "ok";
}

Json ResetSteps(const Call& call) {
    call.player.tutorial = {};
    return "ok";
}

}  // namespace

Rules TutorialRules() {
    return {
        .endpoints = {{"/ftue/activate_step", ActivateStep},
                      {"/ftue/add_city_NPC", AddRaider},
                      {"/ftue/remove_city_NPC", RemoveRaider},
                      {"/ftue/set_npc_spawn_allowed", AllowRaiders},
                      {"/ftue/building/remove", RemoveBuilding},
                      {"/ftue/debug/reset_step", ResetSteps}},
        .onNewPlayer =
            [](Realm& realm, Player& player) {
                if (realm.world.new_players_know_the_tutorial) {
                    player.account.backup[STEPS_KEY] = StoredText(FINISHED_STEPS);
                }
            },
    };
}

}  // namespace sandbox
