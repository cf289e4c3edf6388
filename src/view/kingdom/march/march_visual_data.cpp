/*
 * Turns a march's type, its owner's status and its direction into the colours, icons and text keys
 * that the screens show, and holds the prefabs, zoom masks and textures that the map draws it
 * with. DescribeFields gives the engine the configured values by name. CreateMaterialVariations
 * reads the textures and the bookmark offset among them, so it has to run once they are filled in,
 * and RegisterPrefabs makes the pools from which marches take their objects.
 */
#include "view/kingdom/march/march_visual_data.h"

#include "engine/scene/fields.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/registry/colors.h"
#include "model/registry/sprites.h"

namespace tidecrown {

namespace {

constexpr const char* RETURNING = "PRG_SAIL_RETURNING";

// Null stands for a type without an outward text. REINFORCE and RALLY_JOIN also end there, since
// GetActionText answers them before it asks.
const char* OutwardActionText(MarchType type, const std::string& userId, bool tileEmpty) {
    switch (type) {
        case MarchType::ATTACK:
            return "SAIL_ATTACK";
        case MarchType::SCOUT:
            return "SAIL_SCOUTING";
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_WAIT:
        case MarchType::RALLY_LATE_WAIT:
            // The same rally reads differently to its leader: the key depends on whether `userId`
            // is the id of the player of this session.
            return userId == Game().user->serverUserId() ? "MARCH_LEAD_RALLY_AGAINST" : "SAIL_RALLIED";
        case MarchType::GATHER_OUTWARD:
        case MarchType::GATHER_STATIC:
            return tileEmpty ? "UITilePopUpRssGathering" : "SAIL_KICKOUT";
        case MarchType::ENCAMP_OUTWARD:
            return "SAIL_OCCUPY";
        case MarchType::ENCAMP_STATIC:
            return "SAIL_ANCHORED";
        case MarchType::RESOURCE:
            return "SAIL_SHIPPING";
        case MarchType::RETURN_MARCH:
            return RETURNING;
        default:
            return nullptr;
    }
}

}  // namespace

bool MarchVisualData::HighImportanceMarch(const MarchData& march) {
    const base::Ref<UserData> target = march.targetUser();
    // An enemy's march without a target user is unimportant; the null test has to come before the
    // target's status is read.
    return StatusOf(march) != UserStatus::Enemy || (target && target->Status() == UserStatus::Player);
}

bool MarchVisualData::HighImportanceMarch(UserStatus source, UserStatus destination) {
    // Takes in more than the overload above: an Enemy source with an Allied destination is true
    // here, while there an enemy's march has to aim at the player.
    return source != UserStatus::Enemy || destination != UserStatus::Enemy;
}

const ColorConfiguration* MarchVisualData::UserColor(MarchType type, const UserData& user, bool returning) {
    if (MarchData::IsRallyMarch(type)) {
        return user.Status() == UserStatus::Player ? Colors::WIN : Colors::FRIEND;
    }
    // The user's status counts for rallies alone. Of the other types, an anchored fleet is white
    // until it turns back.
    return type == MarchType::ENCAMP_STATIC && !returning ? Colors::WHITE : Colors::WIN;
}

const ColorConfiguration* MarchVisualData::GetHUDColor(const MarchData& march) {
    return StatusOf(march) == UserStatus::Allied ? Colors::FRIEND : Colors::ENEMY;
}

const SpriteConfig* MarchVisualData::GetHUDIcon(MarchType type) {
    switch (type) {
        case MarchType::SCOUT:
            return Sprites::EnemyScout;
        case MarchType::REINFORCE:
        case MarchType::RALLY_JOIN:
            return Sprites::IncomingReinforcements;
        case MarchType::RESOURCE:
            return Sprites::IncomingTradeFleet;
        default:
            return Sprites::EnemyAttack;
    }
}

std::string MarchVisualData::GetActionText(MarchType type, const std::string& userId, bool returning, bool tileEmpty) {
    if (type == MarchType::REINFORCE) {
        return "SAIL_REINFORCING";
    }
    // These two types are answered before `returning` is looked at, so they keep their text on the
    // way home.
    if (type == MarchType::RALLY_JOIN) {
        return "SAIL_JOININGRALLY";
    }
    const char* outward = OutwardActionText(type, userId, tileEmpty);
    // A returning SCOUT gives PRG_SAIL_RETURNING, but a type without an outward text stays empty
    // even when it returns.
    return outward ? (returning ? RETURNING : outward) : "";
}

std::string MarchVisualData::GetTargetTypeText(MarchType type, std::string target, bool returning) {
    switch (type) {
        case MarchType::ENCAMP_OUTWARD:
        case MarchType::ENCAMP_STATIC:
            // An encamping fleet never shows `target`: its goal is open water, and its way back
            // leads to the city.
            return returning ? "CITY" : "OPEN_SEA";
        case MarchType::ATTACK:
        case MarchType::SCOUT:
        case MarchType::RALLY_ATTACK:
        case MarchType::RALLY_JOIN:
        case MarchType::GATHER_OUTWARD:
            return returning ? "CITY" : target;
        default:
            // The types left over keep their target in both directions, so a returning RESOURCE
            // march still names it.
            return target;
    }
}

void MarchVisualData::CreateMaterialVariations() {
    using enum MarchLineObject::Flag;
    // The builder has to exist before the keywords and textures are added to it. The line's own
    // flags start at 8, beside those of the tinted livery.
    lineMaterialBuilder = Liveries::Tinted();
    Liveries::AddKeyword(*lineMaterialBuilder, "_TYPE_FULL", FULL, FAINT);
    Liveries::AddKeyword(*lineMaterialBuilder, "_MOVE_ON", MOVING, STILL);
    lineMaterialBuilder->AddOperation(MARCH_TEXTURE, Liveries::SetTexture("_MainTex", marchTexure));
    lineMaterialBuilder->AddOperation(RALLY_TEXTURE, Liveries::SetTexture("_MainTex", rallyTexure));
    // Both operations write `_MainTex`, so the two flags, 128 and 256, are declared exclusive as
    // the mask 384.
    lineMaterialBuilder->AddExclusiveFlag(MARCH_TEXTURE | RALLY_TEXTURE);
    bookmarkMaterialBuilder = Liveries::Shaded(bookmarkOffset);
}

void MarchVisualData::RegisterPrefabs(const base::Ref<engine::Node>& objectContainer,
                                      const base::Ref<engine::Node>& hudContainer) const {
    // Routes go under the container for objects on the sea, while names and markers share the one
    // for the HUD.
    marchLinePref.CreatePool(objectContainer);
    marchHUDPref.CreatePool(hudContainer);
    marchBookmarkPref.CreatePool(hudContainer);
}

void MarchVisualData::DescribeFields(engine::Fields& fields) {
    // The two material builders are not listed, being made at run time by
    // CreateMaterialVariations.
    Behaviour::DescribeFields(fields);
    fields.Add("marchLineZoomMask", marchLineZoomMask);
    fields.Add("marchLinePref", marchLinePref);
    fields.Add("marchHudZoomMask", marchHudZoomMask);
    fields.Add("marchHUDPref", marchHUDPref);
    fields.Add("marchBookmarkZoomMask", marchBookmarkZoomMask);
    fields.Add("marchBookmarkPref", marchBookmarkPref);
    fields.Add("bookmarkOffset", bookmarkOffset);
    fields.Add("marchObjectZoomMask", marchObjectZoomMask);
    fields.Add("ShipHeight", ShipHeight);
    fields.Add("marchTexure", marchTexure);
    fields.Add("rallyTexure", rallyTexure);
}

}  // namespace tidecrown
