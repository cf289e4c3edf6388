/*
 * Shows a raider on the map, its duel with a hero and its level. NPCMapObject borrows a figure
 * from the pool for its code and level of detail, and for a duel also a stage and a hero.
 * StartBattleAnimation moves both figures onto the stage, a timer or OnNPCDefeated triggers the
 * ending, and OnAnimationEnded puts the raider back and returns the rest to their pools.
 */
#include "view/kingdom/npc/npc_objects.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/fields.h"
#include "engine/text/world_text.h"
#include "engine/world/box_collider.h"
#include "model/economy/statistics_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "view/kingdom/npc/npc_visual_data.h"

namespace tidecrown {

namespace {

constexpr float RESULT_WAIT_SECONDS = 3;
constexpr float DEFEAT_SECONDS = 4;

// The highest available level is itself open: with 5 available, level 5 is unlocked and level 6
// locked.
bool IsLocked(const NPCData& npc) {
    return npc.level > Game().statistics->GetAvailableNPCLevel();
}

// A figure without an animator is still moved, but plays nothing.
void Stand(engine::Node& figure, const base::Ref<engine::Node>& anchor, const char* action) {
    figure.SetParent(anchor, engine::Keep::Local);
    if (const auto animator = figure.Get<engine::Animator>()) {
        animator->SetTrigger(action);
    }
}

/// The raider stands above its reef, and a tap on it opens its tile's popup as one on the reef does.
void TakeTaps(const engine::Node& figure) {
    for (const base::Ref<engine::Renderer>& renderer : figure.GetAllInChildren<engine::Renderer>(engine::Search::All)) {
        // Figures are pooled and come through here again, so a collider from an earlier use is
        // kept rather than doubled.
        renderer->GetNode().GetOrAdd<engine::BoxCollider>();
    }
}

}  // namespace

void NPCMapAnimation::DescribeFields(engine::Fields& fields) {
    VisualObject::DescribeFields(fields);
    // The stage's clips reach the method by this name, so the two must stay the same.
    fields.Operation("OnAnimationEnded", this, &NPCMapAnimation::OnAnimationEnded);
}

// The visual data and the code are stored first because OnLODChanged looks up the figure with
// them.
void NPCMapObject::Init(const NPCData& npc, const base::Ref<NPCVisualData>& visualData, LODLevelMask lod) {
    npcVisualData = visualData;
    _code = npc.code;
    meshRenderer.Use(visualData->materialBuilder);
    OnLODChanged(lod);
    UpdateLevelLimit(npc);
}

// The figure is dropped on waking as well as on going to sleep, so a reused object never shows its
// last raider; Init fetches the new one.
void NPCMapObject::SetActive(bool active) {
    NPCBaseObject::SetActive(active);
    RemoveFigure();
}

void NPCMapObject::OnLODChanged(LODLevelMask lod) {
    const base::Ref<SceneObjectPool> figures = npcVisualData->GetNPCPrefab(_code, lod);
    if (!figures) {
        // With no pool for this level the figure goes, duel or not. A different pool replaces it
        // only outside a duel, and the same pool changes nothing.
        RemoveFigure();
    } else if (activePrefab != figures && !animationObject) {
        RemoveFigure();
        activePrefab = figures;
        visualObject = figures->Get();
        AdjustTransform();
        TakeTaps(*visualObject);
    }
}

void NPCMapObject::RemoveFigure() {
    // Any duel ends first, so that the figure is back on its anchor and off the shared stage
    // before it is pooled.
    OnAnimationEnded();
    if (visualObject && activePrefab) {
        activePrefab->Push(visualObject);
    }
    visualObject = nullptr;
    activePrefab = nullptr;
}

void NPCMapObject::UpdateLevelLimit(const NPCData& npc) {
    meshRenderer.Show(static_cast<int>(IsLocked(npc) ? NPCState::Locked : NPCState::Unlocked));
}

void NPCMapObject::StartBattleAnimation(const base::Ref<MarchData>& march) {
    const base::Ref<SceneObjectPool> heroes = npcVisualData->GetNPCPrefab(march->heroType, LODLevelMask::LOD0);
    // The stage is asked for last. Taken without a hero, it would stay held, since
    // OnAnimationEnded returns early when there is none.
    if (!heroes || !visualObject || !npcVisualData->npcBattleAnimation.GetIfNeeded(animationObject, true)) {
        return;
    }
    marchData = march;
    activeHeroPrefab = heroes;
    heroVisualData = heroes->Get();
    engine::Node& stage = animationObject->GetNode();
    stage.SetPosition(GetNode().Position());
    Stand(*visualObject, stage.Child(0), "npcAttack");
    Stand(*heroVisualData, stage.Child(1), "playerAttack");
    animationObject->onAnimationEnded.Add(this, &NPCMapObject::OnAnimationEnded);
}

void NPCMapObject::WaitForBattleResult(const base::Ref<MarchData>& march) {
    // Only the march that this duel was staged for starts the timer, and a second report while it
    // runs does not restart it.
    if (marchData == march && !waitingForBattleStatus.IsRunning()) {
        waitingForBattleStatus =
            CoroutineManager::Instance().StartCoroutine(WaitForServerResponse(RESULT_WAIT_SECONDS));
    }
}

base::Task NPCMapObject::WaitForServerResponse(float seconds) {
    co_await base::Seconds(seconds);
    OnNPCWin();
}

// The wait is 4 seconds with a stage; without one nothing plays and the answer is 0.
float NPCMapObject::OnNPCDefeated() {
    Trigger(ANIMATION_NPC_LOSS);
    return animationObject ? DEFEAT_SECONDS : 0;
}

void NPCMapObject::Trigger(const char* name) const {
    if (animationObject) {
        animationObject->GetNode().Get<engine::Animator>()->SetTrigger(name);
    }
}

// Called by the stage's event and by RemoveFigure. The hero is cleared below, so a second call for
// the same duel stops at the first check.
void NPCMapObject::OnAnimationEnded() {
    if (!animationObject || !heroVisualData || !activeHeroPrefab) {
        return;
    }
    waitingForBattleStatus.Stop();  // or it would decide the next duel of this pooled object
    marchData = nullptr;
    Stand(*visualObject, objectDummy, "idle");
    activeHeroPrefab->Push(std::exchange(heroVisualData, nullptr));
    // The stage goes back to a shared pool, so this listener must come off or the next duel on it
    // would also call this raider.
    animationObject->onAnimationEnded.Remove(this, &NPCMapObject::OnAnimationEnded);
    npcVisualData->npcBattleAnimation.AddToPool(animationObject);
}

void NPCMapObject::DescribeFields(engine::Fields& fields) {
    NPCBaseObject::DescribeFields(fields);
    fields.Add("meshRenderer", meshRenderer.renderer);
}

void KingdomNPCHUD::Init(const NPCData& npc) {
    UpdateLevelLimit(npc);
    baseLevel->SetText(std::to_string(npc.level));
}

// Uses the same test as the figure's own lock, so the two agree when both are updated.
void KingdomNPCHUD::UpdateLevelLimit(const NPCData& npc) {
    lockIcon->SetActive(IsLocked(npc));
}

void KingdomNPCHUD::DescribeFields(engine::Fields& fields) {
    KingdomHUD::DescribeFields(fields);
    fields.Add("lockIcon", lockIcon);
    fields.Add("baseLevel", baseLevel);
}

}  // namespace tidecrown
