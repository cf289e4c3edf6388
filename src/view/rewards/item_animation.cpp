/*
 * Moves one reward icon from its start to a resting point and on to its end, while the clip's
 * events decide when each leg begins and ends. Init fills a pooled icon and starts the first leg,
 * OnUpdate moves it, and the end event calls the finish action given to Init. The leg times come
 * from the same clip as the events, so that movement and events agree.
 */
#include "view/rewards/item_animation.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/fields.h"
#include "model/registry/sprites.h"
#include "model/text/formatter.h"
#include "view/content/sprite_assets.h"

namespace tidecrown {

namespace {

constexpr double LARGEST_AMOUNT_IN_FULL = 999;

}  // namespace

void ItemAnimation::Init(const RewardItemInfo& info, const RewardAnimationInfo& animInfo, OnFinished finishAction) {
    _info = info;
    _animInfo = animInfo;
    _finishAction = std::move(finishAction);
    Enter(State::TransitionStatToMid);
    _rectTransform->SetAnchoredPosition(info.startPosition);

    _text->SetText(Formatter::FormatResourceAmount(base::RoundHalfEven(info.quantity), LARGEST_AMOUNT_IN_FULL));
    const base::Ref<BaseLevelItem> level = info.item.As<BaseLevelItem>();
    Show(info.item->SpriteIcon(), _icon, _iconHighlight);
    Show(level ? Sprites::GetBackgroundForRarity(level->rarity) : nullptr, _iconRarity, _iconRarityHighlight);
}

void ItemAnimation::Show(const SpriteConfig* sprite, const base::Weak<engine::Image>& image,
                         const base::Weak<engine::Image>& highlight) {
    // The handles are copied into the closure, because the sprite may arrive after this call has
    // returned.
    const auto setSprite = [image, highlight](const base::Ref<engine::Sprite>& shown) {
        for (const base::Weak<engine::Image>& target : {image, highlight}) {
            target->SetSprite(shown);
            target->SetEnabled(static_cast<bool>(shown));
        }
    };
    // A pooled icon may still show its last item, so both images are cleared and hidden before the
    // new sprite is asked for.
    setSprite(nullptr);
    if (sprite) {
        SpriteAssets::TryGetSpriteAsync(
            sprite->Path(), [setSprite](const auto&, const auto& response) { setSprite(response.Data); },
            [self = base::Weak(this), item = _info.item](const auto&) {
                return self && self->CheckIfSpriteStillNeed(item.Get());
            });
    }
}

/// By the time a download ends, the pool may have given this icon to another item.
bool ItemAnimation::CheckIfSpriteStillNeed(const BaseItem* requestedFor) const {
    return GetNode().IsActiveInScene() && _info.item == requestedFor;
}

void ItemAnimation::OnUpdate(float deltaTime) {
    _stateTime += deltaTime;
    if (_state == State::TransitionStatToMid) {
        Place(_info.startPosition, _info.midPosition, _animInfo.midReachTime);
    } else if (_state == State::TransitionMidToEnd) {
        // The second leg counts from the leave event: leaving at 1.0 s and ending at 1.4 s gives a
        // flight of 0.4 s.
        Place(_info.midPosition, _info.endPosition, _animInfo.endReachTime - _animInfo.midLeaveTime);
    }
}

void ItemAnimation::Place(engine::Vec2 from, engine::Vec2 to, float duration) {
    // After 0.25 s of a 0.5 s leg the icon is halfway. A duration of 0 never reaches the division
    // and puts the icon at the end at once.
    const float progress = _stateTime < duration ? _stateTime / duration : 1;
    _rectTransform->SetAnchoredPosition(from + (to - from) * progress);
}

void ItemAnimation::SetActive(bool active) {
    if (!active) {
        // Dropping the action keeps a late end event from reporting an icon that is no longer in
        // use.
        _finishAction = nullptr;
    }
    GetNode().SetActive(active);
}

void ItemAnimation::ReachMidPointAnimEvent() {
    // The last update may have stopped short of the point, so the icon is set on it exactly.
    _rectTransform->SetAnchoredPosition(_info.midPosition);
    Enter(State::StationaryMid);
}

void ItemAnimation::LeaveMidPointAnimEvent() {
    Enter(State::TransitionMidToEnd);
}

void ItemAnimation::ReachEndPointAnimEvent() {
    base::CallIfSet(_finishAction, base::Ref(this));
}

// The time restarts with each state, since Place measures progress from the beginning of the
// current leg.
void ItemAnimation::Enter(State state) {
    _state = state;
    _stateTime = 0;
}

void ItemAnimation::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("text", _text);
    fields.Add("icon", _icon);
    fields.Add("iconHighlight", _iconHighlight);
    fields.Add("iconRarity", _iconRarity);
    fields.Add("iconRarityHighlight", _iconRarityHighlight);
    fields.Add("rectTransform", _rectTransform);
}

void RewardAnimEvents::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("itemAnimation", _itemAnimation);
    // The operations carry the names that the clip calls, the same constants by which the manager
    // looks up the event times.
    fields.Operation(RewardAnimationInfo::midReachEvent, this, &RewardAnimEvents::ReachMidPointAnimEvent);
    fields.Operation(RewardAnimationInfo::midLeaveEvent, this, &RewardAnimEvents::LeaveMidPointAnimEvent);
    fields.Operation(RewardAnimationInfo::endReachEvent, this, &RewardAnimEvents::ReachEndPointAnimEvent);
}

}  // namespace tidecrown
