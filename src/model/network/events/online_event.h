#pragma once

#include <any>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace tidecrown {

NAMED_ENUM(OnlineEventType, MESSAGE, UPDATE, TIMER);

/// The subjects of the events that the server pushes.
NAMED_ENUM(OnlineEventAction, NAME_CHANGE, TELEPORT, NEW_USER, TOWNHALL_LEVEL, JOIN_ALLIANCE, RALLY_STARTED, REPORT,
           GATHER_TILE_RELEASED, SPAWNED_TILES_UPDATE, NPC_DEFEATED, SHIELD_START, SHIELD_END,
           VILLAGE_POST_DEFENSE_STATE_UPDATE, MARCH_SPEEDUP, MARCH_CANCEL, ENCAMP, REMOVE_ENCAMPMENT, RETURN_COMPLETE,
           TRIGGER_QUEST, NPC_SPAWN, ALLIANCE_HELP_REQUEST, ALLIANCE_HELP_SENT, ALLIANCE_HELP_CANCELED,
           ETERNAL_FLAME_EXTINGUISHED, YOU_GOT_MAIL, ALLIANCE_DELETED, LEAVE_ALLIANCE, ALLIANCE_ROLE_CHANGED,
           USER_DELETED, RALLY_CANCEL, EVENTS_REWARDS_CHANGED);

/// The subject and the body of a pushed event or of a private chat message.
class OnlineEventData {
public:
    OnlineEventData() = default;
    OnlineEventData(std::string eventSubject, std::string body)
        : subject(std::move(eventSubject)), message_body(std::move(body)) {}

    /// The body as a `T`, decoded once for as long as the same class is asked for. Throws `json::Error`
    /// when it is no object, does not fit, or has nothing under one of `requiredKeys`.
    template <class T>
    [[nodiscard]] T GetMessageBody(std::initializer_list<std::string_view> requiredKeys = {}) const {
        if (!std::any_cast<T>(&formatedMessageBody)) {
            T body{};
            base::json::Read(ParseBody(requiredKeys).Root(), body);
            formatedMessageBody = std::move(body);
        }
        return std::any_cast<const T&>(formatedMessageBody);
    }

    void ReadJson(base::json::Node node);
    void WriteJson(base::json::Writer& writer) const;

    std::string subject;
    std::string message_body;  // JSON text

private:
    [[nodiscard]] base::json::Document ParseBody(std::initializer_list<std::string_view> requiredKeys) const;

    mutable std::any formatedMessageBody;
};

/// One pushed event. Private chat messages travel in the same envelope.
struct OnlineEventArgs {
    /// `type` as an exact member name or a member's number; none when it is neither.
    [[nodiscard]] std::optional<OnlineEventType> ResponseType() const;

    std::string type;
    double server_time = 0;
    OnlineEventData data;
};
JSON_FIELDS(OnlineEventArgs, type, server_time, data);

}  // namespace tidecrown
