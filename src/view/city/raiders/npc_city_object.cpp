/*
 * Wraps one fighter's figure and links it to its battle: triggers go down to the wrapper's or the
 * figure's animator, while clip moments and taps go up to `NPCCityBattle` through a weak
 * reference.
 */
#include "view/city/raiders/npc_city_object.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/world/box_collider.h"
#include "view/city/raiders/npc_city_battle.h"

namespace tidecrown {

template <void (NPCCityBattle::*moment)()>
void NPCCityObject::TellBattle() {
    // A clip can reach its moment after the battle has gone; the call is then dropped.
    if (const auto battle = _battle.Lock()) {
        (battle.Get()->*moment)();
    }
}

void NPCCityObject::DescribeFields(engine::Fields& fields) {
    NPCBaseObject::DescribeFields(fields);
    // The clips find these operations by name, so the strings must match theirs. `OnPlayerWin`
    // leads straight to the end of the battle.
    fields.Operation("OnPlayerSummoned", this, &NPCCityObject::TellBattle<&NPCCityBattle::OnPlayerSummoned>);
    fields.Operation("OnPlayerWin", this, &NPCCityObject::TellBattle<&NPCCityBattle::OnBattleFinished>);
    fields.Operation("OnPlayerDeath", this, &NPCCityObject::TellBattle<&NPCCityBattle::OnPlayerDeath>);
    fields.Operation("OnNPCDeath", this, &NPCCityObject::OnNPCDeath);
}

void NPCCityObject::Init(int slotId, const base::Ref<engine::Node>& model, const base::Ref<engine::Node>& parent,
                         NPCCityBattle& battle) {
    engine::Node& node = GetNode();
    node.SetParent(parent, engine::Keep::Local);
    // Puts the wrapper exactly on its place, whatever transform the prefab was saved with.
    node.SetLocalPosition(engine::Vec3(0));
    node.SetLocalScale(engine::Vec3(1));
    node.SetLocalRotation(engine::NO_ROTATION);
    SlotId = slotId;
    _battle = &battle;
    if (model) {
        visualObject = model->Clone(&node);
        AdjustTransform();
    }
    // Looked up after the figure is cloned, so that its renderer can be found. The collider gives
    // the click something to hit.
    if (const auto renderer = node.GetInChildren<engine::Renderer>(engine::Search::All)) {
        renderer->GetNode().GetOrAdd<engine::BoxCollider>();
        renderer->GetNode().GetOrAdd<VisualObject>()->SubscribeToEvent<VisualEventClick>(this, &NPCCityObject::OnClick);
    }
}

void NPCCityObject::StartEffect(const char* trigger) const {
    GetNode().Get<engine::Animator>()->SetTrigger(trigger);
}

void NPCCityObject::StartAnimation(const char* trigger) const {
    if (const auto animator = visualObject ? visualObject->Get<engine::Animator>() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

void NPCCityObject::OnTap(bool ignoreLock) {
    // `NPCCityBattle` fills `Info` for the raider alone, after `Init`.
    if (Info && _battle) {
        _battle->OnTap(ignoreLock);
    }
}

void NPCCityObject::OnNPCDeath() {
    TellBattle<&NPCCityBattle::OnNPCDeath>();
    OnNpcDeath.Raise();
}

}  // namespace tidecrown
