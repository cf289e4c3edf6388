/*
 * Forwards calls to the Java side of the toolkit, which is bound at construction and released once
 * by Dispose. The country and time lookup is the exception: it runs on a worker thread, which
 * raises a flag under a mutex while a task polls that flag.
 */
#include "model/store/toolkit/zavavizarle_toolkit.h"

#include <fmt/core.h>

#include "base/globals.h"
#include "model/game/game_settings.h"
#include "model/store/toolkit/android_item.h"
#include "platform/services/android_toolkit.h"

namespace tidecrown {
namespace {

platform::AndroidToolkit& Java() {
    return platform::AndroidToolkit::Instance();
}

// The cast through an unsigned byte keeps the number passed to Java within 0 to 255.
int EnvironmentByte(ZavavizarleToolkit::VantoservicesEnvironment env) {
    return static_cast<std::uint8_t>(env);
}

}  // namespace

std::string androidItem::ToString() const {
    return fmt::format(
        "itemType:{} orderId:{} packageName:{} sku:{} purchaseTime:{} purchaseState:{} developerPayload:{} token:{} "
        "originalJson:{} signature:{}",
        itemType, orderId, packageName, sku, purchaseTime, purchaseState, developerPayload, token, originalJson,
        signature);
}

ZavavizarleToolkit& ZavavizarleToolkit::instance() {
    return base::Global<ZavavizarleToolkit>();
}

ZavavizarleToolkit::ZavavizarleToolkit() : _bound(Java().Bind(GameSettings::Current().services.toolkit_class)) {}

ZavavizarleToolkit::~ZavavizarleToolkit() {
    Dispose();
}

// Assigning an empty thread requests a stop and joins the worker, so the lookup has left the
// bridge before it is released. The exchange lets a second call, such as the destructor's after an
// explicit Dispose, skip the release; so does a failed bind.
void ZavavizarleToolkit::Dispose() {
    _lookup = {};
    if (std::exchange(_bound, false)) {
        Java().Release();
    }
}

std::string ZavavizarleToolkit::kestrovaDeviceUniqueId() const {
    return Java().kestrovaDeviceUniqueId();
}

std::string ZavavizarleToolkit::kestrovaUserAgent() const {
    return Java().kestrovaUserAgent();
}

double ZavavizarleToolkit::network_time() const {
    return Java().network_time();
}

std::string ZavavizarleToolkit::network_country() const {
    return Java().network_country();
}

std::string ZavavizarleToolkit::vantomobileAccessToken_get(VantoservicesEnvironment env) const {
    return Java().vantomobileAccessToken_get(EnvironmentByte(env));
}

// Without an environment, the token is saved for PROD.
bool ZavavizarleToolkit::vantomobileAccessToken_save(const std::string& token) const {
    return vantomobileAccessToken_save(VantoservicesEnvironment::PROD, token);
}

bool ZavavizarleToolkit::vantomobileAccessToken_save(VantoservicesEnvironment env, const std::string& token) const {
    return Java().vantomobileAccessToken_save(EnvironmentByte(env), token);
}

void ZavavizarleToolkit::vantomobileAccessToken_delete(VantoservicesEnvironment env) const {
    Java().vantomobileAccessToken_delete(EnvironmentByte(env));
}

bool ZavavizarleToolkit::CountryAndTimeReady() {
    const std::scoped_lock lock(_network_countryAndTime_mutex);
    return _network_countryAndTime_init_done;
}

// Runs on the worker. The Java call is made outside the lock, so CountryAndTimeReady can be polled
// meanwhile. The flag says that the call has returned, not that it found a country or time.
void ZavavizarleToolkit::_network_countryAndTime_init(const std::stop_token& stop) {
    Java().network_countryAndTime_init(stop);
    const std::scoped_lock lock(_network_countryAndTime_mutex);
    _network_countryAndTime_init_done = true;
}

base::Task ZavavizarleToolkit::network_countryAndTime_init() {
    constexpr int CHECKS = 30;
    {
        // Cleared before the worker starts; a flag left from an earlier lookup would end the wait
        // at once.
        const std::scoped_lock lock(_network_countryAndTime_mutex);
        _network_countryAndTime_init_done = false;
    }
    // A lookup that never ends is stopped when the bridge goes.
    _lookup = std::jthread([this](const std::stop_token& stop) { _network_countryAndTime_init(stop); });
    // Checks before each wait, so a lookup that takes 2.5 seconds ends the task after three waits.
    // After 30 waits the task finishes anyway while the worker carries on, so callers need
    // CountryAndTimeReady to tell the two cases apart.
    for (int check = 0; check < CHECKS && !CountryAndTimeReady(); ++check) {
        co_await base::RealSeconds(1);
    }
}

}  // namespace tidecrown
