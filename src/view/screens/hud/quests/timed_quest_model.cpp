/*
 * Checks whether a new cargo offer may be asked for, then either refuses with a message or passes
 * the request to the cargo manager and raises OnQuestsRefreshed on its answer.
 */
#include "view/screens/hud/quests/timed_quest_model.h"

#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/prompts.h"
#include "model/text/lm.h"
#include "view/ui/components/controls/button_component.h"

namespace tidecrown {

void TimedQuestModel::RefreshCurrentQuests(const base::Ref<ButtonComponent>& button, CargoType type) {
    if (!Game().cargo->IsRefreshPosible(type)) {
        ButtonComponent::TryStopLoading(button);
        Prompts::ShowMessage(LM::_("POP_UP_CARGO_REFRESH_TITLE"), LM::_("POP_UP_CARGO_REFRESH_CONTENT"),
                             LM::_("ButtonOK"));
        return;
    }
    // A pending request does not keep the button alive; once it is gone, listeners get null.
    const base::Weak<ButtonComponent> asker = button;
    Game().cargo->RefreshCurrentQuests(type, Guarded([this, asker] { OnQuestsRefreshed.Raise(asker.Lock()); }));
}

}  // namespace tidecrown
