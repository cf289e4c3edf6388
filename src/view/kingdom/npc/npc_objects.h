#pragma once

#include "view/kingdom/camera/zoom_masks.h"
#include "view/kingdom/map_objects.h"
#include "view/kingdom/npc/npc_base_object.h"

namespace tidecrown {

class MarchData;
class NPCData;
class NPCVisualData;
class SceneObjectPool;

/// Material flags. A raider is locked while the player has not defeated the level below.
enum class NPCState { Locked = 1, Unlocked = 2 };

/// The stage of a duel: child 0 holds the raider, child 1 the hero. Its clips end by calling `OnAnimationEnded`.
class NPCMapAnimation final : public VisualObject {
public:
    void OnAnimationEnded() { onAnimationEnded.Raise(); }
    void DescribeFields(engine::Fields& fields) override;

    base::Event<> onAnimationEnded;
};

/// A raider on the map, who duels with the hero of a fleet that comes for them.
/// Fields: objectDummy, meshRenderer (of the lock).
class NPCMapObject final : public NPCBaseObject {
public:
    static constexpr const char* ANIMATION_NPC_LOSS = "_NPC_LOSS_";
    static constexpr const char* ANIMATION_NPC_WIN = "_NPC_WIN_";

    void Init(const NPCData& npc, const base::Ref<NPCVisualData>& visualData, LODLevelMask lod);
    void SetActive(bool active) override;
    /// During a duel the figure stays.
    void OnLODChanged(LODLevelMask lod);
    void UpdateLevelLimit(const NPCData& npc);

    void StartBattleAnimation(const base::Ref<MarchData>& march);
    /// The raider wins unless the server soon reports a defeat.
    void WaitForBattleResult(const base::Ref<MarchData>& march);
    void OnNPCWin() const { Trigger(ANIMATION_NPC_WIN); }
    /// The seconds that the fall takes.
    float OnNPCDefeated();

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Task WaitForServerResponse(float seconds);
    void Trigger(const char* name) const;
    void OnAnimationEnded();
    void RemoveFigure();

    Livery meshRenderer;
    base::Weak<NPCVisualData> npcVisualData;
    std::string _code;
    base::Weak<SceneObjectPool> activePrefab;

    base::Weak<NPCMapAnimation> animationObject;
    base::Weak<engine::Node> heroVisualData;
    base::Weak<SceneObjectPool> activeHeroPrefab;
    base::Weak<MarchData> marchData;
    base::TaskHandle waitingForBattleStatus;
};

/// A raider's level. Fields: lockIcon, baseLevel.
class KingdomNPCHUD final : public KingdomHUD {
public:
    void Init(const NPCData& npc);
    void UpdateLevelLimit(const NPCData& npc);

    void DescribeFields(engine::Fields& fields) override;

private:
    base::Weak<engine::Node> lockIcon;
    base::Weak<engine::WorldText> baseLevel;
};

}  // namespace tidecrown
