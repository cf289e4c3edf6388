/*
 * Turns finished quests and trained troops into achievements reported to the phone's games
 * service. Quest news arrives through the tracker event; troops arrive either through the troops
 * event or, when done at once, by a direct call. Both troop paths end in the same running total,
 * which is kept in the player's preferences until the target is reached. `Init` must come first,
 * since it fills the table of ids and targets that the other methods read with `at`.
 */
#include "model/events/fp_achievements_manager.h"

#include "base/log.h"
#include "model/designdata/tables/quests_data.h"
#include "model/economy/action_type.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/misc_quests_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/game_settings.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "platform/services/games_platform.h"

namespace tidecrown {

void FPAchievementsManager::Init() {
    const AchievementSettings& ids = GameSettings::Current().achievements;
    _achievementTypes = {
        {AchievementType::TOWNHALL_UPGRADED, {ids.town_hall_upgraded, 5}},
        {AchievementType::TROOPS_TRAINED, {ids.troops_trained, 1000}},
        {AchievementType::ALLIANCE_JOINED, {ids.alliance_joined, 0}},
        {AchievementType::DEFEAT_NPC, {ids.defeat_npc, 0}},
        {AchievementType::COLLECT_CHESTS, {ids.collect_chests, 0}},
    };
    // Goes on from the total saved in an earlier session, or from 0. It is loaded before the
    // troops listener is added, so no batch is counted on top of a stale number.
    _troopsCount = PlayerPrefsManager::GetInt(TROOPS_TRAINED_KEY, 0);
    Game().questsManager->OnQuestTracker.Add(this, &FPAchievementsManager::OnQuestTracker);
    Game().troops->onTroopsTrackEvent.Add(this, &FPAchievementsManager::OnTroopsEvent);
    _counting = true;
}

void FPAchievementsManager::Reset() {
    BaseManager::Reset();
    Game().questsManager->OnQuestTracker.Remove(this, &FPAchievementsManager::OnQuestTracker);
    Game().troops->onTroopsTrackEvent.Remove(this, &FPAchievementsManager::OnTroopsEvent);
    // The direct call has no subscription to remove, so this flag is what stops it.
    _counting = false;
}

void FPAchievementsManager::OnQuestTracker(const QuestInstanceData& quest, QuestStatus status) {
    if (status != QuestStatus::Achieved) {
        return;
    }
    const QuestData& data = *quest.QuestData;
    base::Log::Info("[AchievementManager] Check Achivement unlock:{}", data.name);
    switch (data.QuestType) {
        case QuestType::UPGRADE:
            // The level must equal the target: with a target of 5, the quest for level 5 unlocks
            // and those for levels 4 and 6 do not.
            if (data.GetTargetBuilding() == BuildingId::BLDTOWNHALL &&
                data.GetTargetLevel() == _achievementTypes.at(AchievementType::TOWNHALL_UPGRADED)._value) {
                UnlockAchievement(AchievementType::TOWNHALL_UPGRADED);
            }
            break;
        case QuestType::DEFEAT_NPC:
            UnlockAchievement(AchievementType::DEFEAT_NPC);
            break;
        case QuestType::QUESTS_COLLECT_CHESTS:
            UnlockAchievement(AchievementType::COLLECT_CHESTS);
            break;
        case QuestType::MISC:
            // A name that is none of the miscellaneous quests unlocks nothing.
            if (base::ParseEnum<MiscQuestsManager::MiscQuests>(data.name) ==
                MiscQuestsManager::MiscQuests::QUESTS_JOIN_ALLIANCE) {
                UnlockAchievement(AchievementType::ALLIANCE_JOINED);
            }
            break;
        default:
            break;
    }
}

void FPAchievementsManager::OnTroopsEvent(const TroopTable& troops, ActionType action, const std::string& /*timerId*/,
                                          const std::string& /*armyId*/) {
    ProcessTroopsEvent(troops, action);
}

// `Init` and `Reset` switch the event path on and off by subscribing; callers of this method may
// come at any time, so it checks the flag instead.
void FPAchievementsManager::OnInstantTroopsEvent(const TroopTable& troops, ActionType action) {
    if (_counting) {
        ProcessTroopsEvent(troops, action);
    }
}

void FPAchievementsManager::ProcessTroopsEvent(const TroopTable& troops, ActionType action) {
    // Healed, wounded and killed troops arrive through the same event and must not add to the
    // total.
    if (action != ActionType::Trained) {
        return;
    }
    for (const auto& [unit, count] : troops) {
        _troopsCount += count;
    }
    // Below the target the total is saved after every batch. With a target of 1000, 950 and a
    // batch of 30 save 980; a further 40 make 1020, which unlocks the achievement and removes the
    // key.
    if (_troopsCount < _achievementTypes.at(AchievementType::TROOPS_TRAINED)._value) {
        PlayerPrefsManager::SetIntAndSave(TROOPS_TRAINED_KEY, _troopsCount);
        return;
    }
    UnlockAchievement(AchievementType::TROOPS_TRAINED);
    if (PlayerPrefsManager::HasKey(TROOPS_TRAINED_KEY)) {
        PlayerPrefsManager::DeleteKey(TROOPS_TRAINED_KEY);
    }
}

void FPAchievementsManager::UnlockAchievement(AchievementType type) {
    platform::GamesPlatform& games = platform::GamesPlatform::Instance();
    if (!games.IsSignedIn()) {
        return;
    }
    // A copy, which the callback below copies again, because the answer may come after this method
    // has returned.
    const std::string id = _achievementTypes.at(type)._id;
    base::Log::Info("[AchievementManager] Starting request to update:{}", id);
    // Progress is a percentage, so 100 reports the achievement as complete; partial progress is
    // not sent.
    games.ReportProgress(id, 100.0, [id](bool success) {
        base::Log::Info("[AchievementManager] Result for:{}update result: {}", id, success ? "True" : "False");
    });
}

}  // namespace tidecrown
