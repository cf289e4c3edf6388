/*
 * Runs one raider's slot from its summoning to the end of a staged fight. `CreatePlayer` starts
 * the fight and `BattleResult` hands over the outcome, which must be known before the blows end.
 * From there `AdvanceState` moves through summoning, attack and death, pushed by the fighters'
 * clips, by `Update`'s timers, or by the return to the city. The possible endings meet in
 * `OnBattleFinished`, which goes back to `Idle`, the state that also stands for no fight.
 */
#include "view/city/raiders/npc_city_battle.h"

#include "base/log.h"
#include "engine/resources/resources.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

constexpr const char* SUMMON_PREFAB_PATH = "Character/CharacterSummonFX";

// Triggers for two animators: summon, loop and death names go to the wrapper through
// `StartEffect`, attack and idle names to the figure through `StartAnimation`. `PLAYER_WIN` is
// used on both, first on the figure and then on the wrapper.
constexpr const char* NPC_SUMMON = "npcSummonDark";
constexpr const char* NPC_LOOP = "npcLoop";
constexpr const char* NPC_ATTACK = "npcAttack";
constexpr const char* NPC_DEATH = "npcDeathDark";
constexpr const char* PLAYER_SUMMON = "playerSummon";
constexpr const char* PLAYER_LOOP = "playerLoop";
constexpr const char* PLAYER_ATTACK = "playerAttack";
constexpr const char* PLAYER_WIN = "playerWin";
constexpr const char* PLAYER_DEATH = "playerDeath";
constexpr const char* IDLE_ANIM = "idle";

void Dismiss(const base::Weak<NPCCityObject>& fighter) {
    if (fighter) {
        fighter->GetNode().Destroy();
    }
}

}  // namespace

NPCCityBattle::NPCCityBattle(NPCCityPointInfo info, const base::Ref<BattleSlot>& battleSlot, bool withAnimation)
    : _info(std::move(info)), _battleSlot(battleSlot), _inCity(Flow().CurrentState() == GameFlowState::VILLAGE) {
    _npc = Summon(_info.type, battleSlot->npc);
    _npc->Info = _info;
    _npc->StartEffect(withAnimation ? NPC_SUMMON : NPC_LOOP);
    ListenToSlot(true);
}

// Without a model only a warning is logged. The wrapper is still made, so callers can use the
// result without a null check.
base::Ref<NPCCityObject> NPCCityBattle::Summon(const std::string& heroId, const base::Ref<engine::Node>& place) {
    const auto model = NPCVisualData::GetHeroVisualObject(heroId, LODLevelMask::LOD0);
    if (!model) {
        base::Log::Warning("[NPCCityBattle] There is no figure of \"{}\"", heroId);
    }
    const auto fighter = engine::Clone(engine::Resources::Require<NPCCityObject>(SUMMON_PREFAB_PATH), place);
    fighter->Init(_info.slot_id, model, place, *this);
    return fighter;
}

void NPCCityBattle::Destroy() {
    Dismiss(_player);
    Dismiss(_npc);
    _currentState = AnimationState::Idle;
    MarkDestroyed();
}

void NPCCityBattle::ListenToSlot(bool listen) {
    const auto click = _battleSlot->GetNode().GetOrAdd<VisualObject>()->GetEvent<VisualEventClick>();
    // Removing before adding keeps a single subscription, however often listening is switched on.
    click->actionCallback.RemoveAll(this);
    if (listen) {
        click->actionCallback.Add(this, &NPCCityBattle::OnClick);
    }
}

void NPCCityBattle::OnTap(bool ignoreLock) {
    if (ignoreLock || Game().tutorial->IsNotLocked("NPCs")) {
        UI().ShowPopUp(PaxUINames::NPC_POPUP, ControllerType("NPCCityPopupController"),
                       ControllerParameters::Empty()
                           ->AddParameter("NPCCityData", _info)
                           ->AddBoolParameter(PaxUIManager::HUD_VISIBLE, false));
    }
    // Sent even when the tutorial lock has kept the popup shut.
    Game().cityFights->SendCityNPCClicked(_info);
}

