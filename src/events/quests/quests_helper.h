/*
 * Groups static helpers that turn a quest into text or lead the player to a place. They share no
 * state, so no instance is needed. Each reports its name through NotBuiltYet, and the two text
 * helpers then return an empty string.
 */
#pragma once

#include <string>

#include "base/log.h"

namespace tidecrown {

// Quests are only taken by reference here, so the full class is not needed.
class QuestInstanceData;

/// Words for quests, and the guided walks to their targets.
class QuestsHelper {
public:
    [[nodiscard]] static std::string GetPreviewDescription(const QuestInstanceData& /*quest*/) {
        NotBuiltYet("QuestsHelper::GetPreviewDescription");
        return {};
    }
    [[nodiscard]] static std::string GetName(const QuestInstanceData& /*quest*/) {
        NotBuiltYet("QuestsHelper::GetName");
        return {};
    }
    static void GoToQuestPosition(const QuestInstanceData& /*quest*/) {
        NotBuiltYet("QuestsHelper::GoToQuestPosition");
    }
    static void GoToCargo() { NotBuiltYet("QuestsHelper::GoToCargo"); }
    static void GoToEternalFlame() { NotBuiltYet("QuestsHelper::GoToEternalFlame"); }
    static void GoToVortexChest() { NotBuiltYet("QuestsHelper::GoToVortexChest"); }
};

}  // namespace tidecrown
