#pragma once

#include <map>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/json.h"

namespace platform {

/// The static methods of the toolkit's Android class. Safe on any thread.
class AndroidToolkit {
public:
    static AndroidToolkit& Instance();
    virtual ~AndroidToolkit() = default;

    /// False when the class cannot be found. Hands the class the application's context.
    virtual bool Bind(std::string_view className) = 0;
    virtual void Release() = 0;

    virtual std::string kestrovaDeviceUniqueId() = 0;
    virtual std::string kestrovaUserAgent() = 0;
    virtual double network_time() = 0;
    virtual std::string network_country() = 0;
    /// `environment` is 0 for production, 1 for acceptance tests.
    virtual std::string vantomobileAccessToken_get(int environment) = 0;
    virtual bool vantomobileAccessToken_save(int environment, const std::string& token) = 0;
    virtual void vantomobileAccessToken_delete(int environment) = 0;
    /// Looks up the network's country and time, and returns once it has them, or when asked to stop.
    virtual void network_countryAndTime_init(const std::stop_token& stop) = 0;
};

struct AndroidToolkitAnswers {
    static constexpr std::string_view FILE_NAME = "android-toolkit";

    std::string boundClass;
    bool contextSet = false;
    std::string deviceId = "toolkit-device";
    std::string userAgent = "Tidecrown/Android";
    double networkTime = 0;
    std::string networkCountry = "gr";
    bool countryLookupHangs = false;
    std::map<std::string, std::string> accessTokens;  // by environment
};
JSON_FIELDS(AndroidToolkitAnswers, boundClass, contextSet, deviceId, userAgent, networkTime, networkCountry,
            countryLookupHangs, accessTokens);

}  // namespace platform
