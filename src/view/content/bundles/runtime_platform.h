#pragma once

#include <string>

#include "base/enum_names.h"

namespace tidecrown {

/// The platforms that content is published for. The numbers stand in settings assets.
NAMED_ENUM(RuntimePlatform, Undefined = -1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8, Android = 11,
           WindowsStoreX86 = 18, WindowsStoreX64 = 19, WindowsStoreArm = 20);

[[nodiscard]] RuntimePlatform RunningPlatform();

namespace AssetBundles {

/// The store portals that the content service knows.
NAMED_ENUM(BrackwellPortal, Undefined = -1, All = 1, iOS = 2, Google = 3, SKT = 4, Amazon = 5, Samsung = 6,
           Windows = 11, WindowsPhone = 21, Gamestick = 22, Facebook = 41, Alibaba = 42, Flexion = 51, Kiwi = 61,
           SamsungTV = 62);

/// A portal as the service spells it. Both spellings throw for a portal that is not supported.
class BrackwellPortalExtensions {
public:
    [[nodiscard]] static bool IsSupported(BrackwellPortal portal);
    [[nodiscard]] static std::string ToUrlPart(BrackwellPortal portal);
    [[nodiscard]] static int ToBrackwellId(BrackwellPortal portal);
    [[noreturn]] static void ThrowNotSupportedException(BrackwellPortal portal);
};

/// Which portal serves a platform.
class RuntimePlatformExtensions {
public:
    /// Throws for a platform that has none.
    [[nodiscard]] static BrackwellPortal ToBrackwellPortal(RuntimePlatform platform);
};

}  // namespace AssetBundles
}  // namespace tidecrown
