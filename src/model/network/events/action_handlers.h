#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "model/network/events/online_event.h"

namespace tidecrown {

/// Hands the pushed events of one subject to the managers that own the state concerned. It keeps no
/// state, and throws `json::Error` for a body that it cannot use before it has changed anything. Each stands with the
/// subject whose state it changes.
class BaseActionHandler {
public:
    virtual ~BaseActionHandler() = default;
    virtual void Handle(const OnlineEventData& /*data*/) {}
};

/// `NPC_DEFEATED` gives "NpcDefeatedActionHandler".
[[nodiscard]] std::string ActionHandlerName(OnlineEventAction action);

/// The handlers by the name of their class. The program names them when it makes the connection.
class ActionHandlerTable {
public:
    template <class Handler>
    void Add(std::string_view className) {
        _makers.insert_or_assign(
            std::string(className),
            +[]() -> std::unique_ptr<BaseActionHandler> { return std::make_unique<Handler>(); });
    }
    /// Null when there is no class of that name.
    [[nodiscard]] std::unique_ptr<BaseActionHandler> Create(std::string_view className) const;

private:
    std::map<std::string, std::unique_ptr<BaseActionHandler> (*)(), std::less<>> _makers;
};

/// A handler that does its work in `Handle` alone.
#define DECLARE_ACTION_HANDLER(Name)                       \
    class Name final : public BaseActionHandler {          \
    public:                                                \
        void Handle(const OnlineEventData& data) override; \
    }

}  // namespace tidecrown
