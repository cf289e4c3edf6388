#pragma once

#include <optional>

#include "model/network/messages/city_messages.h"
#include "view/kingdom/npc/npc_base_object.h"

namespace tidecrown {

class NPCCityBattle;

/// One fighter on a battle slot: a wrapper that plays the summoning and the death, around a figure that
/// plays the blows. The wrapper's clips call `OnPlayerSummoned`, `OnPlayerWin`, `OnPlayerDeath` and `OnNPCDeath`.
class NPCCityObject final : public NPCBaseObject {
public:
    /// `model` is the figure's template; without one the wrapper stays empty.
    void Init(int slotId, const base::Ref<engine::Node>& model, const base::Ref<engine::Node>& parent,
              NPCCityBattle& battle);

    void StartEffect(const char* trigger) const;
    /// On the figure.
    void StartAnimation(const char* trigger) const;

    void OnClick() { OnTap(false); }
    /// The player's hero ignores taps.
    void OnTap(bool ignoreLock);

    void DescribeFields(engine::Fields& fields) override;

    int SlotId = 0;
    /// None for the player's hero.
    std::optional<NPCCityPointInfo> Info;
    base::Event<> OnNpcDeath;

private:
    template <void (NPCCityBattle::*moment)()>
    void TellBattle();
    void OnNPCDeath();

    base::Weak<NPCCityBattle> _battle;
};

}  // namespace tidecrown
