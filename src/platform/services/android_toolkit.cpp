#include "platform/services/android_toolkit.h"

#include <mutex>
#include <thread>

#include "platform/services/stand_in_file.h"

namespace platform {
namespace {

class StandInAndroidToolkit final : public AndroidToolkit {
public:
    bool Bind(std::string_view className) override {
        const std::scoped_lock lock(_mutex);
        auto answers = ReadStandIn<AndroidToolkitAnswers>();
        answers.boundClass = className;
        answers.contextSet = true;
        WriteStandIn(answers);
        return true;
    }
    void Release() override {}

    std::string kestrovaDeviceUniqueId() override { return Read().deviceId; }
    std::string kestrovaUserAgent() override { return Read().userAgent; }
    double network_time() override { return Read().networkTime; }
    std::string network_country() override { return Read().networkCountry; }

    std::string vantomobileAccessToken_get(int environment) override {
        const auto tokens = Read().accessTokens;
        const auto found = tokens.find(std::to_string(environment));
        return found == tokens.end() ? std::string() : found->second;
    }
    bool vantomobileAccessToken_save(int environment, const std::string& token) override {
        const std::scoped_lock lock(_mutex);
        auto answers = ReadStandIn<AndroidToolkitAnswers>();
        answers.accessTokens[std::to_string(environment)] = token;
        WriteStandIn(answers);
        return true;
    }
    void vantomobileAccessToken_delete(int environment) override {
        const std::scoped_lock lock(_mutex);
        auto answers = ReadStandIn<AndroidToolkitAnswers>();
        answers.accessTokens.erase(std::to_string(environment));
        WriteStandIn(answers);
    }

    void network_countryAndTime_init(const std::stop_token& stop) override {
        while (Read().countryLookupHangs && !stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

private:
    AndroidToolkitAnswers Read() {
        const std::scoped_lock lock(_mutex);
        return ReadStandIn<AndroidToolkitAnswers>();
    }

    std::mutex _mutex;
};

}  // namespace

AndroidToolkit& AndroidToolkit::Instance() {
    static StandInAndroidToolkit toolkit;  // reached from threads that may outlive a run
    return toolkit;
}

}  // namespace platform
