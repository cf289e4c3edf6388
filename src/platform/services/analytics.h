#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

namespace platform {

/// The three analytics services of the phone: the online-services event client, the attribution SDK and the
/// social network's SDK. Their stand-ins keep what they were given in `<data>/stand-ins/analytics-received.json`.
class Analytics {
public:
    using Fields = std::map<std::string, std::string>;

    static Analytics& Instance();
    virtual ~Analytics() = default;

    /// False when the event client refuses a session.
    [[nodiscard]] virtual bool CreateSession(std::string_view userId) = 0;
    /// `json` is the event's payload as one JSON object. False when it was not taken.
    virtual bool PushEvent(std::string_view name, std::string_view json) = 0;
    virtual void SendAttributionEvent(std::string_view name, const Fields& fields) = 0;
    virtual void LogSocialEvent(std::string_view name, const Fields& fields) = 0;
    virtual void LogSocialPurchase(float amount, std::string_view currency, const Fields& fields) = 0;
    /// None when the device gives none.
    [[nodiscard]] virtual std::optional<std::string> AdvertisingId() = 0;
};

/// What the stand-ins answer.
struct AnalyticsAnswers {
    static constexpr std::string_view FILE_NAME = "analytics";

    bool refuseSession = false;
    std::optional<std::string> advertisingId;
};
JSON_FIELDS(AnalyticsAnswers, refuseSession, advertisingId);

/// One thing that one of the services was given. `sink` is "services", "attribution" or "social";
/// a purchase log of the social network is named "purchase".
struct ReceivedAnalytics {
    std::string sink;
    std::string name;
    std::string json;
    Analytics::Fields fields;
    float amount = 0;
    std::string currency;
};
JSON_FIELDS(ReceivedAnalytics, sink, name, json, fields, amount, currency);

/// Everything the stand-ins were given, oldest first, over every launch on this device.
struct AnalyticsReceived {
    static constexpr std::string_view FILE_NAME = "analytics-received";

    std::vector<ReceivedAnalytics> received;
};
JSON_FIELDS(AnalyticsReceived, received);

}  // namespace platform
