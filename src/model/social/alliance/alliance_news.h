#pragma once

#include <string>
#include <variant>

#include "base/ref.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/event_bodies.h"

namespace tidecrown {

/// Something that happened in the player's alliance, for the player to be told. A text is the name of a member who
/// has joined; an alliance is the one that the player has joined.
using AllianceNews =
    std::variant<std::string, CreateAllianceResponseData, base::Ref<AllianceData>, RequestAllianceHelpResponseData,
                 OfferAllianceHelpResponseData, DeleteAllianceResponseData, LeaveAllianceResponseData,
                 ChangeRoleNotification, KickOutPlayerData>;

}  // namespace tidecrown
