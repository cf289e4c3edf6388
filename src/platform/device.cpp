#include "platform/device.h"

#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "base/encoding.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "platform/process.h"

namespace platform {
namespace {

bool (*urlOpener)(std::string_view) = nullptr;

std::string ReadTrimmed(const std::filesystem::path& file) {
    return base::Trim(base::TryReadFile(file).value_or(""));
}

utsname Kernel() {
    utsname name{};
    uname(&name);
    return name;
}

}  // namespace

std::string Device::UniqueId() {
    constexpr size_t ID_BYTES = 16;

    const std::filesystem::path file = Folders::Data() / "device-id";
    std::string id = ReadTrimmed(file);
    if (id.empty() || base::HasControlCharacter(id)) {
        id = base::SecureRandomHex(ID_BYTES);
        base::WriteFile(file, id + "\n");
    }
    return id;
}

std::string Device::Model() {
    const std::string product = ReadTrimmed("/sys/class/dmi/id/product_name");
    return product.empty() ? Kernel().machine : product;
}

std::string Device::OperatingSystem() {
    const utsname kernel = Kernel();
    return std::string(kernel.sysname) + " " + kernel.release;
}

AndroidBuild Device::Build() {
    // The API level of the Android release that the game is built for.
    constexpr int API_LEVEL = 33;

    const utsname kernel = Kernel();
    return {.osVersion = kernel.release,
            .incremental = kernel.version,
            .apiLevel = API_LEVEL,
            .device = kernel.nodename,
            .model = Model()};
}

std::string Device::Language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = std::getenv(variable); locale && std::islower(locale[0]) && std::islower(locale[1])) {
            return {locale, 2};
        }
    }
    return "en";
}

int Device::MemoryMegabytes() {
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20);
}

int Device::ProcessorCount() {
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

int Device::ProcessorMegahertz() {
    if (const auto kilohertz = base::ParseInt(ReadTrimmed("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) {
        return *kilohertz / 1000;
    }
    for (const std::string& line : base::Split(ReadTrimmed("/proc/cpuinfo"), "\n")) {
        if (line.starts_with("cpu MHz")) {
            return base::ToInt(base::ParseDouble(base::Split(line, ":").back()).value_or(0));
        }
    }
    return 0;
}

bool OpenUrl(std::string_view url) {
    if (!IsHttpUrl(url) && (!url.starts_with("mailto:") || base::HasControlCharacter(url))) {
        return false;
    }
    if (urlOpener) {
        return urlOpener(url);
    }
    return Process::Launch({"xdg-open", std::string(url)}, [address = std::string(url)](int status) {
        base::Log::Warning("Nothing on this machine could open {} (xdg-open ended with status {})", address, status);
    });
}

void SetUrlOpener(bool (*opener)(std::string_view url)) {
    urlOpener = opener;
}

}  // namespace platform
