/*
 * Turns a payload object into the two things the tracking services need beside its JSON: an event
 * name and a flat dictionary of texts. The name is looked up in a fixed table by the class name
 * that the payload reports, so it depends on the TRACK_PAYLOAD text and not on run-time type
 * information. The dictionary is made from the payload's own JSON, which keeps both forms on the
 * same field names. Nothing here holds state between calls.
 */
#include "model/store/services/base_track_event_data.h"

#include <array>
#include <utility>

#include "base/numbers.h"

namespace tidecrown {
namespace {

// The keys are bare class names, without the namespace that EventNameOf strips first. The array
// size is written out: a row beyond it does not compile, and a size larger than the rows leaves
// pairs of empty texts at the end. A payload class without a row is still sent, under
// "unknown_event".
constexpr std::array<std::pair<std::string_view, std::string_view>, 65> _eventNames = {{
    {"CrashTrackEventData", "crash_event"},
    {"SessionStartTrackEventData", "session_start"},
    {"SessionEndTrackEventData", "session_end"},
    {"EconomyTrackEventData", "economy"},
    {"BuildEndTrackEventData", "build_end"},
    {"BuildStartTrackEventData", "build_start"},
    {"ConsumableSpeedupTrackEventData", "speedup_used"},
    {"ConsumableItemTrackEventData", "items"},
    {"InventoryTrackEventData", "inventory"},
    {"MarchEndTrackEventData", "march_end"},
    {"MobileStartTrackEventData", "mobile.start"},
    {"MobileStopTrackEventData", "mobile.stop"},
    {"NPCReportTrackEventData", "NPC_Attack"},
    {"ResearchTrackEventData", "research"},
    {"ScoutSummaryTrackEventData", "scout_summary"},
    {"TeleportTrackEventData", "teleport"},
    {"UnitsTrackEventData", "units"},
    {"MergingTrackEventData", "merging"},
    {"AllianceMenuExitTrackEventData", "alliance_menu_exit"},
    {"BattleReportTrackEventData", "battle_report"},
    {"QuestsTrackEventData", "quests"},
    {"AllianceStatusTrackEventData", "alliance_status"},
    {"HeroLevelTrackEventData", "hero_level"},
    {"ZoomUsedTrackEventData", "zoom_used"},
    {"ChatMessagesTrackEventData", "chat_messages"},
    {"HeroSkillsTrackEventData", "hero_skills"},
    {"CraftingTrackEventData", "crafting"},
    {"CustomizationUsedTrackEventData", "customization_used"},
    {"ServerCrashTrackEventData", "server_crash"},
    {"HeroEquipmentEventData", "hero_equipment"},
    {"MenuFlowTrackEventData", "menu_flow"},
    {"EventStartTrackEventData", "event_start"},
    {"IAPTrackEventData", "iap"},
    {"PlayerIAPTrackEventData", "player.iap"},
    {"PlayerIAPTrackFlyerEventData", "af_purchase"},
    {"EventMilestoneTrackEventData", "event_milestone"},
    {"AllianceReinforceTrackEventData", "alliance_reinforcements"},
    {"PlayerModeTrackEventData", "player.mode"},
    {"PlayerIAPSecondaryStoreTrackEventData", "player.iap.secondaryStore"},
    {"PlayerInfoTrackEventData", "player.info"},
    {"ShopMenuExitTrackEventData", "shop_menu_exit"},
    {"ShopTrackFlyerEventData", "mandatory_appsflyer"},
    {"CustomTrackFlyerEventData", "custom_appsflyer"},
    {"EternalFlameTrackEventData", "eternal_flame"},
    {"ChestOpenedTrackEventData", "chest_opened"},
    {"HelpRequestedTrackEventData", "help_requested"},
    {"HelpGivenTrackEventData", "help_given"},
    {"NotificationsOpenedTrackEventData", "notifications_opened"},
    {"OffersShownTrackEventData", "offer_shown"},
    {"LegalPopupTrackEventData", "legal_popup"},
    {"CustomerSupportTrackEventData", "game.cs"},
    {"AllianceResourcesTrackEventData", "alliance_resources"},
    {"BonusesTrackEventData", "bonuses"},
    {"EquipmentBoostsTrackEventData", "equipment_boosts"},
    {"FTUETrackEventData", "tutorial_step"},
    {"HeroSupportTrackEventData", "support_hero"},
    {"ConsentPopupDisplayEventData", "game.consentpopup_display"},
    {"BattleDetailTrackEventData", "battle_details"},
    {"HeroShardsTrackEventData", "hero_shards"},
    {"BattleBoostsTrackEventData", "battle_boost_details"},
    {"TemporaryBoostsTrackEventData", "temporary_boosts"},
    {"SlowCallTrackEventData", "slow_call"},
    {"FPSTrackEventData", "fps"},
    {"RateAppTrackEventData", "rate_app"},
    {"PlayerContentDownloadTrackEventData", "player.contentDownload"},
}};

// Gives one JSON value as plain text. A null becomes "-", which is how an unset TrackText ends up
// in the dictionary, and an array or object falls to the default case and stays JSON text, so
// nested data survives in a single entry.
std::string TextOf(const base::json::Value& value) {
    switch (value.GetKind()) {
        case base::json::Kind::Null:
            return "-";
        case base::json::Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case base::json::Kind::Integer:
            return std::to_string(value.AsInt64());
        case base::json::Kind::Double:
            return base::ToText(value.AsDouble());
        case base::json::Kind::String:
            return value.AsString();
        default:
            return base::json::Encode(value);
    }
}

}  // namespace

// The namespace prefix is optional: "tidecrown::FPSTrackEventData" loses its first 11 characters,
// matches the row "FPSTrackEventData" and gives "fps", as the bare class name would. The search is
// linear and the first matching row wins.
std::string BaseTrackEventData::EventNameOf(std::string_view className) {
    constexpr std::string_view NAMESPACE = "tidecrown::";
    if (className.starts_with(NAMESPACE)) {
        className.remove_prefix(NAMESPACE.size());
    }
    for (const auto& [payload, name] : _eventNames) {
        if (payload == className) {
            return std::string(name);
        }
    }
    return "unknown_event";
}

std::string BaseTrackEventData::EventName() const {
    return EventNameOf(ClassName());
}

// Encodes the payload and decodes it again, so that any payload with a ToJSON gets a dictionary
// without code of its own. The JSON must be an object. For example
// {"level":3,"won":true,"note":null} gives level "3", won "True" and note "-".
std::map<std::string, std::string> BaseTrackEventData::ToDictionary() const {
    std::map<std::string, std::string> dictionary;
    const auto fields = base::json::Decode<base::json::Value>(ToJSON());
    for (const auto& [key, value] : fields.AsObject()) {
        dictionary[key] = TextOf(value);
    }
    return dictionary;
}

}  // namespace tidecrown
