/*
 * Lays out the icons of one reward in one or two centred rows and follows them until the last has
 * finished. The constructor takes each icon from the pool and starts it, and each icon reports
 * back through OnAnimationFinished, which returns it to the pool. When none is left, the owner is
 * told.
 */
#include "view/rewards/reward_animation.h"

#include <algorithm>
#include <array>

#include "engine/canvas/canvas.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

namespace {

constexpr float ICON_SIZE = 77;
constexpr float PADDING = 50;
constexpr float PITCH = ICON_SIZE + PADDING;

struct Rows {
    int top;
    int bottom;
};

/// For one icon, two icons, and so on.
constexpr std::array<Rows, RewardAnimation::MAX_ICONS> DISTRIBUTION = {
    {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 3}, {3, 3}, {3, 4}, {4, 4}}};

/// From the middle of a line of icons to the first of them.
float GetStartPositionOffset(int lineLength) {
    // Three icons give 127, one whole pitch; four give 190.5.
    return static_cast<float>(lineLength - 1) / 2 * PITCH;
}

}  // namespace

RewardAnimation::RewardAnimation(base::Ref<ObjectPool<ItemAnimation>> pool, const RewardAnimationInfo& animInfo,
                                 const std::vector<RewardItemInfo>& items, OnFinished onFinished)
    : _animPool(std::move(pool)), _animatonFinishedEvent(std::move(onFinished)) {
    const base::Ref<engine::Canvas> canvas = UI().Canvas();
    // Items past the eighth get no icon.
    const int iconCount = std::min(static_cast<int>(items.size()), MAX_ICONS);
    for (int index = 0; index < iconCount; ++index) {
        RewardItemInfo info = items[index];
        info.midPosition = GetMidPosition(index + 1, iconCount) * canvas->GetNode().LocalScale().x;
        // Keeping the same x makes the icon leave straight upwards.
        info.endPosition = {info.midPosition.x, canvas->GetRect().Height() / 2};
        _animations.push_back(_animPool->GetObject());
        _animations.back()->Init(info, animInfo, base::Bind(this, &RewardAnimation::OnAnimationFinished));
    }
}

engine::Vec2 RewardAnimation::GetMidPosition(int index, int iconCount) {
    // Icon 4 of 5 has two icons above and three in its row: column 1, x = 127 - 127 = 0, y = 63.5
    // - 127 = -63.5. A single row lies at y = 0.
    const Rows rows = DISTRIBUTION.at(iconCount - 1);
    const bool onTop = index <= rows.top;
    const int column = onTop ? index - 1 : index - 1 - rows.top;
    const float topY = GetStartPositionOffset(rows.bottom > 0 ? 2 : 1);
    return {static_cast<float>(column) * PITCH - GetStartPositionOffset(onTop ? rows.top : rows.bottom),
            onTop ? topY : topY - PITCH};
}

void RewardAnimation::OnUpdate(float deltaTime) {
    for (const base::Ref<ItemAnimation>& icon : _animations) {
        icon->OnUpdate(deltaTime);
    }
}

void RewardAnimation::ForceFinish() {
    // The event is cleared first, so that taking the icons away cannot report an arrival.
    _animatonFinishedEvent = nullptr;
    for (const base::Ref<ItemAnimation>& icon : std::exchange(_animations, {})) {
        _animPool->PutObject(icon);
    }
}

void RewardAnimation::OnAnimationFinished(const base::Ref<ItemAnimation>& icon) {
    std::erase(_animations, icon);
    _animPool->PutObject(icon);
    if (_animations.empty()) {
        // This comes last, because the listener may let go of this object.
        base::CallIfSet(_animatonFinishedEvent, base::Ref(this));
    }
}

}  // namespace tidecrown
