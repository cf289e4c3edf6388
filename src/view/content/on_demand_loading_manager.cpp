/*
 * Raises and drops the loading veil as asset requests start and finish waiting. The manager
 * subscribes to the bundle notifications when it is built, and acts on those whose content item
 * carries the locking label. Reset and Close both end the subscription, and nothing here renews
 * it.
 */
#include "view/content/on_demand_loading_manager.h"

#include "model/game/prompts.h"
#include "view/content/asset_request.h"
#include "view/content/bundles/bundle_content.h"

namespace tidecrown {
namespace {

using namespace AssetBundles;

bool LocksUI(const Notification& notification) {
    return notification.GetData<ContentItem>(Notification::CONTENT_ITEM).HasLabel("LockUIWhileLoading");
}

// The bare address serves as the identity of the request for both showing and hiding the veil. It
// holds no reference and is not dereferenced here.
const void* SenderOf(const Notification& notification) {
    return notification.GetData<base::Ref<AbstractAssetRequest>>(Notification::ASSET_REQUEST).Get();
}

}  // namespace

OnDemandLoadingManager::OnDemandLoadingManager() {
    Notifications::Instance().Subscribe(this);
}

void OnDemandLoadingManager::Reset() {
    Notifications::Instance().Unsubscribe(this);
}

void OnDemandLoadingManager::Close() {
    Notifications::Instance().Unsubscribe(this);
}

void OnDemandLoadingManager::Notify(const Notification& notification) {
    if (notification.Type() == EventType::AssetRequestWaitingStarted) {
        TryShowLoadingVeil(notification);
    } else if (notification.Type() == EventType::AssetRequestWaitingFinished) {
        TryHideLoadingVeil(notification);
    }
}

void OnDemandLoadingManager::TryShowLoadingVeil(const Notification& notification) {
    if (LocksUI(notification)) {
        Prompts::ShowLoadingVeil(SenderOf(notification));
    }
}

void OnDemandLoadingManager::TryHideLoadingVeil(const Notification& notification) {
    if (LocksUI(notification)) {
        Prompts::HideLoadingVeil(SenderOf(notification));
    }
}

}  // namespace tidecrown
