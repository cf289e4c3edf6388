#pragma once

#include "base/task.h"
#include "model/network/messages/city_messages.h"

namespace engine {
class Node;
}

namespace tidecrown {

class BattleSlot;
class NPCCityObject;

/// The raider of one battle slot, and the staged fight whose outcome the server has given: the hero is
/// summoned, both strike for a while, and the loser falls.
class NPCCityBattle final : public base::Object {
public:
    static constexpr float ATTACK_DURATION = 5;  // seconds
    /// After this many seconds a fight ends, whatever its animations have done.
    static constexpr float ANIMATION_DURATION_APROX = 12;

    NPCCityBattle(NPCCityPointInfo info, const base::Ref<BattleSlot>& battleSlot, bool withAnimation);
    /// Takes both fighters away, and drops a fight without its callback.
    void Destroy();

    [[nodiscard]] base::Ref<NPCCityObject> GetNPC() const { return _npc.Lock(); }
    void OnClick() { OnTap(false); }
    void OnTap(bool ignoreLock);

    /// Starts the fight.
    void CreatePlayer();
    /// `onFinished` is called once, at whichever end of the fight comes first.
    void BattleResult(bool playerWin, base::Action<> onFinished);
    /// Ends a fight at once; nothing without one.
    void End();

    void Update(float deltaTime);
    /// The city is entered, and left.
    void OnEnable();
    void OnDisable() { _inCity = false; }

    /// The moments of the fighters' clips.
    void OnPlayerSummoned();
    void OnNPCDeath();
    void OnPlayerDeath();
    void OnBattleFinished();

private:
    enum class AnimationState { Idle, PlayerSummon, Attack, Death };

    base::Ref<NPCCityObject> Summon(const std::string& heroId, const base::Ref<engine::Node>& place);
    void AdvanceState();
    base::Task Advance();
    void ListenToSlot(bool listen);

    NPCCityPointInfo _info;
    base::Weak<BattleSlot> _battleSlot;
    base::Weak<NPCCityObject> _npc;
    base::Weak<NPCCityObject> _player;  // during a fight
    base::Action<> _battleFinishedCallback;
    AnimationState _currentState = AnimationState::Idle;
    float _animationTimer = 0;
    float _attackTimer = 0;
    bool _playerWin = false;
    bool _inCity;
};

}  // namespace tidecrown
