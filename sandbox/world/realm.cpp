/*
 * Runs the world in game time, which is the given clock plus world.clock_offset. Settle finishes
 * due timers through Finish and sets _now to each one's eta meanwhile, so a rule that reads Now or
 * starts a timer works from the moment its own timer fell due. Events are built as JSON whose body
 * is itself JSON text, and leave through Push, which delivers or queues them.
 */
#include "world/realm.h"

#include "base/log.h"
#include "rules/rules.h"

namespace sandbox {

void Require(bool condition, const std::string& text, int code) {
    if (!condition) {
        throw Refusal(text, code);
    }
}

Realm::Realm(World stored, const std::filesystem::path& builtFiles, std::function<double()> clock)
    : world(std::move(stored)),
      design(builtFiles / "design"),
      terrain(builtFiles / "map.json"),
      _clock(std::move(clock)) {
    _now = _clock() + world.clock_offset;
}

bool Realm::Settle() {
    const double now = _clock() + world.clock_offset;
    bool finishedAny = false;
    while (true) {
        // Searched afresh in each round, because a rule may start a timer that is itself already
        // due. With timers at 10 and 20, a rule at 10 that starts one of 5 seconds, and the clock
        // at 30, the order is 10, 15, 20.
        const auto first = std::ranges::min_element(world.timers, {}, [](auto& entry) { return entry.second.eta; });
        if (first == world.timers.end() || first->second.eta > now) {
            break;
        }
        _now = first->second.eta;
        base::CatchAndLog([&] { Finish(first->second); });
        finishedAny = true;
    }
    _now = now;
    return finishedAny;
}

std::string Realm::NewId(std::string_view prefix) {
    // All prefixes share one count, which is stored with the world: after 41, the prefix "t" gives
    // "t00042".
    return fmt::format("{}{:05}", prefix, ++world.last_id);  // padded, so that ids sort by age
}

Player& Realm::PlayerById(const std::string& id) {
    Require(world.players.contains(id), "No such player");
    return world.players.at(id);
}

// Another player's timer is refused in the same words as one that does not exist.
Timer& Realm::TimerOf(const Player& owner, const std::string& id) {
    Require(world.timers.contains(id) && world.timers.at(id).owner == owner.id, "No such task");
    return world.timers.at(id);
}

// The end counts from _now, not from the clock. The reference holds until the timer is erased, and
// lets the caller set the fields left at their defaults, such as secret.
Timer& Realm::StartTimer(const Player& owner, std::string name, double seconds, Json kwargs) {
    const std::string id = NewId("t");
    return world.timers[id] = {id, owner.id, std::move(name), _now, _now + seconds, std::move(kwargs)};
}

void Realm::Finish(const Timer& timer) {
    // A copy, because Settle passes a reference into world.timers, which would dangle once the
    // timer is removed.
    const Timer ended = timer;
    if (const auto owner = world.players.find(ended.owner); owner != world.players.end()) {
        base::CatchAndLog([&] { CatchUp(*this, owner->second); });  // first, since a boost counts until it ends
    }
    RemoveTimer(*this, ended.id);
    // The timer is gone before its rule runs, so a rule that throws is not tried again by Settle.
    // A timer without a finisher just ends.
    if (const Finisher finish = FindFinisher(ended)) {
        finish(*this, PlayerById(ended.owner), ended);
    }
}

// The pointers lead into world.timers, so one must not be used after its timer is erased.
std::vector<Timer*> Realm::TimersOf(const Player& owner, std::string_view kind) {
    std::vector<Timer*> timers;
    for (auto& [id, timer] : world.timers) {
        if (timer.owner == owner.id && (kind.empty() || timer.Kind() == kind)) {
            timers.push_back(&timer);
        }
    }
    return timers;
}

Json Realm::Describe(const Timer& timer) const {
    const Player& owner = world.players.at(timer.owner);
    return {{"_id", timer.id},
            {"user_id", timer.owner},
            {"name", timer.name},
            {"created_at", timer.created_at},
            {"eta", timer.eta},
            {"kwargs", timer.kwargs.dump()},
            {"user_info", Json{{"alliance_tag", owner.alliance_tag}, {"username", owner.name}}.dump()}};
}

Json Realm::Update(std::string_view subject, const Json& body) const {
    return {{"type", "UPDATE"}, {"server_time", _now}, {"data", {{"subject", subject}, {"message_body", body.dump()}}}};
}

Json Realm::TimerEvent(const Timer& timer) const {
    Json event = Update("", Describe(timer));
    event["type"] = "TIMER";
    return event;
}

void Realm::Push(Player& player, Json event) {
    // A player without a ticket gets nothing, not even a queued notification. For the others the
    // event is queued when no link is set or the link declines it.
    const bool isPlayed = !player.account.ticket.empty();
    if (isPlayed && !(deliver && deliver(player, event))) {
        player.notifications.push_back(std::move(event));
    }
}

void Realm::PushToAll(const Json& event, const Player* except) {
    for (auto& [id, player] : world.players) {
        // Compared by address, so `except` must point at the entry in world.players; a copy would
        // not be left out.
        if (&player != except) {
            Push(player, event);
        }
    }
}

}  // namespace sandbox
