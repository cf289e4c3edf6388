#pragma once

#include <vector>

#include "view/rewards/item_animation.h"

namespace tidecrown {

/// The flight of one reward: up to eight icons gather in rows in the middle of the screen, then leave by its top.
class RewardAnimation final : public base::Object {
public:
    using OnFinished = base::Action<const base::Ref<RewardAnimation>&>;

    static constexpr int MAX_ICONS = 8;

    /// `items` must not be empty. `onFinished` is called when the last icon has arrived.
    RewardAnimation(base::Ref<ObjectPool<ItemAnimation>> pool, const RewardAnimationInfo& animInfo,
                    const std::vector<RewardItemInfo>& items, OnFinished onFinished);

    /// Where an icon rests, from the centre of an unscaled canvas. `index` counts from 1.
    [[nodiscard]] static engine::Vec2 GetMidPosition(int index, int iconCount);

    void OnUpdate(float deltaTime);
    /// Takes the icons away without calling back.
    void ForceFinish();

private:
    void OnAnimationFinished(const base::Ref<ItemAnimation>& icon);

    base::Ref<ObjectPool<ItemAnimation>> _animPool;
    std::vector<base::Ref<ItemAnimation>> _animations;
    OnFinished _animatonFinishedEvent;
};

}  // namespace tidecrown
