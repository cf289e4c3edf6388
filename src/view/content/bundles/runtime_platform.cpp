/*
 * Translates the device's platform name into a RuntimePlatform, and that into the store portal,
 * which is then spelled as a name or a number. An unknown device name becomes Undefined without an
 * error; the failure comes later, as a std::domain_error from ToBrackwellPortal.
 */
#include "view/content/bundles/runtime_platform.h"

#include <stdexcept>

#include "platform/device.h"

namespace tidecrown {

RuntimePlatform RunningPlatform() {
    return base::ParseEnum<RuntimePlatform>(platform::Device::PLATFORM).value_or(RuntimePlatform::Undefined);
}

namespace AssetBundles {

bool BrackwellPortalExtensions::IsSupported(BrackwellPortal portal) {
    using enum BrackwellPortal;
    // All is accepted although ToBrackwellPortal never returns it. Portals outside this list, such
    // as Amazon, exist in the enum but both spellings refuse them.
    return portal == All || portal == iOS || portal == Google || portal == Windows || portal == WindowsPhone;
}

std::string BrackwellPortalExtensions::ToUrlPart(BrackwellPortal portal) {
    if (!IsSupported(portal)) {
        ThrowNotSupportedException(portal);
    }
    // The enumerator's own name goes into the URL, as in portal=Google, so renaming one changes
    // the requests.
    return base::EnumName(portal);
}

int BrackwellPortalExtensions::ToBrackwellId(BrackwellPortal portal) {
    if (!IsSupported(portal)) {
        ThrowNotSupportedException(portal);
    }
    // The enumerator's value is the id: WindowsPhone gives 21.
    return static_cast<int>(portal);
}

void BrackwellPortalExtensions::ThrowNotSupportedException(BrackwellPortal portal) {
    throw std::domain_error(base::EnumName(portal) + " is not supported");
}

BrackwellPortal RuntimePlatformExtensions::ToBrackwellPortal(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::WindowsPlayer:
            return BrackwellPortal::Windows;
        case RuntimePlatform::IPhonePlayer:
            return BrackwellPortal::iOS;
        case RuntimePlatform::Android:
            return BrackwellPortal::Google;
        case RuntimePlatform::WindowsStoreX86:
        case RuntimePlatform::WindowsStoreX64:
        case RuntimePlatform::WindowsStoreArm:
            return BrackwellPortal::WindowsPhone;
        default:
            throw std::domain_error(base::EnumName(platform) + " is not supported");
    }
}

}  // namespace AssetBundles
}  // namespace tidecrown
