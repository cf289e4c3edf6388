#pragma once

#include "base/event.h"

namespace tidecrown {

class ButtonComponent;

/// The view model of the cargo quests.
class TimedQuestModel final : public base::Object {
public:
    base::Event<> OnQuestsReceived;
    /// With the button that asked for it.
    base::Event<const base::Ref<ButtonComponent>&> OnQuestsRefreshed;
};

}  // namespace tidecrown
