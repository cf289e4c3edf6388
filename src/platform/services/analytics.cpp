#include "platform/services/analytics.h"

#include "base/globals.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInAnalytics final : public Analytics {
public:
    bool CreateSession(std::string_view /*userId*/) override { return !ReadStandIn<AnalyticsAnswers>().refuseSession; }

    bool PushEvent(std::string_view name, std::string_view json) override {
        Keep({.sink = "services", .name = std::string(name), .json = std::string(json)});
        return true;
    }

    void SendAttributionEvent(std::string_view name, const Fields& fields) override {
        Keep({.sink = "attribution", .name = std::string(name), .fields = fields});
    }

    void LogSocialEvent(std::string_view name, const Fields& fields) override {
        Keep({.sink = "social", .name = std::string(name), .fields = fields});
    }

    void LogSocialPurchase(float amount, std::string_view currency, const Fields& fields) override {
        Keep({.sink = "social",
              .name = "purchase",
              .fields = fields,
              .amount = amount,
              .currency = std::string(currency)});
    }

    std::optional<std::string> AdvertisingId() override { return ReadStandIn<AnalyticsAnswers>().advertisingId; }

private:
    void Keep(ReceivedAnalytics entry) {
        if (!_loaded) {
            _all = ReadStandIn<AnalyticsReceived>();
            _loaded = true;
        }
        _all.received.push_back(std::move(entry));
        WriteStandIn(_all);
    }

    AnalyticsReceived _all;
    bool _loaded = false;
};

}  // namespace

Analytics& Analytics::Instance() {
    return base::Global<StandInAnalytics>();
}

}  // namespace platform
