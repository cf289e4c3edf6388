#pragma once

#include <mutex>

#include "chat/chat_host.h"
#include "server/faults.h"
#include "world/realm.h"

namespace sandbox {

/// What tests can do under "/sandbox/". Bodies and answers are plain JSON.
class Controls {
public:
    Controls(Realm& realm, Faults& faults, ChatHost& chat) : _realm(realm), _faults(faults), _chat(chat) {}

    /// Safe beside any other call: the log has a lock of its own, so that requests that never touch the world
    /// (files, content) are not held up behind those that do.
    void Record(Json request);
    /// Throws for an unknown command or a bad body.
    Json Run(const std::string& command, const Json& body);

private:
    /// The one that the body names, else the last to have logged in.
    Player& Subject(const Json& body);

    Json MoveClock(const Json& body);
    Json AddFault(const Json& body);
    Json ClearFaults(const Json& body);
    Json CountHeld(const Json& body);
    Json ReadLog(const Json& body);
    Json PushEvent(const Json& body);
    Json ChangeEventRewards(const Json& body);
    Json AddAlliances(const Json& body);
    Json AddPlayer(const Json& body);
    Json EditPlayer(const Json& body);
    Json EditWorld(const Json& body);
    Json Act(const Json& body);
    Json SwitchChat(const Json& body);
    Json FlushEvents(const Json& body);
    /// How the store backend answers: `receipts` and `reachable_from_servers`.
    Json SetStoreBackend(const Json& body);

    Realm& _realm;
    Faults& _faults;
    ChatHost& _chat;
    std::mutex _logMutex;
    std::deque<Json> _log;
};

}  // namespace sandbox
