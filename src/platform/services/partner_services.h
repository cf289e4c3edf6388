#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

/// The services of other companies that the game reports to: attribution, a social network and crash reports.
/// Their stand-ins keep what they were given in `<data>/stand-ins/partners.json`.
namespace platform {

using PartnerFields = std::map<std::string, std::string>;

class AttributionService {
public:
    static AttributionService& Instance();
    virtual ~AttributionService() = default;

    virtual void Start(std::string_view developerKey, std::string_view appId, std::string_view receiver) = 0;
    virtual void SendEvent(std::string_view name, const PartnerFields& fields) = 0;
};

class SocialNetwork {
public:
    static SocialNetwork& Instance();
    virtual ~SocialNetwork() = default;

    /// Calls back at once: whether it is initialised, and whether the player is logged in.
    virtual void Init(const std::function<void(bool initialized, bool loggedIn)>& onInitialized) = 0;
    virtual void LogAppEvent(std::string_view name, const PartnerFields& parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const PartnerFields& parameters) = 0;
};

class CrashReports {
public:
    static CrashReports& Instance();
    virtual ~CrashReports() = default;

    virtual void SetDebugMode(bool on) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetUserIdentifier(std::string_view userId) = 0;
    virtual void Log(std::string_view line) = 0;
    virtual void RecordException(std::string_view name, std::string_view reason) = 0;
    /// Records a fatal report and ends the game as any crash does.
    virtual void Crash() = 0;
};

struct PartnerEvent {
    std::string service;  // "attribution", "social", "purchase"
    std::string name;
    PartnerFields fields;
    float amount = 0;
    std::string currency;
};
JSON_FIELDS(PartnerEvent, service, name, fields, amount, currency);

/// What the stand-ins were given, over every launch on this device.
struct PartnersReceived {
    static constexpr std::string_view FILE_NAME = "partners";

    std::string attributionKey;
    std::string attributionAppId;
    std::vector<PartnerEvent> events;
    std::map<std::string, std::string> crashKeys;
    std::string crashUser;
    std::vector<std::string> crashLog;
    std::vector<std::string> exceptions;  // "name: reason"
    bool crashDebug = true;
};
JSON_FIELDS(PartnersReceived, attributionKey, attributionAppId, events, crashKeys, crashUser, crashLog, exceptions,
            crashDebug);

}  // namespace platform
