#pragma once

#include "engine/math.h"
#include "engine/scene/behaviour.h"
#include "model/designdata/types/base_item.h"
#include "view/scene/pool_manager.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace tidecrown {

/// When the icon's clip raises its three events, in seconds.
struct RewardAnimationInfo {
    static constexpr const char* midReachEvent = "ReachMidPointAnimEvent";
    static constexpr const char* midLeaveEvent = "LeaveMidPointAnimEvent";
    static constexpr const char* endReachEvent = "ReachEndPointAnimEvent";

    float midReachTime = 0;
    float midLeaveTime = 0;
    float endReachTime = 0;
};

/// One icon to show, and its way over the canvas.
struct RewardItemInfo {
    base::Ref<BaseItem> item;
    double quantity = 0;
    engine::Vec2 startPosition{0};
    engine::Vec2 midPosition{0};
    engine::Vec2 endPosition{0};
};

/// One flying icon with its amount. Its clip scales and fades it and says when each leg of the flight ends;
/// this class moves it.
class ItemAnimation final : public engine::Behaviour, public IPoolMonoObject {
public:
    using OnFinished = base::Action<const base::Ref<ItemAnimation>&>;

    void Init(const RewardItemInfo& info, const RewardAnimationInfo& animInfo, OnFinished finishAction);
    void OnUpdate(float deltaTime);
    void SetActive(bool active) override;

    void ReachMidPointAnimEvent();
    void LeaveMidPointAnimEvent();
    void ReachEndPointAnimEvent();

    void DescribeFields(engine::Fields& fields) override;

private:
    enum class State { TransitionStatToMid, StationaryMid, TransitionMidToEnd };

    void Enter(State state);
    void Place(engine::Vec2 from, engine::Vec2 to, float duration);
    /// The images stay hidden until the sprite is there, and for good without one.
    void Show(const SpriteConfig* sprite, const base::Weak<engine::Image>& image,
              const base::Weak<engine::Image>& highlight);
    [[nodiscard]] bool CheckIfSpriteStillNeed(const BaseItem* requestedFor) const;

    base::Weak<engine::Text> _text;
    base::Weak<engine::Image> _icon;
    base::Weak<engine::Image> _iconHighlight;
    base::Weak<engine::Image> _iconRarity;
    base::Weak<engine::Image> _iconRarityHighlight;
    base::Weak<engine::RectTransform> _rectTransform;

    RewardItemInfo _info;
    RewardAnimationInfo _animInfo;
    OnFinished _finishAction;
    State _state = State::TransitionStatToMid;
    float _stateTime = 0;
};

/// Passes the events of an icon's clip to its `ItemAnimation`.
class RewardAnimEvents final : public engine::Behaviour {
public:
    void DescribeFields(engine::Fields& fields) override;

private:
    void ReachMidPointAnimEvent() { _itemAnimation->ReachMidPointAnimEvent(); }
    void LeaveMidPointAnimEvent() { _itemAnimation->LeaveMidPointAnimEvent(); }
    void ReachEndPointAnimEvent() { _itemAnimation->ReachEndPointAnimEvent(); }

    base::Weak<ItemAnimation> _itemAnimation;
};

}  // namespace tidecrown
