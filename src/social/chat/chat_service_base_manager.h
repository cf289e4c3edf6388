#pragma once

#include <string>

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct ChatServerData;
struct UserProfileData;

/// One XMPP link, kept connected.
class ChatServiceBaseManager : public BaseManager {
public:
    virtual void Init(const ChatServerData& /*serverInfo*/, const std::string& /*customName*/,
                      const UserProfileData& /*user*/) {
        NotBuiltYet("ChatServiceBaseManager::Init");
    }
    virtual void Update(float /*deltaTime*/) { NotBuiltYet("ChatServiceBaseManager::Update"); }
};

}  // namespace tidecrown
