/*
 * Turns a collected reward into flying icons and claims it once they have all arrived. The public
 * entry points convert their position to the canvas and meet in ShowRewards, which builds the icon
 * list, starts a RewardAnimation and keeps it until its callback removes it. Init has to run
 * first, since it creates the icon pool and reads the leg times from the clip. Claiming hangs on
 * the callback alone, so a flight that Reset cuts short claims nothing.
 */
#include "view/rewards/rewards_animation_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/clip.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/fields.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/resources/rss.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/game/game_manager.h"
#include "view/content/project_resources.h"
#include "view/rewards/reward_animation.h"
#include "view/scene/camera_controller.h"
#include "view/scene/camera_manager.h"
#include "view/scene/scene_utils.h"
#include "view/ui/components/base_component.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

namespace {

constexpr const char* CONTAINER_NAME = "RewardAnimPoolContainer";
constexpr const char* TEMPLATE_PATH = "Assets/Resources/UI/ui_anim/_collectAnim/RewardAnimation.template.json";
constexpr const char* ANIMATION_CLIP_PATH = "Assets/Resources/UI/ui_anim/_collectAnim/anim/rewardAnimation.anim";

using Icons = std::vector<RewardItemInfo>;

float TimeOf(const engine::Clip& clip, const std::string& eventName) {
    const auto found = std::ranges::find(clip.Events(), eventName, &engine::ClipEvent::call);
    // A clip without the event stops Init here, rather than leaving a leg with a time of 0.
    if (found == clip.Events().end()) {
        throw std::runtime_error("The reward clip lacks the event " + eventName);
    }
    return found->time;
}

// The start position stays at its default here; BuildRewardInfo fills it in for all groups
// together.
Icons IconsOf(const RewardsManager::Amounts& amounts, ItemCategory category) {
    Icons icons;
    Game().rewards->ParseKeyQuantityLoots(amounts, category, [&icons](const base::Ref<BaseItem>& item, double amount) {
        icons.push_back({item, amount});
    });
    return icons;
}

Icons GearIconsOf(const Loots& loots) {
    Icons icons;
    for (const auto& [instanceId, gear] : loots.RegularGears) {
        // Gear without a level gets no icon, though it remains part of the reward that is claimed.
        // Each piece has its own icon with the amount 1.
        if (const base::Ref<HeroItemLevel> level = RewardsManager::GetGearLevel(gear)) {
            icons.push_back({level, 1});
        }
    }
    return icons;
}

// Sorts its own copy by the given member, largest first. Each item must really be an Item, as the
// result of the cast is read directly. Icons with equal keys come in no fixed order.
template <class Item, class Key>
Icons HighestFirst(Icons icons, Key Item::* key) {
    std::ranges::sort(icons, std::greater(), [key](const RewardItemInfo& icon) { return *icon.item.As<Item>().*key; });
    return icons;
}

}  // namespace

void RewardsAnimationManager::Init() {
    _objectPool =
        PoolManager::Instance().AddPool(ProjectResources::GetAsset<ItemAnimation>(TEMPLATE_PATH), GetPoolContainer());
    const base::Ref<engine::Clip> clip = ProjectResources::GetAsset<engine::Clip>(ANIMATION_CLIP_PATH);
    _animInfo = {.midReachTime = TimeOf(*clip, RewardAnimationInfo::midReachEvent),
                 .midLeaveTime = TimeOf(*clip, RewardAnimationInfo::midLeaveEvent),
                 .endReachTime = TimeOf(*clip, RewardAnimationInfo::endReachEvent)};
}

void RewardsAnimationManager::OnUpdate(float deltaTime) {
    // Moving the icons finishes none of them; that comes from the clip's events, so the list does
    // not change during this loop.
    for (const base::Ref<RewardAnimation>& animation : _rewardAnimations) {
        animation->OnUpdate(deltaTime);
    }
}

void RewardsAnimationManager::Reset() {
    // The list is emptied before the flights are ended, and ForceFinish drops their callbacks, so
    // none of them claims its reward.
    for (const base::Ref<RewardAnimation>& animation : std::exchange(_rewardAnimations, {})) {
        animation->ForceFinish();
    }
}

void RewardsAnimationManager::ShowRewardsRectTransform(const Loots& loots, const base::Ref<BaseComponent>& element) {
    if (element.IsAlive()) {
        ShowRewardsUIPosition(loots, UIUtils::CenterPositionToWorldPosition(element->GetRect()));
    } else {
        // With no element to fly from there is no animation whose arrival could claim the reward,
        // so it is claimed here.
        Game().rewards->ClaimRewards(loots);
    }
}

