/*
 * Builds the table of URLs whose pending requests lock the UI. The constructor runs Init, which
 * adds one key for leaving an alliance and then the URL of each endpoint in LOCKING_ENDPOINTS.
 * IsUrlHandlingEnabled later looks a URL up by exact text and answers false for one that is not
 * listed.
 */
#include "model/network/input_request_collection.h"

#include <stdexcept>

#include "model/network/online_constants.h"

namespace tidecrown {
namespace {

using Url = OnlineConstants;

// clang-format off
constexpr std::string (*LOCKING_ENDPOINTS[])() = {
    // Building
    Url::CONSTRUCT_BUILD, Url::UPGRADE_BUILD, Url::DECONSTRUCT_BUILD, Url::CANCEL_BUILD,
    // Troops
    Url::TRAIN_TROOPS, Url::DISMISS_TROOPS, Url::HEAL_TROOPS, Url::CANCEL_TRAIN_TROOPS, Url::TRAIN_MYTHIC,
    // Research
    Url::RESEARCH, Url::CANCEL_RESEARCH,
    // Shop
    Url::BUY_SPEEDUP, Url::BUY_RESOURCE, Url::BUY_BUFF, Url::BUY_UTILITY,
    // Tasks, resources, utility
    Url::USE_SPEEDUP_ITEM, Url::USE_RESOURCE_ITEM, Url::USER_UTILIY_ITEM,
    // Village
    Url::VILLAGE_NAME, Url::SET_PROTECTED_RESOURCES,
    // Clans
    Url::CREATE_ALLIANCE, Url::EDIT_ALLIANCE, Url::LIST_ALLIANCE, Url::USER_ALLIANCE, Url::LOAD_ALLIANCE,
    Url::LEAVE_ALLIANCE, Url::TRANSFER_LEADERSHIP, Url::JOIN_ALLIANCE, Url::PENDING_APPLICATIONS,
    Url::ANSWER_APPLICATIONS, Url::DELETE_ALLIANCE, Url::ANSWER_MULTIPLE_APPLICATIONS, Url::REQUEST_ALLIANCE_HELP,
    Url::OFFER_ALLIANCE_HELP, Url::GET_HELP_REQUEST, Url::INVITE_PLAYERS, Url::PENDING_INVITES, Url::CHANGE_ROLE,
    Url::KICK_PLAYER,
    // Statistics
    Url::GET_ALLIANCE_PROFILE,
    // World
    Url::TELEPORT,
    // Marches
    Url::GATHER, Url::SCOUT, Url::ENCAMP, Url::ATTACK, Url::SEND_RESOURCE, Url::ATTACK_NPC, Url::REINFORCE,
    Url::REINFORCE_RECALL, Url::REINFORCE_DISMISS, Url::RECALL_ENCAMPMENT, Url::RECALL_GATHER, Url::RECALL_RALLY,
    Url::INTRERRUPT, Url::CREATE_RALLY, Url::JOIN_RALLY,
    // Reports
    Url::REPORT, Url::REPORT_DELETE,
    // Quest and gifts
    Url::EVENTS_PROGRESS, Url::QUESTS_CLAIM_REWARD, Url::GIFTS_CLAIM,
    // Crafting
    Url::CRAFT, Url::UPGRADE_MATERIAL, Url::BREAK_ITEM, Url::CFRATING_CANCEL,
    // Heroes
    Url::UPGRADE_SKILL, Url::RESET_SKILL, Url::HERO_ITEM_EQUIP, Url::HERO_ITEM_UNEQUIP, Url::HERO_SET_LEADER,
    Url::ADD_SUPPORT_HERO, Url::REMOVE_SUPPORT_HERO, Url::SWITCH_SUPPORT_HERO,
    // Cargo quests
    Url::CARGO_OFFLOAD, Url::CARGO_QUESTS_CLAIM_REWARD,
    // Store
    Url::IAP_START, Url::IAP_CANCEL,
    // Mailbox
    Url::SEND_MAIL, Url::SEND_CLAN_MAIL, Url::READ_MAIL, Url::DELETE_MAIL, Url::DELETE_OUTBOX_MAIL,
    Url::DELETE_SAVED_MAIL, Url::SAVE_MAIL, Url::SAVE_OUTBOX_MAIL,
};
// clang-format on

}  // namespace

// Runs from the constructor, so an exception thrown here means that the collection is never made.
void InputRequestCollection::Init() {
    // Inside this class LEAVE_ALLIANCE is the fixed key "leave_alliance", not the endpoint of the
    // same name. Url::LEAVE_ALLIANCE is in the list as well, under its own URL.
    SetUrlhandlingEnabled(LEAVE_ALLIANCE, true);
    // The list holds functions, not strings, so each URL is worked out now. A collection made
    // before the server is chosen, or kept after it changes, would hold URLs that no longer match
    // the requests.
    for (const auto endpoint : LOCKING_ENDPOINTS) {
        SetUrlhandlingEnabled(endpoint(), true);
    }
}

void InputRequestCollection::SetUrlhandlingEnabled(const std::string& url, bool enabled) {
    // TryAdd refuses a key that is present, so an entry cannot be switched from true to false by
    // calling this again. It also means that an endpoint listed twice, or two endpoints with the
    // same URL, stop the construction with an exception.
    if (!_urlDict.TryAdd(url, enabled)) {
        throw std::invalid_argument("The lock table already holds " + url);
    }
}

}  // namespace tidecrown
