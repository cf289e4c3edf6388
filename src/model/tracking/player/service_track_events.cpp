/*
 * Reports bundle downloads, launches from a notification, support requests and rating choices.
 * Downloads are the only part with a running state: Notify opens an entry in _downloadingContent
 * when a bundle starts and closes it when the bundle ends, and FlushData closes whatever is still
 * open when the game is interrupted. The other three build one record from current values and send
 * it on the spot.
 */
#include "model/tracking/player/service_track_events.h"

#include <cmath>

#include "base/clock.h"
#include "base/dates.h"
#include "model/game/game_manager.h"
#include "model/tracking/tracking_manager.h"
#include "platform/services/push_notifications.h"

namespace tidecrown {

// Content downloads

ContentDownloadTrackEvent::ContentDownloadTrackEvent() {
    // Listening starts with the object and not with OnInit, so bundles that load earlier are heard
    // too.
    AssetBundles::Notifications::Instance().Subscribe(this);
}

void ContentDownloadTrackEvent::OnUninit() {
    AssetBundles::Notifications::Instance().Unsubscribe(this);
}

ContentDownloadEvents ContentDownloadTrackEvent::ParseEventType(AssetBundles::EventType type, bool success) {
    switch (type) {
        case AssetBundles::EventType::BundleLoadingStarted:
            return ContentDownloadEvents::started;
        case AssetBundles::EventType::BundleLoadingFinished:
            return success ? ContentDownloadEvents::completed : ContentDownloadEvents::failed;
        default:
            return ContentDownloadEvents::undefined;
    }
}

void ContentDownloadTrackEvent::Notify(const AssetBundles::Notification& notification) {
    using AssetBundles::EventType;
    using AssetBundles::Notification;
    const EventType type = notification.Type();
    // Other notifications end here, before their name is read, so ParseEventType never yields
    // undefined for this caller.
    if (type != EventType::BundleLoadingStarted && type != EventType::BundleLoadingFinished) {
        return;
    }
    const auto name = notification.GetData<std::string>(Notification::NAME);
    const auto open = _downloadingContent.find(name);
    if (type == EventType::BundleLoadingStarted) {
        // A second start keeps the first entry and its start time, so the duration runs from the
        // first one.
        if (open != _downloadingContent.end()) {
            base::Log::Info("[Tracking][AssetBundle] Downloading the same Asset Bundle multiple times!");
            return;
        }
        // The reference stays good through the call below: map entries do not move, and the
        // started status erases nothing.
        const DownloadingContent& content =
            _downloadingContent[name] = {GetDownloadedKBs(notification), name, base::Clock::UtcNow()};
        OnContentDownload(content, ContentDownloadEvents::started);
        return;
    }
    // Without an entry there is no start time to measure from, so no record is sent.
    if (open == _downloadingContent.end()) {
        base::Log::Info("[Tracking][AssetBundle] Downloaded an Asset Bundle which was not logged as started!");
        return;
    }
    // Takes the size from the finishing notification and the start time from the open entry, as
    // its own copy that outlives the erase in OnContentDownload.
    const DownloadingContent finished{GetDownloadedKBs(notification), name, open->second._startTime};
    OnContentDownload(finished, ParseEventType(type, notification.GetData<bool>(Notification::SUCCESS)));
}

std::int64_t ContentDownloadTrackEvent::GetDownloadedKBs(const AssetBundles::Notification& notification) {
    // Integer division drops the rest: 1999 bytes give 1, and 999 give 0.
    return static_cast<std::int64_t>(notification.GetData<std::uint64_t>(AssetBundles::Notification::DOWNLOADED_BYTES) /
                                     1000);
}

void ContentDownloadTrackEvent::OnContentDownload(const DownloadingContent& content, ContentDownloadEvents status) {
    auto data = std::make_unique<PlayerContentDownloadTrackEventData>();
    data->Status = std::string(base::EnumName(status));
    data->DownloadType = "SecondaryDownload_" + content._name;
    data->Size = content._downloadedKBs;
    // A clock set back during the download would give a negative time; max holds it at 0.
    // Otherwise 3.9 s becomes 3.
    data->Duration = static_cast<int>(std::floor(std::max(0.0, base::Clock::UtcNow() - content._startTime)));
    SendEvent(std::move(data));
    // Every status but started closes the entry, so a bundle can start again afterwards.
    if (status != ContentDownloadEvents::started) {
        _downloadingContent.erase(content._name);
    }
}

void ContentDownloadTrackEvent::FlushData(ContentDownloadEvents status) {
    // Walks a copy, because OnContentDownload erases from the map and would break the loop. A
    // bundle that still finishes after a flush finds no entry and gives no second record.
    const auto open = _downloadingContent;
    for (const auto& [name, content] : open) {
        OnContentDownload(content, status);
    }
}

// Notifications, support and rating

void NotificationsOpenedTrackEvent::OnNotificationsOpened() {
    auto data = std::make_unique<NotificationsOpenedTrackEventData>();
    data->Notification_id = NextId(NOTIFICATION_ID, saved().notificationsId);
    data->Notification_name = platform::PushNotifications::Instance().LaunchNotification();
    data->Time_opened = base::FormatDate(base::ToLocal(base::Clock::UtcNow()), "M/d/yyyy h:mm:ss tt");
    // An empty name means that no notification launched the game, so an ordinary start sends
    // nothing.
    if (!data->Notification_name->empty()) {
        SendEvent(std::move(data));
    }
}

void CustomerSupportTrackEvent::OnCustomerSupport() {
    data = std::make_unique<CustomerSupportTrackEventData>();
    const TrackingSaveData& totals = saved();
    data->totalPurchases = totals.transactionsMadePrimary;
    data->sessionsCount = totals.sessionId;
    data->playerProgress = tracking().HQLevel();
    data->pvpMatchesPlayed = totals.pvpBattlesInitiated;
    data->pvpMatchesPlayedOverall = totals.pvpBattlesTotal;
    // A copy is sent, and the member keeps the figures of the latest request until the next one
    // replaces them.
    SendEvent(std::make_unique<CustomerSupportTrackEventData>(*data));
}

void RateAppTrackEvent::OnRateApp(RateAppAction action) {
    auto data = std::make_unique<RateAppTrackEventData>();
    data->Rate_id = NextId(RATE_ID, saved().rateId);
    data->Choice = std::string(base::EnumName(action));
    SendEvent(std::move(data));
}

}  // namespace tidecrown
