#pragma once

#include <vector>

#include "model/game/base_manager.h"
#include "view/rewards/item_animation.h"

namespace engine {
class Camera;
}

namespace tidecrown {

class BaseComponent;
class RewardAnimation;
struct Loots;

/// Flies a collected reward to the top of the screen, and claims it when it arrives.
class RewardsAnimationManager final : public BaseManager {
public:
    void Init();
    void OnUpdate(float deltaTime);
    /// Drops the rewards in flight unclaimed: the next login brings them.
    void Reset() override;

    /// From the centre of a screen element. Without one, the reward is claimed at once.
    void ShowRewardsRectTransform(const Loots& loots, const base::Ref<BaseComponent>& element);
    /// The same for a reward that the player's state holds already: nothing is claimed when it arrives.
    void ShowCreditedRewards(const Loots& loots, const base::Ref<BaseComponent>& element);
    /// From a point of the city or the map.
    void ShowRewardsWorldPosition(const Loots& loots, engine::Vec3 position);
    /// From a point of the screens' own world.
    void ShowRewardsUIPosition(const Loots& loots, engine::Vec3 position);
    /// A reward with nothing to show is claimed at once, an empty one not at all.
    void ShowRewards(const Loots& loots, engine::Vec2 canvasPosition, bool claims = true);

    /// What a reward shows, the most precious first.
    [[nodiscard]] static std::vector<RewardItemInfo> BuildRewardInfo(const Loots& loots, engine::Vec2 startPosition);

private:
    /// The icons' parent, on top of the screens.
    [[nodiscard]] static base::Ref<engine::Node> GetPoolContainer();
    [[nodiscard]] static base::Ref<engine::Camera> GetCamera();

    std::vector<base::Ref<RewardAnimation>> _rewardAnimations;
    base::Ref<ObjectPool<ItemAnimation>> _objectPool;
    RewardAnimationInfo _animInfo;
};

}  // namespace tidecrown
