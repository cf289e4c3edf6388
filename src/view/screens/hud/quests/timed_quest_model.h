#pragma once

#include "base/event.h"
#include "base/ref.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

class ButtonComponent;

/// The cargo panels' model: it asks for a new offer from the chance button when the rule allows it. The lists
/// themselves are the cargo manager's, which tells of each new offer.
class TimedQuestModel final : public base::Object {
public:
    /// `button` is the chance button that asked, which stops loading when the rule refuses.
    void RefreshCurrentQuests(const base::Ref<ButtonComponent>& button, CargoType type);

    /// With the button that asked for it.
    base::Event<const base::Ref<ButtonComponent>&> OnQuestsRefreshed;
};

}  // namespace tidecrown
