#pragma once

#include "base/event.h"

namespace tidecrown {

class ButtonComponent;
struct TimedQuestsGetResponseData;

/// The view model of the cargo quests, which fills the cargo manager's lists from the server's offer.
class TimedQuestModel final : public base::Object {
public:
    /// Adds every cargo whose index is not listed yet, the player's before the alliance's.
    void InitQuestsLists(const TimedQuestsGetResponseData& data);

    base::Event<> OnQuestsReceived;
    /// With the button that asked for it.
    base::Event<const base::Ref<ButtonComponent>&> OnQuestsRefreshed;
};

}  // namespace tidecrown
