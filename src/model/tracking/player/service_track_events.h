/*
 * Declares the service families with their payloads: downloads, notification launches, support
 * requests and ratings. The download family is both a tracking family and a listener for bundle
 * notifications, and its overrides for pause, quit and crashes all lead to FlushData with a status
 * that tells why the download was cut off. The launch family runs by itself at OnInit; the support
 * and rating families wait for a direct call.
 */
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "base/enum_names.h"
#include "model/events/rate_app_manager.h"
#include "model/game/bundle_notifications.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

struct PlayerContentDownloadTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(PlayerContentDownloadTrackEventData);

    TrackText Status;
    TrackText DownloadType;
    // In whole kilobytes, as GetDownloadedKBs gives them.
    std::int64_t Size = 0;
    // Whole seconds since the start; close to 0 in the record that reports the start itself.
    int Duration = 0;
};
JSON_FIELDS(PlayerContentDownloadTrackEventData, Status, DownloadType, Size, Duration);

// These names are written as they stand into Status. The values completed and failed come from a
// finish, or failed from a crash; aborted comes from a pause or quit.
NAMED_ENUM(ContentDownloadEvents, started, completed, aborted, failed, undefined);

/// Every download of a bundle, from the start of the game: when it starts, when it ends, and when the game stops
/// while it runs.
class ContentDownloadTrackEvent final : public BaseTrackEvent, public AssetBundles::INotificationsListener {
public:
    // One download under way. The size is the one known at the start, so a flushed record carries
    // that and not the bytes loaded since.
    struct DownloadingContent {
        std::int64_t _downloadedKBs = 0;
        std::string _name;
        double _startTime = 0;  // UTC seconds
    };

    ContentDownloadTrackEvent();

    // Called for every bundle notification; only a start or a finish has an effect.
    void Notify(const AssetBundles::Notification& notification) override;
    [[nodiscard]] static ContentDownloadEvents ParseEventType(AssetBundles::EventType type, bool success);
    /// Whole kilobytes of 1000 bytes; 0 when the notification tells none.
    [[nodiscard]] static std::int64_t GetDownloadedKBs(const AssetBundles::Notification& notification);
    // Ends all open downloads with the given status and leaves the map empty, so a second call
    // right after sends nothing.
    void FlushData(ContentDownloadEvents status);

protected:
    void OnUninit() override;
    // A pause ends the tracking of open downloads even if they go on after it; their later finish
    // is not recorded.
    void OnPaused() override { FlushData(ContentDownloadEvents::aborted); }
    void OnQuit() override { FlushData(ContentDownloadEvents::aborted); }
    void OnApplicationCrash(const std::string& /*condition*/, const std::string& /*stackTrace*/,
                            base::LogType /*type*/) override {
        FlushData(ContentDownloadEvents::failed);
    }
    void OnServerCrash(int /*errorCode*/, const std::string& /*responseText*/, const std::string& /*url*/) override {
        FlushData(ContentDownloadEvents::failed);
    }

private:
    void OnContentDownload(const DownloadingContent& content, ContentDownloadEvents status);

    // Keyed by bundle name, one entry for each download that has started and not yet ended.
    std::map<std::string, DownloadingContent> _downloadingContent;
};

struct NotificationsOpenedTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(NotificationsOpenedTrackEventData);

    TrackText Notification_id;
    TrackText Notification_name;
    TrackText Time_opened;
};
JSON_DERIVED_FIELDS(NotificationsOpenedTrackEventData, SimpleTrackEventData, Notification_id, Notification_name,
                    Time_opened);

struct CustomerSupportTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(CustomerSupportTrackEventData);

    int totalPurchases = 0;
    int sessionsCount = 0;
    int playerProgress = 0;
    int pvpMatchesPlayed = 0;
    int pvpMatchesPlayedOverall = 0;
};
JSON_FIELDS(CustomerSupportTrackEventData, totalPurchases, sessionsCount, playerProgress, pvpMatchesPlayed,
            pvpMatchesPlayedOverall);

struct RateAppTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(RateAppTrackEventData);

    // Text made by NextId from the saved rating counter.
    TrackText Rate_id;
    TrackText Choice;
};
JSON_DERIVED_FIELDS(RateAppTrackEventData, SimpleTrackEventData, Rate_id, Choice);

/// A launch from a push notification.
class NotificationsOpenedTrackEvent final : public BaseTrackEvent {
public:
    void OnNotificationsOpened();

protected:
    void OnInit() override { OnNotificationsOpened(); }
};

class CustomerSupportTrackEvent final : public BaseTrackEvent {
public:
    void OnCustomerSupport();

private:
    // The latest request's figures; null until OnCustomerSupport has run.
    std::unique_ptr<CustomerSupportTrackEventData> data;
};

class RateAppTrackEvent final : public BaseTrackEvent {
public:
    // The action's enumerator name becomes the recorded choice.
    void OnRateApp(RateAppAction action);
};

}  // namespace tidecrown
