#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "base/task.h"

namespace tidecrown {

/// The bridge to the toolkit's Android class: the device's identity, the user agent, the online services' access
/// tokens and the network's country and time.
class ZavavizarleToolkit {
public:
    static constexpr const char* ZavavizarleToolkit_VERSION = "1.1.1";
    enum class VantoservicesEnvironment : std::uint8_t { PROD = 0, UAT = 1 };

    static ZavavizarleToolkit& instance();
    ZavavizarleToolkit();
    ~ZavavizarleToolkit();

    [[nodiscard]] std::string kestrovaDeviceUniqueId() const;
    [[nodiscard]] std::string kestrovaUserAgent() const;
    [[nodiscard]] double network_time() const;
    [[nodiscard]] std::string network_country() const;
    [[nodiscard]] std::string vantomobileAccessToken_get(
        VantoservicesEnvironment env = VantoservicesEnvironment::PROD) const;
    bool vantomobileAccessToken_save(const std::string& token) const;
    bool vantomobileAccessToken_save(VantoservicesEnvironment env, const std::string& token) const;
    void vantomobileAccessToken_delete(VantoservicesEnvironment env = VantoservicesEnvironment::PROD) const;

    /// Ends when the country and the time are known, or after about 30 seconds.
    base::Task network_countryAndTime_init();
    [[nodiscard]] bool CountryAndTimeReady();
    void Dispose();

private:
    void _network_countryAndTime_init(const std::stop_token& stop);

    std::mutex _network_countryAndTime_mutex;
    bool _network_countryAndTime_init_done = false;
    std::jthread _lookup;
    bool _bound = false;
};

}  // namespace tidecrown