void NPCCityBattle::CreatePlayer() {
    // The slot takes no clicks during the fight; `OnPlayerDeath` turns them on again when the
    // raider has won.
    ListenToSlot(false);
    const auto& preset = Game().heroes->activePreset;
    _player = Summon(preset ? preset->hero->type : std::string(), _battleSlot->player);
    _player->StartEffect(PLAYER_SUMMON);
    _currentState = AnimationState::PlayerSummon;
}

void NPCCityBattle::BattleResult(bool playerWin, base::Action<> onFinished) {
    _playerWin = playerWin;
    _battleFinishedCallback = std::move(onFinished);
}

// One step per call. In `Idle` and `Death` it does nothing, so a surplus call is harmless.
void NPCCityBattle::AdvanceState() {
    if (_currentState == AnimationState::PlayerSummon) {
        _currentState = AnimationState::Attack;
        _npc->StartAnimation(NPC_ATTACK);
        _player->StartAnimation(PLAYER_ATTACK);
    } else if (_currentState == AnimationState::Attack) {
        // The winner's figure animates while the loser's wrapper plays its death. On a win the
        // hero gets `playerWin` and the raider `npcDeathDark`; on a loss the raider gets `idle`
        // and the hero `playerDeath`.
        _currentState = AnimationState::Death;
        (_playerWin ? _player : _npc)->StartAnimation(_playerWin ? PLAYER_WIN : IDLE_ANIM);
        (_playerWin ? _npc : _player)->StartEffect(_playerWin ? NPC_DEATH : PLAYER_DEATH);
    }
}

void NPCCityBattle::Update(float deltaTime) {
    if (_currentState == AnimationState::Idle) {
        return;
    }
    if (_currentState == AnimationState::Attack) {
        _attackTimer += deltaTime;
        // Blows give way to the death only while the city is shown. Away from it the attack lasts
        // until the overall limit below.
        if (_attackTimer > ATTACK_DURATION && _inCity) {
            AdvanceState();
            return;
        }
    }
    // Counts from the start of the fight, across its states. If the summoning takes 2 seconds, the
    // attack ends at about 7, which leaves the death about 5 before the limit of 12.
    _animationTimer += deltaTime;
    if (_animationTimer > ANIMATION_DURATION_APROX) {
        End();
    }
}

void NPCCityBattle::OnEnable() {
    _inCity = true;
    _npc->StartEffect(NPC_LOOP);
    if (_player) {
        _player->StartEffect(PLAYER_LOOP);
    }
    if (_currentState != AnimationState::Idle) {
        CoroutineManager::Instance().StartCoroutine(Advance());
    }
}

/// The clip that would have moved the fight on was rewound when the city was hidden.
base::Task NPCCityBattle::Advance() {
    // Lets the triggers set in `OnEnable` go through a frame first. The step then taken skips the
    // rest of the interrupted phase: a summoning becomes an attack, an attack a death.
    co_await base::EndOfFrame();
    AdvanceState();
}

void NPCCityBattle::OnPlayerSummoned() {
    // `Advance` may have moved the fight on already. Without this check a late clip would cut the
    // attack short.
    if (_currentState == AnimationState::PlayerSummon) {
        AdvanceState();
    }
}

void NPCCityBattle::OnNPCDeath() {
    if (_player) {
        _player->StartEffect(PLAYER_WIN);
    }
}

void NPCCityBattle::End() {
    if (_currentState != AnimationState::Idle) {
        _playerWin ? OnBattleFinished() : OnPlayerDeath();
    }
}

void NPCCityBattle::OnPlayerDeath() {
    Dismiss(_player);
    _npc->StartAnimation(IDLE_ANIM);
    ListenToSlot(true);
    OnBattleFinished();
}

void NPCCityBattle::OnBattleFinished() {
    _currentState = AnimationState::Idle;
    _animationTimer = _attackTimer = 0;
    // State and timers are reset first, and the callback is taken out before it runs, so a second
    // ending finds nothing left to call.
    base::CallIfSet(std::exchange(_battleFinishedCallback, {}));
}

}  // namespace tidecrown