void RewardsAnimationManager::ShowCreditedRewards(const Loots& loots, const base::Ref<BaseComponent>& element) {
    // If the element is gone nothing is left to do, because the player already has the reward.
    if (element.IsAlive()) {
        const engine::Vec3 centre = UIUtils::CenterPositionToWorldPosition(element->GetRect());
        ShowRewards(loots, UIUtils::GetCanvasPositionFromWorldPosition(*UI().GetUICamera(), centre), false);
    }
}

void RewardsAnimationManager::ShowRewardsWorldPosition(const Loots& loots, engine::Vec3 position) {
    // Points of the scene are seen through the scene's camera, while those of the screens go
    // through the UI camera; the wrong one would start the icons in the wrong place.
    ShowRewards(loots, UIUtils::GetCanvasPositionFromWorldPosition(*GetCamera(), position));
}

void RewardsAnimationManager::ShowRewardsUIPosition(const Loots& loots, engine::Vec3 position) {
    ShowRewards(loots, UIUtils::GetCanvasPositionFromWorldPosition(*UI().GetUICamera(), position));
}

void RewardsAnimationManager::ShowRewards(const Loots& loots, engine::Vec2 canvasPosition, bool claims) {
    if (loots.IsEmpty()) {
        return;
    }
    const Icons icons = BuildRewardInfo(loots, canvasPosition);
    if (icons.empty()) {
        // No icon means no arrival, so the claim cannot wait for the callback.
        if (claims) {
            Game().rewards->ClaimRewards(loots);
        }
        return;
    }
    // The reward is copied into the callback, since the caller's object may be gone when the icons
    // arrive. Claiming uses this full reward, not the icons, which may be fewer.
    auto onArrived = Guarded([this, loots, claims](const base::Ref<RewardAnimation>& animation) {
        if (claims) {
            Game().rewards->ClaimRewards(loots);
        }
        std::erase(_rewardAnimations, animation);
    });
    // Screens that have opened since the login would cover the icons.
    GetPoolContainer()->MoveToLast();
    _rewardAnimations.push_back(base::Make<RewardAnimation>(_objectPool, _animInfo, icons, std::move(onArrived)));
}

// RewardAnimation shows only the first eight icons, so the order of the groups decides what is
// seen. With 1 currency, 3 shard, 2 gear and 4 material icons, the two materials of lowest rarity
// are left out of the flight but still claimed.
Icons RewardsAnimationManager::BuildRewardInfo(const Loots& loots, engine::Vec2 startPosition) {
    RewardsManager::Amounts currencies;
    // The two currencies are taken out of a copy, so that they lead the list and do not appear
    // again among the other resources at its end.
    RewardsManager::Amounts otherResources = loots.Resources;
    for (const char* currency : {RSS::HARD_CURRENCY, RSS::ALLIANCE_CURRENCY}) {
        // Both keys are entered whether or not the reward holds them.
        currencies[currency] = otherResources.ValueOr(currency);
        otherResources.erase(currency);
    }
    const Icons groups[] = {
        IconsOf(currencies, ItemCategory::Resource),
        IconsOf(loots.Shards, ItemCategory::Shard),
        HighestFirst(GearIconsOf(loots), &BaseLevelItem::rarity),
        HighestFirst(IconsOf(loots.RegularMaterials, ItemCategory::Material), &BaseLevelItem::rarity),
        HighestFirst(IconsOf(loots.ShopItems, ItemCategory::ShopItem), &ItemData::display_order),
        IconsOf(otherResources, ItemCategory::Resource),
    };
    Icons icons;
    for (const Icons& group : groups) {
        for (const RewardItemInfo& icon : group) {
            icons.push_back({icon.item, icon.quantity, startPosition});
        }
    }
    return icons;
}

base::Ref<engine::Node> RewardsAnimationManager::GetPoolContainer() {
    engine::Node& canvas = UI().Canvas()->GetNode();
    const base::Ref<engine::Node> container = canvas.Find(CONTAINER_NAME);
    // The container is made on first use and found by its name afterwards, so repeated calls do
    // not add more nodes.
    return container ? container : base::Ref(&engine::RectTransform::Create(CONTAINER_NAME, &canvas)->GetNode());
}

base::Ref<engine::Camera> RewardsAnimationManager::GetCamera() {
    // The camera is looked up for each reward, so the conversion follows whichever controller is
    // current.
    return Game().cameraManager->CurrentCamera->mainCamera;
}

}  // namespace tidecrown
