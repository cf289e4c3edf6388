#pragma once

#include <string>
#include <variant>

#include "network/messages/alliance_messages.h"
#include "network/messages/event_bodies.h"

namespace tidecrown {

class ReportResponseData;

/// Something that a banner tells the player.
class INotification : public base::Object {};

/// A report has arrived.
class ReportNotification final : public INotification {
public:
    explicit ReportNotification(base::Ref<ReportResponseData> newReport) : report(std::move(newReport)) {}

    const base::Ref<ReportResponseData> report;
};

/// Something happened in the player's alliance.
class AllianceNotification final : public INotification {
public:
    /// A text is the name of a member who has joined.
    using Payload = std::variant<std::string, ChangeRoleNotification, KickOutPlayerData>;

    explicit AllianceNotification(Payload what) : payload(std::move(what)) {}

    const Payload payload;
};

}  // namespace tidecrown
