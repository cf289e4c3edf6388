#pragma once

#include "model/social/chat/chat_service_base_manager.h"

namespace tidecrown {

/// The link over which the game server pushes events. It believes nobody but the server.
class EjabberdEventsManager final : public ChatServiceBaseManager {
private:
    [[nodiscard]] XMPPResourceType ResourceType() const override { return XMPPResourceType::QuellonNotifications; }
    [[nodiscard]] bool DisableHistory() const override { return true; }
    void OnRecieveMessage(const std::string& from, const std::string& body) override;
    void OnError(const std::string& error) override;

    [[nodiscard]] bool IsFromServer(const std::string& from) const;
};

}  // namespace tidecrown
