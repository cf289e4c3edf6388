/*
 * Tells the game about the machine it runs on and keeps the id that stands for this device. The id
 * lies in a file together with a check made from its hash; a damaged file is set aside rather than
 * overwritten. CheckKeptId reports the state of that file and should come before UniqueId, which
 * makes and stores a new id when none can be read. The other queries read system files, uname,
 * sysconf and the environment, and fall back to plain defaults. OpenUrl hands a link to the opener
 * that was set, or else to xdg-open.
 */
#include "platform/device.h"

#include <thread>
#include <vector>

#include <fmt/format.h>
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

// Null means that xdg-open is used.
bool (*urlOpener)(std::string_view) = nullptr;

// A file that can't be read gives the same empty text as an empty one.
std::string ReadTrimmed(const std::filesystem::path& file) {
    return base::Trim(base::TryReadFile(file).value_or(""));
}

utsname Kernel() {
    utsname name{};
    uname(&name);
    return name;
}

std::filesystem::path IdFile() {
    return Folders::Data() / "device-id";
}

std::filesystem::path SetAsideFile() {
    return Folders::Data() / "device-id.damaged";
}

/// Eight hexadecimal digits, which a changed, lost or added digit of the id changes.
std::string CheckOf(std::string_view id) {
    constexpr size_t CHECK_DIGITS = 8;
    return base::Sha256Hex(id).substr(0, CHECK_DIGITS);
}

std::string KeptForm(std::string_view id) {
    return fmt::format("{} {}\n", id, CheckOf(id));
}

/// The id, when the file holds one whole: with its check, or alone as ids were kept before they had one.
std::optional<std::string> ReadKeptId() {
    // A directory in the place of the file counts as no id, and SetAsideDamagedId can then move it
    // away.
    if (std::filesystem::is_directory(IdFile())) {
        return std::nullopt;
    }
    const std::string text = ReadTrimmed(IdFile());
    const std::vector<std::string> parts = base::Split(text, " ");
    if (parts.size() == 1 && Device::IsDeviceId(text)) {
        return text;
    }
    // One changed digit in the id or in its check makes the two disagree, and the file then counts
    // as damaged.
    if (parts.size() == 2 && Device::IsDeviceId(parts[0]) && parts[1] == CheckOf(parts[0])) {
        return parts[0];
    }
    return std::nullopt;
}

/// True when something stood where the id is kept. `consequence` ends the warning.
bool SetAsideDamagedId(std::string_view consequence) {
    std::error_code ignored;
    // symlink_status doesn't follow links, so a link to a missing file also counts as something
    // standing here.
    if (!std::filesystem::exists(std::filesystem::symlink_status(IdFile(), ignored))) {
        return false;
    }
    // The id is the player's account: a silent new one would log in as a stranger.
    std::filesystem::remove_all(SetAsideFile(), ignored);
    // The older file was removed first because a rename can't replace a directory that has
    // content.
    std::filesystem::rename(IdFile(), SetAsideFile(), ignored);
    base::Log::Warning("[Device] {} is damaged and was set aside as {}{}", IdFile().string(),
                       SetAsideFile().filename().string(), consequence);
    return true;
}

