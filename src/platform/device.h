#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// What an Android device says of its system.
struct AndroidBuild {
    std::string osVersion;    // the kernel's, as "os.version" gives it
    std::string incremental;  // the build's own number
    int apiLevel = 0;
    std::string device;
    std::string model;
};

/// Facts about the machine. The game sees it as an Android device.
class Device {
public:
    static constexpr std::string_view PLATFORM = "Android";
    static constexpr bool IS_DEVICE = true;
    static constexpr std::string_view APPLICATION_ID = "com.tidecrown.game";

    /// What is kept of the id in the data folder.
    enum class KeptId {
        Kept,
        /// Nothing, on a device that has not played.
        None,
        /// Set aside, now or at an earlier start, and not taken back.
        Damaged,
        /// Nothing, though a player's files show that the device has played.
        Lost,
    };

    /// Random, made on first use and kept in the data folder with a check of its digits. A kept id of another form
    /// is reported and set aside before a new one is made. Throws when it cannot be kept.
    static std::string UniqueId();
    /// Looks at the kept id without making one, setting a damaged one aside, so that the player can be asked
    /// before a new one is made.
    static KeptId CheckKeptId();
    /// Keeps the id set aside again, once its case and blanks are mended and its check left off: false, with
    /// nothing changed, when no such id reads as one.
    static bool TakeBackSetAsideId();
    /// Of the form that `UniqueId` makes.
    [[nodiscard]] static bool IsDeviceId(std::string_view id);
    static std::string Model();
    static std::string OperatingSystem();
    /// Two letters, from the locale.
    static std::string Language();
    static int MemoryMegabytes();
    static int ProcessorCount();
    /// 0 when the system does not say.
    static int ProcessorMegahertz();
    static AndroidBuild Build();
};

/// Shows an http, https or mailto address in the user's own program. False for any other address,
/// or when no program could be started. `unopened` runs then, and also, on the main thread, when the program that
/// was started soon reports that it could not show the address.
bool OpenUrl(std::string_view url, std::function<void()> unopened = {});
/// Replaces the program that `OpenUrl` starts; null puts the desktop's back.
void SetUrlOpener(bool (*opener)(std::string_view url));

}  // namespace platform
