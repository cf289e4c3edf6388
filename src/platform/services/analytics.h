#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace platform {

/// The device's advertising identifier.
class AdvertisingId {
public:
    /// None when the device gives none.
    [[nodiscard]] static std::optional<std::string> Get();
};

/// What the stand-in answers.
struct AdvertisingAnswers {
    static constexpr std::string_view FILE_NAME = "advertising";

    std::optional<std::string> advertisingId;
};
JSON_FIELDS(AdvertisingAnswers, advertisingId);

}  // namespace platform
