/*
 * Declares a plain record whose member initialisers describe a player with no history, then names
 * the same members once more for the JSON conversion. TrackingManager keeps one such record in an
 * optional, empty until the player has loaded, and SavedData() hands it out by mutable reference,
 * so changes are made in place. Nothing here checks or advances a value: the code that holds the
 * reference has to keep the numbers consistent.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/json.h"

namespace tidecrown {

/// The analytics state of one player that outlives a run: the session number, one counter per family of
/// numbered records, lifetime totals and one-shot marks. Kept in the player's preferences.
struct TrackingSaveData {
    // Starts at 1, unlike the counters below, which start at 0 because no record has been numbered
    // yet.
    int sessionId = 1;
    int economyId = 0;
    int itemsId = 0;
    int buildId = 0;
    int researchId = 0;
    int craftingId = 0;
    int unitsId = 0;
    int scoutId = 0;
    int teleportId = 0;
    int marchId = 0;
    int speedupId = 0;
    int mergingId = 0;
    int rewardId = 0;
    int inventoryId = 0;
    int allianceStatusId = 0;
    int allianceMenuExitId = 0;
    int questId = 0;
    int heroLevelId = 0;
    int zoomId = 0;
    int chatId = 0;
    int heroSkillId = 0;
    int customizationId = 0;
    int menuFlowId = 0;
    int eventStartId = 0;
    int heroEquipmentId = 0;
    int eventMilestoneId = 0;
    int iapId = 0;
    int allianceReinforceId = 0;
    int shopId = 0;
    int flameId = 0;
    int chestId = 0;
    int helpRequestedId = 0;
    int helpGivenId = 0;
    int offersShownId = 0;
    int allianceResourcesId = 0;
    int bonusesId = 0;
    int tutorialStepId = 0;
    int notificationsId = 0;
    int heroSupportId = 0;
    int heroShardsId = 0;
    int temporaryBoostId = 0;
    int rateId = 0;

    int pvpBattlesInitiated = 0;
    int pvpBattlesTotal = 0;
    float moneySpent = 0;  // US dollars
    int transactionsMadePrimary = 0;
    int transactionsMadeSecondary = 0;
    int totalStoreVisits = 0;
    int battlesWon = 0;
    int battlesLost = 0;
    int troopsKilled = 0;
    int troopsLost = 0;
    int trapsKilled = 0;
    int trapsLost = 0;
    // A double, because a float moves in steps of 0.0625 near 1,000,000 seconds, and adding a
    // frame of 0.016 seconds there would change nothing.
    double playTime = 0;  // seconds
    int NPCAttacked = 0;
    int totalGlobalChatMessages = 0;
    int totalClanChatMessages = 0;
    int totalCustomChatMessages = 0;
    bool advertisingDataSent = false;
    bool firstPVP = false;
    bool heroLevel_3 = false;
    bool HCConsumed = false;
    bool HQLevel_5 = false;
    bool AllianceJoined = false;
    bool TermsAndConditionsAccepted = false;
    // Empty means that no date has been stored, which stays distinct from a stored empty string.
    std::optional<std::string> installDate;
    /// Whole seconds since 1970, UTC; the earliest day of year 1 until the first cleaning.
    double LastRecordingCleanTime = EARLIEST_TIME;
    /// Rounded balances at the last session end, by resource type.
    std::optional<std::map<std::string, double>> savedResources;

    // Equals -719162 days of 86400 seconds, counted from 1970. A double holds whole seconds of
    // this size exactly, so comparing with this value is reliable.
    static constexpr double EARLIEST_TIME = -62135596800.0;
};
// The list is kept by hand: a member added, renamed or removed above needs the same change here.
// EARLIEST_TIME is left out because it is a constant and not part of a player's state.
JSON_FIELDS(TrackingSaveData, sessionId, economyId, itemsId, buildId, researchId, craftingId, unitsId, scoutId,
            teleportId, marchId, speedupId, mergingId, rewardId, inventoryId, allianceStatusId, allianceMenuExitId,
            questId, heroLevelId, zoomId, chatId, heroSkillId, customizationId, menuFlowId, eventStartId,
            heroEquipmentId, eventMilestoneId, iapId, allianceReinforceId, shopId, flameId, chestId, helpRequestedId,
            helpGivenId, offersShownId, allianceResourcesId, bonusesId, tutorialStepId, notificationsId, heroSupportId,
            heroShardsId, temporaryBoostId, rateId, pvpBattlesInitiated, pvpBattlesTotal, moneySpent,
            transactionsMadePrimary, transactionsMadeSecondary, totalStoreVisits, battlesWon, battlesLost, troopsKilled,
            troopsLost, trapsKilled, trapsLost, playTime, NPCAttacked, totalGlobalChatMessages, totalClanChatMessages,
            totalCustomChatMessages, advertisingDataSent, firstPVP, heroLevel_3, HCConsumed, HQLevel_5, AllianceJoined,
            TermsAndConditionsAccepted, installDate, LastRecordingCleanTime, savedResources);

}  // namespace tidecrown