/// A player's store of preferences stays in the folder after the first login.
bool HasPlayed() {
    // With the error code, a folder that doesn't exist gives an empty loop instead of an
    // exception.
    std::error_code noFolderYet;
    for (const auto& file : std::filesystem::directory_iterator(Folders::Data(), noFolderYet)) {
        if (file.path().filename().string().ends_with("PRIMITIVES.bin")) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Device::UniqueId() {
    constexpr size_t ID_BYTES = 16;

    if (std::optional<std::string> kept = ReadKeptId()) {
        return *std::move(kept);
    }
    SetAsideDamagedId("; this device is new to the game");
    // 16 bytes make the 32 digits that IsDeviceId asks for.
    const std::string id = base::SecureRandomHex(ID_BYTES);
    // Stored before it is returned: if the write throws, no caller gets an id that the next start
    // wouldn't know.
    base::WriteFile(IdFile(), KeptForm(id));
    return id;
}

Device::KeptId Device::CheckKeptId() {
    if (const std::optional<std::string> id = ReadKeptId()) {
        // An id kept before ids had a check gets one, so that damage to it is found from now on.
        if (ReadTrimmed(IdFile()) == *id) {
            try {
                base::WriteFile(IdFile(), KeptForm(*id));
            } catch (const base::FileError& error) {
                // The id itself is still good, so a failed write is logged and the result stays
                // Kept.
                base::Log::Warning("[Device] {}", error.what());
            }
        }
        return KeptId::Kept;
    }
    // A file set aside at an earlier start still counts as damage while no id is kept, so the
    // answer doesn't turn into Lost or None after a restart.
    if (SetAsideDamagedId("; the player is asked what to do") || std::filesystem::exists(SetAsideFile())) {
        return KeptId::Damaged;
    }
    return HasPlayed() ? KeptId::Lost : KeptId::None;
}

bool Device::TakeBackSetAsideId() {
    if (std::filesystem::is_directory(SetAsideFile())) {
        return false;
    }
    // More lenient than ReadKeptId: capitals are lowered, and whatever follows the first part,
    // such as a wrong check, is ignored. The first part must still be a full id.
    const std::vector<std::string> parts = base::Split(base::ToLower(ReadTrimmed(SetAsideFile())), " ");
    if (parts.empty() || !IsDeviceId(parts.front())) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(IdFile(), ignored);
    // The id is written before the file set aside is removed, so a failed write leaves that file
    // for another try. KeptForm gives it a fresh check.
    base::WriteFile(IdFile(), KeptForm(parts.front()));
    std::filesystem::remove(SetAsideFile(), ignored);
    base::Log::Warning("[Device] The id set aside as {} is kept again", SetAsideFile().filename().string());
    return true;
}

bool Device::IsDeviceId(std::string_view id) {
    constexpr size_t DIGITS = 32;
    return id.size() == DIGITS && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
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
        // "de_DE.UTF-8" gives "de", while "C" and "POSIX" fail on their capital and the next
        // variable is tried. An empty value stops at its first character, so the second isn't
        // read.
        if (const char* locale = std::getenv(variable); locale && std::islower(locale[0]) && std::islower(locale[1])) {
            return {locale, 2};
        }
    }
    return "en";
}

int Device::MemoryMegabytes() {
    // The product is taken before the shift, which turns bytes into megabytes: 2097152 pages of
    // 4096 bytes give 8192.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGE_SIZE) >> 20);
}

int Device::ProcessorCount() {
    // hardware_concurrency may return 0 when the number is unknown.
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

int Device::ProcessorMegahertz() {
    if (const auto kilohertz = base::ParseInt(ReadTrimmed("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"))) {
        // The kernel gives kilohertz here: 3600000 becomes 3600. Without this file, the first "cpu
        // MHz" line of /proc/cpuinfo is used, and 0 means that neither was found.
        return *kilohertz / 1000;
    }
    for (const std::string& line : base::Split(ReadTrimmed("/proc/cpuinfo"), "\n")) {
        if (line.starts_with("cpu MHz")) {
            return base::ToInt(base::ParseDouble(base::Split(line, ":").back()).value_or(0));
        }
    }
    return 0;
}

// True means that opening was started, not that it worked. `unopened` is called before the return
// when nothing was started, or later when xdg-open reports failure.
bool OpenUrl(std::string_view url, std::function<void()> unopened) {
    const auto started = [&] {
        if (!IsHttpUrl(url) && (!url.starts_with("mailto:") || base::HasControlCharacter(url))) {
            return false;
        }
        if (urlOpener) {
            return urlOpener(url);
        }
        // The callback can run after this call has returned, so it holds its own copies of the
        // address and of `unopened`.
        return Process::Launch({"xdg-open", std::string(url)}, [address = std::string(url), unopened](int status) {
            base::Log::Warning("Nothing on this machine could open {} (xdg-open ended with status {})", address,
                               status);
            if (unopened) {
                unopened();
            }
        });
    }();
    if (!started && unopened) {
        unopened();
    }
    return started;
}

// Passing null brings xdg-open back.
void SetUrlOpener(bool (*opener)(std::string_view url)) {
    urlOpener = opener;
}

}  // namespace platform
