#pragma once

#include <string>

#include "base/ordered_map.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/game/base_manager.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

enum class ActionType;

/// Unlocks the game's achievements with the phone's games service as the player reaches them.
class FPAchievementsManager final : public BaseManager {
public:
    NAMED_MEMBER_ENUM(AchievementType, TOWNHALL_UPGRADED, TROOPS_TRAINED, ALLIANCE_JOINED, DEFEAT_NPC, COLLECT_CHESTS);

    /// The games service's id, and the target; 0 for none.
    struct Achievements {
        std::string _id;
        int _value = 0;
    };

    static constexpr const char* TROOPS_TRAINED_KEY = "TroopsTrained";

    void Init();
    void Reset() override;
    void UnlockAchievement(AchievementType type);
    /// Troops trained, healed or dismissed at once, for gems; counted from `Init` to `Reset` only.
    void OnInstantTroopsEvent(const TroopTable& troops, ActionType action);

private:
    void OnQuestTracker(const QuestInstanceData& quest, QuestStatus status);
    void OnTroopsEvent(const TroopTable& troops, ActionType action, const std::string& timerId,
                       const std::string& armyId);
    void ProcessTroopsEvent(const TroopTable& troops, ActionType action);

    base::OrderedMap<AchievementType, Achievements> _achievementTypes;
    int _troopsCount = 0;
    bool _counting = false;
};

}  // namespace tidecrown
