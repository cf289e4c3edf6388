#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/globals.h"
#include "model/game/base_manager.h"
#include "model/social/alliance/alliance_news.h"
#include "model/social/notifications/notification_data.h"

namespace tidecrown {

class Hero;
class INotification;
class MarchData;
class NotificationTrigger;
class TimerCalv;
enum class ShopItemAction;
struct ItemInstance;

/// Turns what happened into a banner, or into null when it is not worth one.
class NotificationBuilder {
public:
    [[nodiscard]] static base::Ref<NotificationData> BuildParticular(const INotification& notification);
    [[nodiscard]] static base::Ref<NotificationData> BuildDefault(const INotification& notification);
};

/// The queue of banners, which the HUD shows one at a time.
class NotificationManager final : public BaseManager {
public:
    using BannerEvent = base::Event<const base::Ref<NotificationData>&>;

    NotificationManager();
    void Reset() override;

    /// A banner starts showing, and its time is up. The listeners of both outlive the manager.
    static BannerEvent& OnNotifShow() { return base::Global<Listeners>()._notifShowDelegate; }
    static BannerEvent& OnNotifComplete() { return base::Global<Listeners>()._notifCompleteDelegate; }
    static auto SubscribeToNotifShow(auto... listener) { return OnNotifShow().Add(listener...); }
    static void UnsubscribeFromNotifShow(auto... listener) { OnNotifShow().Remove(listener...); }
    static auto SubscribeToNotifComplete(auto... listener) { return OnNotifComplete().Add(listener...); }
    static void UnsubscribeFromNotifComplete(auto... listener) { OnNotifComplete().Remove(listener...); }

    /// Words the banner now, and queues it with the sound of its kind.
    void CreateNotification(const base::Ref<INotification>& notification);
    /// Drops a blank banner, and any banner while the tutorial locks them.
    void AddNotification(const base::Ref<NotificationData>& banner);
    void RegisterNotificationTrigger(const base::Ref<NotificationTrigger>& trigger);
    /// The forge, made after the queue, is wired to this by the program.
    void AnnounceCraftedAtOnce(const ItemInstance& item);
    /// Answers the rarity of the cargo quest that a timer offloads, or none: the cargo, made after the queue, is named
    /// here by the program. Until then a cargo's banner names no rarity.
    using CargoRarity = std::function<std::optional<int>(const TimerCalv& timer)>;
    void SetCargoRarity(CargoRarity query) { _cargoRarity = std::move(query); }
    [[nodiscard]] std::optional<int> CargoRarityOf(const TimerCalv& timer) const {
        return _cargoRarity ? _cargoRarity(timer) : std::nullopt;
    }

    void Update(double deltaTime);
    void CompleteNotification(base::Ref<NotificationData> banner);
    /// Tells no listener.
    void RemoveNotification(base::Ref<NotificationData> banner);
    /// Completes every banner.
    void RemoveAll();

private:
    struct Listeners {
        BannerEvent _notifShowDelegate;
        BannerEvent _notifCompleteDelegate;
    };

    void OnMarchCreated(const base::Ref<MarchData>& march);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);
    void AnnounceTimer(const base::Ref<TimerCalv>& timer, const base::Ref<MarchData>& march);
    void AnnounceAllianceNews(const AllianceNews& news);
    void AnnounceNewMails();
    void AnnounceItemAction(const std::string& code, int count, ShopItemAction action);
    void AnnounceHeroLevel(const base::Ref<Hero>& hero);

    std::vector<base::Ref<NotificationData>> _notifications;  // the first is on screen
    bool _notifOn = false;                                    // the first has been announced
    std::vector<base::Ref<NotificationTrigger>> _notificationTriggers;
    CargoRarity _cargoRarity;
};

}  // namespace tidecrown
