/*
 * Carries out named commands that inspect and change a running sandbox. Run looks the name up in a
 * table and calls the matching method with the request's body. Commands about one player find that
 * player through Subject, and the editing ones go through Patched. The request log is filled by
 * Record and read by ReadLog, both under the same mutex.
 */
#include "server/controls.h"

#include <set>

#include "rules/events/events.h"
#include "rules/rules.h"
#include "rules/social/alliances.h"
#include "server/game_api.h"

namespace sandbox {
namespace {

template <class Record>
Json Patched(Record& record, const Json& body) {
    Json stored = record;
    if (body.contains("patch")) {
        // A merge patch changes only the keys it names, removes those set to null and replaces
        // arrays whole. The record is assigned after the conversion back has succeeded, so a patch
        // of the wrong type leaves it as it was.
        stored.merge_patch(body["patch"]);
        record = stored.get<Record>();
    }
    return stored;
}

}  // namespace

void Controls::Record(Json request) {
    constexpr size_t LOG_LENGTH = 5000;

    const std::scoped_lock lock(_logMutex);
    _log.push_back(std::move(request));
    // The log holds the latest 5000 requests: the 5001st pushes out the first.
    if (_log.size() > LOG_LENGTH) {
        _log.pop_front();
    }
}

Json Controls::Run(const std::string& command, const Json& body) {
    static const std::map<std::string, Json (Controls::*)(const Json&)> COMMANDS = {
        {"act", &Controls::Act},
        {"alliances", &Controls::AddAlliances},
        {"add_player", &Controls::AddPlayer},
        {"chat", &Controls::SwitchChat},
        {"flush", &Controls::FlushEvents},
        {"clear_faults", &Controls::ClearFaults},
        {"clock", &Controls::MoveClock},
        {"event_rewards", &Controls::ChangeEventRewards},
        {"fault", &Controls::AddFault},
        {"held", &Controls::CountHeld},
        {"log", &Controls::ReadLog},
        {"player", &Controls::EditPlayer},
        {"push", &Controls::PushEvent},
        {"world", &Controls::EditWorld},
        {"store", &Controls::SetStoreBackend},
    };
    // Checked first so that an unknown name gives this message and at() below cannot throw.
    Require(COMMANDS.contains(command), "No such control: " + command);
    return (this->*COMMANDS.at(command))(body);
}

Player& Controls::Subject(const Json& body) {
    // An empty id counts as none given.
    if (const auto id = Optional<std::string>(body, "user_id"); !id.empty()) {
        return _realm.PlayerById(id);
    }
    auto& players = _realm.world.players;
    // Without an id, the player whose ticket expires last stands for the latest login. The ticket
    // itself is checked too, because players who never logged in also take part in the comparison.
    const auto last = std::ranges::max_element(players, {}, [](auto& one) { return one.second.account.ticket_expiry; });
    Require(last != players.end() && !last->second.account.ticket.empty(), "Nobody has logged in");
    return last->second;
}

Json Controls::MoveClock(const Json& body) {
    // Advances add up: 60 and then 30 put the clock 90 seconds further on. Settle comes after the
    // move so that it works with the new time.
    _realm.world.clock_offset += Optional<double>(body, "advance");
    _realm.Settle();
    return _realm.Now();
}

Json Controls::AddFault(const Json& body) {
    _faults.Add(body);
    return nullptr;
}

Json Controls::ClearFaults(const Json&) {
    _faults.Clear();
    return nullptr;
}

Json Controls::CountHeld(const Json&) {
    return _faults.Waiting();
}

Json Controls::ReadLog(const Json& body) {
    const std::scoped_lock lock(_logMutex);
    // Reading and emptying happen under one lock, so no request can slip in between and be lost.
    return Optional<bool>(body, "clear") ? std::exchange(_log, {}) : _log;
}

Json Controls::PushEvent(const Json& body) {
    // A ready event is passed on as it is; otherwise one is built from "subject", which here is
    // the event's name and not a player.
    Json event =
        body.contains("event") ? body["event"] : _realm.Update(body.at("subject").get<std::string>(), body.at("body"));
    // Either the event waits among the player's notifications or the realm pushes it.
    if (Optional<bool>(body, "with_answer")) {
        Subject(body).notifications.push_back(std::move(event));
    } else {
        _realm.Push(Subject(body), std::move(event));
    }
    return nullptr;
}

Json Controls::ChangeEventRewards(const Json& body) {
    // The qualifier is needed because the member of the same name hides the free function, as in
    // AddAlliances below.
    return sandbox::ChangeEventRewards(_realm, body);
}

Json Controls::AddAlliances(const Json& body) {
    sandbox::AddAlliances(_realm, body.at("count"));
    return nullptr;
}

Json Controls::AddPlayer(const Json& body) {
    return CreatePlayer(_realm, Optional<std::string>(body, "name")).id;
}

Json Controls::EditPlayer(const Json& body) {
    Player& player = Subject(body);
    // Runs before the patch, so that both the edit and the answer start from the state it leaves.
    CatchUp(_realm, player);
    return Patched(player, body);
}

Json Controls::EditWorld(const Json& body) {
    return Patched(_realm.world, body);
}

Json Controls::SwitchChat(const Json& body) {
    // Stopping comes first in either case, so asking for a running chat restarts one that already
    // runs.
    _chat.Stop();
    if (body.at("running")) {
        _chat.Start();
    }
    return nullptr;
}

Json Controls::FlushEvents(const Json&) {
    _chat.Flush();
    return _realm.chatUri;
}

Json Controls::SetStoreBackend(const Json& body) {
    static const std::set<std::string> MODES = {"ok", "unreachable", "requestfail", "reject", "garbage"};
    StoreBackend& store = _realm.world.store;
    // The present values serve as defaults, so a setting left out of the body stays as it is.
    store.receipts = Optional<std::string>(body, "receipts", store.receipts);
    Require(MODES.contains(store.receipts), "No such way of answering receipts: " + store.receipts);
    store.reachable_from_servers = Optional<bool>(body, "reachable_from_servers", store.reachable_from_servers);
    return nullptr;
}

Json Controls::Act(const Json& body) {
    // The path is answered as if the chosen player had called it, with an empty object when no
    // body is given.
    return AnswerAs(_realm, Subject(body), body.at("path"), Optional(body, "body", Json::object()));
}

}  // namespace sandbox
