/*
 * Reads the text of a server answer into an envelope and passes its state-changing sides on to the
 * player's state. `Read` gathers the common fields first, then either hands the payload to the
 * virtual `ReadData` or turns a text payload into the error message. `ApplyToPlayer` is a separate
 * step, and `Read` itself changes nothing outside the envelope.
 */
#include "model/network/pipeline/server_response.h"

#include "model/game/game_manager.h"
#include "model/network/online_manager.h"
#include "model/network/player_state_changes.h"

namespace tidecrown {
namespace {

/// An event that does not fit is kept without a type, to be dropped on its own by the main thread.
OnlineEventArgs ReadNotification(base::json::Node node) {
    try {
        OnlineEventArgs event;
        base::json::Read(node, event);
        return event;
    } catch (const base::json::Error&) {
        return {};
    }
}

}  // namespace

void ResponseCapabilities::ApplyToPlayer() const {
    Game().online->StateChanges().Apply(*this);
}

ServerEnvelope::ServerEnvelope(int resultCode, std::string errorText)
    : code(resultCode), server_error_message(std::move(errorText)) {}

void ServerEnvelope::Read(std::string_view text, size_t room) {
    const base::json::Document document(text, base::json::Strictness::Lenient, room);
    std::optional<base::json::Node> data;
    document.Root().ForEachMember([&](std::string_view key, base::json::Node value) {
        if (key == "code") {
            base::json::Read(value, code);
        } else if (key == "data") {
            // Only remembered here, because `code` may come after `data` in the text and decides
            // how the payload is read. The node is used while `document` is still alive.
            data = value;
        } else if (key == "server_time") {
            base::json::Read(value, server_time);
        } else if (key == "req_time") {
            base::json::Read(value, req_time);
        } else if (key == "notifications" && !value.IsNull()) {
            value.ForEachElement([this](base::json::Node event) { notifications.push_back(ReadNotification(event)); });
        }
    });
    if (data && !isErrorResponse()) {
        ReadData(*data);
    } else if (data && data->GetKind() == base::json::Kind::String) {
        SetServerError(std::string(data->AsString()));
    }
}

}  // namespace tidecrown
