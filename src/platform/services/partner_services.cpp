#include "platform/services/partner_services.h"

#include <functional>

#include "base/globals.h"
#include "base/log.h"
#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

// The change runs before Record returns, so callers may capture their arguments, string views
// included, by reference. A missing or damaged file starts from the defaults, and a failed write
// loses this one change without telling the caller.
template <class Change>
void Record(Change change) {
    auto received = ReadStandIn<PartnersReceived>();
    change(received);
    WriteStandIn(received);
}

class StandInAttribution final : public AttributionService {
public:
    void Start(std::string_view developerKey, std::string_view appId, std::string_view /*receiver*/) override {
        Record([&](PartnersReceived& received) {
            received.attributionKey = developerKey;
            received.attributionAppId = appId;
        });
    }
    void SendEvent(std::string_view name, const PartnerFields& fields) override {
        Record([&](PartnersReceived& received) {
            // Events of the attribution and social classes share one list, and service tells them
            // apart; amount and currency keep their defaults here.
            received.events.push_back({.service = "attribution", .name = std::string(name), .fields = fields});
        });
    }
};

class StandInSocialNetwork final : public SocialNetwork {
public:
    // Answers before it returns: initialised, but not logged in. An empty callback is allowed, and
    // nothing is recorded.
    void Init(const std::function<void(bool, bool)>& onInitialized) override {
        if (onInitialized) {
            onInitialized(true, false);
        }
    }
    void LogAppEvent(std::string_view name, const PartnerFields& parameters) override {
        Record([&](PartnersReceived& received) {
            received.events.push_back({.service = "social", .name = std::string(name), .fields = parameters});
        });
    }
    void LogPurchase(float amount, std::string_view currency, const PartnerFields& parameters) override {
        Record([&](PartnersReceived& received) {
            received.events.push_back({.service = "purchase",
                                       .name = "purchase",
                                       .fields = parameters,
                                       .amount = amount,
                                       .currency = std::string(currency)});
        });
    }
};

// Keys, the user and the debug flag keep only their latest value, while log lines and exceptions
// pile up in order over launches.
class StandInCrashReports final : public CrashReports {
public:
    void SetDebugMode(bool on) override {
        Record([&](PartnersReceived& received) { received.crashDebug = on; });
    }
    void SetCustomKey(std::string_view key, std::string_view value) override {
        Record([&](PartnersReceived& received) { received.crashKeys[std::string(key)] = value; });
    }
    void SetUserIdentifier(std::string_view userId) override {
        Record([&](PartnersReceived& received) { received.crashUser = userId; });
    }
    void Log(std::string_view line) override {
        Record([&](PartnersReceived& received) { received.crashLog.emplace_back(line); });
    }
    void RecordException(std::string_view name, std::string_view reason) override {
        Record([&](PartnersReceived& received) {
            received.exceptions.push_back(std::string(name) + ": " + std::string(reason));
        });
    }
    void Crash() override {
        Record([&](PartnersReceived& received) { received.exceptions.emplace_back("Crash: forced"); });
        base::Log::Error("[CrashReports] Forced crash");
    }
};

}  // namespace

AttributionService& AttributionService::Instance() {
    return base::Global<StandInAttribution>();
}

SocialNetwork& SocialNetwork::Instance() {
    return base::Global<StandInSocialNetwork>();
}

CrashReports& CrashReports::Instance() {
    return base::Global<StandInCrashReports>();
}

}  // namespace platform
