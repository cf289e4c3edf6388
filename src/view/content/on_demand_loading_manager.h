#pragma once

#include "model/game/base_manager.h"
#include "model/game/bundle_notifications.h"

namespace tidecrown {

/// Holds the loading veil up while an asset request waits for content that is labelled to lock the UI.
class OnDemandLoadingManager final : public BaseManager, public AssetBundles::INotificationsListener {
public:
    OnDemandLoadingManager();

    void Reset() override;
    void Close() override;
    void Notify(const AssetBundles::Notification& notification) override;

private:
    static void TryShowLoadingVeil(const AssetBundles::Notification& notification);
    static void TryHideLoadingVeil(const AssetBundles::Notification& notification);
};

}  // namespace tidecrown
