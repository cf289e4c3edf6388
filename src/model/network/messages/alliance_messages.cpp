/*
 * Builds the request bodies for creating, editing and joining an alliance, and turns answers about
 * joining and helping into enum values. Editing reuses the creation body and adds the alliance's
 * id. Joining and classifying help read the current player's id from the game, so the user manager
 * must exist by then.
 */
#include "model/network/messages/alliance_messages.h"

#include <algorithm>

#include "base/text.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/registry/sprites.h"

namespace tidecrown {

const SpriteConfig* ListAlliancesResponseData::Icon() const {
    const SpriteConfig* sprite = Sprites::GetSpriteConfigByPath(icon);
    return sprite ? sprite : Sprites::ALLIANCE_ICON_3;
}

// Reads through the accessors, so an edited motto or icon is sent in place of the attribute, and
// an alliance without tags sends "NUL".
CreateAllianceRequestData::CreateAllianceRequestData(const AllianceData& alliance)
    : CreateAllianceRequestData(alliance.name, alliance.description, alliance.Tag(), base::ToLower(alliance.clanType),
                                {}, alliance.Motto(), alliance.Icon()->Path()) {}

// Motto and icon travel as custom attributes, under the same names by which AllianceData looks
// them up.
CreateAllianceRequestData::CreateAllianceRequestData(std::string allianceName, std::string allianceDescription,
                                                     std::string allianceTag, std::string allianceType,
                                                     std::vector<std::string> debugTags, std::string motto,
                                                     std::string icon)
    : name(std::move(allianceName)),
      description(std::move(allianceDescription)),
      tag(std::move(allianceTag)),
      type(std::move(allianceType)),
      debug_tags(std::move(debugTags)),
      custom_attributes{{AllianceData::MOTTO, std::move(motto)}, {AllianceData::ICON, std::move(icon)}} {}

EditAllianceRequestData::EditAllianceRequestData(const AllianceData& alliance)
    : CreateAllianceRequestData(alliance), clan_id(alliance.id) {}

JoinAllianceRequestData::JoinAllianceRequestData(std::string allianceId, std::string applicationMessage)
    : clan_id(std::move(allianceId)), user_id(Game().user->serverUserId()), message(std::move(applicationMessage)) {}

// The match is exact and case-sensitive; other text counts as None.
JoinStatus JoinAllianceResponseData::Status() const {
    if (status == "joined") {
        return JoinStatus::Joined;
    }
    return status == "applied" ? JoinStatus::Applied : JoinStatus::None;
}

bool AllianceHelpData::ContainTimer(std::string_view timerId) const {
    return std::ranges::find(task_ids, timerId) != task_ids.end();
}

// The helper's side is decided first, by the number of tasks in the answer. Otherwise only tasks
// helping this player count: of three tasks, two with the player's id give HelpAllReceived, while
// one or none gives SingleHelpReceived.
HelpType OfferAllianceHelpResponseData::Type() const {
    const std::string& playerId = Game().user->serverUserId();
    if (helper_id == playerId) {
        return task_dict.size() > 1 ? HelpType::HelpAllSent : HelpType::SingleHelpSent;
    }
    const auto received =
        std::ranges::count_if(task_dict, [&playerId](const auto& task) { return task.second.helped_id == playerId; });
    return received > 1 ? HelpType::HelpAllReceived : HelpType::SingleHelpReceived;
}

}  // namespace tidecrown
