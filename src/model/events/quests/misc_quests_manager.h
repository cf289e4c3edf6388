#pragma once

#include <string>

#include "base/ordered_map.h"
#include "model/designdata/types/building_types.h"
#include "model/game/base_manager.h"
#include "model/game/controller_settings.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

class QuestData;

/// Reports once each the quests that only the client can see done: opening the chat, the events or
/// the cargo ship, collecting a quest's reward, entering the sea map.
class MiscQuestsManager final : public BaseManager {
public:
    /// A quest belongs here when its name is exactly one of these.
    NAMED_MEMBER_ENUM(MiscQuests, NOT_IMPLEMENTED, QUESTS_JOIN_ALLIANCE, QUESTS_COLLECT_REWARDS, QUESTS_GO_MAP,
                      QUESTS_GO_CHAT, QUESTS_GO_EVENTS, QUESTS_GO_CARGO, QUESTS_DEFEAT_NPC, QUESTS_COLLECT_CHESTS,
                      QUESTS_GATHER_RESOURCES);

    void Init();
    void Reset() override;

    [[nodiscard]] static MiscQuests BuildingQuestMapping(BuildingId building);
    void SendTriggerMiscQuest(MiscQuests quest);
    /// Null when the quest table has none of that name.
    [[nodiscard]] static base::Ref<QuestData> GetMiscQuestInstance(MiscQuests quest);

private:
    void OnPanelOpened(const ControllerType& type, const std::string& screen, const ParametersRef& parameters);
    void OnQuestClaimed();
    void OnStateChange(GameFlowState state);

    base::OrderedSet<MiscQuests> _achieved;
};

}  // namespace tidecrown
